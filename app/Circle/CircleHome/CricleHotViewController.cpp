/*
 * Shows the hot posts under a banner carousel, fed by two independent requests. requestData()
 * replaces the list and loadMoreHotDataRequestByEndid() appends to it, with _endid carrying the
 * server's cursor from one page to the next. Each list reply is checked against the list
 * generation it was sent under, so a late page can't mix into a newer list. Pulling down repeats
 * both requests, while a login or logout repeats only the list.
 */
#include "app/Circle/CircleHome/CricleHotViewController.h"

#include "app/Circle/CircleHome/CirclePostRowHeight.h"
#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/General/Categorys/NSStringUtilitys.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Routes/AppRoute.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {

using foundation::Value;

constexpr const char* kLoginFinish = "loginFinish";
constexpr const char* kLoginExit = "loginExit";

}  // namespace

// The screen has to be owned by a shared_ptr before viewDidLoad(), because its callbacks bind
// weak_from_this().
std::shared_ptr<CricleHotViewController> CricleHotViewController::create() {
  return std::shared_ptr<CricleHotViewController>(new CricleHotViewController());
}

void CricleHotViewController::viewDidLoad() {
  CirclePostListViewController::viewDidLoad();
  // The page's view takes the pager's page size; the list follows it.
  createPostTable(view()->bounds());
  // Needs the table from the line above, as the banner becomes its header view. Both requests come
  // after, since their replies write to these views.
  createBanner();
  requestData();
  getBannerRequest();
  AnalyticsEvents::kp_eventPV("event_plaza_circle_home_hot_pv", "event_plaza_circle_home_hot_uv",
                              Value{{"广场_热门页", "广场_热门页"}});
}

void CricleHotViewController::viewWillAppear(bool animated) {
  CirclePostListViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
  // This method runs at every appearance, so the filled vector keeps the observers from being
  // added twice. They stay through viewWillDisappear(), so a login made on another screen still
  // reloads this list.
  if (!_loginObservations.empty()) return;
  auto& center = foundation::NotificationCenter::defaultCenter();
  _loginObservations.push_back(center.addObserver(kLoginFinish, foundation::guard(weak_from_this(), [this](const auto&) {
                                                    requestData();
                                                  })));
  _loginObservations.push_back(center.addObserver(kLoginExit, foundation::guard(weak_from_this(), [this](const auto&) {
                                                    requestData();
                                                  })));
}

void CricleHotViewController::viewWillDisappear(bool animated) {
  CirclePostListViewController::viewWillDisappear(animated);
  // Gives the navigation bar back to the screen that comes next; viewWillAppear() hides it again
  // on return.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void CricleHotViewController::createBanner() {
  const double width = ui::Screen::mainScreen().bounds().width();
  // At a screen width of 375 the header is 140 high.
  _circleTableHeadView = ui::View::create({0, 0, width, width * 280 / 750});
  _cycleScrollView = ui::BannerCarousel::create(_circleTableHeadView->bounds(), graphics::Image::named("icon_cover_home01"));
  _cycleScrollView->setAccessibilityIdentifier("circleBanner");
  _cycleScrollView->setPageControlAlignment(ui::BannerPageControlAlignment::right);
  _cycleScrollView->setCurrentPageDotColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _cycleScrollView->setPageDotColor(graphics::Color::whiteColor());
  _cycleScrollView->setAutoScrollTimeInterval(3);
  // The divisor is a double on purpose: 185 / 255 in integers would be 0, which is black.
  _cycleScrollView->setBackgroundColor(graphics::Color::rgba(185 / 255.0, 185 / 255.0, 185 / 255.0));
  _cycleScrollView->onItemTapped = foundation::guard(weak_from_this(), [this](long index) {
    cycleScrollViewDidSelectItemAtIndex(index);
  });
  _circleTableHeadView->addSubview(_cycleScrollView);
  _tableView->setTableHeaderView(_circleTableHeadView);
}

// Loads the first page and replaces the list. startNewList() runs before sending, so replies to
// earlier requests, including pages still loading at the footer, become stale at once.
void CricleHotViewController::requestData() {
  const std::uint64_t generation = startNewList();
  // The second argument is the cursor: "0" asks for the first page, where
  // loadMoreHotDataRequestByEndid() passes the stored one.
  MHXfrNetworkAPI::getPlazaWorkListByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), Value("hot_works_list"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, generation](Value& reply) {
                          // Comes before the stale check, so the header stops spinning even when
                          // the reply is dropped.
                          endHeaderRefreshing();
                          if (!isCurrentList(generation)) return;
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            pageFailed(MHXfrReply::message(reply), true);
                            return;
                          }
                          ReplyStates::showContent(*this);
                          const Value& data = foundation::dictValue(reply, "data");
                          // Set only by a current, well-formed reply. After a failure the old
                          // cursor and the old posts stay together.
                          _endid = foundation::stringValue(data, "end");
                          _posts = postsOfPage(data);
                          // A first page that is also the last ends paging too.
                          if (MHXfrReply::isLastPage(_endid)) {
                            endFooterWithNoMoreData();
                          } else {
                            // A former list may have run to its end and left the footer in the
                            // no-more state; the new one has pages left, so pulling up must work
                            // again.
                            resetFooter();
                          }
                          _tableView->reloadData();
                        }),
      foundation::guard(weak_from_this(),
                        [this, generation](const net::NetError&) {
                          endHeaderRefreshing();
                          if (isCurrentList(generation)) pageFailed({}, true);
                        }),
      ReplyStates::waitsUnderSpinner(!_posts.empty(), _tableView.get()));
}

// Appends the page after endid. It takes the current generation without raising it: if this goes
// out under generation 3 and a refresh makes it 4, the reply only stops the footer and its posts
// are dropped.
void CricleHotViewController::loadMoreHotDataRequestByEndid(const std::string& endid) {
  const std::uint64_t generation = listGeneration();
  MHXfrNetworkAPI::getPlazaWorkListByUserid(
      Value(UserManager::userid()), Value(endid), Value("0"), Value("hot_works_list"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, generation](Value& reply) {
                          endFooterRefreshing();
                          if (!isCurrentList(generation)) return;
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            // _endid and _posts are untouched here, so the next pull asks for the
                            // same page again.
                            pageFailed(MHXfrReply::message(reply), false);
                            return;
                          }
                          if (auto footer = _tableView->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
                          const Value& data = foundation::dictValue(reply, "data");
                          _endid = foundation::stringValue(data, "end");
                          // Appending keeps the rows above in place; the records are moved out of
                          // a temporary vector that lives until the loop ends.
                          for (auto& post : postsOfPage(data)) _posts.push_back(std::move(post));
                          _tableView->reloadData();
                          // Runs after endFooterRefreshing(), so the no-more state is the last one
                          // set on the footer.
                          if (MHXfrReply::isLastPage(_endid)) {
                            toast(kNoMoreText);
                            endFooterWithNoMoreData();
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this, generation](const net::NetError&) {
                          endFooterRefreshing();
                          if (isCurrentList(generation)) pageFailed({}, false);
                        }),
      false);
}

// serverMessage is empty when the request itself failed, and first tells a failed first page from
// a failed later one. The retry starts again from the first page, asks for the banners only while
// _bannerFailure is set, and then runs _retryAlso if there is one.
void CricleHotViewController::pageFailed(const std::string& serverMessage, bool first) {
  ReplyStates::showListFailure(*this, *_tableView, !_posts.empty(), first, serverMessage,
                               foundation::guard(weak_from_this(), [this] {
                                 requestData();
                                 if (_bannerFailure) getBannerRequest();
                                 if (_retryAlso) _retryAlso();
                               }));
}

void CricleHotViewController::getBannerRequest() {
  MHXfrNetworkAPI::getPlazaMainBannerByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          foundation::debugLog("轮播图----> " + foundation::writeJSON(reply));
                          endHeaderRefreshing();
                          // Here "data" is the array itself, unlike the list replies, where it is
                          // an object holding the array and the cursor.
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::list)) {
                            bannerFailed(MHXfrReply::message(reply));
                            return;
                          }
                          showBannerFailure(std::nullopt);
                          const Value& items = foundation::arrayValue(reply, "data");
                          // Replaces all records, and the addresses below are built in the same
                          // order, so the carousel's index can be used directly on _bannerArr.
                          _bannerArr.assign(items.begin(), items.end());
                          const double width = ui::Screen::mainScreen().bounds().width();
                          std::vector<std::string> urls;
                          for (const Value& item : _bannerArr) {
                            urls.push_back(NSStringUtilitys::mannagerOSSImageUrlWithUrl(
                                foundation::stringValue(item, "thumb"), width, width * 280 / 720));
                          }
                          _cycleScrollView->setImageURLStrings(std::move(urls));
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          endHeaderRefreshing();
                          bannerFailed({});
                        }),
      false);
}

// An empty message still counts as a failure: it reaches showBannerFailure() as a set optional,
// whereas a good reply passes nullopt.
void CricleHotViewController::bannerFailed(const std::string& serverMessage) {
  // Banners shown before stay.
  if (!_bannerArr.empty()) return;
  showBannerFailure(serverMessage);
}

// Uses the carousel's frame inside the header view, so createBanner() must have run. Its retry
// asks for the banners alone and leaves the list as it is.
void CricleHotViewController::showBannerFailure(const std::optional<std::string>& serverMessage) {
  ReplyStates::placeSectionFailure(_bannerFailure, *_circleTableHeadView, _cycleScrollView->frame(), serverMessage,
                                   foundation::guard(weak_from_this(), [this] { getBannerRequest(); }), "banner");
}

void CricleHotViewController::cycleScrollViewDidSelectItemAtIndex(long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _bannerArr.size()) return;
  // A copy, so the record stays valid if a reply refills _bannerArr while the tap is handled.
  const Value item = _bannerArr[static_cast<std::size_t>(index)];
  // The position is counted from 1: the first banner, with id 12 and title T, gives
  // "广场_热门页_轮播图_12_T_1".
  const std::string label = "广场_热门页_轮播图_" + foundation::stringValue(item, "id") + "_" +
                            foundation::stringValue(item, "title") + "_" + std::to_string(index + 1);
  AnalyticsEvents::kp_eventPV("event_plaza_circle_hot_banner_pv", "event_plaza_circle_hot_banner_uv",
                              Value{{"广场_热门页_轮播图", label}});
  // The type decides how "man_id" is read: a post number for 0, a web address for 1, a comic for 2
  // and 3. Other types are counted in the analytics but open nothing.
  const std::string target = foundation::stringValue(item, "man_id");
  switch (foundation::intValue(item, "type")) {
    case 0:
      CirclePostListActions::openPostDetail(*this, target);
      break;
    case 1:
      // Only web addresses open, in a page without the app's script bridge.
      if (AppRoute route = AppRoute::webPage(target)) CirclePostListActions::openRoute(*this, route);
      break;
    case 2:
      CirclePostListActions::openRoute(*this, AppRoute{AppRoute::Destination::comicDetail, target, "", ""});
      break;
    case 3:
      CirclePostListActions::openRoute(*this, AppRoute{AppRoute::Destination::verticalComicDetail, target, "", ""});
      break;
    default:
      break;
  }
}

void CricleHotViewController::refreshHeader() {
  if (CirclePostListActions::refusesWhenOffline(*this)) {
    // No request goes out, so no reply would stop the spinner; the footer below does the same.
    endHeaderRefreshing();
    return;
  }
  AnalyticsEvents::kp_eventPV("event_plaza_circle_hot_refresh_pv", "event_plaza_circle_hot_refresh_uv",
                              Value{{"广场_热门页_下拉刷新", "广场_热门页_下拉刷新"}});
  getBannerRequest();
  requestData();
}

void CricleHotViewController::refreshFooter() {
  if (CirclePostListActions::refusesWhenOffline(*this)) {
    endFooterRefreshing();
    return;
  }
  // Continues from the cursor of the last page accepted.
  loadMoreHotDataRequestByEndid(_endid);
}

// The row's action kind comes from the post's own is_administer, read as a number, so it can
// differ from row to row.
unsigned CricleHotViewController::rowType(const PlazaAnnounceModel& post) const {
  return static_cast<unsigned>(foundation::intValue(foundation::Value(post.is_administer)));
}

double CricleHotViewController::rowWithoutPictures() const { return CirclePostRowHeight::kHotWithoutPictures; }
