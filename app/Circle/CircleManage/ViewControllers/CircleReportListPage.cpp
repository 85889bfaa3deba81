/*
 * Runs a paged, refreshable list of reports, while the subclass supplies the request and the row
 * cell. The cursor _endStr links the pages: a request starting at "0" replaces the rows, a later
 * one appends, and each successful reply brings the next cursor. mergeListReply takes in the
 * replies, and finishHandling removes a row after an action on it. The table reads its rows
 * straight from _dataArray, so array and table have to change together.
 */
#include "app/Circle/CircleManage/ViewControllers/CircleReportListPage.h"

#include <algorithm>

#include "app/Circle/CircleManage/CircleReportListModel.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportCardCell.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

void CircleReportListPage::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _dataArray.clear();
  _endStr = "0";
  createTableView();
  // The table must exist by now, because the reply handlers use _tableView without a null check.
  requestDataWithEndStr("0");
}

void CircleReportListPage::createTableView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _tableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 104}, ui::TableViewStyle::plain);
  _tableView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  // The table gets weak pointers to the page, and the refresh handlers are guarded, so the table
  // it owns does not keep the page alive in a cycle.
  auto self = std::dynamic_pointer_cast<CircleReportListPage>(shared_from_this());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _tableView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { reloadFirstPage(); })));
  // _endStr is read when the footer is pulled, not when the handler is made, so each pull
  // continues from the latest page.
  _tableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { requestDataWithEndStr(_endStr); })));
  view()->addSubview(_tableView);
}

void CircleReportListPage::reloadFirstPage() {
  _endStr = "0";
  requestDataWithEndStr(_endStr);
}

void CircleReportListPage::requestDataWithEndStr(const std::string& start) {
  sendListRequest(
      start, foundation::guard(weak_from_this(), [this, start](Value& reply) { mergeListReply(start, reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { endRefreshingFor(_endStr); }));
}

// A start of "0" belongs to the header and any other number, such as "35", to the footer, so the
// start value decides which spinner stops.
void CircleReportListPage::endRefreshingFor(const std::string& start) {
  if (foundation::integerValue(Value(start)) != 0) {
    if (auto footer = _tableView->refreshFooter()) footer->endRefreshing();
  } else if (auto header = _tableView->refreshHeader()) {
    header->endRefreshing();
  }
}

void CircleReportListPage::mergeListReply(const std::string& start, Value& reply) {
  endRefreshingFor(start);
  bool changed = false;
  // A first-page reply empties the rows whatever its code, so changed is set here to make the
  // table reload even if no record follows.
  if (foundation::integerValue(Value(start)) == 0) {
    _dataArray.clear();
    changed = true;
  }
  if (MHXfrReply::isCodeZero(reply)) {
    if (logsListReply()) foundation::debugLog(reply.dump());
    const Value& data = foundation::dictValue(reply, "data");
    _endStr = foundation::stringValue(data, "end");
    if (auto footer = _tableView->refreshFooter()) {
      if (MHXfrReply::isLastPage(_endStr)) {
        footer->endRefreshingWithNoMoreData();
      } else {
        // Needed after a refresh: an earlier last page may have left the footer in its "no more
        // data" state, which would block further pages.
        footer->resetNoMoreData();
      }
    }
    const Value& records = foundation::arrayValue(data, "data");
    if (!records.empty()) {
      // The empty picture is also reset, because showEmptyImageView does nothing while the pointer
      // is set.
      if (_emptyListImageView) _emptyListImageView->removeFromSuperview();
      _emptyListImageView.reset();
      for (const Value& record : records) {
        auto model = CircleReportListModel::create();
        model->setValuesForKeysWithDictionary(record);
        _dataArray.push_back(std::move(model));
      }
      // An empty later page does not get here or into the branch below, so the rows already shown
      // stay as they are.
      changed = true;
    } else if (_dataArray.empty()) {
      showEmptyImageView();
      // For the page's life: an empty circle has nothing to pull.
      if (auto header = _tableView->refreshHeader()) header->setHidden(true);
      if (auto footer = _tableView->refreshFooter()) footer->setFooterHidden(true);
    }
  }
  if (changed) _tableView->reloadData();
}

void CircleReportListPage::showEmptyImageView() {
  if (_emptyListImageView) return;
  const auto host = view();
  _emptyListImageView = KPShowEmptyImgageView::showEmptyImageViewToView(host, kEmptyImage, kEmptyTitle);
  _emptyListImageView->setCenter({host->bounds().width() / 2, host->bounds().midY() - 64});
  _emptyListImageView->sizeToFit();
}

// Finds the record by pointer, not by id. A reload creates new objects, so a record from before it
// is no longer found and the call does nothing.
void CircleReportListPage::removeRecord(const std::shared_ptr<CircleReportListModel>& model) {
  const auto found = std::find(_dataArray.begin(), _dataArray.end(), model);
  if (found == _dataArray.end()) return;
  // The row number is taken before the erase, which invalidates the iterator. The array shrinks
  // before the table is told, so that numberOfRowsInSection already returns the new count.
  const long row = static_cast<long>(found - _dataArray.begin());
  _dataArray.erase(found);
  _tableView->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::left);
}

void CircleReportListPage::openAuthorOf(const CircleReportListModel& model) {
  auto screen = AppScreens::shared().personalHomePage(model.past_userid);
  auto navigation = navigationController();
  if (screen && navigation) navigation->pushViewController(screen, true);
}

void CircleReportListPage::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }

void CircleReportListPage::toastMessageOf(const Value& reply) {
  const std::string message = foundation::stringValue(reply, "msg");
  if (!message.empty()) toast(message);
}

// Code zero shows doneText, removes the row and returns true. kHandledCode also removes the row,
// since the report is no longer pending, but shows the server's message and returns false. Any
// other code keeps the row and shows that message if there is one.
bool CircleReportListPage::finishHandling(const Value& reply, const std::shared_ptr<CircleReportListModel>& model,
                                          const std::string& doneText) {
  if (MHXfrReply::isCodeZero(reply)) {
    toast(doneText);
    removeRecord(model);
    return true;
  }
  if (MHXfrReply::hasCode(reply, kHandledCode)) removeRecord(model);
  toastMessageOf(reply);
  return false;
}

long CircleReportListPage::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(_dataArray.size()); }

std::shared_ptr<ui::TableViewCell> CircleReportListPage::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = rowForTable(tableView);
  const std::size_t row = static_cast<std::size_t>(indexPath.row);
  // at() throws for a row beyond the array, unlike the height method below, which answers 0.
  cell->setModel(_dataArray.at(row));
  // One time line from the first avatar to the last.
  cell->topVerticalLineView()->setHidden(row == 0);
  // Both flags are set on each use because cells are reused. With a single record both lines are
  // hidden.
  cell->bottomVerticalLineView()->setHidden(row + 1 == _dataArray.size());
  return cell;
}

double CircleReportListPage::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const std::size_t row = static_cast<std::size_t>(indexPath.row);
  // Tolerates a row number the array no longer has instead of reading past its end.
  if (row >= _dataArray.size()) return 0;
  return CircleReportCardCell::getCellHeightWithModel(*_dataArray[row]);
}
