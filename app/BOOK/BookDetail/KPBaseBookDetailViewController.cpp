/*
 * Recognises a usable book reply and, as the page loads, reports the visit of a collected book.
 * viewDidLoad looks up the stored book id in the shared collection list and sends one report for
 * the first match, so setBookId has to come before the view loads. The reply changes that shared
 * item, not the page.
 */
#include "app/BOOK/BookDetail/KPBaseBookDetailViewController.h"

#include "app/General/User/UserManager.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"

using foundation::Value;

std::shared_ptr<KPBaseBookDetailViewController> KPBaseBookDetailViewController::create() {
  return std::shared_ptr<KPBaseBookDetailViewController>(new KPBaseBookDetailViewController());
}

void KPBaseBookDetailViewController::setBookId(const Value& bookId) { _bookId = foundation::stringValue(bookId); }

// The shape check comes first, so at("data") is read only from a reply that has the record. Either
// "title" or "name" is enough: a record with an empty title and the name "A" passes.
bool KPBaseBookDetailViewController::isBookInformation(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::object)) return false;
  const Value& book = reply.at("data");
  return !foundation::stringValue(book, "title").empty() || !foundation::stringValue(book, "name").empty();
}

void KPBaseBookDetailViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  updateSqlCollectState();
}

void KPBaseBookDetailViewController::updateSqlCollectState() {
  for (const auto& item : MyCollectInfoMgr::shareInstance().MhCollectInfoArray()) {
    if (item && item->bid == _bookId) {
      hitCollectWithCaseItem(item);
      return;
    }
  }
}

// Needs a non-null item, which updateSqlCollectState ensures by skipping empty entries.
void KPBaseBookDetailViewController::hitCollectWithCaseItem(const std::shared_ptr<BookCaseItem>& item) {
  // The item lives in the collection manager's list; the reply updates it
  // even when the page has gone.
  MHXfrNetworkAPI::hitCollectByUserid(
      Value(UserManager::userid()), Value(_bookId), MHXfrSettings::shared().comicBase() + "hit_collect.php?",
      [item](Value& reply) {
        if (!MHXfrReply::isCodeZero(reply)) return;
        const Value& time = foundation::dictValue(reply, "data");
        // A missing or zero time leaves the old hit_time in place and sends no update to the
        // manager.
        if (!foundation::hasKey(time, "time") || foundation::doubleValue(time, "time") == 0) return;
        item->hit_time = foundation::stringValue(time, "time");
        MyCollectInfoMgr::shareInstance().isComicCollectionUpdate();
      },
      MHXfrFailureBlock::nothingWaits(), false);
}
