// Feeds any bytes as a chapter list reply, its "data" read as the detail
// pages and download pickers read it: each item as a tile of the paged
// comic's download picker, as a vertical comic's chapter and its picker
// row, and the whole list as a novel's book tree (also from the novel
// information kept beside a download). A tile and a row download at a
// size above zero; chapters hold the served texts; the book tree holds each
// chapter of a volume once, volumes and chapters in page order, and leads
// from every chapter to its neighbours and back.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "FuzzReplyChecks.h"
#include "FuzzScratchFolder.h"
#include "FuzzTargets.h"
#include "app/Download/KPVertComicDownloadModel.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/Download/DownLoadListCellModel.h"
#include "app/Shared/NovelBook/NVNovelBookModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

constexpr const char* kChapterTexts[] = {"cid", "catid", "l_size", "n_size", "name", "page", "size",
                                         "time", "total", "vip", "buy_lock", "unlock_schedule"};

void readPickerTile(const Value& item) {
  Value info = item.is_object() ? item : Value::object();
  info["bookID"] = "1007";
  const auto tile = DownLoadListCellModel::getInstanceWithInfoDic(info);
  fuzz::checkServedText(tile->chapterID(), info, "cid");
  fuzz::checkServedText(tile->chapterTitle(), info, "name");
  fuzz::checkServedText(tile->price(), info, "price");
  if (tile->bookID() != "1007") std::abort();
  for (unsigned quality = 0; quality < 3; ++quality) {
    if (tile->downloadSizeForQuality(quality) <= 0) std::abort();
  }
  for (const char* quality : {"高清", "普通", "流畅"}) {
    if (tile->sizeForQualityText(quality) <= 0) std::abort();
  }
}

const std::string& chapterText(const TMBookChapterModel& chapter, std::size_t index) {
  const std::string* const fields[] = {&chapter.cid,  &chapter.catid, &chapter.l_size, &chapter.n_size,
                                       &chapter.name, &chapter.page,  &chapter.size,   &chapter.time,
                                       &chapter.total, &chapter.vip,  &chapter.buy_lock, &chapter.unlock_schedule};
  return *fields[index];
}

void readVerticalChapter(const Value& item, const std::string& cdn) {
  auto chapter = TMBookChapterModel::create();
  chapter->cdn = cdn;
  chapter->setValuesForKeysWithDictionary(item);
  const Value& served = item.is_object() ? item : Value::object();
  for (std::size_t i = 0; i < std::size(kChapterTexts); ++i) {
    if (foundation::hasKey(served, kChapterTexts[i])) {
      fuzz::checkServedText(chapterText(*chapter, i), served, kChapterTexts[i]);
    } else if (!chapterText(*chapter, i).empty()) {
      std::abort();
    }
  }
  if (!foundation::hasKey(served, "cdn") && chapter->cdn != cdn) std::abort();
  if (static_cast<int>(chapter->lockStatus()) < 0) std::abort();

  // Written back under its keys, the chapter reads the same.
  Value back = Value::object();
  for (std::size_t i = 0; i < std::size(kChapterTexts); ++i) back[kChapterTexts[i]] = chapterText(*chapter, i);
  back["lock_type"] = chapter->lockStatus();
  back["price"] = chapter->price();
  auto again = TMBookChapterModel::create();
  again->setValuesForKeysWithDictionary(back);
  for (std::size_t i = 0; i < std::size(kChapterTexts); ++i) {
    if (chapterText(*again, i) != chapterText(*chapter, i)) std::abort();
  }
  if (again->lockStatus() != chapter->lockStatus() || again->price() != chapter->price()) std::abort();

  const KPVertComicDownloadModel row(chapter);
  if (row.downloadChapterID() != chapter->cid || row.downloadLockStatus() != chapter->lockStatus()) std::abort();
  for (unsigned quality = 0; quality < 3; ++quality) row.downloadSizeForQuality(quality);
}

long long pageOrder(const std::string& page) { return std::strtoll(page.c_str(), nullptr, 10); }

void checkBookTree(const NVNovelBookModel& book, const Value& list) {
  std::set<std::pair<std::string, std::string>> served;
  std::set<std::string> volumeIDs;
  for (const Value& record : list) {
    if (!record.is_object()) continue;
    served.emplace(foundation::stringValue(record, "sid"), foundation::stringValue(record, "cid"));
    volumeIDs.insert(foundation::stringValue(record, "sid"));
  }
  if (book.volumes.size() != volumeIDs.size()) std::abort();
  const auto chapters = book.allChapters();
  if (chapters.size() != served.size()) std::abort();
  if (!list.empty() && book.bookID != foundation::stringValue(list[0], "bookid")) std::abort();

  std::set<std::pair<std::string, std::string>> held;
  for (std::size_t v = 0; v < book.volumes.size(); ++v) {
    const auto& volume = *book.volumes[v];
    if (v > 0 && pageOrder(book.volumes[v - 1]->volumePageIndex) > pageOrder(volume.volumePageIndex)) std::abort();
    for (std::size_t c = 0; c < volume.chapters.size(); ++c) {
      const auto& chapter = *volume.chapters[c];
      if (chapter.volumeID != volume.volumeID || chapter.state != 0) std::abort();
      if (c > 0 && pageOrder(volume.chapters[c - 1]->chapterPageIndex) > pageOrder(chapter.chapterPageIndex)) {
        std::abort();
      }
      if (!held.emplace(volume.volumeID, chapter.chapterID).second) std::abort();
    }
  }

  // Leafing through: with one record for each chapter id, every chapter
  // leads to the next and back.
  std::set<std::string> ids;
  for (const auto& chapter : chapters) ids.insert(chapter->chapterID);
  if (ids.size() != chapters.size()) return;
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    const std::string& id = chapters[i]->chapterID;
    if (book.selectChapter(id) != chapters[i]) std::abort();
    const auto before = book.selectChapterBeforeChapter(id);
    const auto after = book.selectChapterAfterChapter(id);
    if (before != (i > 0 ? chapters[i - 1] : nullptr)) std::abort();
    if (after != (i + 1 < chapters.size() ? chapters[i + 1] : nullptr)) std::abort();
    if (book.selectVolumeByChapterID(id)->volumeID != chapters[i]->volumeID) std::abort();
  }
}

void readNovelTree(const Value& data) {
  const Value* list = foundation::find(data, "data");
  const auto book = NVNovelBookModel::getInstanceWithDicArray(list ? *list : Value());
  if (list && list->is_array()) {
    checkBookTree(*book, *list);
  } else if (!book->volumes.empty()) {
    std::abort();
  }

  // The novel information kept with a download holds the list as "chapters".
  Value info = data.is_object() ? data : Value::object();
  info.erase("data");
  info.erase("chapters");
  if (list) info["chapters"] = *list;
  const auto kept = NVNovelBookModel::getInstanceWithNovelInfo(info);
  if (kept->allChapters().size() != book->allChapters().size()) std::abort();
  fuzz::checkServedText(kept->cdnUrl, info, "cdn");
  fuzz::checkServedText(kept->bookName, info, "title");
}

}  // namespace

void fuzz::chapterListReply(std::string_view bytes) {
  // Downloaded chapters are looked for in the sandbox: an empty one.
  static const bool sandboxSet = [] {
    foundation::Sandbox::setHomeDirectory(FuzzScratchFolder::path() / "chapterListReply");
    return true;
  }();
  (void)sandboxSet;

  const Value reply = replyObject(bytes);
  MHXfrReply::isCodeZero(reply);
  const Value& data = foundation::dictValue(reply, "data");
  const std::string cdn = foundation::stringValue(data, "cdn");
  for (const Value& item : foundation::arrayValue(data, "data")) {
    readPickerTile(item);
    readVerticalChapter(item, cdn);
  }
  readNovelTree(data);
}
