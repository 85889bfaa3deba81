/*
 * Shows a paged list of records and moves through it with one cursor, _endid. viewDidLoad asks for
 * the page at "0", refreshFooter for the page at the cursor, and both kinds of request end in
 * pageArrived or pageFailed. pageArrived appends the records, then either moves the cursor or sets
 * _noMore, and reloads the table, whose row methods read the same vectors. The table is built only
 * while a network is reported, so the reply handlers have to work without one.
 */
#include "app/My/ZibbKeLaBillViewController.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/My/TokenBillListTableViewCell.h"
#include "app/My/TokenBillModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

// Nothing is inserted after the base and nothing is escaped: "Pay" and
// "get_user_coin_check_detail" give the base followed by
// "app/?c=Pay&a=get_user_coin_check_detail".
std::string comicURL(const char* controller, const char* action) {
  return MHXfrSettings::shared().comicBase() + "app/?c=" + controller + "&a=" + action;
}

}  // namespace

// The constructor is protected, so make_shared cannot reach it. The object must live in a
// shared_ptr because the callbacks rely on weak_from_this.
std::shared_ptr<ZibbKeLaBillViewController> ZibbKeLaBillViewController::create(bool isPoint) {
  return std::shared_ptr<ZibbKeLaBillViewController>(new ZibbKeLaBillViewController(isPoint));
}

void ZibbKeLaBillViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // Set before the first request, which sends it and, for the point bill, signs it.
  _userid = UserManager::userid();
  setATitleView(_isPoint ? "Zibb坷垃账单" : "Zibb币账单");
  if (_isPoint) {
    requestPointByStart("0");
  } else {
    requestByStart("0");
  }
  // The request above has already gone out, so offline it ends in its own callback. Without a
  // table here, netErrorRefreshRequest builds it later.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  buildTable();
}

void ZibbKeLaBillViewController::buildTable() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _tokenBillTableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64});
  _tokenBillTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tokenBillTableView->setShowsVerticalScrollIndicator(false);
  _tokenBillTableView->setShowsHorizontalScrollIndicator(false);
  _tokenBillTableView->setBackgroundColor(graphics::Color::white(239.0 / 255));
  _tokenBillTableView->setAccessibilityIdentifier("billTable");
  // The controller owns the table, so the table gets weak references back; strong ones would form
  // a cycle.
  auto self = std::static_pointer_cast<ZibbKeLaBillViewController>(shared_from_this());
  _tokenBillTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tokenBillTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _tokenBillTableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { refreshFooter(); })));
  view()->addSubview(_tokenBillTableView);
}

void ZibbKeLaBillViewController::requestPointByStart(const std::string& start) {
  // The signature covers the same four values that are sent below. A value changed in one place
  // must be changed in the other, or the signature no longer matches the request.
  Value signed_ = Value::object();
  signed_["userid"] = _userid;
  signed_["start"] = start;
  signed_["ui"] = "0";
  signed_["ui_id"] = "0";
  MHXfrNetworkAPI::getMemberSocreRecordByUserid(
      Value(_userid), Value(start), Value(QuickAsy::getSign(signed_)), Value("0"), Value("0"),
      comicURL("Pay", "get_member_socre_record"),
      foundation::guard(weak_from_this(), [this](Value& reply) { pageArrived(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { pageFailed({}); }),
      ReplyStates::waitsUnderSpinner(recordCount() > 0, _tokenBillTableView.get()));
}

// Same cursor and same two callbacks as the point form, but this request carries no signature.
void ZibbKeLaBillViewController::requestByStart(const std::string& start) {
  MHXfrNetworkAPI::getMineFansByUserid(
      Value(_userid), Value(start), Value("0"), Value("0"), comicURL("Pay", "get_user_coin_check_detail"),
      foundation::guard(weak_from_this(), [this](Value& reply) { pageArrived(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { pageFailed({}); }),
      ReplyStates::waitsUnderSpinner(recordCount() > 0, _tokenBillTableView.get()));
}

void ZibbKeLaBillViewController::refreshFooter() {
  // After the last page a pull only puts the footer back in its end state; no request is sent.
  if (_noMore) {
    stopFooter();
    return;
  }
  // The cursor stays empty until a page names a successor, so a failed first page is asked for
  // again from "0".
  const std::string start = _endid.empty() ? std::string("0") : _endid;
  if (_isPoint) {
    requestPointByStart(start);
  } else {
    requestByStart(start);
  }
}

void ZibbKeLaBillViewController::pageArrived(Value& reply) {
  // Keeps the controller alive until this method returns, whatever the calls below let go of.
  auto protector = shared_from_this();
  const Value& data = foundation::dictValue(reply, "data");
  const Value* records = foundation::find(data, "data");
  // A non-zero code, a missing list and a list that is not an array all count as failure, before
  // any state has changed.
  if (!MHXfrReply::isCodeZero(reply) || !records || !records->is_array()) {
    pageFailed(MHXfrReply::message(reply));
    return;
  }
  UIViewControllerKP_helper::removeErrorImage(*this);
  if (auto footer = _tokenBillTableView ? _tokenBillTableView->refreshFooter() : nullptr) {
    RefreshFooterRetry::clearShownFailure(*footer);
  }
  // Must be read before the cursor is overwritten below.
  const bool firstPage = _endid.empty();
  // The records of a last page are kept too: they were never shown.
  for (const Value& item : *records) {
    if (_isPoint) {
      _rewardModelArr.push_back(PointModel::initWithDataDic(item));
    } else {
      _tokenBillArr.push_back(TokenBillModel::initWithDataDic(item));
    }
  }
  const Value* end = foundation::find(data, "end");
  // A missing "end" counts as the last page too, so paging cannot go on without a cursor.
  if (!end || MHXfrReply::isLastPage(*end)) {
    _noMore = true;
    // A single page with records ends silently. The message appears when a later page turns out to
    // be the last, or when the first one is empty.
    if (!firstPage || records->empty()) UIViewControllerKP_helper::showMessage(*this, "没有更多了");
  } else {
    _endid = foundation::stringValue(*end);
  }
  if (_tokenBillTableView) _tokenBillTableView->reloadData();
  // Runs after _noMore is settled, since that flag chooses the footer's final state.
  stopFooter();
  showEmptyViewIfNoRecords();
}

void ZibbKeLaBillViewController::showEmptyViewIfNoRecords() {
  // An empty bill is certain only once the end is reached. The weak pointer prevents a second
  // empty view while the first still exists.
  if (!_tokenBillTableView || !_noMore || recordCount() > 0 || _emptyView.lock()) return;
  if (auto footer = _tokenBillTableView->refreshFooter()) footer->setHidden(true);
  _emptyView = KPShowEmptyImgageView::showEmptyImageViewToView(_tokenBillTableView);
}

// Transport errors pass an empty message. The cursor is left alone, so the next pull asks for the
// same page again.
void ZibbKeLaBillViewController::pageFailed(const std::string& serverMessage) {
  stopFooter();
  // Records shown before stay and the list's end offers the retry; with
  // none the failure shows.
  if (recordCount() == 0) {
    UIViewControllerKP_helper::isRequestError(*this, serverMessage);
    return;
  }
  UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
  if (_tokenBillTableView) ReplyStates::showPageFailure(*_tokenBillTableView, serverMessage);
}

void ZibbKeLaBillViewController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  // Makes up for the table skipped while offline. It comes before the request so that the reply
  // finds a table to fill.
  if (!_tokenBillTableView && UIViewControllerKP_helper::getNetWorkStaus() != 0) buildTable();
  refreshFooter();
}

void ZibbKeLaBillViewController::stopFooter() {
  if (!_tokenBillTableView) return;
  auto footer = _tokenBillTableView->refreshFooter();
  if (!footer) return;
  if (_noMore) {
    footer->endRefreshingWithNoMoreData();
  } else {
    footer->endRefreshing();
  }
}

long ZibbKeLaBillViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(recordCount());
}

// Heights scale with the screen width: at 360 points a point row is 360 * 124 / 720 = 62 high and
// a coin row 62 + 18 = 80.
double ZibbKeLaBillViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  const double width = ui::Screen::mainScreen().bounds().width();
  return _isPoint ? width * 124 / 720 : width * 124 / 720 + 18;
}

std::shared_ptr<ui::TableViewCell> ZibbKeLaBillViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TokenBillListTableViewCell>(
      tableView.dequeueReusableCell(TokenBillListTableViewCell::kIdentifier));
  if (!cell) cell = TokenBillListTableViewCell::create();
  const auto row = static_cast<std::size_t>(indexPath.row);
  cell->setFrame({0, 0, tableView.bounds().width(), heightForRowAtIndexPath(tableView, indexPath)});
  // _isPoint is fixed at construction, so a reused cell never changes from one kind of bill to the
  // other. The row is checked against the vector before it is read.
  if (_isPoint) {
    cell->setIsPointList(true);
    if (row < _rewardModelArr.size()) cell->setPointModel(_rewardModelArr[row]);
  } else if (row < _tokenBillArr.size()) {
    cell->setModel(_tokenBillArr[row]);
  }
  return cell;
}
