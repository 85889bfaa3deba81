// Feeds any bytes as a draft of the image editor read back from the drafts
// box: the bytes up to the first "--page--" are the draft's
// "archiveIndex.idx", each piece after one a page file ("0.sg", "1.sb", ...),
// beside a cover picture. The draft is listed with its index as written and
// no more pages than files; a page that reads back is written again and
// reads back to the same record.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzScratchFolder.h"
#include "FuzzTargets.h"
#include "app/ImageEditor/Controller/ArchiveManager.h"
#include "app/ImageEditor/Model/ArchiveModel.h"
#include "app/ImageEditor/Model/EditViewCacheModel.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

namespace {

namespace fs = std::filesystem;
using foundation::FileManager;

constexpr std::string_view kPageSeparator = "--page--";
constexpr std::string_view kDraftName = "1765843200";

std::vector<std::string_view> piecesOf(std::string_view bytes) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const auto at = bytes.find(kPageSeparator);
    pieces.push_back(bytes.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    bytes.remove_prefix(at + kPageSeparator.size());
  }
}

void writeFile(const fs::path& path, std::string_view bytes) {
  if (!FileManager::writeAtomically(path, bytes, 0644, FileManager::Durability::cached)) std::abort();
}

const std::string& coverBytes() {
  static const std::string cover = [] {
    const auto png = graphics::Image::solidColor(graphics::Color::whiteColor(), {4, 4})->pngData();
    if (!png) std::abort();
    return std::string(png->begin(), png->end());
  }();
  return cover;
}

// Two records hold the same values, where a NaN matches a NaN (Value's own
// comparison finds them different).
bool sameRecord(const foundation::Value& one, const foundation::Value& other) {
  if (one.is_number_float() && other.is_number_float()) {
    const double a = one.get<double>();
    const double b = other.get<double>();
    return a == b || (std::isnan(a) && std::isnan(b));
  }
  if (one.type() != other.type() || one.size() != other.size()) return false;
  if (one.is_array()) {
    return std::equal(one.begin(), one.end(), other.begin(), sameRecord);
  }
  if (one.is_object()) {
    const auto sameMember = [](const auto& a, const auto& b) {
      return a.key() == b.key() && sameRecord(a.value(), b.value());
    };
    return std::equal(one.items().begin(), one.items().end(), other.items().begin(), sameMember);
  }
  return one == other;
}

// Writing a page that was read back, then reading that, gives the same
// record. The written bytes themselves may differ between two writes: the
// binary form keeps equal pictures once or twice depending on where they
// happen to lie in memory.
void checkRewrite(const EditViewCacheModel& page) {
  const auto written = foundation::KeyedArchive::archivedData(page);
  if (!written) std::abort();
  const auto again = foundation::KeyedArchive::unarchiveFromData<EditViewCacheModel>(*written);
  if (!again) std::abort();
  if (!sameRecord(foundation::ArchiveWriter::recordOf(*again), foundation::ArchiveWriter::recordOf(page))) {
    std::abort();
  }
}

}  // namespace

void fuzz::editorDraft(std::string_view bytes) {
  const fs::path home = FuzzScratchFolder::path() / "editorDraft";
  std::error_code error;
  fs::remove_all(home, error);
  foundation::Sandbox::setHomeDirectory(home);
  const fs::path folder = ArchiveManager::archiveRoot() / kDraftName;
  fs::create_directories(folder, error);

  const auto pieces = piecesOf(bytes);
  writeFile(folder / "archiveIndex.idx", pieces.front());
  for (std::size_t index = 1; index < pieces.size(); ++index) {
    const char* suffix = index % 2 == 1 ? ".sg" : ".sb";
    writeFile(folder / (std::to_string(index - 1) + suffix), pieces[index]);
  }
  writeFile(folder / "cover.png", coverBytes());

  const auto drafts = ArchiveManager::shareInstance().searchArchiveFileList();
  if (drafts.size() != 1) std::abort();
  const auto& draft = *drafts.front();
  if (!draft.cover || draft.filePath != folder.string()) std::abort();
  if (draft.archiveIndex != std::optional<std::string>(pieces.front())) std::abort();
  if (draft.models.size() > pieces.size() - 1) std::abort();
  if (draft.date.size() != 10) std::abort();
  for (const auto& page : draft.models) {
    if (!page) std::abort();
    checkRewrite(*page);
  }
}
