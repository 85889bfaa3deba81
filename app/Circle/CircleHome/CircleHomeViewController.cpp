/*
 * Drives a page made of one table: a strip of ranked circles is its header view, and the joined
 * circles are its rows. The two lists load through separate requests, each with its own stored
 * array and its own optional failure text, so one can fail while the other is shown. Replies only
 * change this state and then reload the table, and the section header decides from login, rows and
 * failure what the area under the strip shows. Login, logout and membership notifications lead
 * back into the same requests. Callbacks are guarded by a weak reference to the controller,
 * because replies can come after it is gone.
 */
#include "app/Circle/CircleHome/CircleHomeViewController.h"

#include "app/Circle/CircleHome/CirclePostListActions.h"
#include "app/Circle/CircleHome/CricleTableViewCell.h"
#include "app/Circle/CircleHome/NoLogInOrNoDataShowView.h"
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/Circle/CircleHome/ZibbQuanRankViewController.h"
#include "app/Circle/CircleManage/ZibbQuanRankView.h"
#include "app/General/Categorys/NSStringUtilitys.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/ZYButton.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/NetError.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using foundation::Value;

graphics::Color homeHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

void reportCircleEvent(const char* pv, const char* uv, const char* label) {
  AnalyticsEvents::kp_eventPV(pv, uv, Value{{label, label}});
}

}  // namespace

// The constructor is protected, so std::make_shared could not reach it. The object must be owned
// by a shared_ptr from the start, because the callbacks set up later rely on weak_from_this and
// shared_from_this.
std::shared_ptr<CircleHomeViewController> CircleHomeViewController::create() {
  return std::shared_ptr<CircleHomeViewController>(new CircleHomeViewController());
}

// The order matters: the head view is attached to the table, the refresh controls are set on it,
// and the replies touch the table, the strip and its thumbs without checking that they exist. So
// the requests come last.
void CircleHomeViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  createTableView();
  createTableViewHeadView();
  setUpRefresh();
  requestData();
  getCircleRankRequest();
}

// Observers are registered here rather than in viewDidLoad, and observeEvents makes sure that
// coming back to the page does not add them again.
void CircleHomeViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
  observeEvents();
}

// Runs at each appearance but registers once: with a second set of subscriptions one login would
// send each request twice. The subscriptions live in a member of this controller, so the handlers
// must hold it weakly or it would keep itself alive.
void CircleHomeViewController::observeEvents() {
  if (!_observations.empty()) return;
  auto& center = foundation::NotificationCenter::defaultCenter();
  // Logging out leaves _dataArr filled. The reload is enough to empty the page, since
  // numberOfRowsInSection gives 0 and the section header turns into the login notice once the user
  // id reads "0".
  _observations.push_back(center.addObserver(UserManager::kLoginExitNotification,
                                             foundation::guard(weak_from_this(), [this](const auto&) {
                                               if (auto footer = _cricleTableView->refreshFooter()) footer->setFooterHidden(true);
                                               _cricleTableView->reloadData();
                                             })));
  // Undoes what logging out did to the footer. The no-more state is cleared as well, because it
  // may stem from the last page of a list loaded earlier.
  _observations.push_back(center.addObserver(UserManager::kLoginFinishNotification,
                                             foundation::guard(weak_from_this(), [this](const auto&) {
                                               requestData();
                                               getCircleRankRequest();
                                               if (auto footer = _cricleTableView->refreshFooter()) {
                                                 footer->setFooterHidden(false);
                                                 footer->resetNoMoreData();
                                               }
                                               _cricleTableView->reloadData();
                                             })));
  // Joining or leaving a circle happens on another screen, so both lists are fetched again from
  // their start rather than patched here.
  _observations.push_back(center.addObserver(PlazaPersonPageTableVC::kJoinOrCancelNotification,
                                             foundation::guard(weak_from_this(), [this](const auto&) {
                                               requestData();
                                               getCircleRankRequest();
                                             })));
}

void CircleHomeViewController::viewDidLayoutSubviews() {
  FatherViewController::viewDidLayoutSubviews();
  // The list fills the page, with a tab bar under it or without.
  if (!_cricleTableView) return;
  // Only the height changes, so the origin and width given in createTableView stay. The height
  // computed there from the screen is a first guess that this one replaces.
  const ui::Rect frame = _cricleTableView->frame();
  _cricleTableView->setFrame({frame.x(), frame.y(), frame.width(), view()->bounds().height()});
}

// The user id "0" stands for nobody being logged in. It is read afresh on each call, so no cached
// login state has to be kept in step with the notifications.
bool CircleHomeViewController::isLoggedIn() const { return UserManager::userid() != "0"; }
// Both the height and the content of the section header depend on this answer. When it is false
// the header fills the space that the rows would have taken.
bool CircleHomeViewController::showsList() const { return isLoggedIn() && !_dataArr.empty(); }

void CircleHomeViewController::createTableView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _cricleTableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 49 - 64}, ui::TableViewStyle::grouped);
  _cricleTableView->setAccessibilityIdentifier("joinedCircleList");
  _cricleTableView->setRowHeight(74);
  _cricleTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  // The table is owned by this controller, so it gets weak pointers back; strong ones would form a
  // cycle and neither would be freed.
  auto self = std::static_pointer_cast<CircleHomeViewController>(shared_from_this());
  _cricleTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _cricleTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_cricleTableView);
}

void CircleHomeViewController::createTableViewHeadView() {
  const double width = ui::Screen::mainScreen().bounds().width();
  // The height 184 is repeated as a literal in heightForHeaderInSection and
  // viewForHeaderInSection, which subtract it from the table's height. A change here has to be
  // made there too.
  _circleTableHeadView = ui::View::create({0, 0, width, 184});
  _circleTableHeadView->setBackgroundColor(graphics::Color::whiteColor());
  auto icon = ui::ImageView::create({12, 12, 16, 16});
  icon->setImage(graphics::Image::named("cricleRank_03"));
  _circleTableHeadView->addSubview(icon);
  auto title = ui::Label::withText("圈子排行");
  title->setFont(graphics::Font::systemFont(12));
  title->setTextColor(homeHex("333333"));
  title->sizeToFit();
  title->setFrame({icon->frame().maxX() + 8, 12, title->frame().width(), title->frame().height()});
  _circleTableHeadView->addSubview(title);
  auto more = ZYButton::create({width - 62, 12, 50, 15});
  more->setAccessibilityIdentifier("circleRankMore");
  more->setTitle(std::string("更多"));
  more->setTitleColor(homeHex("999999"));
  more->titleLabel()->setFont(graphics::Font::systemFont(11));
  more->setImage(graphics::Image::named("cricleSeemore_03"));
  more->setEnlargeEdge(5);
  more->addTarget(ui::ControlEvents::touchUpInside,
                  foundation::guard(weak_from_this(), [this](ui::Control&) { seeMoreButtonOnClick(); }));
  _circleTableHeadView->addSubview(more);
  // The strip starts at 28 and is 139 high, so it ends at 167, exactly where the grey band begins.
  // The band takes 10 more, which leaves 7 points of white up to 184.
  _zibbQuanScrollView = ui::ScrollView::create({0, 28, width, 139});
  _zibbQuanScrollView->setAccessibilityIdentifier("circleRankStrip");
  _zibbQuanScrollView->setShowsHorizontalScrollIndicator(false);
  // This is the width for all ten thumbs: 10 * 98 + 16 = 996. The rank reply sets it again for the
  // number of circles that really came.
  _zibbQuanScrollView->setContentSize({996, 139});
  // The thumbs are made once and stay hidden until a rank reply fills them, so later replies reuse
  // them instead of adding views. Each is 90 wide with a gap of 8, hence the step of 98: the thumb
  // at index 3 starts at 12 + 294 = 306 and has tag 2003.
  for (std::size_t i = 0; i < kRankShown; ++i) {
    const long tag = kFirstRankTag + static_cast<long>(i);
    auto thumb = ZibbQuanRankView::initWithFrame({12 + 98.0 * static_cast<double>(i), 10, 90, 129});
    thumb->setAccessibilityIdentifier("circleRank" + std::to_string(i));
    thumb->setTag(tag);
    thumb->setHidden(true);
    // The tag is captured by value, so each thumb reports its own place. The circle behind it is
    // looked up only at the tap, which lets a new rank reply change it without touching the
    // recognizer.
    thumb->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, tag](ui::GestureRecognizer&) { rankViewTapAction(tag); })));
    _zibbQuanScrollView->addSubview(thumb);
    _rankViews.push_back(thumb);
  }
  _circleTableHeadView->addSubview(_zibbQuanScrollView);
  // Drawn at the strip's lower edge, this band parts the rank from the joined circles below.
  auto band = ui::View::create({0, 167, width, 10});
  band->setBackgroundColor(homeHex("eeeeee"));
  _circleTableHeadView->addSubview(band);
  _cricleTableView->setTableHeaderView(_circleTableHeadView);
}

void CircleHomeViewController::setUpRefresh() {
  _cricleTableView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { refreshHeader(); })));
  auto footer = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { refreshFooter(); }));
  _cricleTableView->setRefreshFooter(footer);
  // Without a login there is no joined list to page through, so the footer starts hidden; the
  // login and logout observers switch it afterwards.
  footer->setFooterHidden(!isLoggedIn());
}

void CircleHomeViewController::endHeaderRefreshing() {
  if (auto header = _cricleTableView->refreshHeader()) header->endRefreshing();
}

// Offline, the header has to be ended by hand, since no request starts whose reply would do it.
// The event is reported only for a pull that really asks the server.
void CircleHomeViewController::refreshHeader() {
  if (CirclePostListActions::refusesWhenOffline(*this)) {
    endHeaderRefreshing();
    return;
  }
  reportCircleEvent("event_plaza_circle_my_refresh_pv", "event_plaza_circle_my_refresh_uv", "广场_热门页_下拉刷新");
  requestData();
  getCircleRankRequest();
}

// As with the header, an offline pull ends the footer here, because no reply will come to end it.
// Otherwise the next page is asked for from the stored _endid.
void CircleHomeViewController::refreshFooter() {
  if (CirclePostListActions::refusesWhenOffline(*this)) {
    if (auto footer = _cricleTableView->refreshFooter()) footer->endRefreshing();
    return;
  }
  loadMoreUserJoinCircleRequestByEndid(_endid);
}

// Loads the joined circles from the start, with "0" as the end id, and replaces what is held.
// Raising _listGeneration makes older answers void: if request 1 is still out when request 2
// starts, reply 1 finds the counter at 2 and is dropped. That holds for pages under way from
// loadMoreUserJoinCircleRequestByEndid too.
void CircleHomeViewController::requestData() {
  const std::uint64_t generation = ++_listGeneration;
  MHXfrNetworkAPI::getCircleUserByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, generation](Value& reply) {
                          // Comes before the generation check, so that an outdated reply still
                          // ends the pull-to-refresh header.
                          endHeaderRefreshing();
                          if (generation != _listGeneration) return;
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            joinedFailed(MHXfrReply::message(reply));
                            return;
                          }
                          // One list that came is enough to show the page, so the page-wide
                          // failure gives way even if the rank is still missing.
                          _joinedFailure.reset();
                          ReplyStates::showContent(*this);
                          const Value& data = foundation::dictValue(reply, "data");
                          _cdn = foundation::stringValue(data, "cdn");
                          _endid = foundation::stringValue(data, "end");
                          const Value& list = foundation::arrayValue(data, "data");
                          // The rows are copied out of the reply, since the table reads them long
                          // after this callback has returned.
                          _dataArr.assign(list.begin(), list.end());
                          if (auto footer = _cricleTableView->refreshFooter()) {
                            // The first page can already be the last. If it is not, a no-more
                            // state left by an earlier, fully read list must be cleared, or the
                            // footer would refuse to load.
                            if (MHXfrReply::isLastPage(_endid)) {
                              footer->endRefreshingWithNoMoreData();
                            } else {
                              footer->resetNoMoreData();
                            }
                          }
                          _cricleTableView->reloadData();
                        }),
      foundation::guard(weak_from_this(),
                        [this, generation](const net::NetError&) {
                          endHeaderRefreshing();
                          // No server words exist for a network error, so an empty text is passed
                          // on. It still counts as a failure, because the optional then holds a
                          // value.
                          if (generation == _listGeneration) joinedFailed({});
                        }),
      false);
}

// Stores the failure and reloads, since the text is drawn by viewForHeaderInSection rather than
// here. The optional tells "failed without words" (an empty string) from "did not fail" (no
// value).
void CircleHomeViewController::joinedFailed(const std::string& serverMessage) {
  // Circles shown before stay; logged out the page only invites to log in.
  if (!_dataArr.empty() || !isLoggedIn()) return;
  _joinedFailure = serverMessage;
  _cricleTableView->reloadData();
  showPageFailureWhenNothingCame();
}

// A rank shown before stays as it is. Otherwise the notice takes the frame of the strip inside the
// head view, with a retry that asks for the rank alone.
void CircleHomeViewController::rankFailed(const std::string& serverMessage) {
  if (!_circleRankArr.empty()) return;
  _rankFailure = serverMessage;
  ReplyStates::placeSectionFailure(_rankFailureView, *_circleTableHeadView, _zibbQuanScrollView->frame(), _rankFailure,
                                   foundation::guard(weak_from_this(), [this] { getCircleRankRequest(); }), "rank");
  showPageFailureWhenNothingCame();
}

// Each optional is filled only by its own list's failure and reset by its success, so a list that
// arrived is not fetched again.
void CircleHomeViewController::requestFailedLists() {
  if (_joinedFailure) requestData();
  if (_rankFailure) getCircleRankRequest();
}

// Called from both failure paths, as either request may be the second to fail; the first one finds
// the other optional empty and returns. The page shows the rank's message, and its retry asks for
// both lists.
void CircleHomeViewController::showPageFailureWhenNothingCame() {
  if (!_joinedFailure || !_rankFailure) return;
  ReplyStates::showFailure(*this, *_rankFailure, foundation::guard(weak_from_this(), [this] {
                             requestData();
                             getCircleRankRequest();
                           }));
}

// Reads the generation without raising it, because a further page extends the current list instead
// of replacing it. If requestData runs meanwhile, the page belongs to the old list and is not
// appended.
void CircleHomeViewController::loadMoreUserJoinCircleRequestByEndid(const std::string& endid) {
  const std::uint64_t generation = _listGeneration;
  MHXfrNetworkAPI::getCircleUserByUserid(
      Value(UserManager::userid()), Value(endid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, generation](Value& reply) {
                          auto footer = _cricleTableView->refreshFooter();
                          // Ended before the checks that may return, so the footer stops spinning
                          // for outdated and refused replies too.
                          if (footer) footer->endRefreshing();
                          if (generation != _listGeneration || !MHXfrReply::isCodeZero(reply)) return;
                          const Value& data = foundation::dictValue(reply, "data");
                          const std::string end = foundation::stringValue(data, "end");
                          // The rows are appended before the last-page check, because the last
                          // page can carry circles as well.
                          for (const Value& circle : foundation::arrayValue(data, "data")) _dataArr.push_back(circle);
                          _cricleTableView->reloadData();
                          if (MHXfrReply::isLastPage(end)) {
                            UIViewControllerKP_helper::showMessage(*this, "没有更多了");
                            // This has to follow the plain endRefreshing above, so that "no more"
                            // is the state that remains.
                            if (footer) footer->endRefreshingWithNoMoreData();
                          } else {
                            // Moves on only after a page with more to come. After a failure the
                            // old value stays, and the next pull asks for the same page again.
                            _endid = end;
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (auto footer = _cricleTableView->refreshFooter()) footer->endRefreshing();
                        }),
      false);
}

// Loads the rank and fills the prepared thumbs with it. Unlike the joined list this has no paging:
// the reply replaces the stored rank as a whole.
void CircleHomeViewController::getCircleRankRequest() {
  MHXfrNetworkAPI::getCircleRankByUserid(
      Value(UserManager::userid()), Value("0"), Value("1"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // A pull starts both requests, and each of them ends the header, so
                          // whichever answers first stops the spinner.
                          endHeaderRefreshing();
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            rankFailed(MHXfrReply::message(reply));
                            return;
                          }
                          _rankFailure.reset();
                          ReplyStates::placeSectionFailure(_rankFailureView, *_circleTableHeadView, {}, std::nullopt, {}, "rank");
                          ReplyStates::showContent(*this);
                          const Value& data = foundation::dictValue(reply, "data");
                          const Value& list = foundation::arrayValue(data, "data");
                          _circleRankArr.assign(list.begin(), list.end());
                          // The server may send more or fewer circles than there are thumbs. With
                          // 3 circles the content width becomes 3 * 98 + 16 = 310; with 25 it is
                          // capped at ten thumbs, 996.
                          const std::size_t shown = std::min(_circleRankArr.size(), kRankShown);
                          _zibbQuanScrollView->setContentSize({static_cast<double>(shown) * 98 + 16, 139});
                          const std::string cdn = foundation::stringValue(data, "cdn");
                          // Runs over all ten thumbs, not just the filled ones, so that those left
                          // from a longer earlier rank are hidden. The skip below also keeps
                          // _circleRankArr[i] within its size.
                          for (std::size_t i = 0; i < kRankShown; ++i) {
                            auto& thumb = _rankViews[i];
                            thumb->setHidden(i >= shown);
                            if (i >= shown) continue;
                            net::ImageViewLoader::setImageWithURL(
                                thumb->thumbView(),
                                NSStringUtilitys::mannagerOSSImageUrlWithUrl(
                                    cdn + foundation::stringValue(_circleRankArr[i], "head_url"), 90, 90),
                                nullptr);
                            thumb->titleLable()->setText(foundation::stringValue(_circleRankArr[i], "circle_name"));
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          endHeaderRefreshing();
                          rankFailed({});
                        }),
      false);
}

void CircleHomeViewController::openCircle(const std::string& circleID) {
  CirclePostListActions::pushScreen(*this, PlazaPersonPageTableVC::create(circleID));
}

// Turns the tag back into a place in the rank: 2003 becomes 3. A tag below the first one or past
// the circles received is ignored before anything is reported or opened.
void CircleHomeViewController::rankViewTapAction(long tag) {
  const long index = tag - kFirstRankTag;
  if (index < 0 || static_cast<std::size_t>(index) >= _circleRankArr.size()) return;
  reportCircleEvent("event_plaza_circle_home_rank_pv", "event_plaza_circle_home_rank_uv", "广场_Zibb圈首页_排行");
  openCircle(foundation::stringValue(_circleRankArr[static_cast<std::size_t>(index)], "circle_id"));
}

void CircleHomeViewController::seeMoreButtonOnClick() {
  reportCircleEvent("event_plaza_circle_home_rank_more_pv", "event_plaza_circle_home_rank_more_uv",
                    "广场_Zibb圈首页_排行_更多");
  CirclePostListActions::pushScreen(*this, ZibbQuanRankViewController::create());
}

// Logged out the answer is 0 although _dataArr may still hold circles, which is how the rows
// vanish without the array being cleared.
long CircleHomeViewController::numberOfRowsInSection(ui::TableView&, long) {
  return isLoggedIn() ? static_cast<long>(_dataArr.size()) : 0;
}

// Reuses a cell when the table has one of the right type and creates one otherwise. The row must
// lie within _dataArr, as at() throws beyond it; numberOfRowsInSection sees to that as long as the
// table is reloaded after the array changes.
std::shared_ptr<ui::TableViewCell> CircleHomeViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<CricleTableViewCell>(tableView.dequeueReusableCell(CricleTableViewCell::kReuseIdentifier));
  if (!cell) cell = CricleTableViewCell::create();
  const std::size_t row = static_cast<std::size_t>(indexPath.row);
  cell->refreshUIByCdn(_cdn, _dataArr.at(row));
  // Set for each row in both directions, as a reused cell may come from the end of the list. Only
  // the last row goes without the line, so appending a page also requires a reload of the former
  // last row.
  cell->underlineView()->setHidden(row + 1 == _dataArr.size());
  return cell;
}

// Same value as the row height set in createTableView; the two have to change together.
double CircleHomeViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 74; }

// With rows, the header is a caption 16 high. Without them it fills what the head view leaves: a
// table 600 high gives 600 - 184 = 416.
double CircleHomeViewController::heightForHeaderInSection(ui::TableView&, long) {
  return showsList() ? 16 : _cricleTableView->bounds().height() - 184;
}

double CircleHomeViewController::heightForFooterInSection(ui::TableView&, long) { return 0.01; }

// Builds the caption, then one of three endings: nothing more above rows, the failure notice, or
// the notice for no circles or no login. Its height repeats the rule of heightForHeaderInSection,
// and the two must agree.
std::shared_ptr<ui::View> CircleHomeViewController::viewForHeaderInSection(ui::TableView&, long) {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double height = _cricleTableView->bounds().height() - 184;
  auto header = ui::View::create({0, 0, width, showsList() ? 16 : height});
  header->setBackgroundColor(graphics::Color::whiteColor());
  auto icon = ui::ImageView::create({12, 2, 16, 16});
  icon->setImage(graphics::Image::named("zibbquan_03"));
  header->addSubview(icon);
  auto title = ui::Label::create({icon->frame().maxX() + 8, 4, 200, 11});
  title->setText("我加入的圈子");
  title->setTextColor(homeHex("333333"));
  title->setFont(graphics::Font::systemFont(12));
  header->addSubview(title);
  if (showsList()) return header;
  if (isLoggedIn() && _joinedFailure) {
    // The joined circles did not come: not "none joined", but the failure.
    header->addSubview(ReplyStates::sectionFailureView(
        {0, 24, width, 60}, *_joinedFailure, foundation::guard(weak_from_this(), [this] { requestData(); }), "joined"));
    return header;
  }
  const bool loggedIn = isLoggedIn();
  const ui::Size size = loggedIn ? ui::Size{215, 175} : ui::Size{225, 213};
  // Centres the notice in the header. On a width of 375 the logged-in size starts at (375 - 215) /
  // 2 = 80 and the logged-out one at (375 - 225) / 2 = 75.
  auto notice = NoLogInOrNoDataShowView::create(
      {(width - size.width) / 2, (height - size.height) / 2, size.width, size.height});
  notice->setAccessibilityIdentifier(loggedIn ? "circleNoJoined" : "circleLoginNotice");
  notice->isShowLoginButton(!loggedIn);
  notice->loginButtonBlock = foundation::guard(weak_from_this(), [this](ui::Button&) {
    CirclePostListActions::pushScreen(*this, AppScreens::shared().login());
  });
  header->addSubview(notice);
  // Held weakly, because the header view owns the notice and each reload may build a new one.
  _showView = notice;
  return header;
}

void CircleHomeViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const std::size_t row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArr.size()) return;
  // Clears the count of the opened circle on the device at once, without waiting for the server;
  // the next successful requestData replaces the row with the server's value.
  _dataArr[row]["up_num"] = "0";
  _cricleTableView->reloadData();
  reportCircleEvent("event_plaza_circle_home_my_circle_pv", "event_plaza_circle_home_my_circle_uv",
                    "广场_Zibb圈首页_我加入的圈子");
  // Joined circles carry their id under "cid", while the rank's entries use "circle_id", so the
  // two kinds of row are not interchangeable.
  openCircle(foundation::stringValue(_dataArr[row], "cid"));
}
