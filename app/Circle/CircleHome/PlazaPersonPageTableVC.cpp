/*
 * Runs a circle's page as one table: the cover as header view, pinned notices in section 0 and
 * posts in section 1. Two separate requests feed it, the circle's information and the pages of
 * posts; _circleLoaded and _postsLoaded record the first success of each, and the failure picture
 * goes once both are set. Circle replies pass through applyCircleInfo, which stores the fields and
 * builds a new cover from them. Page replies append to the post list, while a refresh replaces it
 * and raises _listGeneration so that older replies are dropped. _circleIsJoin and _masterInfo
 * decide what the user may do.
 */
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"

#include <algorithm>

#include "app/Circle/CircleHome/CircleListFooter.h"
#include "app/Circle/CircleHome/CirclePostRowHeight.h"
#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/Circle/CircleHome/PlazaAnnouncementCell.h"
#include "app/Circle/CircleHome/PlazaNoticeModel.h"
#include "app/Circle/CircleHome/PlazaPersonPageCover.h"
#include "app/Circle/CircleHome/PlazaSessionCell.h"
#include "app/Circle/CircleManage/CircleDatumViewController.h"
#include "app/Circle/CircleManage/MemberManageViewController.h"
#include "app/Circle/CircleManage/PlazaHitAndTaskModel.h"
#include "app/Circle/CircleManage/PlazaHitViewController.h"
#include "app/Circle/CircleManage/PlazaRankDetailVC.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportListViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ZYButton.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {

using foundation::Value;

constexpr const char* kNoMoreText = "没有更多了";
constexpr const char* kComingText = "即将上线，敬请期待";
// Moves the post button's title 11 points below the middle, under the pen.
constexpr double kPostTitleDrop = 22;

// A reply value written as text: a number as its digits, a missing value as
// a text that is no role and no state.
std::string pageText(const Value& dictionary, const char* key) {
  // "none" equals neither "0", "1" nor "2", so with master_info missing the manage buttons stay
  // hidden and post rows are configured with the role "unknown".
  if (!foundation::hasKey(dictionary, key) || foundation::isNull(dictionary, key)) return "none";
  return foundation::stringValue(dictionary, key);
}

void reportPageEvent(const char* pv, const char* uv, const char* label) {
  AnalyticsEvents::kp_eventPV(pv, uv, Value{{label, label}});
}

}  // namespace

// The page has to be owned by a shared_ptr, because viewDidLoad and the methods it calls use
// weak_from_this and shared_from_this.
std::shared_ptr<PlazaPersonPageTableVC> PlazaPersonPageTableVC::create(std::string plazaid) {
  return std::shared_ptr<PlazaPersonPageTableVC>(new PlazaPersonPageTableVC(std::move(plazaid)));
}

PlazaPersonPageTableVC::PlazaPersonPageTableVC(std::string plazaid) : _plazaid(std::move(plazaid)) {}

// Views are added from back to front: the table first, then the post button and the top bar, which
// must lie above the list. The first cover is built within createTableView, before the circle's
// information has come, and so shows its unloaded form.
void PlazaPersonPageTableVC::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _ifLoadMore = true;
  _preLoadCount = 0;
  view()->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f3f3f3"));
  createTableView();
  getCircleDetailInfo();
  getCircleDetailInfoListWithStart("0");
  createPostButton();
  createNavigationView();
  observeEvents();
  reportPageEvent("event_plaza_circle_details_pv", "event_plaza_circle_details_uv", "广场_Zibb圈详情");
}

// _onScreen must be set before showPostButtonIfDue, which tests it. The navigation controller's
// bar is hidden because the page draws its own top bar and fades it with the scroll position.
void PlazaPersonPageTableVC::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  _onScreen = true;
  showPostButtonIfDue();
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

// The navigation bar is shared with the other screens on the stack, so it is given back when the
// page leaves.
void PlazaPersonPageTableVC::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  _onScreen = false;
  _postInvitationButton->setHidden(true);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void PlazaPersonPageTableVC::observeEvents() {
  auto& center = foundation::NotificationCenter::defaultCenter();
  // The notification carries the id of the deleted post under the key "commentID".
  _observations.push_back(center.addObserver(kPostDeletedNotification,
                                             foundation::guard(weak_from_this(), [this](const auto& note) {
                                               refreshDeleteState(foundation::stringValue(note.userInfo, "commentID"));
                                             })));
  // Pinned posts appear as notices, and those come with the circle's information, so reloading the
  // posts alone would leave section 0 outdated.
  _observations.push_back(center.addObserver(kPinChangedNotification, foundation::guard(weak_from_this(), [this](const auto&) {
                                               getCircleDetailInfo();
                                               refreshHeader();
                                             })));
  _observations.push_back(center.addObserver(ui::Application::kWillEnterForegroundNotification,
                                             foundation::guard(weak_from_this(), [this](const auto&) {
                                               auto navigation = navigationController();
                                               // Without the _onScreen test a page lower in the
                                               // stack would hide the navigation bar of the screen
                                               // above it when the app returns to the foreground.
                                               if (_onScreen && navigation) navigation->setNavigationBarHidden(true);
                                             })));
}

void PlazaPersonPageTableVC::createTableView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _tableView = ui::TableView::create({0, 0, screen.width(), screen.height()}, ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("circlePageList");
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  // The page owns the table, so the table gets weak pointers back; strong ones would form a cycle
  // and keep both alive.
  auto self = std::static_pointer_cast<PlazaPersonPageTableVC>(shared_from_this());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _tableView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { refreshHeader(); })));
  _tableView->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { refreshFooter(); })));
  view()->addSubview(_tableView);
  rebuildCover();
}

// Draws a complete new cover from the stored fields and makes it the table's header view. It runs
// once before a reply has come and again for each accepted circle reply, so a value that must
// outlast the next rebuild has to be in those fields and not just on the cover.
void PlazaPersonPageTableVC::rebuildCover() {
  PlazaPersonPageCover::State state;
  state.loaded = _circleLoaded;
  state.cdn = _cdn;
  state.circleInfo = _circleInfo;
  state.joined = isMember();
  state.signedIn = _sign == "1";
  state.rank = _rank;
  state.moderates = _masterInfo == "1" || _masterInfo == "2";
  // The page owns the cover and the cover owns these callbacks, so they hold the page weakly; a
  // shared pointer here would be a cycle. Once the page is gone a callback does nothing.
  const auto weak = std::weak_ptr<PlazaPersonPageTableVC>(std::static_pointer_cast<PlazaPersonPageTableVC>(shared_from_this()));
  // Turns a page method into a callback for the cover. A method of a base class, such as doBack,
  // converts to the same pointer type.
  const auto on = [weak](void (PlazaPersonPageTableVC::*action)()) {
    return [weak, action] {
      if (auto page = weak.lock()) ((*page).*action)();
    };
  };
  PlazaPersonPageCover::Actions actions;
  actions.join = on(&PlazaPersonPageTableVC::joinButtonClick);
  actions.signIn = on(&PlazaPersonPageTableVC::signIn);
  actions.hit = on(&PlazaPersonPageTableVC::hit);
  actions.rankDetail = on(&PlazaPersonPageTableVC::examineButtonClick);
  actions.back = on(&FatherViewController::doBack);
  // Opening the circle's profile needs a network connection but no membership, unlike signing in,
  // hitting and the rank details.
  actions.profile = [weak] {
    auto page = weak.lock();
    if (page && !CirclePostListActions::refusesWhenOffline(*page)) {
      CirclePostListActions::pushScreen(*page, CircleDatumViewController::initWithCircleId(page->_plazaid));
    }
  };
  actions.manage = on(&PlazaPersonPageTableVC::rightButtonClick);
  _cover = PlazaPersonPageCover::create(state, std::move(actions));
  _tableView->setTableHeaderView(_cover);
  // Both views are still null on the first call, made while the table is being created;
  // createNavigationView then fills them from the same stored fields.
  if (_navigationTitleLabel) _navigationTitleLabel->setText(foundation::stringValue(_circleInfo, "name"));
  if (_rightButton) _rightButton->setHidden(!state.moderates);
}

void PlazaPersonPageTableVC::createNavigationView() {
  const double width = ui::Screen::mainScreen().bounds().width();
  _navigationView = ui::View::create({0, 0, width, 64});
  _navigationView->setAccessibilityIdentifier("circleTopBar");
  _navigationView->setBackgroundColor(graphics::Color::whiteColor());
  auto back = ZYButton::create({16, 30, 22, 22});
  back->setAccessibilityIdentifier("circleTopBarBack");
  back->setImage(graphics::Image::named("icon_navi_back"));
  back->setEnlargeEdgeWithTop(20, 30, 30, 15);
  back->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) { doBack(); }));
  _navigationView->addSubview(back);
  _navigationTitleLabel = ui::Label::create({45, 30, width - 90, 22});
  _navigationTitleLabel->setTextAlignment(graphics::TextAlignment::center);
  _navigationTitleLabel->setFont(graphics::Font::systemFont(16));
  _navigationTitleLabel->setText(foundation::stringValue(_circleInfo, "name"));
  _navigationView->addSubview(_navigationTitleLabel);
  _rightButton = ui::Button::create({width - 12 - 30, 30, 30, 22});
  _rightButton->setTitle(std::string("管理"));
  _rightButton->setTitleColor(UIColorUtilitys::changeColorToRGB("666666"));
  _rightButton->titleLabel()->setFont(graphics::Font::systemFont(14));
  _rightButton->setAccessibilityIdentifier("circleTopBarManage");
  // The same role test as state.moderates in rebuildCover; the two must agree, or the bar's button
  // and the cover's button would differ.
  _rightButton->setHidden(!(_masterInfo == "1" || _masterInfo == "2"));
  _rightButton->addTarget(ui::ControlEvents::touchUpInside,
                          foundation::guard(weak_from_this(), [this](ui::Control&) { rightButtonClick(); }));
  _navigationView->addSubview(_rightButton);
  auto line = ui::View::create({0, 63.5, width, 0.5});
  line->setBackgroundColor(UIColorUtilitys::changeColorToRGB("b2b2b2"));
  _navigationView->addSubview(line);
  // The bar starts invisible because the list starts at its top, where the cover shows its own
  // back button. scrollViewDidScroll fades it in.
  _navigationView->setAlpha(0);
  view()->addSubview(_navigationView);
}

// On a 375 by 667 screen the button's frame starts at x 305 and y 560, which leaves 20 points to
// the right edge and 57 to the bottom.
void PlazaPersonPageTableVC::createPostButton() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  // On the page's own view, above the list: it stays in place while the
  // list scrolls and goes with the page.
  _postInvitationButton = ZYButton::create({screen.width() - 45 - 25, screen.height() - 82 - 25, 50, 50});
  _postInvitationButton->setAccessibilityIdentifier("circlePostButton");
  // The round picture is the button's face, so the title sits on it, under
  // the picture's pen.
  _postInvitationButton->setTitle(std::string("发布"));
  _postInvitationButton->setTitleColor(graphics::Color::whiteColor());
  _postInvitationButton->titleLabel()->setFont(graphics::Font::systemFont(11));
  _postInvitationButton->setTitleEdgeInsets({kPostTitleDrop, 0, 0, 0});
  _postInvitationButton->setBackgroundImage(graphics::Image::named("icon_circle_detail"));
  // Half of the 50-point side, which makes the button's layer a circle.
  _postInvitationButton->layer()->setCornerRadius(25);
  _postInvitationButton->shadowWithRadius(5, UIColorUtilitys::changeColorToRGB("246a8a"), {0, 3}, 0.6);
  _postInvitationButton->addTarget(ui::ControlEvents::touchUpInside,
                                   foundation::guard(weak_from_this(), [this](ui::Control&) { postButtonClick(); }));
  view()->addSubview(_postInvitationButton);
}

void PlazaPersonPageTableVC::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }

// --- Circle information ---

namespace {

// A reply that brings a circle: the page draws nothing else as one.
bool bringsCircle(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::object)) return false;
  // The reply nests data twice: the circle is at data.data.circle_info, while the picture prefix
  // cdn sits one level higher, at data.cdn.
  const Value& inner = foundation::dictValue(foundation::dictValue(reply, "data"), "data");
  const Value* circle = foundation::find(inner, "circle_info");
  // The type is tested as well as the presence, so a null or a list under circle_info does not
  // count as a circle.
  return circle && circle->is_object();
}

}  // namespace

// Failures count only until the first circle has been shown. Later ones leave the present cover
// and notices untouched and say nothing, so a failed refresh cannot blank a page that works.
void PlazaPersonPageTableVC::getCircleDetailInfo() {
  MHXfrNetworkAPI::getPlazaCircleInfoByUserid(
      Value(UserManager::userid()), Value(_plazaid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (bringsCircle(reply)) {
                            applyCircleInfo(foundation::dictValue(reply, "data"));
                          } else if (!_circleLoaded) {
                            showFailure(MHXfrReply::message(reply));
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (!_circleLoaded) showFailure({});
                        }),
      false);
}

// The bar stays invisible up to an offset of 50 and then follows y / 200: 50 gives 0, 60 gives
// 0.3, 100 gives 0.5, and from 200 on it is opaque. A negative offset, from pulling the list down,
// gives 0.
double PlazaPersonPageTableVC::topBarAlpha() const {
  const double y = _tableView->contentOffset().y;
  return y <= 50 ? 0 : std::min(1.0, y / 200);
}

// The one place that can unhide the post button; the other methods hide it directly and call this
// when their reason has passed. The page must be on screen, the circle loaded and no failure
// picture up. The fading while scrolling uses the alpha and is independent of this.
void PlazaPersonPageTableVC::showPostButtonIfDue() {
  const bool due = _onScreen && _circleLoaded && !UIViewControllerKP_helper::showsErrorImage(*this);
  _postInvitationButton->setHidden(!due);
}

// Puts the failure picture over the page. Network errors pass an empty message, while replies that
// could not be used pass the server's text.
void PlazaPersonPageTableVC::showFailure(const std::string& serverMessage) {
  UIViewControllerKP_helper::isRequestError(*this, serverMessage);
  // The top bar's back button stays above the picture.
  if (_navigationView) {
    _navigationView->setAlpha(1);
    view()->bringSubviewToFront(_navigationView);
  }
  _postInvitationButton->setHidden(true);
}

// Callers set their own loaded flag first. If the circle came but the posts failed, the picture
// stays until a list reply sets _postsLoaded too. The picture must be removed before
// showPostButtonIfDue runs, since that method keeps the button hidden while the picture is up.
void PlazaPersonPageTableVC::removeFailureOnceWhole() {
  if (!_circleLoaded || !_postsLoaded || !UIViewControllerKP_helper::showsErrorImage(*this)) return;
  UIViewControllerKP_helper::removeErrorImage(*this);
  if (_navigationView) _navigationView->setAlpha(topBarAlpha());
  showPostButtonIfDue();
}

// Asks again just for the part that is still missing: when the circle has come and the posts have
// not, one list request goes out. The bar returns to its scroll-dependent alpha if the helper has
// taken the picture away.
void PlazaPersonPageTableVC::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  if (!UIViewControllerKP_helper::showsErrorImage(*this) && _navigationView) _navigationView->setAlpha(topBarAlpha());
  if (!_circleLoaded) getCircleDetailInfo();
  if (!_postsLoaded) getCircleDetailInfoListWithStart("0");
}

// Callers pass !_postsLoaded as firstPage, so it means that no list has been accepted yet. Then
// the whole page shows the failure; afterwards just the footer does, and the posts already loaded
// stay readable.
void PlazaPersonPageTableVC::listFailed(bool firstPage, const std::string& serverMessage) {
  if (firstPage) {
    endFooter(false);
    showFailure(serverMessage);
    return;
  }
  if (auto footer = _tableView->refreshFooter()) RefreshFooterRetry::showFailure(*footer, serverMessage);
}

void PlazaPersonPageTableVC::applyCircleInfo(const Value& data) {
  // Read before the flag is set. On later replies the post button is left alone here, since it may
  // be hidden on purpose behind a menu or a post's dialog.
  const bool first = !_circleLoaded;
  _circleLoaded = true;
  _cdn = foundation::stringValue(data, "cdn");
  const Value& inner = foundation::dictValue(data, "data");
  _circleIsJoin = pageText(inner, "circle_is_join");
  _sign = foundation::stringValue(inner, "sign");
  _rank = foundation::stringValue(inner, "rank");
  _masterInfo = pageText(inner, "master_info");
  _circleInfo = foundation::dictValue(inner, "circle_info");
  // Clamped before the cast, because a negative count would wrap: -1 would become
  // 18446744073709551615.
  _member = static_cast<std::uint64_t>(std::max<std::int64_t>(0, foundation::integerValue(_circleInfo, "member_num")));
  _articleNum = static_cast<std::uint64_t>(std::max<std::int64_t>(0, foundation::integerValue(_circleInfo, "article_num")));
  // Each reply brings the whole set of notices, so the old ones go first; appending would show
  // them twice after a refresh.
  _noticeArr.clear();
  for (const Value& notice : foundation::arrayValue(inner, "notice_info")) {
    _noticeArr.push_back(PlazaNoticeModel::initDataWithDic(notice));
  }
  // Must follow the assignments above, since the cover is drawn from those fields. The reload
  // after it brings in the new notices.
  rebuildCover();
  _tableView->reloadData();
  // The post button waits for the circle: whether the user may post.
  if (first) showPostButtonIfDue();
  removeFailureOnceWhole();
}

// --- Joining, sign-in, hits ---

void PlazaPersonPageTableVC::joinButtonClick() {
  if (CirclePostListActions::refusesWhenOffline(*this, true)) return;
  // A user id below 1 means that nobody is signed in, so the login screen opens instead of a
  // request being sent.
  if (foundation::integerValue(Value(UserManager::userid())) < 1) {
    CirclePostListActions::pushScreen(*this, AppScreens::shared().login());
    return;
  }
  // Shared by both reply handlers. It updates the stored state and the existing cover in place,
  // without fetching the circle again. It holds a plain this, so it must be called just from
  // guarded callbacks like the two below.
  const auto joinedReply = [this](bool joined) {
    foundation::NotificationCenter::defaultCenter().post(kJoinOrCancelNotification);
    toast(joined ? "加入成功" : "退出圈子成功");
    _circleIsJoin = joined ? "1" : "0";
    // The count is unsigned, so leaving at 0 keeps 0 instead of wrapping: 12 becomes 13 after
    // joining or 11 after leaving.
    _member = joined ? _member + 1 : (_member > 0 ? _member - 1 : 0);
    _cover->setJoined(joined);
    _cover->setMemberCount(_member);
  };
  if (isMember()) {
    // A member may leave only with role 0. Roles 1 and 2 are told why they cannot, and other
    // numbers end here without a message.
    const long role = foundation::intValue(Value(_masterInfo));
    if (role == 1) return toast("圈主不能退出圈子哦");
    if (role == 2) return toast("小圈主不能退出圈子哦");
    if (role != 0) return;
    MHXfrNetworkAPI::outCircleByUserid(
        Value(UserManager::userid()), Value(_plazaid), Value("0"), Value("0"), "",
        foundation::guard(weak_from_this(),
                          [joinedReply](Value& reply) {
                            if (MHXfrReply::isCodeZero(reply)) joinedReply(false);
                          }),
        foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("退出圈子失败"); }), false);
    return;
  }
  MHXfrNetworkAPI::joinCircleByUserid(
      Value(UserManager::userid()), Value(_plazaid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [joinedReply](Value& reply) {
                          if (MHXfrReply::isCodeZero(reply)) joinedReply(true);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("加入圈子失败"); }), true);
}

void PlazaPersonPageTableVC::signIn() {
  if (CirclePostListActions::refusesWhenOffline(*this, true)) return;
  reportPageEvent("event_plaza_circle_details_sign_pv", "event_plaza_circle_details_sign_uv", "广场_Zibb圈详情_签到");
  if (!isMember()) return toast("加入圈子后才能签到哦");
  // The selected state of the cover's button serves as the record of today's sign-in: rebuildCover
  // sets it from _sign, and a successful reply below sets it directly.
  if (_cover->signButton()->isSelected()) return toast("您今天已签到过了");
  MHXfrNetworkAPI::plazaHitRankingByUserid(
      Value(UserManager::userid()), Value(_plazaid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          // The ticket text is shown for exactly "1"; another value still counts
                          // as a successful sign-in, with the shorter message.
                          const bool ticket =
                              foundation::stringValue(foundation::dictValue(reply, "data"), "ticket_nums") == "1";
                          toast(ticket ? "签到成功,Zibb票+1" : "签到成功");
                          _cover->setSignedIn(true);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("签到失败"); }), true);
}

void PlazaPersonPageTableVC::hit() {
  if (CirclePostListActions::refusesWhenOffline(*this, true)) return;
  reportPageEvent("event_plaza_circle_details_hit_list_pv", "event_plaza_circle_details_hit_list_uv",
                  "广场_Zibb圈详情_打榜");
  if (!isMember()) return toast("加入圈子后才能打榜哦");
  // This is plazaHitRankingsByUserid, with an s; signIn calls plazaHitRankingByUserid. The names
  // differ by one letter, so take care not to swap them.
  MHXfrNetworkAPI::plazaHitRankingsByUserid(
      Value(UserManager::userid()), Value(_plazaid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          // The hit view is opened from the reply and not from the tap, since it
                          // needs this model. A reply with another code opens nothing.
                          _hitAndTaskModel = PlazaHitAndTaskModel::initDataWithDic(foundation::dictValue(reply, "data"));
                          PlazaHitViewController::showHitViewOn(sharedController(), _hitAndTaskModel, _plazaid,
                                                                [] {}, [] {});
                        }),
      [](const net::NetError&) {}, true);
}

void PlazaPersonPageTableVC::examineButtonClick() {
  // Reported before the network check, so taps made offline are counted as well; signIn and hit
  // report after theirs.
  reportPageEvent("event_plaza_circle_details_hit_list_read_pv", "event_plaza_circle_details_hit_list_read_uv",
                  "广场_Zibb圈详情_打榜详情(查看按钮)");
  if (CirclePostListActions::refusesWhenOffline(*this, true)) return;
  if (!isMember()) return toast("加入圈子后才能查看排行详情哦");
  // The handler's copy of this pointer keeps the screen alive until the reply comes. It is pushed
  // once its model is set, so it never appears empty; on failure it is simply released.
  auto detail = PlazaRankDetailVC::create();
  detail->setPlazaid(_plazaid);
  MHXfrNetworkAPI::plazaHitRankingsByUserid(
      Value(UserManager::userid()), Value(_plazaid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, detail](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          detail->setModel(PlazaHitAndTaskModel::initDataWithDic(foundation::dictValue(reply, "data")));
                          CirclePostListActions::pushScreen(*this, detail);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { toast(UIViewControllerKP_helper::kOfflineText); }),
      true);
}

// --- Management ---

void PlazaPersonPageTableVC::rightButtonClick() {
  _postInvitationButton->setHidden(true);
  if (CirclePostListActions::refusesWhenOffline(*this)) return;
  const bool master = _masterInfo == "1";
  if (!master && _masterInfo != "2") return;
  auto menu = ui::AlertController::create("", "", ui::AlertControllerStyle::actionSheet);
  menu->addAction(ui::AlertAction::create("举报管理", ui::AlertActionStyle::defaultStyle,
                                          foundation::guard(weak_from_this(), [this](ui::AlertAction&) {
                                            CirclePostListActions::pushScreen(
                                                *this, CircleReportListViewController::initWithCircleID(_plazaid));
                                          })));
  // An assistant, role "2", gets the report list but not the member list.
  if (master) {
    menu->addAction(ui::AlertAction::create(
        "成员管理", ui::AlertActionStyle::defaultStyle,
        foundation::guard(weak_from_this(), [this](ui::AlertAction&) {
          CirclePostListActions::pushScreen(*this, MemberManageViewController::initWithCircleID(_plazaid));
        })));
  }
  // Cancelling stays on this page, so the post button must be brought back here. The other entries
  // push a screen, and viewWillAppear restores the button on return.
  menu->addAction(ui::AlertAction::create("取消", ui::AlertActionStyle::cancel,
                                          foundation::guard(weak_from_this(), [this](ui::AlertAction&) {
                                            showPostButtonIfDue();
                                          })));
  presentViewController(menu, true);
}

// --- Posts ---

void PlazaPersonPageTableVC::endFooter(bool noMoreData) {
  CircleListFooter::end(_tableView.get(), noMoreData);
}

// Loads one page and appends it to the list. start is "0" for the first page and otherwise the
// _end of the page before, so replies must be taken in the order in which they were asked for.
void PlazaPersonPageTableVC::getCircleDetailInfoListWithStart(const std::string& start) {
  // The number is copied at the time of the request. If a page is asked for at generation 3 and a
  // refresh raises it to 4, the late page is dropped; otherwise its posts would land behind those
  // of the new list.
  const std::uint64_t generation = _listGeneration;
  MHXfrNetworkAPI::getPlazaWorksListByUserid(
      Value(UserManager::userid()), Value(start), Value(_plazaid), Value("works_list_type"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, generation, start](Value& reply) {
                          // Reported before the generation check, so that a reply about to be
                          // dropped still counts as answered.
                          _nextPage.came();
                          if (generation != _listGeneration) return;
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
                            // An unusable reply stops automatic preloading, while a network error
                            // below allows it again. Pulling the footer does not depend on this
                            // flag.
                            _ifLoadMore = false;
                            listFailed(!_postsLoaded, MHXfrReply::message(reply));
                            return;
                          }
                          _postsLoaded = true;
                          removeFailureOnceWhole();
                          if (auto footer = _tableView->refreshFooter()) RefreshFooterRetry::clearFailure(*footer);
                          const Value& data = foundation::dictValue(reply, "data");
                          // Becomes the start of the next request, and also tells whether there is
                          // a next page.
                          _end = foundation::stringValue(data, "end");
                          for (const Value& post : foundation::arrayValue(data, "data")) {
                            _circleDetailListArr.push_back(PlazaAnnounceModel::initDataWithDic(post));
                          }
                          _ifLoadMore = true;
                          _tableView->reloadData();
                          if (MHXfrReply::isLastPage(_end)) {
                            _ifLoadMore = false;
                            endFooter(true);
                            // The message is kept back for the first page and as long as exactly
                            // one preload has been started since viewDidLoad. A short list then
                            // just ends with its footer.
                            if (start != "0" && _preLoadCount != 1) toast(kNoMoreText);
                            return;
                          }
                          endFooter(false);
                        }),
      foundation::guard(weak_from_this(),
                        [this, generation](const net::NetError&) {
                          _nextPage.came();
                          // A refresh has replaced this request, so its error is not shown over
                          // the newer list.
                          if (generation != _listGeneration) return;
                          // The next preload may try again.
                          _ifLoadMore = true;
                          listFailed(!_postsLoaded, {});
                        }),
      true);
}

// Reloads the first page and the circle's information side by side. The shown posts stay in place
// until a usable reply has come, so a failure leaves them as they were.
void PlazaPersonPageTableVC::refreshHeader() {
  endFooter(false);
  // Raising the number outdates the pages still on their way and an earlier refresh alike.
  const std::uint64_t generation = ++_listGeneration;
  MHXfrNetworkAPI::getPlazaWorksListByUserid(
      Value(UserManager::userid()), Value("0"), Value(_plazaid), Value("works_list_type"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, generation](Value& reply) {
                          // Ended before the generation check, so that the spinner stops for an
                          // outdated reply too.
                          if (auto header = _tableView->refreshHeader()) header->endRefreshing();
                          if (generation != _listGeneration) return;
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
                            refreshFailed(MHXfrReply::message(reply));
                            return;
                          }
                          _postsLoaded = true;
                          removeFailureOnceWhole();
                          const Value& data = foundation::dictValue(reply, "data");
                          _end = foundation::stringValue(data, "end");
                          const bool last = MHXfrReply::isLastPage(_end);
                          // The footer may still show a failure or the end of the old list, so
                          // both are reset to match the new first page.
                          if (auto footer = _tableView->refreshFooter()) {
                            RefreshFooterRetry::clearFailure(*footer);
                            if (last) {
                              footer->endRefreshingWithNoMoreData();
                            } else {
                              footer->resetNoMoreData();
                            }
                          }
                          if (last) toast(kNoMoreText);
                          // Opens preloading again after a list that had reached its end or
                          // failed, unless the first page is already the last.
                          _ifLoadMore = !last;
                          // Cleared only now that the new page is known to be usable; the reload
                          // below must follow before the table asks for rows again.
                          _circleDetailListArr.clear();
                          for (const Value& post : foundation::arrayValue(data, "data")) {
                            _circleDetailListArr.push_back(PlazaAnnounceModel::initDataWithDic(post));
                          }
                          _tableView->reloadData();
                        }),
      foundation::guard(weak_from_this(),
                        [this, generation](const net::NetError&) {
                          if (auto header = _tableView->refreshHeader()) header->endRefreshing();
                          if (generation == _listGeneration) refreshFailed({});
                        }),
      false);
  getCircleDetailInfo();
}

// Posts already shown stay; with none the page has nothing to show.
void PlazaPersonPageTableVC::refreshFailed(const std::string& serverMessage) {
  if (!_postsLoaded) {
    showFailure(serverMessage);
    return;
  }
  toast(serverMessage.empty() ? std::string(RefreshFooterRetry::kFailedText) : serverMessage);
}

// Reached both by pulling the footer and by the preload in willDisplayCell. When _nextPage turns
// down the current _end, no request is sent.
void PlazaPersonPageTableVC::refreshFooter() {
  if (auto header = _tableView->refreshHeader()) header->endRefreshing();
  if (!_nextPage.ask(_end)) return;
  getCircleDetailInfoListWithStart(_end);
}

// The checks go from general to specific: connection, login, membership. A guest is thus sent to
// the login screen and not told to join first.
void PlazaPersonPageTableVC::postButtonClick() {
  if (CirclePostListActions::refusesWhenOffline(*this, true)) return;
  if (foundation::integerValue(Value(UserManager::userid())) < 1) {
    CirclePostListActions::pushScreen(*this, AppScreens::shared().login());
    return;
  }
  if (!isMember()) return toast("加入圈子后才能发布帖子哦");
  // The composer reports back whether something was posted; a refresh then brings the new post in,
  // while giving up leaves the list alone.
  auto composer = AppScreens::shared().photoPost(_plazaid, foundation::guard(weak_from_this(), [this](bool posted) {
                                                   if (posted) refreshHeader();
                                                 }));
  // A null composer means that the screen is not available, and the user is told that it is
  // coming.
  if (!composer) return toast(std::string("发帖") + kComingText);
  CirclePostListActions::pushScreen(*this, composer);
}

// Stops at 0, because the unsigned count would otherwise wrap to a huge number.
void PlazaPersonPageTableVC::lowerPostCount() {
  if (_articleNum == 0) return;
  --_articleNum;
  _cover->setPostCount(_articleNum);
}

// Lowers the count even if the post is not among the loaded pages, since the circle has lost it
// either way.
void PlazaPersonPageTableVC::refreshDeleteState(const std::string& postID) {
  lowerPostCount();
  moderatorRemovedPost(postID);
}

// The cover's post count stays as it is.
void PlazaPersonPageTableVC::moderatorRemovedPost(const std::string& postID) {
  // Ids are compared as numbers and not as text. An id that is not in the list removes nothing,
  // and the reload then changes nothing.
  const std::int64_t id = foundation::integerValue(Value(postID));
  const auto found = std::find_if(_circleDetailListArr.begin(), _circleDetailListArr.end(), [id](const auto& post) {
    return foundation::integerValue(Value(post->idStr)) == id;
  });
  if (found != _circleDetailListArr.end()) _circleDetailListArr.erase(found);
  _tableView->reloadData();
}

// --- Table ---

long PlazaPersonPageTableVC::numberOfSectionsInTableView(ui::TableView&) { return 2; }

long PlazaPersonPageTableVC::numberOfRowsInSection(ui::TableView&, long section) {
  return static_cast<long>(section == 0 ? _noticeArr.size() : _circleDetailListArr.size());
}

std::shared_ptr<ui::TableViewCell> PlazaPersonPageTableVC::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  const std::size_t row = static_cast<std::size_t>(indexPath.row);
  if (indexPath.section == 0) {
    auto cell = std::dynamic_pointer_cast<PlazaSessionCell>(tableView.dequeueReusableCell(PlazaSessionCell::kReuseIdentifier));
    if (!cell) cell = PlazaSessionCell::create();
    cell->setPlazaNoticeModel(_noticeArr.at(row));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<PlazaAnnouncementCell>(
      tableView.dequeueReusableCell(PlazaAnnouncementCell::kReuseIdentifier));
  if (!cell) cell = PlazaAnnouncementCell::create();
  const auto& post = _circleDetailListArr.at(row);
  // An unrecognised role gets the cell type 0, like an ordinary member, but the row's options
  // receive "unknown", so the actions can tell the two apart.
  const bool known = _masterInfo == "0" || _masterInfo == "1" || _masterInfo == "2";
  cell->setType(known ? static_cast<unsigned>(foundation::intValue(Value(_masterInfo))) : 0);
  cell->setPlazaModel(post);
  CirclePostListActions::RowOptions options;
  options.reportShowsEveryMessage = true;
  options.role = known ? _masterInfo : "unknown";
  CirclePostListActions::configureRow(*cell, post, std::dynamic_pointer_cast<CirclePostListHost>(shared_from_this()),
                                      options);
  return cell;
}

double PlazaPersonPageTableVC::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) return PlazaSessionCell::kRowHeight;
  return CirclePostRowHeight::rowHeight(*_circleDetailListArr.at(static_cast<std::size_t>(indexPath.row)),
                                        CirclePostRowHeight::kCircleWithoutPictures, _rowHeights);
}

double PlazaPersonPageTableVC::heightForHeaderInSection(ui::TableView&, long) { return 0.1; }
double PlazaPersonPageTableVC::heightForFooterInSection(ui::TableView&, long) { return 0.1; }

void PlazaPersonPageTableVC::willDisplayCell(ui::TableView&, ui::TableViewCell&, const ui::IndexPath& indexPath) {
  const std::size_t count = _circleDetailListArr.size();
  // This test also protects the subtraction below: count is unsigned, so kPreloadMinimum must not
  // be smaller than kPreloadDistance, or a short list would wrap.
  if (!_ifLoadMore || count < kPreloadMinimum) return;
  if (static_cast<std::size_t>(indexPath.row) != count - kPreloadDistance) return;
  // Closed before the request goes out, so that scrolling back and forth over the same row does
  // not ask twice. The reply handlers decide whether it opens again.
  _ifLoadMore = false;
  ++_preLoadCount;
  refreshFooter();
}

void PlazaPersonPageTableVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (CirclePostListActions::refusesWhenOffline(*this, true)) return;
  const std::size_t row = static_cast<std::size_t>(indexPath.row);
  if (indexPath.section == 0) {
    // The row is checked against the current list, which a reply may have replaced since the table
    // was drawn; an outdated row opens nothing.
    if (row >= _noticeArr.size()) return;
    reportPageEvent("event_plaza_circle_details_notice_pv", "event_plaza_circle_details_notice_uv",
                    "广场_Zibb圈详情_公告");
    CirclePostListActions::openPostDetail(*this, _noticeArr[row]->notice_tid);
    return;
  }
  if (row < _circleDetailListArr.size()) CirclePostListActions::openPostDetail(*this, _circleDetailListArr[row]->idStr);
}

void PlazaPersonPageTableVC::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView != _tableView.get()) return;
  const double y = scrollView.contentOffset().y;
  // Over the network-error picture the bar stays, for its back button.
  if (_navigationView && !UIViewControllerKP_helper::showsErrorImage(*this)) _navigationView->setAlpha(topBarAlpha());
  std::weak_ptr<ZYButton> button = _postInvitationButton;
  // Moving on through the list fades the button out and moving back fades it in: 120 to 150 hides
  // it, 150 to 140 shows it. The y > 0 test keeps the spring back from a pull at the top, say from
  // -30 to -10, from hiding it.
  if (y > _offsetY && y > 0) {
    ui::View::animate(0.5, [button] {
      if (auto shown = button.lock()) shown->setAlpha(0);
    });
  } else if (y < _offsetY) {
    ui::View::animate(0.5, [button] {
      if (auto shown = button.lock()) shown->setAlpha(1);
    });
  }
  // Stored last, since the comparisons above need the previous offset.
  _offsetY = y;
}

// --- Post actions ---

std::shared_ptr<ui::ViewController> PlazaPersonPageTableVC::postListScreen() {
  return std::static_pointer_cast<ui::ViewController>(shared_from_this());
}

// Called for a post the user deleted from this list. The post is found by its model pointer and
// not by its id, so a model from a list that has since been reloaded matches no row; the count is
// lowered all the same.
void PlazaPersonPageTableVC::ownPostDeleted(const std::shared_ptr<PlazaAnnounceModel>& post) {
  lowerPostCount();
  postDialogClosed();
  const auto found = std::find(_circleDetailListArr.begin(), _circleDetailListArr.end(), post);
  if (found == _circleDetailListArr.end()) return;
  // The row number is taken before erase, which invalidates the iterator. The erase must come
  // before deleteRowsAtIndexPaths, as the table expects the data source to have one row fewer by
  // then.
  const long row = static_cast<long>(found - _circleDetailListArr.begin());
  _circleDetailListArr.erase(found);
  _tableView->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row, 1)}, ui::TableViewRowAnimation::left);
}

void PlazaPersonPageTableVC::moderatorPinChanged() {
  getCircleDetailInfo();
  refreshHeader();
}

void PlazaPersonPageTableVC::postDialogShown() { _postInvitationButton->setHidden(true); }

// Goes through the common check instead of simply unhiding, so that closing a dialog does not
// bring the button back over a failure picture or while the page is off screen.
void PlazaPersonPageTableVC::postDialogClosed() { showPostButtonIfDue(); }
