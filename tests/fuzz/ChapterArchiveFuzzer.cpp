// Feeds any bytes as a downloaded novel chapter archive: unpacked into the
// chapter folder and deleted as a download does, then its "1.json" read.
// Nothing may land outside the chapter folder, the archive never stays, a
// refused archive leaves no folder behind, and a picture the content names
// is inside the folder.
#include <cstdlib>
#include <string>
#include <system_error>

#include "FuzzScratchFolder.h"
#include "FuzzTargets.h"
#include "app/Shared/Download/NVNovelChapterContent.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Value.h"

namespace {

namespace fs = std::filesystem;

// The lexically normal form of path lies in folder.
bool liesInside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

// Nothing in root but the chapter folder and the archive's own folder.
void checkNothingElseIn(const fs::path& root, const fs::path& chapter, const fs::path& archives) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(root, error)) {
    if (entry.path() != chapter && entry.path() != archives) std::abort();
  }
  if (!fs::is_empty(archives, error)) std::abort();
}

// Every entry of the chapter folder is a plain file or folder.
void checkNoLinksIn(const fs::path& chapter) {
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(chapter, error); !error && entry != fs::end(entry);
       entry.increment(error)) {
    if (entry->is_symlink()) std::abort();
  }
}

}  // namespace

void fuzz::chapterArchive(std::string_view bytes) {
  const fs::path root = FuzzScratchFolder::path() / "chapterArchive";
  const fs::path archives = root / "download";
  const fs::path chapter = root / "chapters" / "1001";
  std::error_code error;
  fs::remove_all(root, error);
  fs::create_directories(archives, error);
  const fs::path archive = archives / "1001.zip";
  if (!foundation::FileManager::writeAtomically(archive, bytes, 0644, foundation::FileManager::Durability::cached)) {
    std::abort();
  }

  const bool unpacked = NVNovelChapterContent::unpackArchive(archive, chapter);
  if (fs::exists(archive, error)) std::abort();
  if (!unpacked && fs::exists(root / "chapters", error)) std::abort();
  checkNothingElseIn(root, root / "chapters", archives);
  if (!unpacked) return;
  checkNoLinksIn(chapter);

  const auto content = NVNovelChapterContent::read(chapter);
  if (!content) return;
  if (!content->is_array() || content->empty()) std::abort();
  for (const auto& element : *content) {
    if (foundation::intValue(element, "type") != 1) continue;
    if (!liesInside(chapter / foundation::stringValue(element, "value"), chapter)) std::abort();
  }
}
