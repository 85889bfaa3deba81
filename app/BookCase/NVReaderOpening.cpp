/*
 * Collects what the novel reader needs to open a book, then opens it. forBook merges the kept
 * book's dictionary with the caller's title and thumb and picks the start position; open passes
 * the result to the function held by opener(), or pushes the novel detail page when that function
 * is empty.
 */
#include "app/BookCase/NVReaderOpening.h"

#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

namespace {

// An empty string counts as unset, like null, so a blank title or thumb does not overwrite the one
// in the kept dictionary.
bool readerValueIsSet(const Value& value) {
  return !value.is_null() && !(value.is_string() && value.get<std::string>().empty());
}

}  // namespace

NVReaderOpening NVReaderOpening::forBook(const std::string& bookID, const Value& title, const Value& thumb) {
  NVReaderOpening opening;
  opening.bookID = bookID;
  opening.bookName = foundation::stringValue(title);
  const auto kept = NVNovelDownloader::selectCollectionDicByBookID(bookID);
  opening.novelInfoPlistDic = kept ? *kept : Value();
  // Starts as an object, not null, because keys are written into it below.
  opening.readerInfoDic = kept ? *kept : Value::object();
  if (auto stored = NVDataBase::dataBase().selectNVLocalBookHistoryByBid(bookID)) {
    opening.mark = stored;
  } else {
    auto mark = std::make_shared<E_Mark>();
    mark->bookID = bookID;
    if (kept) {
      const Value& first = foundation::at(foundation::arrayValue(*kept, "chapters"), 0);
      const Value* sid = foundation::find(first, "sid");
      const Value* cid = foundation::find(first, "cid");
      // sid and cid are copied independently; a chapter entry without them leaves a mark that
      // holds just the book id.
      if (sid) mark->volumeID = E_Mark::textOf(*sid);
      if (cid) mark->chapterID = E_Mark::textOf(*cid);
    }
    opening.mark = mark;
  }
  if (readerValueIsSet(title)) opening.readerInfoDic["title"] = title;
  if (readerValueIsSet(thumb)) opening.readerInfoDic["thumb"] = thumb;
  return opening;
}

namespace {

// The catalogue, hidden, with the reader over it.
bool openNovelReaderOverCatalogue(const NVReaderOpening& opening, const std::shared_ptr<ui::ViewController>& from) {
  return AppScreens::shared().openNovelReader(
      from, {opening.bookID, opening.bookName, opening.novelInfoPlistDic, opening.readerInfoDic, opening.mark});
}

}  // namespace

NVReaderOpening::Opener& NVReaderOpening::opener() {
  // One instance for the whole process, returned by reference, so assigning to opener() changes
  // how later calls to open behave.
  static Opener shared = openNovelReaderOverCatalogue;
  return shared;
}

bool NVReaderOpening::open(const NVReaderOpening& opening, const std::shared_ptr<ui::ViewController>& from) {
  if (auto& open = opener()) return open(opening, from);
  auto navigation = from ? from->navigationController() : nullptr;
  if (!navigation) return false;
  navigation->pushViewController(AppScreens::shared().novelDetail(opening.bookID), true);
  return true;
}
