/*
 * Fetches a user's coin records page by page and shows them in month sections. The loads go
 * through request, which tags its callbacks with the page kind; pageArrived or pageFailed then
 * updates the paging state and the refresh controls. _endid is where the next older page starts,
 * _noMoreData stops paging, _moreInFlight blocks a second request for an older page, and
 * _ifLoadMore only arms the automatic load in willDisplayCell. The table callbacks read _sections
 * directly, so a change to it has to be followed by reloadData.
 */
#include "app/My/CenterList/ViewController/TradingRecordListViewController.h"

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/BlankOrNoNetworkTipView.h"
#include "app/My/CenterList/ViewController/TradeRecordDetailViewController.h"
#include "app/My/CenterList/ViewController/TradingRecordTableViewCell.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr double kTRLVRecordSectionHeaderHeight = 30;
constexpr const char* kTRLVLoadFailedText = "数据加载失败,请检查网络设置";

}  // namespace

void TradingRecordListViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  _ifLoadMore = true;
  view()->setBackgroundColor(graphics::Color::hex(0xefefef));
  _tableView = ui::TableView::create(view()->bounds(), ui::TableViewStyle::grouped);
  _tableView->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth | ui::AutoresizingMask::flexibleHeight);
  _tableView->setBackgroundColor(graphics::Color::hex(0xefefef));
  _tableView->setTableFooterView(ui::View::create());
  _tableView->setAccessibilityIdentifier(std::string("tradeRecords") + _kind.isType);
  // The table gets weak references to its data source and delegate, so it does not own the
  // controller that owns it. shared_from_this needs the controller to be held by a shared_ptr
  // already.
  auto self = std::static_pointer_cast<TradingRecordListViewController>(shared_from_this());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
  _userid = UserManager::userid();
  if (_userid.empty()) _userid = "0";
  loadOriginalData();
  _tableView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { loadNewData(); })));
  _tableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { loadMoreData(); })));
}

void TradingRecordListViewController::loadOriginalData() { request(Page::first, "0"); }

// A pull down asks from start "0" again, as the first load does, and leaves it to
// insertNewerRecords to pick out what is new.
void TradingRecordListViewController::loadNewData() {
  stopFooter();
  request(Page::newer, "0");
}

void TradingRecordListViewController::loadMoreData() {
  stopHeader();
  // Without a kept end no older page is known.
  if (!_endid || _noMoreData) {
    // The footer is ended here because no request goes out whose reply would end it.
    if (auto footer = _tableView ? _tableView->refreshFooter() : nullptr) footer->endRefreshingWithNoMoreData();
    return;
  }
  // The same start asked for twice would show its records twice.
  if (_moreInFlight) return;
  // Set before the request, so that a further pull or an automatic load finds it. Both pageArrived
  // and pageFailed must clear it, or no older page could be asked for again.
  _moreInFlight = true;
  request(Page::more, *_endid);
}

// Both callbacks capture the page kind, so overlapping requests are each handled by what they
// asked for. The lambdas hold a bare this and rely on the guard with weak_from_this() around them.
void TradingRecordListViewController::request(Page page, const std::string& start) {
  MHXfrNetworkAPI::getMyZibbCoinRecordByUserid(
      Value(_userid), Value(start), Value("0"), Value("0"), Value(_kind.isType),
      MHXfrSettings::shared().comicBase() + "app/?c=Pay&a=get_user_coin_transaction_log",
      foundation::guard(weak_from_this(), [this, page](Value& reply) { pageArrived(page, reply); }),
      foundation::guard(weak_from_this(), [this, page](const net::NetError&) { pageFailed(page); }), false);
}

void TradingRecordListViewController::pageArrived(Page page, const Value& reply) {
  // Holds a strong reference until the method returns, in case something called below releases the
  // last other one.
  auto protector = shared_from_this();
  if (page == Page::more) _moreInFlight = false;
  if (!MHXfrReply::isCodeZero(reply)) {
    if (page == Page::first) {
      if (auto footer = _tableView->refreshFooter()) footer->setHidden(true);
      showFailureTip();
      stopFooter();
    } else if (page == Page::newer) {
      showFailureTip();
      stopHeader();
    } else {
      // A refused older page disarms the automatic load but leaves _endid alone, so a pull on the
      // footer asks for the same page again.
      _ifLoadMore = false;
      showFailureTip();
      stopFooter();
    }
    return;
  }
  const Value& data = foundation::dictValue(reply, "data");
  const Value* records = foundation::find(data, "datas");
  const bool isList = records && records->is_array();
  // end is the start of the next older page, and 0 means there is none: after a first page, 40 is
  // kept as "40" for loadMoreData to send, while 0 leaves _endid as it was.
  const long long end = foundation::integerValue(data, "end");
  switch (page) {
    case Page::first:
      if (isList) {
        if (end != 0) _endid = std::to_string(end);
        _sections.appendRecords(*records);
        _tableView->reloadData();
        // A first page that is the whole list says so at its end.
        _noMoreData = end == 0;
        // Has to follow the assignment to _noMoreData, because stopFooter picks the footer's final
        // state from it.
        stopFooter();
      }
      stopHeader();
      break;
    case Page::newer:
      if (isList && _sections.insertNewerRecords(*records)) _tableView->reloadData();
      stopHeader();
      break;
    case Page::more:
      if (end == 0) {
        // The last page: its records are kept (they were never shown), and paging stops.
        if (isList && !records->empty()) {
          _sections.appendRecords(*records);
          _tableView->reloadData();
        }
        _noMoreData = true;
        stopFooter();
        HudHelpers::show("没有更多了", 1);
        break;
      }
      _endid = std::to_string(end);
      if (isList) {
        _sections.appendRecords(*records);
        _ifLoadMore = true;
        _tableView->reloadData();
        stopFooter();
      } else {
        // The reply had an end but no list, so _endid has moved on all the same. Only the
        // automatic load is off; a pull on the footer asks from the new end.
        _ifLoadMore = false;
        stopFooter();
      }
      break;
  }
  checkEmpty();
}

// Handles a request that failed without a reply. Neither the sections nor _endid change, so the
// same load can be repeated. A failed first page gets the tip view, while the other two keep the
// list in sight and report through the HUD.
void TradingRecordListViewController::pageFailed(Page page) {
  auto protector = shared_from_this();
  if (page == Page::more) _moreInFlight = false;
  switch (page) {
    case Page::first:
      if (auto footer = _tableView->refreshFooter()) footer->setHidden(true);
      showFailureTip();
      stopFooter();
      break;
    case Page::newer:
      stopHeader();
      ui::StatusHUD::showErrorWithStatus(kTRLVLoadFailedText);
      break;
    case Page::more:
      stopFooter();
      ui::StatusHUD::showErrorWithStatus(kTRLVLoadFailedText);
      break;
  }
}

// Called at the end of pageArrived for accepted replies and not after a failure, so a failed load
// is not reported as an empty list.
void TradingRecordListViewController::checkEmpty() {
  if (!_sections.empty()) return;
  if (auto header = _tableView->refreshHeader()) header->setHidden(true);
  if (auto footer = _tableView->refreshFooter()) footer->setHidden(true);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  BlankOrNoNetworkTipView::showTipsViewOnViewController(sharedController(), ui::Screen::mainScreen().bounds(),
                                                        _kind.emptyText, "contentBlank_icon", nullptr);
}

void TradingRecordListViewController::showFailureTip() {
  BlankOrNoNetworkTipView::showTipsViewOnViewControllerWithBlock(
      sharedController(), ui::Screen::mainScreen().bounds(), "请点击图片重新进行加载", "loadFailure_icon",
      foundation::guard(weak_from_this(), [this] { loadNewData(); }));
}

// The header can be null: viewDidLoad sends the first request before it attaches the refresh
// controls.
void TradingRecordListViewController::stopHeader() {
  if (auto header = _tableView ? _tableView->refreshHeader() : nullptr) header->endRefreshing();
}

// Once the last page is in, the footer must keep its "no more" state, even when it is stopped by a
// pull down through loadNewData.
void TradingRecordListViewController::stopFooter() {
  if (auto footer = _tableView ? _tableView->refreshFooter() : nullptr) {
    if (_noMoreData) {
      footer->endRefreshingWithNoMoreData();
    } else {
      footer->endRefreshing();
    }
  }
}

long TradingRecordListViewController::numberOfSectionsInTableView(ui::TableView&) {
  return static_cast<long>(_sections.sections().size());
}

long TradingRecordListViewController::numberOfRowsInSection(ui::TableView&, long section) {
  const auto& sections = _sections.sections();
  if (section < 0 || static_cast<std::size_t>(section) >= sections.size()) return 0;
  return static_cast<long>(sections[static_cast<std::size_t>(section)].size());
}

double TradingRecordListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return TradingRecordTableViewCell::kHeight;
}

double TradingRecordListViewController::heightForHeaderInSection(ui::TableView&, long) {
  return kTRLVRecordSectionHeaderHeight;
}

double TradingRecordListViewController::heightForFooterInSection(ui::TableView&, long) { return 0.05; }

std::shared_ptr<ui::View> TradingRecordListViewController::viewForHeaderInSection(ui::TableView& tableView,
                                                                                  long section) {
  auto header = ui::View::create({0, 0, tableView.bounds().width(), kTRLVRecordSectionHeaderHeight});
  auto label = ui::Label::create(ui::Rect{12, 0, 200, kTRLVRecordSectionHeaderHeight});
  label->setFont(graphics::Font::systemFont(11));
  label->setTextColor(graphics::Color::hex(0x999999));
  const auto& headers = _sections.headers();
  if (section >= 0 && static_cast<std::size_t>(section) < headers.size()) {
    label->setText(headers[static_cast<std::size_t>(section)]);
  }
  header->addSubview(label);
  return header;
}

std::shared_ptr<ui::TableViewCell> TradingRecordListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TradingRecordTableViewCell>(
      tableView.dequeueReusableCell(TradingRecordTableViewCell::kIdentifier));
  if (!cell) cell = TradingRecordTableViewCell::create();
  const auto& sections = _sections.sections();
  const auto section = static_cast<std::size_t>(indexPath.section);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (section < sections.size() && row < sections[section].size()) cell->setModel(sections[section][row]);
  return cell;
}

// Starts the next older page when a row near the end of the bottom section is about to show: with
// 20 rows that is row 13, with the minimum of 8 it is row 1. A shorter bottom section waits for a
// pull on the footer.
void TradingRecordListViewController::willDisplayCell(ui::TableView&, ui::TableViewCell&,
                                                      const ui::IndexPath& indexPath) {
  const std::size_t bottom = _sections.bottomSectionSize();
  if (!_ifLoadMore || bottom < kMinRowsForAutoLoad) return;
  if (static_cast<std::size_t>(indexPath.section) + 1 != _sections.sections().size()) return;
  if (indexPath.row != static_cast<long>(bottom) - kRowsBeforeEnd) return;
  // Turned off before the call, so that scrolling over this row again does not start another load.
  // The next older page that brings a list, with more to follow, turns it on again.
  _ifLoadMore = false;
  loadMoreData();
}

void TradingRecordListViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                              const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto& sections = _sections.sections();
  // A negative index turns into a huge size_t in the cast, so the upper bound test below rejects
  // it too.
  const auto section = static_cast<std::size_t>(indexPath.section);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (section >= sections.size() || row >= sections[section].size()) return;
  auto detail = TradeRecordDetailViewController::create();
  // Type and record are handed over before the push, because the detail page reads them in its
  // viewDidLoad. The record is shared with the list, not copied.
  detail->setTradeRecordType(_kind.detailType);
  detail->setTradeRecordDetailModel(sections[section][row]);
  // The list is a page of the container; the container's stack pushes.
  for (auto parent = parentViewController(); parent; parent = parent->parentViewController()) {
    if (auto navigation = parent->navigationController()) {
      navigation->pushViewController(detail, true);
      return;
    }
  }
}
