/*
 * Feeds the shared history page with comic rows kept in _dataArray. Loading replaces the whole
 * array, and the table, the edit states, both kinds of navigation and deletion then work on it by
 * row or by book id. The selection state lives in the BookCaseItem objects themselves, which the
 * cells share.
 */
#include "app/BookCase/ComicHistoryViewController.h"

#include <algorithm>

#include "app/BookCase/ComicReadingHistory.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Routes/AppScreens.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<ComicHistoryViewController> ComicHistoryViewController::create() {
  return std::shared_ptr<ComicHistoryViewController>(new ComicHistoryViewController());
}

void ComicHistoryViewController::loadHistoryData() {
  _dataArray = ComicReadingHistory::rows();
  reloadTable();
}

std::shared_ptr<ui::TableViewCell> ComicHistoryViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   const ui::IndexPath& indexPath) {
  auto cell = historyCell<ComicHistoryCell>(tableView);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row past the end of the array gets the cell back without a new model instead of an
  // out-of-range read.
  if (row < _dataArray.size()) cell->setKpDataModel(_dataArray[row], indexPath);
  return cell;
}

unsigned ComicHistoryViewController::editStateAt(std::size_t row) const { return _dataArray.at(row)->editState; }
// This changes only the model; a visible cell shows the new state once it is given the model
// again. at() throws for a row outside the array.
void ComicHistoryViewController::setEditStateAt(std::size_t row, unsigned state) { _dataArray.at(row)->editState = state; }

void ComicHistoryViewController::didSelectWithPushVC(std::size_t row) {
  const auto& item = _dataArray.at(row);
  auto detail = AppScreens::shared().comicDetailPage(
      {item->view_type != "0", item->bid, Value{{"thumb", item->thumb}, {"title", item->title}}});
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void ComicHistoryViewController::didContinueReadingBtnClick(const std::string& bookID) {
  // The cell reports a book id, not a row, so the row is looked up here. If an id occurs twice the
  // first match, the newer row, wins; an unknown id leaves before the event is sent.
  auto found = std::find_if(_dataArray.begin(), _dataArray.end(), [&](const auto& item) { return item->bid == bookID; });
  if (found == _dataArray.end()) return;
  const auto& item = *found;
  AnalyticsEvents::kp_eventPV("event_collection_history_continueread_pv", "event_collection_history_continueread_uv",
                              Value{{"收藏_历史_续看按钮", "收藏_历史_续看按钮"}});
  AppScreens::ComicReaderOpening opening;
  // view_type is text, so it is turned into a number first: "0" opens the paged reader, "1" the
  // vertical one.
  opening.vertical = foundation::intValue(Value(item->view_type)) != 0;
  opening.coverUrl = item->thumb;
  opening.bookTitle = item->title;
  opening.bookID = item->bid;
  opening.chapterID = item->cid;
  auto reader = AppScreens::shared().comicReader(opening);
  if (auto navigation = navigationController()) navigation->pushViewController(reader, true);
}

void ComicHistoryViewController::beforeDelete() {
  AnalyticsEvents::kp_eventPV("event_collection_history_del_pv", "event_collection_history_del_uv",
                              Value{{"收藏_历史_删除按钮", "收藏_历史_删除按钮"}});
}

void ComicHistoryViewController::deleteDataSource(const std::vector<std::size_t>& rows, bool all) {
  auto& dataBase = DataBase::sharedDataBase();
  const std::string userid = UserManager::userid();
  // The two callbacks clear the user's whole history or one book of it, both for the user id read
  // once above. They capture locals by reference, so eraseRows must run them before it returns.
  eraseRows(
      _dataArray, rows, all, [&] { dataBase.deleteDataHistoryWithUserid(userid); },
      [&](const BookCaseItem& item) { dataBase.deleteDataHistoryWithBid(item.bid, userid); });
}
