/*
 * Runs one paged book list: it asks for pages, keeps the rows and the "end" marker, and feeds them
 * to the table. Both kinds of request go through the subclass's sendRequest, and each reply lands
 * in an arrived or a failed method for the first or the next page. The rows and _end are the
 * shared state: _end decides whether another page is asked for, and whether there are rows decides
 * how a failed first page is shown. The table is built in viewDidLoad, before the first request,
 * because the reply handling uses it without a null check.
 */
#include "app/Ranking/Class/ClassListPageController.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Ranking/Class/ClassficationCell.h"
#include "app/Ranking/Class/ClassficationRecord.h"
#include "app/Ranking/RankingRows.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/StatusHUDWait.h"
#include "platform/ui/TableView.h"

using foundation::Value;

void ClassListPageController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::whiteColor());
  _tableView = ui::TableView::create({0, 0, RankingRows::screenWidth(), RankingRows::screenHeight() - 64 - 40},
                                     ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("classTable_" + _type);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  auto self = std::static_pointer_cast<ClassListPageController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // The page owns the table, which holds the header and footer blocks, so a strong pointer
  // captured here would keep the page alive in a cycle.
  std::weak_ptr<ClassListPageController> weakSelf = self;
  _tableView->setRefreshHeader(ui::RefreshHeader::create([weakSelf] {
    if (auto page = weakSelf.lock()) page->requestData();
  }));
  _tableView->setRefreshFooter(ui::RefreshFooter::create([weakSelf] {
    if (auto page = weakSelf.lock()) page->requestMoreData();
  }));
  view()->addSubview(_tableView);
  requestData();
}

void ClassListPageController::requestData() {
  // With no rows shown the first page waits under the spinner.
  const auto waiting = ReplyStates::waitUnderSpinner(!_dataArray.empty(), _tableView.get());
  // Start "0" asks for the first page. Both callbacks share the same wait, and whichever one runs
  // ends it before touching the list or showing a failure.
  sendRequest("0", foundation::guard(weak_from_this(), [this, waiting](const Value& reply) {
                if (waiting) waiting->end();
                firstPageArrived(reply);
              }),
              foundation::guard(weak_from_this(), [this, waiting] {
                if (waiting) waiting->end();
                // This callback brings no server text, so an empty message goes down the same path
                // as a refusal that has one.
                firstPageFailed({});
              }));
}

void ClassListPageController::requestMoreData() {
  if (MHXfrReply::isLastPage(_end)) {
    UIViewControllerKP_helper::showMessage(*this, "没有更多了");
    // No request is sent here, so no reply will come to settle the footer; it has to be set right
    // away.
    showEndOrMore();
    return;
  }
  sendRequest(foundation::stringValue(_end),
              foundation::guard(weak_from_this(), [this](const Value& reply) { nextPageArrived(reply); }),
              foundation::guard(weak_from_this(), [this] { nextPageFailed({}); }));
}

void ClassListPageController::firstPageArrived(const Value& reply) {
  // A reply can arrive and still hold no page; it then counts as a failure, with the server's own
  // message.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    firstPageFailed(MHXfrReply::message(reply));
    return;
  }
  if (auto header = _tableView->refreshHeader()) header->endRefreshing();
  ReplyStates::showContent(*this);
  const Value items = RankingRows::replyItems(reply);
  // An empty first page leaves the old rows standing: with 20 rows shown and no items in the
  // reply, the 20 stay.
  if (!items.empty()) {
    _dataArray.clear();
    for (const Value& item : items) _dataArray.push_back(recordOf(item));
  }
  // The marker is stored and the rows are in place before showEndOrMore, which reads both to
  // choose the footer's state.
  _end = RankingRows::replyEnd(reply);
  _tableView->reloadData();
  showEndOrMore();
}

void ClassListPageController::showEndOrMore() {
  RankingRows::showEndOrMore(*_tableView, _end, !_dataArray.empty());
}

void ClassListPageController::firstPageFailed(const std::string& serverMessage) {
  // Rows shown stay after a failed refresh; with none the failure shows.
  if (!_dataArray.empty()) {
    if (auto header = _tableView->refreshHeader()) header->endRefreshing();
    UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
    return;
  }
  // The retry goes back through requestData, and as there are still no rows it waits under the
  // spinner again.
  ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), [this] { requestData(); }));
}

// Neither the rows nor _end change here, so the next pull-up asks for the same page again.
void ClassListPageController::nextPageFailed(const std::string& serverMessage) {
  UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
  ReplyStates::showPageFailure(*_tableView, serverMessage);
}

void ClassListPageController::nextPageArrived(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    nextPageFailed(MHXfrReply::message(reply));
    return;
  }
  if (auto footer = _tableView->refreshFooter()) {
    footer->endRefreshing();
    RefreshFooterRetry::clearShownFailure(*footer);
  }
  for (const Value& item : RankingRows::replyItems(reply)) _dataArray.push_back(recordOf(item));
  // The marker moves on even when the page brought no rows, so the following request starts from
  // this reply's end.
  _end = RankingRows::replyEnd(reply);
  _tableView->reloadData();
  showEndOrMore();
}

long ClassListPageController::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(_dataArray.size());
}

double ClassListPageController::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                        const ui::IndexPath& /*indexPath*/) {
  return rowHeight();
}

std::shared_ptr<ui::TableViewCell> ClassListPageController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  // The cast gives null both when nothing was dequeued and when the cell is of another class, and
  // a new one is made in either case. makeCell must return a ClassficationCell, since its result
  // is cast without a check.
  auto cell = std::dynamic_pointer_cast<ClassficationCell>(
      tableView.dequeueReusableCell(ClassficationCell::kReuseIdentifier));
  if (!cell) cell = std::static_pointer_cast<ClassficationCell>(makeCell());
  // This must come before setModel, which reads the flag while it writes the third line. It is
  // never switched off because the page's type is const, so all cells of this table agree.
  if (isGxClass()) cell->setIsGxClass(true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _dataArray.size()) cell->setModel(_dataArray[row]);
  return cell;
}

void ClassListPageController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // A negative row turns into a huge unsigned number, so the single comparison below rejects both
  // ends of the range.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _dataArray.size()) open(*_dataArray[row]);
}
