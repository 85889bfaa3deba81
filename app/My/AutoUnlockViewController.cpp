/*
 * Lists the user's comics with auto-unlock on, page by page, and lets each be switched off.
 * viewDidLoad asks for the first page, listArrived appends what comes, and the footer asks for
 * more from _endid until the last page has come. A switch turned off goes through a dialog to
 * requestById, and the row leaves the list only when the server confirms in switchedOff. The table
 * reads its rows straight from _autoUnlockChapterData, so every change to it is followed by a
 * reload.
 */
#include "app/My/AutoUnlockViewController.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/BlankOrNoNetworkTipView.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/ReplyStates.h"
#include "app/My/AutoUnlockChapterCell.h"
#include "app/My/AutoUnlockChapterModel.h"
#include "app/My/CloseAutoUnlockTipsViewController.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/net/NetError.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr const char* kAUVCEmptyText = "你还没有勾选“自动解锁下一章”的内容哦";
// The words of a list that did not come through the network.
constexpr const char* kAUVCRetryText = "请点击图片重新进行加载";
constexpr double kAUVCSectionHeaderHeight = 35;

// Reads an id's text as a number, the form in which switchedOff compares ids.
long long autoUnlockIdValue(const std::string& text) { return foundation::intValue(Value(text)); }

}  // namespace

std::shared_ptr<AutoUnlockViewController> AutoUnlockViewController::create() {
  // The controller has to be owned by a shared_ptr: tableView uses shared_from_this, and the
  // callbacks are tied to weak_from_this.
  return std::shared_ptr<AutoUnlockViewController>(new AutoUnlockViewController());
}

std::string AutoUnlockViewController::requestURL(const char* action) const {
  return MHXfrSettings::shared().comicBase() + "app/?c=UserSetting&a=" + action;
}

void AutoUnlockViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("自动解锁");
  view()->addSubview(tableView());
  _userid = UserManager::userid();
  // An empty user id and "0" both count as not logged in; the screen then shows the empty tip and
  // a toast and sends no request.
  if (_userid.empty() || _userid == "0") {
    showEmptyTip();
    UIViewControllerKP_helper::showMessage(*this, "请先登录");
    return;
  }
  requestByStart("0");
}

const std::shared_ptr<ui::TableView>& AutoUnlockViewController::tableView() {
  // Built on first use; later calls return the same table, so the delegates and the footer are set
  // up once.
  if (_tableView) return _tableView;
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _tableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::grouped);
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setShowsHorizontalScrollIndicator(false);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setTableHeaderView(ui::View::create({0, 0, screen.width(), screen.width() / 75}));
  _tableView->setAccessibilityIdentifier("autoUnlockTable");
  // The controller owns the table, so the table gets only weak pointers back; strong ones would
  // keep both alive for good.
  auto self = std::static_pointer_cast<AutoUnlockViewController>(shared_from_this());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // The list is paged: its end asks for the next page from endid.
  auto footer = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { requestNextPage(); }));
  footer->setFooterHidden(true);
  _tableView->setRefreshFooter(footer);
  return _tableView;
}

void AutoUnlockViewController::requestNextPage() {
  auto footer = tableView()->refreshFooter();
  // Once the last page is in, reaching the end only refreshes the footer's closing state and sends
  // nothing.
  if (_lastPageCame) {
    RefreshFooterEnd::showEnd(*footer, !_autoUnlockChapterData.empty());
    return;
  }
  const std::string start = std::to_string(_endid);
  // When _nextPage turns this start down, no request goes out. requestByStart reports back to it
  // with came() on both success and failure, before the outcome is handled.
  if (!_nextPage.ask(start)) return;
  requestByStart(start);
}

void AutoUnlockViewController::showEmptyTip() {
  BlankOrNoNetworkTipView::showTipsViewOnViewController(sharedController(), view()->bounds(), kAUVCEmptyText,
                                                        "contentBlank_icon", nullptr);
}

void AutoUnlockViewController::requestByStart(const std::string& start) {
  // The start "0" means the first page; the failure callback carries this along because listFailed
  // needs to know which kind of page was asked for.
  const bool firstPage = start == "0";
  MHXfrNetworkAPI::getAutoUnlockChapterListByUserid(
      Value(_userid), Value(start), Value("0"), Value("0"), requestURL("get_cartoon_setting_list"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          _nextPage.came();
                          listArrived(reply);
                        }),
      foundation::guard(weak_from_this(),
                        [this, firstPage](const net::NetError&) {
                          _nextPage.came();
                          listFailed(kAUVCRetryText, firstPage);
                        }),
      ReplyStates::waitsUnderSpinner(!_autoUnlockChapterData.empty()));
}

void AutoUnlockViewController::listArrived(const Value& reply) {
  // Holds the controller until the method ends, in case one of the calls below lets go of its last
  // other owner.
  auto protector = shared_from_this();
  foundation::debugLog("获取用户设置自动解锁章节列表" + reply.dump());
  // An answer without page data is handled as a failure with the server's own message. No rows so
  // far means that it was the first page that failed.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    listFailed(MHXfrReply::message(reply), _autoUnlockChapterData.empty());
    return;
  }
  ReplyStates::showContent(*this);
  const Value& data = foundation::dictValue(reply, "data");
  const long long end = foundation::intValue(data, "end");
  // A nonzero end is where the next page starts, and 0 marks the last page. An end of 40 makes the
  // next request start at "40"; an end of 0 leaves _endid alone and sets _lastPageCame.
  if (end != 0) _endid = end;
  _lastPageCame = end == 0;
  // Pages are appended in the order they come, so a row's number is its index in the vector;
  // cellForRowAtIndexPath and mySwitchClicked rely on that.
  for (const Value& item : foundation::arrayValue(data, "data")) {
    _autoUnlockChapterData.push_back(AutoUnlockChapterModel::initWithDataDic(item));
  }
  if (_autoUnlockChapterData.empty()) showEmptyTip();
  tableView()->reloadData();
  auto footer = tableView()->refreshFooter();
  if (_lastPageCame) {
    RefreshFooterEnd::showEnd(*footer, !_autoUnlockChapterData.empty());
  } else {
    // More pages follow, so the footer is opened again and its refreshing state ended, ready for
    // the next pull.
    RefreshFooterEnd::reopen(*footer);
    footer->endRefreshing();
  }
}

void AutoUnlockViewController::listFailed(const std::string& serverMessage, bool firstPage) {
  ReplyStates::showListFailure(*this, *tableView(), !_autoUnlockChapterData.empty(), firstPage, serverMessage,
                               foundation::guard(weak_from_this(), [this] { requestByStart("0"); }));
}

void AutoUnlockViewController::requestById(const std::string& cid) {
  MHXfrNetworkAPI::userSettingAutoUnlockChapterByUserid(
      Value(_userid), Value(cid), Value("0"), Value("0"), Value("0"), requestURL("set_user_cartoon_pay_setting"),
      foundation::guard(weak_from_this(), [this, cid](Value& reply) { switchedOff(cid, reply); }),
      [](const net::NetError& error) { foundation::debugLog("用户关闭自动解锁章节失败" + error.description()); },
      false);
}

void AutoUnlockViewController::switchedOff(const std::string& cid, const Value& reply) {
  if (!MHXfrReply::isCodeZero(reply)) {
    foundation::debugLog("用户关闭自动解锁章节失败" + reply.dump());
    return;
  }
  foundation::debugLog("用户关闭自动解锁章节成功" + reply.dump());
  auto protector = shared_from_this();
  // The comic is looked up by id and not by the row that was tapped, because the list may have
  // changed while the request was under way.
  const long long wanted = autoUnlockIdValue(cid);
  const auto found = std::find_if(_autoUnlockChapterData.begin(), _autoUnlockChapterData.end(),
                                  [wanted](const auto& model) { return autoUnlockIdValue(model->cid) == wanted; });
  // The id may no longer be listed, and erasing end() is undefined.
  if (found != _autoUnlockChapterData.end()) _autoUnlockChapterData.erase(found);
  // Reloads after the erase so that the table's row count and the switch handlers' rows match the
  // shorter list.
  tableView()->reloadData();
  if (_autoUnlockChapterData.empty()) showEmptyTip();
}

void AutoUnlockViewController::mySwitchClicked(ui::Control& sender) {
  std::shared_ptr<AutoUnlockChapterCell> cell;
  // The switch lies inside the cell's content view, so the cell is found by climbing the
  // superviews.
  for (auto view = sender.superview(); view && !cell; view = view->superview()) {
    cell = std::dynamic_pointer_cast<AutoUnlockChapterCell>(view);
  }
  if (!cell) return;
  // The row is asked for at the moment of the tap, as cells are reused and rows shift after a
  // removal. A cell that is not in the table, or a row outside the list, ends the call.
  const auto indexPath = tableView()->indexPathForCell(*cell);
  if (!indexPath || indexPath->row < 0 || static_cast<std::size_t>(indexPath->row) >= _autoUnlockChapterData.size()) {
    return;
  }
  // A shared copy, so the dialog's callback still has the comic even if the list changes while it
  // is open.
  const auto model = _autoUnlockChapterData[static_cast<std::size_t>(indexPath->row)];
  const std::string tips = model->closeTips();
  auto toggle = std::dynamic_pointer_cast<ui::Switch>(sender.sharedView());
  // Only a switch that has just been turned off leads to the dialog; turning it on ends here.
  if (!toggle || toggle->isOn()) return;
  // The dialog must not keep the switch alive. One callback sends the request; the other turns the
  // switch on again, if it still exists, and leaves the list untouched.
  std::weak_ptr<ui::Switch> weakSwitch = toggle;
  CloseAutoUnlockTipsViewController::showCloseAutoUnlockTipsViewOn(
      sharedController(), 0, std::nullopt, model->ctitle, tips,
      foundation::guard(weak_from_this(),
                        [this, model] {
                          foundation::debugLog("model.bookId = " + model->cid + " model.title =" + model->ctitle);
                          requestById(model->cid);
                        }),
      [weakSwitch] {
        if (auto again = weakSwitch.lock()) again->setOn(true);
      });
}

long AutoUnlockViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_autoUnlockChapterData.size());
}

double AutoUnlockViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return AutoUnlockChapterCell::kHeight;
}

double AutoUnlockViewController::heightForHeaderInSection(ui::TableView&, long) { return kAUVCSectionHeaderHeight; }

// Not zero, since a grouped table in UIKit takes a zero height as a request for its default
// footer.
double AutoUnlockViewController::heightForFooterInSection(ui::TableView&, long) { return 0.1; }

std::shared_ptr<ui::View> AutoUnlockViewController::viewForHeaderInSection(ui::TableView& tableView, long) {
  auto header = ui::View::create({0, 0, tableView.bounds().width(), kAUVCSectionHeaderHeight});
  // An empty list keeps the header's space but drops the label, which would otherwise stand over
  // no rows.
  if (_autoUnlockChapterData.empty()) return header;
  auto label = ui::Label::create();
  label->setText("开启");
  label->setFont(graphics::Font::systemFont(13));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  label->setFrame({20, 0, tableView.bounds().width() - 20, kAUVCSectionHeaderHeight});
  header->addSubview(label);
  return header;
}

std::shared_ptr<ui::TableViewCell> AutoUnlockViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<AutoUnlockChapterCell>(
      tableView.dequeueReusableCell(AutoUnlockChapterCell::kIdentifier));
  // Covers both an empty reuse queue and a cell of another type, as the cast yields null for each.
  if (!cell) cell = AutoUnlockChapterCell::create();
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _autoUnlockChapterData.size()) cell->setAutoUnlockChapterModel(_autoUnlockChapterData[row]);
  // Set on every pass, because a reused cell still carries the identifier of its former row.
  cell->mySwitch()->setAccessibilityIdentifier("autoUnlockSwitch" + std::to_string(indexPath.row));
  // Assigning replaces the handler of the cell's earlier use, so a tap is reported once. The
  // handler is tied to the controller weakly, as the controller owns the table and, through it,
  // the cells.
  cell->mySwitch()->onValueChanged =
      foundation::guard(weak_from_this(), [this](ui::Control& sender) { mySwitchClicked(sender); });
  return cell;
}
