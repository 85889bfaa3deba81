/*
 * Shows one list of comics in a table, filled from the reply cache, a refresh or a next-page
 * request, all of which pass through showPage. viewDidLoad builds the table before it reads the
 * cache, because showPage reloads that table. Successes and failures both end in endRefreshing,
 * which passes the state of _comics and _nextStart on to the header and footer. The callbacks hold
 * the controller weakly, and those of network requests also carry a ticket from _pages, so a reply
 * for a list that has since been restarted is dropped.
 */
#include "app/Home/HomeVerticalComicPageController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/Home/HomeBookRoute.h"
#include "app/Home/HomeLists.h"
#include "app/Home/HomeNetErrorView.h"
#include "app/Home/HomeVerticalComicCell.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr const char* kVerticalComicCellIdentifier = "HomeVerticalComic";

}  // namespace

std::shared_ptr<HomeVerticalComicPageController> HomeVerticalComicPageController::create() {
  return std::shared_ptr<HomeVerticalComicPageController>(new HomeVerticalComicPageController());
}

void HomeVerticalComicPageController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  _userid = UserManager::userid();
  // The id is read once at load, so the cache lookup and the later requests of this page use the
  // same one. An empty id is replaced by "0".
  if (_userid.empty()) _userid = "0";

  _tableView = ui::TableView::create(view()->bounds(), ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("homeVerticalComicTable");
  _tableView->setBackgroundColor(view()->backgroundColor());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  // A call to setScrollViewToTop made before the table exists only stores the flag, so it is
  // applied here.
  _tableView->setScrollsToTop(_scrollViewToTop);
  _tableView->registerClass<HomeVerticalComicCell>(kVerticalComicCellIdentifier);
  auto self = std::static_pointer_cast<HomeVerticalComicPageController>(sharedController());
  // The controller owns the table, so the table gets weak references back; shared ones would form
  // a cycle that keeps both alive.
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // Offline, refresh still runs after the toast: it goes to failed, which ends the pull.
  _tableView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] {
    if (HomeLists::isOffline()) HomeLists::showNetworkToast();
    refresh();
  })));
  auto footer = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { loadNextPage(); }));
  // Hidden at first, since no next start is known before a page has been shown.
  footer->setFooterHidden(true);
  _tableView->setRefreshFooter(footer);
  view()->addSubview(_tableView);

  const Value cached = KPHomeParsing::cachedSection(KPHomeParsing::verticalSection(), _userid);
  // A stale cached page is shown too, and the refresh below replaces it. The order matters:
  // offline, refresh calls failed at once, which puts up the error view only while _comics is
  // empty, so cached comics must be in place by then.
  if (!cached.is_null()) showPage(cached, true);
  if (!KPHomeParsing::isFreshResponse(cached, foundation::RunLoop::main().now())) refresh();
}

void HomeVerticalComicPageController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  if (_tableView) _tableView->setFrame(view()->bounds());
}

void HomeVerticalComicPageController::setScrollViewToTop(bool scrollsToTop) {
  _scrollViewToTop = scrollsToTop;
  if (_tableView) _tableView->setScrollsToTop(scrollsToTop);
}

// Asks for the first page under a new ticket, which outdates requests still under way. Without
// that, a next page asked for earlier could be appended to the new first page. The offline check
// comes before the ticket, so a refresh that sends nothing does not outdate a running request.
void HomeVerticalComicPageController::refresh() {
  if (HomeLists::isOffline()) {
    failed();
    return;
  }
  const auto ticket = _pages.next();
  KPHomeParsing::requestSection(KPHomeParsing::verticalSection(), _userid,
                                ticket.keep(foundation::guard(weak_from_this(), [this](bool ok, const Value& reply) {
                                  if (ok) {
                                    showPage(reply, true);
                                  } else {
                                    failed();
                                  }
                                })));
}

// Asks for the page at _nextStart. It takes the current ticket and not a new one, so it outdates
// nothing itself but is dropped when a refresh starts meanwhile. With no next start, or offline,
// it sends nothing and only ends the footer's loading state.
void HomeVerticalComicPageController::loadNextPage() {
  const bool offline = HomeLists::isOffline();
  if (_nextStart.empty() || offline) {
    if (offline) HomeLists::showNetworkToast();
    endRefreshing();
    return;
  }
  const auto ticket = _pages.current();
  MHXfrNetworkAPI::getTiaomanRecommendByUserid(
      Value(_userid), Value(_nextStart), Value("0"), Value("0"), KPHomeParsing::verticalComicURL(),
      ticket.keep(foundation::guard(weak_from_this(),
                                    [this](Value& reply) {
                                      if (MHXfrReply::isCodeZero(reply)) {
                                        showPage(reply, false);
                                      } else {
                                        // A failed page leaves _comics and _nextStart as they
                                        // were, so the next try asks for the same page again.
                                        failed();
                                      }
                                    })),
      ticket.keep(foundation::guard(weak_from_this(), [this](const net::NetError&) { failed(); })), false);
}

// Puts a reply into the list. A first page replaces the comics and a later one is added behind
// them: 20 comics and then a page of 10 give 30 rows, while a refresh that brings 20 gives 20
// again.
void HomeVerticalComicPageController::showPage(const Value& reply, bool firstPage) {
  std::vector<Value> items = KPHomeParsing::booksInReply(reply);
  if (firstPage) {
    _comics = std::move(items);
  } else {
    for (Value& item : items) _comics.push_back(std::move(item));
  }
  const std::string cdn = foundation::stringValue(foundation::dictValue(reply, "data"), "cdn");
  // A reply without a cdn keeps the last one known, which cells of earlier pages still use as
  // well.
  if (!cdn.empty()) _cdn = cdn;
  // Taken over even when empty, as that marks the end of the list. It must be set before
  // endRefreshing, which reads it.
  _nextStart = KPHomeParsing::nextStartInReply(reply);
  HomeNetErrorView::removeFromView(view());
  _tableView->reloadData();
  endRefreshing();
}

// Comics already on screen stay there after a failure; the error view appears only over an empty
// list.
void HomeVerticalComicPageController::failed() {
  endRefreshing();
  if (!_comics.empty()) return;
  HomeNetErrorView::showOnView(view(), foundation::guard(weak_from_this(), [this] {
    // While offline the error view stays up during the retry, as refresh would fail at once;
    // otherwise it goes first and comes back only if the request fails.
    if (!HomeLists::isOffline()) HomeNetErrorView::removeFromView(view());
    refresh();
  }));
}

void HomeVerticalComicPageController::endRefreshing() {
  if (_tableView) HomeLists::endRefreshing(*_tableView, _comics.empty(), !_nextStart.empty());
}

long HomeVerticalComicPageController::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(_comics.size());
}

std::shared_ptr<ui::TableViewCell> HomeVerticalComicPageController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell =
      std::static_pointer_cast<HomeVerticalComicCell>(tableView.dequeueReusableCell(kVerticalComicCellIdentifier, indexPath));
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The cast turns a negative row into a huge number, so this one test covers both ends. The table
  // still needs a cell, so it gets the dequeued one unfilled.
  if (row >= _comics.size()) return cell;
  cell->setComic(_comics[row], _cdn);
  const Value classLabel = foundation::dictValue(_comics[row], "class_label");
  // Set again each time a cell is filled, so a reused cell opens the class of the comic it shows
  // now. The label itself is captured and not the row, which may hold another comic after a
  // reload.
  cell->onClassTapped = foundation::guard(weak_from_this(), [this, classLabel] { openClass(classLabel); });
  return cell;
}

double HomeVerticalComicPageController::heightForRowAtIndexPath(ui::TableView& tableView,
                                                                const ui::IndexPath& /*indexPath*/) {
  // The height follows the table's width, so it is worked out per call and not fixed once.
  return HomeVerticalComicCell::rowHeight(tableView.bounds().width());
}

void HomeVerticalComicPageController::openClass(const Value& classLabel) {
  AppScreens::ClassPageOpening opening;
  opening.title = foundation::stringValue(classLabel, "class_name");
  opening.tagID = foundation::stringValue(classLabel, "class_id");
  auto screen = AppScreens::shared().classPage(opening);
  auto navigation = navigationController();
  // Without a class screen or a navigation controller the tap does nothing.
  if (screen && navigation) navigation->pushViewController(screen, true);
}

void HomeVerticalComicPageController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                              const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The same bounds test as for the cells, here so that a tap on a row that is gone opens nothing.
  if (row >= _comics.size()) return;
  Value book = _comics[row];
  // Every comic of this page is a vertical one.
  if (foundation::stringValue(book, "view_type").empty()) book["view_type"] = "1";
  HomeBookRoute::openBook(book, sharedController());
}
