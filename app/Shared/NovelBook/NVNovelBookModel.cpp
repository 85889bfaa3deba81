#include "app/Shared/NovelBook/NVNovelBookModel.h"

#include <algorithm>
#include <cstdlib>

#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"

namespace {

// An order number read as an integer; text that is not a number counts as 0.
long long novelBookModelOrder(const std::string& page) { return std::strtoll(page.c_str(), nullptr, 10); }

}  // namespace

std::shared_ptr<NVNovelBookModel> NVNovelBookModel::getInstanceWithDicArray(const foundation::Value& chapters) {
  std::shared_ptr<NVNovelBookModel> book(new NVNovelBookModel());
  if (!chapters.is_array()) return book;
  if (!chapters.empty()) book->bookID = foundation::stringValue(chapters.at(0), "bookid");
  for (const auto& record : chapters) {
    if (!record.is_object()) continue;
    auto volume = book->selectVolume(foundation::stringValue(record, "sid"));
    if (!volume) {
      volume = NVNovelVolumeModel::getInstanceWithDic(record);
      book->volumes.push_back(volume);
    }
    if (volume->selectChapter(foundation::stringValue(record, "cid"))) continue;
    auto chapter = NVNovelChapterModel::getInstanceWithDic(record);
    if (NVNovelDownloader::checkTheChapterHasBeenDownloaded(book->bookID, volume->volumeID, chapter->chapterID)) {
      chapter->state = 4;
    }
    volume->chapters.push_back(chapter);
  }
  std::stable_sort(book->volumes.begin(), book->volumes.end(), [](const auto& left, const auto& right) {
    return novelBookModelOrder(left->volumePageIndex) < novelBookModelOrder(right->volumePageIndex);
  });
  for (const auto& volume : book->volumes) {
    std::stable_sort(volume->chapters.begin(), volume->chapters.end(), [](const auto& left, const auto& right) {
      return novelBookModelOrder(left->chapterPageIndex) < novelBookModelOrder(right->chapterPageIndex);
    });
  }
  return book;
}

std::shared_ptr<NVNovelBookModel> NVNovelBookModel::getInstanceWithNovelInfo(const foundation::Value& novelInfo) {
  const foundation::Value* chapters = foundation::find(novelInfo, "chapters");
  auto book = getInstanceWithDicArray(chapters ? *chapters : foundation::Value::array());
  book->cdnUrl = foundation::stringValue(novelInfo, "cdn");
  book->bookName = foundation::stringValue(novelInfo, "title");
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

std::shared_ptr<NVNovelVolumeModel> NVNovelBookModel::selectVolumeByChapterID(const std::string& chapterID) const {
  const auto found = std::find_if(volumes.begin(), volumes.end(),
                                  [&](const auto& volume) { return volume->selectChapter(chapterID) != nullptr; });
  return found == volumes.end() ? nullptr : *found;
}

std::shared_ptr<NVNovelChapterModel> NVNovelBookModel::selectChapter(const std::string& chapterID) const {
  for (const auto& volume : volumes) {
    if (auto chapter = volume->selectChapter(chapterID)) return chapter;
  }
  return nullptr;
}

std::shared_ptr<NVNovelChapterModel> NVNovelBookModel::selectChapterBeforeChapter(const std::string& chapterID) const {
  const auto chapter = selectChapter(chapterID);
  if (!chapter) return nullptr;
  const auto all = allChapters();
  const auto at = std::find(all.begin(), all.end(), chapter);
  return at == all.begin() ? nullptr : *(at - 1);
}

std::shared_ptr<NVNovelChapterModel> NVNovelBookModel::selectChapterAfterChapter(const std::string& chapterID) const {
  const auto chapter = selectChapter(chapterID);
  if (!chapter) return nullptr;
  const auto all = allChapters();
  const auto at = std::find(all.begin(), all.end(), chapter);
  return at == all.end() || at + 1 == all.end() ? nullptr : *(at + 1);
}
