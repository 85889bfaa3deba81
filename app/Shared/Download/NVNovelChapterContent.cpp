/*
 * Turns a fetched chapter archive into checked content: unpackArchive fills the chapter folder,
 * then read parses its "1.json" and passes the path of each picture through
 * picturePathStaysInside. A single refused path rejects the whole chapter.
 */
#include "app/Shared/Download/NVNovelChapterContent.h"

#include <system_error>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Zip.h"

bool NVNovelChapterContent::unpackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder) {
  std::error_code error;
  const auto packed = std::filesystem::file_size(archive, error);
  foundation::UnzipResult result;
  if (!error && packed <= kMaxArchiveBytes) {
    foundation::UnzipLimits limits;
    limits.maxTotalBytes = kMaxArchiveBytes;
    result = foundation::Zip::unzipFile(archive, folder, limits);
  } else {
    // A size that cannot be read ends here too, so nothing is unpacked unless the packed size is
    // known and within the cap.
    result.error = foundation::ZipError::TooLarge;
  }
  std::filesystem::remove(archive, error);
  return result.ok();
}

std::optional<foundation::Value> NVNovelChapterContent::read(const std::filesystem::path& folder) {
  if (folder.empty()) return std::nullopt;
  const auto bytes = foundation::FileManager::readFile(folder / "1.json");
  if (!bytes) return std::nullopt;
  auto content = foundation::parseJSON(*bytes);
  if (!content || !content->is_array() || content->empty()) return std::nullopt;
  for (const auto& element : *content) {
    if (foundation::intValue(element, "type") == 1 &&
        !picturePathStaysInside(foundation::stringValue(element, "value"))) {
      return std::nullopt;
    }
  }
  return content;
}

bool NVNovelChapterContent::picturePathStaysInside(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find(':') != std::string::npos) {
    return false;
  }
  // Whole path parts are compared: "img/../../a.png" is refused, while "img/a..b.png" passes
  // because no part equals "..".
  for (const auto& part : std::filesystem::path(path)) {
    if (part == "..") return false;
  }
  return path.find('\\') == std::string::npos;
}
