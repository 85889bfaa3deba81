/*
 * Fetches a book's rewards page by page and shows them in a table that is created when the first
 * reply or failure arrives. Each request notes whether it is a reload or a further page, and that
 * flag follows the reply into pageArrived() or pageFailed(). _end carries the server's mark for
 * the next page and _noMore stops paging; both are renewed by replies, not by requests. The book's
 * id and type have to be set before the view loads, because viewDidLoad() sends the first request
 * at once.
 */
#include "app/Rewards/KPAwardListViewController.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Rewards/AwardListCell.h"
#include "app/Shared/Props/AwardListModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<KPAwardListViewController> KPAwardListViewController::create() {
  return std::shared_ptr<KPAwardListViewController>(new KPAwardListViewController());
}

void KPAwardListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("打赏列表");
  downloadData();
}

// Asks from the start mark "0"; a good reply then replaces the rows instead of adding to them.
void KPAwardListViewController::downloadData() { requestPage("0", false); }

void KPAwardListViewController::downloadDataMore() {
  // After the last page nothing is requested; the footer that was pulled still has to be ended, or
  // it would go on refreshing.
  if (_noMore) {
    if (_listTableView && _listTableView->refreshFooter()) _listTableView->refreshFooter()->endRefreshingWithNoMoreData();
    return;
  }
  requestPage(_end, true);
}

void KPAwardListViewController::requestPage(const std::string& start, bool more) {
  // A further page never asks for the HUD; for a reload it depends on the rows and the table
  // already there.
  const bool showHUD = !more && ReplyStates::waitsUnderSpinner(!_dataArray.empty(), _listTableView.get());
  // Only a book type of "0" is sent as "0"; any other value, an unset one included, goes out as
  // "1". Both callbacks use a bare this, so they are guarded by a weak pointer to the controller.
  MHXfrNetworkAPI::getPayUserCartoonGiveByUserid(
      Value("0"), Value(_bookid), Value(_book_type == "0" ? "0" : "1"), Value(start), Value("0"), Value("0"),
      Value("0"), MHXfrSettings::shared().comicBase() + "app/?c=Pay&a=get_pay_user_cartoon_give",
      foundation::guard(weak_from_this(), [this, more](Value& reply) { pageArrived(reply, more); }),
      foundation::guard(weak_from_this(), [this, more](const net::NetError&) { pageFailed({}, more); }), showHUD);
}

void KPAwardListViewController::pageArrived(const Value& reply, bool more) {
  // Holds the controller until the method ends, even if a call below drops its last other owner.
  auto protector = shared_from_this();
  // A reply without a usable page takes the same path as a network error, but brings the server's
  // message along.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    pageFailed(MHXfrReply::message(reply), more);
    return;
  }
  ReplyStates::showContent(*this);
  const Value& data = foundation::dictValue(reply, "data");
  // Cleared only after the reply has passed the check, so a failed reload leaves the old rows in
  // place.
  if (!more) _dataArray.clear();
  // A last page keeps its records too: they were never shown.
  for (const Value& item : foundation::arrayValue(data, "data")) {
    _dataArray.push_back(AwardListModel::modelWithDictionary(item));
  }
  const Value* end = foundation::find(data, "end");
  // A reply without "end" counts as the last page too. _end then keeps its old value, which is not
  // used until a reload's reply has set _noMore back to false.
  _noMore = !end || MHXfrReply::isLastPage(*end);
  if (!_noMore) _end = foundation::stringValue(*end);
  // Only someone who pulled for more is told; a first load that fits on one page stays quiet.
  if (_noMore && more) UIViewControllerKP_helper::showMessage(*this, "没有更多了", 1);
  // Has to come before the uses of _listTableView below, as the first reply finds no table yet.
  ensureTable();
  _listTableView->reloadData();
  if (auto header = _listTableView->refreshHeader()) header->endRefreshing();
  if (auto footer = _listTableView->refreshFooter()) {
    RefreshFooterRetry::clearShownFailure(*footer);
    if (_noMore) {
      footer->endRefreshingWithNoMoreData();
    } else {
      // A reload can follow a finished list, so the footer must leave its no-more state before it
      // can page again.
      footer->resetNoMoreData();
      footer->endRefreshing();
    }
  }
}

void KPAwardListViewController::pageFailed(const std::string& serverMessage, bool more) {
  // The first request may fail before a table exists, and the next call dereferences it.
  ensureTable();
  ReplyStates::showListFailure(*this, *_listTableView, !_dataArray.empty(), !more, serverMessage,
                               foundation::guard(weak_from_this(), [this] { downloadData(); }));
}

// Creates the table once and returns early afterwards, so both reply paths can call it freely.
void KPAwardListViewController::ensureTable() {
  if (_listTableView) return;
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _listTableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64});
  _listTableView->setBackgroundColor(changeColorToRGB("f6f6f6"));
  _listTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _listTableView->setShowsVerticalScrollIndicator(false);
  _listTableView->setAccessibilityIdentifier("awardTable");
  auto self = std::static_pointer_cast<KPAwardListViewController>(shared_from_this());
  // The controller owns the table, hence the weak pointers back to it.
  _listTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _listTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _listTableView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { downloadData(); })));
  _listTableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { downloadDataMore(); })));
  view()->addSubview(_listTableView);
}

long KPAwardListViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArray.size());
}

double KPAwardListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return AwardListCell::kHeight;
}

std::shared_ptr<ui::TableViewCell> KPAwardListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   const ui::IndexPath& indexPath) {
  // Null when there is no cell to reuse or it is of another type; a new one is made then.
  auto cell = std::dynamic_pointer_cast<AwardListCell>(tableView.dequeueReusableCell(AwardListCell::kIdentifier));
  if (!cell) cell = AwardListCell::create();
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Takes the time when the row is shown, so the reward's age is worked out afresh on each reload
  // or scroll.
  if (row < _dataArray.size()) cell->setModel(*_dataArray[row], foundation::RunLoop::main().now());
  return cell;
}

void KPAwardListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}
