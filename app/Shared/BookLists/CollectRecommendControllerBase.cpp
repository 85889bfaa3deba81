/*
 * Runs a list of recommended books that can be collected to the user's shelf, while subclasses
 * supply the picks, the requests and the local storage. Replies from the server or the cache pass
 * through showReply, which adds picks and resets the collected marks. A successful collect or
 * uncollect goes through setCollected, which keeps _collectArray, the header hint, the banner and
 * the row in step. While _collectArray holds something, a pull or a tap on the banner hands over
 * to the bookcase by a notification instead of loading again.
 */
#include "app/Shared/BookLists/CollectRecommendControllerBase.h"

#include <algorithm>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIFontSize.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/CollectRecommendHeaderView.h"
#include "app/Shared/BookLists/KPCollectRecommendModel.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

constexpr double kCollectRecommendToastSeconds = 1.0;
// Taken off the view's height for the table, both in viewDidLoad and on later layouts: a view 667
// high leaves a table of 554. The result is clamped at 0 for a view shorter than this.
constexpr double kCollectRecommendBarsHeight = 64 + 49;
constexpr double kCollectRecommendBannerHeight = 30;
constexpr int kCollectRecommendShelfFullCode = 30;

std::string collectRecommendAppVersion() { return foundation::Device::current().bundleShortVersion(); }

}  // namespace

void CollectRecommendControllerBase::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));

  ui::Rect frame = view()->bounds();
  frame.size.height = std::max(0.0, frame.height() - kCollectRecommendBarsHeight);
  _tableView = ui::TableView::create(frame, ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("collectRecommendTable");
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setBackgroundColor(view()->backgroundColor());
  // setScrollViewToTop may be called before the table exists; it then only stores the flag, which
  // is applied here.
  _tableView->setScrollsToTop(_scrollViewToTop);
  auto self = std::static_pointer_cast<CollectRecommendControllerBase>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // Needs the table, whose width the header takes, and must come before checkNeedRemindRefresh,
  // which does nothing without a header.
  buildHeader();
  _tableView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { pulled(); })));
  view()->addSubview(_tableView);

  _tipsLabelTwo = ui::Label::create({0, 0, frame.width(), kCollectRecommendBannerHeight});
  _tipsLabelTwo->setText(kBannerText);
  _tipsLabelTwo->setTextColor(graphics::Color::whiteColor());
  _tipsLabelTwo->setFont(UIFontSize::customFontSize(12));
  _tipsLabelTwo->setTextAlignment(graphics::TextAlignment::center);
  _tipsLabelTwo->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107", 0.8));
  _tipsLabelTwo->setUserInteractionEnabled(true);
  _tipsLabelTwo->setHidden(true);
  _tipsLabelTwo->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { reloadBookCaseData(); })));
  // Added after the table so that it lies over the rows.
  view()->addSubview(_tipsLabelTwo);
  checkNeedRemindRefresh();
}

void CollectRecommendControllerBase::buildHeader() {
  // After a collect the hint hands over to the bookcase as the banner does.
  _headerView = CollectRecommendHeaderView::create(
      _tableView->bounds().width(), foundation::guard(weak_from_this(), [this] {
        if (!_collectArray.empty()) reloadBookCaseData();
      }));
  _headerView->setBackgroundColor(view()->backgroundColor());
  layoutHeader();
  _tableView->setTableHeaderView(_headerView);
}

void CollectRecommendControllerBase::layoutHeader() { _headerView->layoutForRows(pickCount() > 0); }

std::shared_ptr<ui::Label> CollectRecommendControllerBase::tipsLabel() const {
  return _headerView ? _headerView->tipsLabel() : nullptr;
}

std::shared_ptr<ui::View> CollectRecommendControllerBase::spaceView() const {
  return _headerView ? _headerView->spaceView() : nullptr;
}

// The first page is asked for again at each appearance, without asking for the HUD. A hidden list
// neither loads nor marks the shelf as seen.
void CollectRecommendControllerBase::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (view()->isHidden()) return;
  downloadDataWithStart("0", false);
  markShelfSeen();
}

void CollectRecommendControllerBase::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  // Layout can come before viewDidLoad has built the table and banner.
  if (!_tableView) return;
  ui::Rect frame = view()->bounds();
  frame.size.height = std::max(0.0, frame.height() - kCollectRecommendBarsHeight);
  _tableView->setFrame(frame);
  _tipsLabelTwo->setFrame({0, 0, frame.width(), kCollectRecommendBannerHeight});
}

void CollectRecommendControllerBase::setScrollViewToTop(bool scrollsToTop) {
  _scrollViewToTop = scrollsToTop;
  if (_tableView) _tableView->setScrollsToTop(scrollsToTop);
}

// Loading.

void CollectRecommendControllerBase::downloadDataWithStart(const std::string& start, bool isShowHUD) {
  // Offline, the cached picks are shown at once and no request is made. While the status is still
  // unknown, _kind decides whether to ask.
  const auto status = net::Reachability::shared()->status();
  if (status == net::Reachability::NotReachable) {
    loadCacheData();
    return;
  }
  if (status == net::Reachability::Unknown && !_kind.loadsWhileNetworkUnknown) return;
  // With no picks shown the first page waits under the spinner.
  const bool waits = start == "0" && ReplyStates::waitsUnderSpinner(pickCount() > 0, _tableView.get());
  // The HUD shows when the caller wants it or when a first page has no picks to show meanwhile.
  // Both callbacks are guarded by a weak reference, so a pending request does not keep the
  // controller alive.
  requestPicks(
      start, isShowHUD || waits,
      foundation::guard(weak_from_this(),
                        [this, start](Value& reply) {
                          endRefreshing();
                          // A reply without the expected object and list is treated as a failure,
                          // like a network error, but carries the server's message along.
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            picksFailed(MHXfrReply::message(reply));
                            return;
                          }
                          ReplyStates::showContent(*this);
                          // Old picks are cleared only now that a good first page is here, so a
                          // failed request leaves them on screen. Pages with another start are
                          // appended and not cached.
                          if (start == "0") {
                            clearPicks();
                            DataBase::sharedDataBase().addCollectRecommendCacheWithRequestType(
                                _kind.cacheType, foundation::writeJSON(reply, foundation::JSONStyle::Pretty),
                                collectRecommendAppVersion());
                          }
                          showReply(reply);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { picksFailed({}); }));
}

void CollectRecommendControllerBase::picksFailed(const std::string& serverMessage) {
  // The picks of the last good reply stay under the words; with none the
  // failure shows.
  if (pickCount() == 0) loadCacheData();
  // Hidden (the bookcase shows its rows), the list says nothing: its words
  // would bring it up over them. It asks again when it shows.
  if (view()->isHidden()) return;
  // The count is read again here because loadCacheData may just have filled the list; cached picks
  // then count as content. A network error passes an empty server message.
  ReplyStates::showListFailure(*this, *_tableView, pickCount() > 0, true, serverMessage,
                               foundation::guard(weak_from_this(), [this] { downloadDataWithStart("0", false); }));
}

// Replaces the picks only once a stored reply has been read, parsed and found to have code zero;
// otherwise the list stays as it was. The app version is part of the lookup, matching how
// downloadDataWithStart stores the reply.
void CollectRecommendControllerBase::loadCacheData() {
  endRefreshing();
  const Value row =
      DataBase::sharedDataBase().selectCollectRecommendCacheWithRequestType(_kind.cacheType, collectRecommendAppVersion());
  if (!foundation::hasKey(row, "response")) return;
  std::optional<Value> reply = foundation::parseJSON(foundation::stringValue(row, "response"));
  if (!reply || !MHXfrReply::isCodeZero(*reply)) return;
  clearPicks();
  showReply(*reply);
}

// Appends without clearing, so a caller that wants to replace the list calls clearPicks first.
void CollectRecommendControllerBase::showReply(const Value& reply) {
  for (const Value& item : KPHomeParsing::booksInReply(reply)) addPick(item);
  checkIsCollect();
}

// Starts the marks afresh: _collectArray is emptied and each pick's isCollect becomes "0" before
// the table reloads, so the cells are filled from the reset values.
void CollectRecommendControllerBase::checkIsCollect() {
  _collectArray.clear();
  checkNeedRemindRefresh();
  for (std::size_t row = 0; row < pickCount(); ++row) pickAt(row)->isCollect = "0";
  if (_tableView) _tableView->reloadData();
}

// The order matters: updateBanner measures the header, so the header is laid out for the current
// picks first.
void CollectRecommendControllerBase::checkNeedRemindRefresh() {
  if (!_headerView) return;
  _headerView->tipsLabel()->setText(_collectArray.empty() ? kEmptyHint : kCollectedHint);
  layoutHeader();
  updateBanner();
}

void CollectRecommendControllerBase::updateBanner() {
  if (!_tipsLabelTwo) return;
  if (_collectArray.empty()) {
    _tipsLabelTwo->setHidden(true);
    return;
  }
  const double offset = _tableView->contentOffset().y;
  // The banner takes over once the header has nearly scrolled away. With a header 100 high it
  // stays hidden up to an offset of 85 and shows beyond that.
  _tipsLabelTwo->setHidden(offset <= _headerView->bounds().height() - 15);
}

void CollectRecommendControllerBase::scrollViewDidScroll(ui::ScrollView& /*scrollView*/) { updateBanner(); }

// Handing over to the bookcase.

void CollectRecommendControllerBase::reloadBookCaseData() {
  // Posts the notification named by _kind, then empties _collectArray, which hides the banner and
  // brings back the empty hint. The picks' own isCollect marks are not touched here.
  foundation::NotificationCenter::defaultCenter().post(_kind.loadFinishNotification);
  endRefreshing();
  _collectArray.clear();
  checkNeedRemindRefresh();
}

// A pull means two things: with collected books it hands over to the bookcase, otherwise it loads
// the first page again.
void CollectRecommendControllerBase::pulled() {
  if (!_collectArray.empty()) {
    reloadBookCaseData();
    return;
  }
  downloadDataWithStart("0", false);
}

void CollectRecommendControllerBase::endRefreshing() {
  if (!_tableView) return;
  if (auto header = _tableView->refreshHeader()) header->endRefreshing();
}

// Rows.

long CollectRecommendControllerBase::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(pickCount());
}

std::shared_ptr<ui::TableViewCell> CollectRecommendControllerBase::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The cell may come from another row, so its delegate, line and identifier are set again each
  // time; the top row has no line above it.
  auto cell = std::static_pointer_cast<KPCollectRecommendCell>(tableView.dequeueReusableCell(_kind.cellIdentifier));
  if (!cell) cell = makePickCell(_kind.cellIdentifier);
  auto self = std::static_pointer_cast<CollectRecommendControllerBase>(sharedController());
  cell->setDelegate(std::weak_ptr<KPCollectRecommendCellDelegate>(self));
  cell->lineView()->setHidden(indexPath.row == 0);
  cell->collectButton()->setAccessibilityIdentifier("collectButton" + std::to_string(indexPath.row));
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Skips filling the cell if the picks have shrunk since the table last counted its rows.
  if (row < pickCount()) {
    // Stored before showPick, so the pick carries its current row when the cell is filled.
    pickAt(row)->index = indexPath.row;
    showPick(*cell, row);
  }
  return cell;
}

double CollectRecommendControllerBase::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                               const ui::IndexPath& /*indexPath*/) {
  return KPCollectRecommendCell::rowHeight(ui::Screen::mainScreen().bounds().width());
}

// Collecting.

void CollectRecommendControllerBase::didCollectBtnClick(ui::Button& button, long index) {
  // The negative test comes first, since a negative index cast to an unsigned type would become a
  // huge number. The list may also have become shorter than the index.
  if (index < 0 || static_cast<std::size_t>(index) >= pickCount()) return;
  if (net::Reachability::shared()->status() == net::Reachability::NotReachable) {
    showOfflineToast();
    return;
  }
  // A user id with an integer value of 0 or less counts as signed out. The login screen is pushed
  // and the tap ends there; the collect is not resumed afterwards.
  if (foundation::integerValue(Value(UserManager::userid())) <= 0) {
    if (auto navigation = navigationController()) {
      navigation->pushViewController(AppScreens::shared().login(), true);
    }
    return;
  }
  const Pick pick = pickAt(static_cast<std::size_t>(index));
  // The button's selected state, not the pick's isCollect, chooses the direction.
  if (button.isSelected()) {
    uncollect(pick);
  } else {
    collect(pick);
  }
}

void CollectRecommendControllerBase::collect(const Pick& pick) {
  const std::string userid = UserManager::userid();
  // The pick and user id are captured by value, so the result is stored for the user who asked,
  // even if the account or the list changes before the reply.
  requestCollect(pick, userid, foundation::guard(weak_from_this(), [this, pick, userid](Value& reply) {
                   // Tested before the general check, which would otherwise report a full shelf as
                   // a plain failure.
                   if (foundation::intValue(reply, "code") == kCollectRecommendShelfFullCode) {
                     HudHelpers::show(kShelfFullToast, kCollectRecommendToastSeconds);
                     return;
                   }
                   if (!MHXfrReply::isCodeZero(reply)) {
                     HudHelpers::show(kCollectFailedToast, kCollectRecommendToastSeconds);
                     return;
                   }
                   // Stored locally first, then marked on screen; didCollect runs last, when the
                   // pick and _collectArray already show the new state.
                   storeCollected(pick, userid, reply);
                   setCollected(pick, true);
                   didCollect(pick);
                 }));
}

void CollectRecommendControllerBase::uncollect(const Pick& pick) {
  const std::string userid = UserManager::userid();
  requestUncollect(pick, userid, foundation::guard(weak_from_this(), [this, pick, userid](Value& reply) {
                     // A refused request or a failed local removal ends without a message, and the
                     // pick stays collected.
                     if (!MHXfrReply::isCodeZero(reply)) return;
                     if (!storeUncollected(pick, userid)) return;
                     setCollected(pick, false);
                   }));
}

void CollectRecommendControllerBase::setCollected(const Pick& pick, bool collected) {
  pick->isCollect = collected ? "1" : "0";
  // Keeps each bookid at most once: collecting "12" with "7" present gives "7", "12", and doing so
  // again changes nothing. Removing an absent id does nothing either.
  auto found = std::find(_collectArray.begin(), _collectArray.end(), pick->bookid);
  if (collected && found == _collectArray.end()) _collectArray.push_back(pick->bookid);
  if (!collected && found != _collectArray.end()) _collectArray.erase(found);
  checkNeedRemindRefresh();
  for (std::size_t row = 0; row < pickCount(); ++row) {
    // Looks for the same pick rather than an equal bookid. If the list was replaced while the
    // request ran, no row matches and none is reloaded, though _collectArray has still been
    // updated.
    if (pickAt(row) != pick || !_tableView) continue;
    _tableView->reloadRowsAtIndexPaths({ui::IndexPath::forRow(static_cast<long>(row), 0)},
                                       ui::TableViewRowAnimation::none);
    break;
  }
}
