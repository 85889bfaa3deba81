/*
 * Turns a flat chapter list into volumes with sorted chapters and answers lookups in that tree.
 * getInstanceWithDicArray() first groups the entries, then sorts each volume and sets the download
 * states. The lookups walk the volumes in order and hand out the shared objects themselves, so a
 * change made through a result shows in the book.
 */
#include "app/nvDetail/NVNovelBookModel.h"

#include <algorithm>
#include <cstdlib>

#include "app/Download/NVNovelDownloader.h"
#include "app/nvDetail/NVNovelChapterModel.h"
#include "app/nvDetail/NVNovelVolumeModel.h"

namespace {

// Compares pages as numbers, so "10" sorts after "9". Text without leading digits counts as 0.
long long novelBookModelPage(const std::string& page) { return std::strtoll(page.c_str(), nullptr, 10); }

}  // namespace

// Input that is not an array gives an empty book, not null, and entries that are not objects are
// skipped. bookName and cdnUrl are left empty here.
std::shared_ptr<NVNovelBookModel> NVNovelBookModel::getInstanceWithDicArray(const foundation::Value& chapters) {
  std::shared_ptr<NVNovelBookModel> book(new NVNovelBookModel());
  if (!chapters.is_array()) return book;
  for (const auto& entry : chapters) {
    if (!entry.is_object()) continue;
    // Takes the first id that is not empty, which may come from a later entry than the first.
    if (book->bookID.empty()) book->bookID = foundation::stringValue(entry, "bookid");
    const std::string volumeID = foundation::stringValue(entry, "sid");
    auto volume = book->selectVolume(volumeID);
    // The first entry with a given "sid" creates the volume and fixes its name, page and position;
    // later entries only add chapters.
    if (!volume) {
      volume = NVNovelVolumeModel::create();
      volume->volumeID = volumeID;
      volume->volumeName = foundation::stringValue(entry, "sname");
      volume->volumePageIndex = foundation::stringValue(entry, "spage");
      book->volumes.push_back(volume);
    }
    const std::string chapterID = foundation::stringValue(entry, "cid");
    // Drops a repeated "cid" within the same volume, keeping the first entry. The same "cid" under
    // another volume is kept.
    const bool held = std::any_of(volume->chapters.begin(), volume->chapters.end(),
                                  [&](const auto& chapter) { return chapter->chapterID == chapterID; });
    if (held) continue;
    auto chapter = NVNovelChapterModel::create();
    chapter->volumeID = volumeID;
    chapter->chapterID = chapterID;
    chapter->chapterName = foundation::stringValue(entry, "name");
    chapter->chapterPageIndex = foundation::stringValue(entry, "page");
    chapter->urlZip = foundation::stringValue(entry, "urlzip");
    chapter->chapterSize = foundation::stringValue(entry, "size");
    volume->chapters.push_back(chapter);
  }
  for (const auto& volume : book->volumes) {
    // Stable, so chapters with equal pages stay in list order.
    std::stable_sort(volume->chapters.begin(), volume->chapters.end(), [](const auto& left, const auto& right) {
      return novelBookModelPage(left->chapterPageIndex) < novelBookModelPage(right->chapterPageIndex);
    });
    for (const auto& chapter : volume->chapters) {
      // Done after the grouping loop because the check needs the final bookID.
      chapter->state =
          NVNovelDownloader::checkTheChapterHasBeenDownloaded(book->bookID, volume->volumeID, chapter->chapterID) ? 4
                                                                                                                  : 0;
    }
  }
  return book;
}

std::vector<std::shared_ptr<NVNovelChapterModel>> NVNovelBookModel::allChapters() const {
  std::vector<std::shared_ptr<NVNovelChapterModel>> all;
  for (const auto& volume : volumes) all.insert(all.end(), volume->chapters.begin(), volume->chapters.end());
  return all;
}

std::shared_ptr<NVNovelVolumeModel> NVNovelBookModel::selectVolume(const std::string& volumeID) const {
  const auto found =
      std::find_if(volumes.begin(), volumes.end(), [&](const auto& volume) { return volume->volumeID == volumeID; });
  return found == volumes.end() ? nullptr : *found;
}

// Returns the first match in volume order, or null, so an id held by two volumes gives the chapter
// of the earlier one.
std::shared_ptr<NVNovelChapterModel> NVNovelBookModel::selectChapter(const std::string& chapterID) const {
  for (const auto& volume : volumes) {
    for (const auto& chapter : volume->chapters) {
      if (chapter->chapterID == chapterID) return chapter;
    }
  }
  return nullptr;
}
