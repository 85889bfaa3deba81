/*
 * Fetches the user's fans page by page and shows them in a table. viewDidLoad asks for the page at
 * "0", and pageReply appends each page to _fansModelArr and stores the reply's "end" in _endid,
 * from which the footer's next pull continues. Refused replies and network errors both go to
 * pageFailed. The list only grows; nothing here clears it.
 */
#include "app/My/Fans/FansListViewController.h"

#include <utility>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/My/Fans/FansTableViewCell.h"
#include "app/My/MyScreenPush.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<FansListViewController> FansListViewController::create() {
  return std::shared_ptr<FansListViewController>(new FansListViewController());
}

void FansListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("粉丝");
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // Starts 4 points down and is 68 shorter than the screen, so it ends 64 above the screen's
  // bottom: from 4 to 603 at a height of 667.
  _fansListTableView = ui::TableView::create({0, 4, screen.width, screen.height - 68}, ui::TableViewStyle::plain);
  _fansListTableView->setBackgroundColor(changeColorToRGB("f6f6f6"));
  _fansListTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _fansListTableView->setShowsVerticalScrollIndicator(false);
  _fansListTableView->setAccessibilityIdentifier("fans.table");
  auto self = std::static_pointer_cast<FansListViewController>(sharedController());
  _fansListTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _fansListTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // The footer belongs to the table and the table to this controller, so the handler holds the
  // controller weakly to avoid a cycle.
  _fansListTableView->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { refreshFooter(); })));
  view()->addSubview(_fansListTableView);
  _userid = UserManager::userid();
  // The request always carries a user id; a blank one is sent as "0".
  if (isBlankString(_userid)) _userid = "0";
  // Last, because the request looks at the table and pageReply dereferences it without a test.
  requestByStart("0");
}

// _endid stays empty until a page that isn't the last has arrived; until then a pull asks for the
// first page.
void FansListViewController::refreshFooter() { requestByStart(_endid.empty() ? "0" : _endid); }

void FansListViewController::requestByStart(const std::string& start) {
  const bool showHUD = ReplyStates::waitsUnderSpinner(!_fansModelArr.empty(), _fansListTableView.get());
  MHXfrNetworkAPI::getMineFansByUserid(
      Value(_userid), Value(start), Value("0"), Value("0"),
      MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=getMineFans_290",
      foundation::guard(weak_from_this(), [this](Value& reply) { pageReply(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { pageFailed({}); }), showHUD);
}

void FansListViewController::pageFailed(const std::string& serverMessage) {
  // Fans shown stay and the list's end offers the retry, whichever page
  // failed; with none the failure shows.
  ReplyStates::showListFailure(*this, *_fansListTableView, !_fansModelArr.empty(), false, serverMessage,
                               foundation::guard(weak_from_this(), [this] { requestByStart("0"); }));
}

void FansListViewController::pageReply(const Value& reply) {
  auto footer = _fansListTableView->refreshFooter();
  const Value& data = foundation::dictValue(reply, "data");
  const Value& items = foundation::arrayValue(data, "data");
  // Checked before anything is added, so a refused or misshapen reply leaves the fans and _endid
  // as they were.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    pageFailed(MHXfrReply::message(reply));
    return;
  }
  ReplyStates::showContent(*this);
  if (footer) RefreshFooterRetry::clearShownFailure(*footer);
  {
    // A reply without "end" hands an empty Value to the last-page test instead of reading a key
    // that isn't there.
    const Value end = foundation::hasKey(data, "end") ? data["end"] : Value();
    // The last page's fans are shown too, whether "end" comes as a number or a text.
    for (const Value& item : items) _fansModelArr.push_back(FansModel::initWithDataDic(item));
    // Follows the appending, since the table takes its row count from _fansModelArr.
    _fansListTableView->reloadData();
    if (MHXfrReply::isLastPage(end)) {
      // On the last page the footer is closed instead of merely stopped, and the return keeps
      // _endid from taking the end mark as a start.
      if (footer) footer->endRefreshingWithNoMoreData();
      UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
      return;
    }
    _endid = foundation::stringValue(end);
  }
  if (footer) footer->endRefreshing();
}

long FansListViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_fansModelArr.size());
}

std::shared_ptr<ui::TableViewCell> FansListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<FansTableViewCell>(tableView.dequeueReusableCell(FansTableViewCell::kReuseIdentifier));
  if (!cell) cell = FansTableViewCell::create(ui::TableViewCellStyle::defaultStyle, FansTableViewCell::kReuseIdentifier);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _fansModelArr.size()) cell->setModel(_fansModelArr[row]);
  return cell;
}

// Must match FansTableViewCell, which lays out its parts on the same 146 by 720 scale. A 360-point
// screen gives 73.
double FansListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return ui::Screen::mainScreen().bounds().width() * 146 / 720;
}

void FansListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Guards against a tap on a row the list no longer covers.
  if (row >= _fansModelArr.size()) return;
  MyScreenPush::push(*this, AppScreens::shared().personalHomePage(_fansModelArr[row].userid));
}
