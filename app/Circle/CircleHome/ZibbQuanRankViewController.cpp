/*
 * Shows the circle rank as a table of two sections: the circles the user joined, then the general
 * rank. Each section has its own request, rows, end id and picture address, and viewDidLoad starts
 * both requests without waiting for either, so the replies may come in any order. Pulling up pages
 * the rank, while the "查看更多" button pages the joined circles. A failed rank is shown in place
 * under the joined circles when there are any, and otherwise handed to the general list failure
 * display; the joined section shows its own failure in its header. The table methods derive what
 * to show from these lists and failures, so a change needs a reload to become visible.
 */
#include "app/Circle/CircleHome/ZibbQuanRankViewController.h"

#include "app/Circle/CircleHome/CirclePostListActions.h"
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/Circle/CircleHome/ZibbQuanRankTableViewCell.h"
#include "app/Circle/CircleManage/RuleViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/Views/ZYButton.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {

using foundation::Value;

graphics::Color rankHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

std::shared_ptr<ui::Label> sectionTitle(const std::string& text, double y) {
  auto label = ui::Label::create({12, y, 200, 10});
  label->setText(text);
  label->setTextColor(rankHex("333333"));
  label->setFont(graphics::Font::systemFont(14));
  return label;
}

// Copies the entries out, because the reply is only lent to the handler while the rows have to
// outlive it.
std::vector<Value> listOf(const Value& data) {
  const Value& list = foundation::arrayValue(data, "data");
  return std::vector<Value>(list.begin(), list.end());
}

}  // namespace

std::shared_ptr<ZibbQuanRankViewController> ZibbQuanRankViewController::create() {
  return std::shared_ptr<ZibbQuanRankViewController>(new ZibbQuanRankViewController());
}

void ZibbQuanRankViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
  setATitleView("圈子排行");
  createRightButton();
  // The table comes before the footer and the requests: setUpRefresh and the reply handlers use
  // _tableView without a null check.
  createTableView();
  setUpRefresh();
  getMyJoinCircleRankRequest();
  getCircleRankRequest();
}

void ZibbQuanRankViewController::createRightButton() {
  auto button = ui::Button::create({0, 0, 35, 20});
  button->setAccessibilityIdentifier("circleRankRules");
  button->setTitle(std::string("规则"));
  button->setTitleColor(rankHex("666666"));
  button->titleLabel()->setFont(graphics::Font::systemFont(14));
  button->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control&) { rightButtonClick(); }));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

void ZibbQuanRankViewController::createTableView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _tableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::grouped);
  _tableView->setAccessibilityIdentifier("circleRankList");
  // One fixed height serves both sections, and the cell lays out its views for exactly this
  // height.
  _tableView->setRowHeight(ZibbQuanRankTableViewCell::kRowHeight);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  // The table is owned by this screen, so it gets weak pointers back; strong ones would form a
  // cycle. shared_from_this works here because create() has already put the screen in a
  // shared_ptr.
  auto self = std::static_pointer_cast<ZibbQuanRankViewController>(shared_from_this());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
}

void ZibbQuanRankViewController::setUpRefresh() {
  // The footer belongs to the whole table but loads only the second section; the joined circles
  // grow through their own button.
  _tableView->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { refreshFooter(); })));
}

void ZibbQuanRankViewController::endFooterRefreshing() {
  if (auto footer = _tableView->refreshFooter()) footer->endRefreshing();
}

// A user id of "0" hides the joined section even if rows for it are held.
bool ZibbQuanRankViewController::showsJoined() const { return !_myJoinArr.empty() && UserManager::userid() != "0"; }

// An end id of "0" means that the last page of joined circles has been loaded.
bool ZibbQuanRankViewController::showsSeeMore() const { return _myJoinEndid != "0" && showsJoined(); }

// A failure counts only while there are no joined rows, so this and showsJoined are never true
// together and the header has to show only one of them.
bool ZibbQuanRankViewController::showsJoinedFailure() const {
  return _joinedFailure && _myJoinArr.empty() && UserManager::userid() != "0";
}

// --- Requests ---

void ZibbQuanRankViewController::getMyJoinCircleRankRequest() {
  // Asks for the first page, which replaces the joined rows; later pages come through
  // loadMoreMyJoinCircleRankRequestByEndid.
  MHXfrNetworkAPI::getJoinCircleListByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          foundation::debugLog(foundation::writeJSON(reply));
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            // A reply that arrives but lacks the expected data is treated as a
                            // failure, with the server's own message.
                            joinedFailed(MHXfrReply::message(reply));
                            return;
                          }
                          // The list is back at its first page, so the room for the "查看更多" footer
                          // and the missing line under the third row apply again.
                          _isClickSeeMore = false;
                          _joinedFailure.reset();
                          const Value& data = foundation::dictValue(reply, "data");
                          std::vector<Value> list = listOf(data);
                          if (list.empty()) {
                            // The reload is needed even without rows: the failure was just
                            // cleared, and its header would otherwise stay. The rows, end id and
                            // picture address keep their former values.
                            _tableView->reloadData();
                            return;
                          }
                          _myJoinEndid = foundation::stringValue(data, "end");
                          _myJoinCdn = foundation::stringValue(data, "cdn");
                          _myJoinArr = std::move(list);
                          _tableView->reloadData();
                          // The rank failed first: under the joined circles it says so in its place.
                          if (_rankListArr.empty() && showsJoined()) showRankFailureInPlace();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { joinedFailed({}); }), false);
}

void ZibbQuanRankViewController::joinedFailed(const std::string& serverMessage) {
  // A network error passes an empty text. That still counts as a failure, since showsJoinedFailure
  // tests whether a message is stored and not whether it has any text.
  _joinedFailure = serverMessage;
  _tableView->reloadData();
}

void ZibbQuanRankViewController::getCircleRankRequest() {
  MHXfrNetworkAPI::getCircleRankByUserid(
      Value(UserManager::userid()), Value("0"), Value(kMapType), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          foundation::debugLog(foundation::writeJSON(reply));
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            // The true marks a first page, which lets rankFailed keep the failure
                            // for showing it in place later.
                            rankFailed(MHXfrReply::message(reply), true);
                            return;
                          }
                          // A failure may be on display over the screen or at the end of the list,
                          // depending on what had arrived when it happened. Both are taken away
                          // and the stored message is dropped, so that a later joined reply cannot
                          // bring it back.
                          ReplyStates::showContent(*this);
                          ReplyStates::showListEndContent(*_tableView);
                          _rankFailure.reset();
                          const Value& data = foundation::dictValue(reply, "data");
                          std::vector<Value> list = listOf(data);
                          // An empty rank returns before anything is replaced, so rows, end id and
                          // picture address still belong together.
                          if (list.empty()) return;
                          _rankListArr = std::move(list);
                          _endid = foundation::stringValue(data, "end");
                          _cdn = foundation::stringValue(data, "cdn");
                          // A first page that is also the last ends paging: a
                          // pull would bring it again.
                          if (auto footer = _tableView->refreshFooter(); footer && _endid == "0") {
                            footer->endRefreshingWithNoMoreData();
                          }
                          _tableView->reloadData();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { rankFailed({}, true); }),
      ReplyStates::waitsUnderSpinner(!_rankListArr.empty(), _tableView.get()));
}

// The place of the failure depends on what is already on screen. If the rank fails before the
// joined circles come, it goes to showListFailure and the message is kept; when the joined circles
// then arrive, their handler moves it under them. If they came first, it goes there at once. A
// failed later page, with first false, leaves _rankFailure untouched.
void ZibbQuanRankViewController::rankFailed(const std::string& serverMessage, bool first) {
  if (first && _rankListArr.empty()) _rankFailure = serverMessage;
  // Under the joined circles that came the rank says so in its place.
  if (first && _rankListArr.empty() && showsJoined()) {
    showRankFailureInPlace();
    return;
  }
  ReplyStates::showListFailure(*this, *_tableView, !_rankListArr.empty(), first, serverMessage,
                               foundation::guard(weak_from_this(), [this] {
                                 // The retry always repeats the rank, and the joined circles only
                                 // while there are none, so that pages already loaded for them are
                                 // not thrown back to the first.
                                 getCircleRankRequest();
                                 if (_myJoinArr.empty()) getMyJoinCircleRankRequest();
                               }));
}

void ZibbQuanRankViewController::showRankFailureInPlace() {
  // The joined circles may arrive while the rank is still loading. No failure is stored then, and
  // nothing must be shown.
  if (!_rankFailure) return;
  // Brings the content back first, since the same failure may already cover the whole screen; the
  // message then goes to the end of the list. Its retry asks only for the rank, because the joined
  // circles are there.
  ReplyStates::showContent(*this);
  ReplyStates::showListEndFailure(*_tableView, *_rankFailure,
                                  foundation::guard(weak_from_this(), [this] { getCircleRankRequest(); }));
}

// Appends the next page of joined circles. An empty endid is sent as an empty Value instead of an
// empty string.
void ZibbQuanRankViewController::loadMoreMyJoinCircleRankRequestByEndid(const std::string& endid) {
  MHXfrNetworkAPI::getJoinCircleListByUserid(
      Value(UserManager::userid()), endid.empty() ? Value() : Value(endid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          foundation::debugLog(foundation::writeJSON(reply));
                          endFooterRefreshing();
                          // A refused reply leaves both the rows and _myJoinEndid as they were.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          const Value& data = foundation::dictValue(reply, "data");
                          _myJoinEndid = foundation::stringValue(data, "end");
                          // Appending keeps the earlier rows and their order. The list is a fresh
                          // copy made for this loop, so its entries can be moved out.
                          for (Value& item : listOf(data)) _myJoinArr.push_back(std::move(item));
                          _tableView->reloadData();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { endFooterRefreshing(); }), false);
}

// Loads the rank page after endid. Unlike the first page it runs without the spinner argument,
// since the footer already shows that it is loading.
void ZibbQuanRankViewController::loadMoreCircleRankRequestByEndid(const std::string& endid) {
  MHXfrNetworkAPI::getCircleRankByUserid(
      Value(UserManager::userid()), endid.empty() ? Value() : Value(endid), Value(kMapType), Value("0"), Value("0"),
      "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          foundation::debugLog(foundation::writeJSON(reply));
                          // Done before the reply is checked, so the footer also stops when the
                          // page turns out to have failed.
                          endFooterRefreshing();
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            // The false marks a later page: the rows stay, _endid is not moved,
                            // and the next pull asks for the same page.
                            rankFailed(MHXfrReply::message(reply), false);
                            return;
                          }
                          // A good page takes away the failure that an earlier failed pull left in
                          // the footer.
                          if (auto footer = _tableView->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
                          const Value& data = foundation::dictValue(reply, "data");
                          _endid = foundation::stringValue(data, "end");
                          // Marks the end after endFooterRefreshing above, so that the
                          // no-more-data state remains. The last page can still carry rows, which
                          // is why they are appended below in either case.
                          if (_endid == "0") {
                            UIViewControllerKP_helper::showMessage(*this, "没有更多了");
                            if (auto footer = _tableView->refreshFooter()) footer->endRefreshingWithNoMoreData();
                          }
                          for (Value& item : listOf(data)) _rankListArr.push_back(std::move(item));
                          _tableView->reloadData();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { rankFailed({}, false); }), false);
}

// --- Taps ---

void ZibbQuanRankViewController::refreshFooter() {
  // A status of 0 means there is no network. No request follows, so the footer has to be ended
  // here.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    endFooterRefreshing();
    return;
  }
  loadMoreCircleRankRequestByEndid(_endid);
}

void ZibbQuanRankViewController::seeMoreButtonClick() {
  // Set before the request, so that the reload after the reply already draws the line under the
  // third row.
  _isClickSeeMore = true;
  loadMoreMyJoinCircleRankRequestByEndid(_myJoinEndid);
}

void ZibbQuanRankViewController::rightButtonClick() { openRules(); }

void ZibbQuanRankViewController::openRules() {
  if (auto navigation = navigationController()) navigation->pushViewController(RuleViewController::create(), true);
}

// --- Table ---

long ZibbQuanRankViewController::numberOfSectionsInTableView(ui::TableView&) { return 2; }

long ZibbQuanRankViewController::numberOfRowsInSection(ui::TableView&, long section) {
  // Uses the same condition as the header, so that rows never appear without their title.
  if (section == 0) return showsJoined() ? static_cast<long>(_myJoinArr.size()) : 0;
  return static_cast<long>(_rankListArr.size());
}

std::shared_ptr<ui::TableViewCell> ZibbQuanRankViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  // Both sections share one reuse identifier, so a cell may come back from the other one.
  // Everything that differs between them has to be set again below, including the bottom line.
  auto cell = std::dynamic_pointer_cast<ZibbQuanRankTableViewCell>(
      tableView.dequeueReusableCell(ZibbQuanRankTableViewCell::kReuseIdentifier));
  if (!cell) cell = ZibbQuanRankTableViewCell::create();
  const std::size_t row = static_cast<std::size_t>(indexPath.row);
  if (indexPath.section == 0) {
    // Each list is paired with the picture address from its own reply; the two must not be mixed.
    cell->refreshUIByisShowZibbPiaoCha(true, _myJoinArr.at(row), _myJoinCdn);
    bool lineHidden = false;
    // With three or more circles only the third row loses its line, and only before the tap; after
    // it all rows have one. With one or two circles the last row loses it: of two, row 1 is hidden
    // because 1 + 1 equals 2.
    if (_myJoinArr.size() > 2) {
      // The third row closes the first page until "查看更多" was tapped.
      lineHidden = row == 2 && !_isClickSeeMore;
    } else {
      lineHidden = row + 1 == _myJoinArr.size();
    }
    cell->underlineView()->setHidden(lineHidden);
  } else {
    cell->refreshUIByisShowZibbPiaoCha(false, _rankListArr.at(row), _cdn);
    // Needed although the line is visible at first: a cell reused from the joined section may have
    // it hidden.
    cell->underlineView()->setHidden(false);
  }
  return cell;
}

// Has to agree with viewForHeaderInSection case by case: where that returns no view, the height
// here is kCollapsed.
double ZibbQuanRankViewController::heightForHeaderInSection(ui::TableView&, long section) {
  if (section == 0) {
    if (showsJoinedFailure()) return kJoinedFailureHeight;
    return showsJoined() ? kJoinedHeaderHeight : kCollapsed;
  }
  if (_rankListArr.empty()) return kCollapsed;
  // The extra 10 are the grey band that separates the rank from joined circles above it. The title
  // sits at 12 in the 34-high header and at 22 in the 44-high one, leaving 12 below it both times.
  return _myJoinArr.empty() ? 34 : 44;
}

double ZibbQuanRankViewController::heightForFooterInSection(ui::TableView&, long section) {
  // Room for the button is kept only while further joined pages remain and it has not been tapped.
  if (section == 0 && !_isClickSeeMore && _myJoinEndid != "0" && !_myJoinArr.empty()) return 34;
  return kCollapsed;
}

std::shared_ptr<ui::View> ZibbQuanRankViewController::viewForHeaderInSection(ui::TableView&, long section) {
  const double width = ui::Screen::mainScreen().bounds().width();
  if (section == 0) {
    if (showsJoinedFailure()) {
      // Reading the stored message is allowed here because showsJoinedFailure has just checked
      // that there is one. The retry asks only for the joined circles and leaves the rank alone.
      return ReplyStates::sectionFailureView(
          {0, 0, width, kJoinedFailureHeight}, *_joinedFailure,
          foundation::guard(weak_from_this(), [this] { getMyJoinCircleRankRequest(); }), "joined");
    }
    if (!showsJoined()) return nullptr;
    auto header = ui::View::create({0, 0, width, kJoinedHeaderHeight});
    header->setBackgroundColor(graphics::Color::whiteColor());
    header->addSubview(sectionTitle("我加入的圈子", 12));
    return header;
  }
  if (_rankListArr.empty()) return nullptr;
  auto header = ui::View::create({0, 0, width, 44});
  header->setBackgroundColor(graphics::Color::whiteColor());
  // Without joined circles there is nothing above to separate from, so the band is left out and
  // the title moves up by 10.
  if (_myJoinArr.empty()) {
    header->addSubview(sectionTitle("本周排行", 12));
  } else {
    auto band = ui::View::create({0, 0, width, 10});
    band->setBackgroundColor(rankHex("eeeeee"));
    header->addSubview(band);
    header->addSubview(sectionTitle("本周排行", 22));
  }
  return header;
}

std::shared_ptr<ui::View> ZibbQuanRankViewController::viewForFooterInSection(ui::TableView&, long section) {
  // Only the joined section has a footer button; the rank uses the table's pull-up footer instead.
  if (section != 0 || !showsSeeMore()) return nullptr;
  const double width = ui::Screen::mainScreen().bounds().width();
  auto footer = ui::View::create({0, 0, width, 44});
  footer->setBackgroundColor(graphics::Color::whiteColor());
  // As high as its 12-point title, with the touch area and centre of a
  // 10-high button at 12.
  auto more = ZYButton::create({(width - 50) / 2, 11, 50, 12});
  more->setAccessibilityIdentifier("circleRankSeeMore");
  more->setTitle(std::string("查看更多"));
  more->setTitleColor(rankHex("999999"));
  more->titleLabel()->setFont(graphics::Font::systemFont(12));
  // Adds 1 above and below and 20 on each side, so the small title can be hit in an area of 90 by
  // 14.
  more->setEnlargeEdgeWithTop(1, 20, 1, 20);
  more->addTarget(ui::ControlEvents::touchUpInside,
                  foundation::guard(weak_from_this(), [this](ui::Control&) { seeMoreButtonClick(); }));
  footer->addSubview(more);
  // Starts 4 to the right of the button. At 13 with a height of 8 its centre is 17, the same as
  // that of the button (11 + 6).
  auto arrow = ui::ImageView::create({more->frame().maxX() + 4, 13, 12, 8});
  arrow->setImage(graphics::Image::named("xiala"));
  arrow->setContentMode(ui::ContentMode::scaleAspectFit);
  footer->addSubview(arrow);
  return footer;
}

// Takes the circle from the list of the tapped section and opens its page by "circle_id".
void ZibbQuanRankViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto& list = indexPath.section == 0 ? _myJoinArr : _rankListArr;
  const std::size_t row = static_cast<std::size_t>(indexPath.row);
  // A row outside the list is ignored here, whereas at() in cellForRowAtIndexPath would throw.
  if (row >= list.size()) return;
  CirclePostListActions::pushScreen(*this, PlazaPersonPageTableVC::create(foundation::stringValue(list[row], "circle_id")));
}
