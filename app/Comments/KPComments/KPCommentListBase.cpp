/*
 * Runs a screen with two comment lists side by side in a paging scroll view, all comments on the
 * first page and hot ones on the second, under a tab bar and with one input bar for posting. Each
 * list has its own models, page cursor and next-page guard, while _ifLoadMore, the gate for
 * loading ahead during scrolling, is shared by both. A good reply replaces or extends the models,
 * has the texts laid out, and then reloads the table and settles its header and footer. Failures
 * go to the page they belong to. Deletes and posts change nothing in the models themselves: they
 * ask for the first page again.
 */
#include "app/Comments/KPComments/KPCommentListBase.h"

#include "app/Routes/AppScreens.h"
#include <algorithm>
#include "app/Comments/CommentSharePlugInTabBarView.h"
#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "app/Comments/KPComments/CommentInputBarDock.h"
#include "app/Comments/KPComments/CommentListRefreshControls.h"
#include "app/Comments/KPComments/CommentReplyViewController.h"
#include "app/Comments/KPComments/NormalCommentBar.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Utility/FacingViewBaseCell.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/net/NetError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

ui::Rect commentsListScreenBounds() { return ui::Screen::mainScreen().bounds(); }

// A count the tab shows: a number or its text.
bool isCount(const Value& data, const char* key) {
  // A missing key, a null or an object all fail here, so a reply with "hot_num": null is handled
  // as a failure and not shown as a count. Both 12 and "12" pass.
  const Value* count = foundation::find(data, key);
  return count && (count->is_number() || count->is_string());
}

// The words for a count that did not come stay a little longer than a
// toast's second: nothing else on the page says so.

}  // namespace

// The input bar is held weakly, so something else keeps it alive, and the end of the screen alone
// would not take it away. That is why it is removed from its superview by hand.
KPCommentListBase::~KPCommentListBase() {
  removeTapBehindRecognizer();
  if (auto bar = _plugInTabBar.lock()) bar->removeFromSuperview();
  SelectFaceString::clearAllCache();
}

// Gives the owning pointer from which the weak delegate and data source references are made. It
// needs the screen to be owned by a shared_ptr already, so it is not for use in a constructor.
std::shared_ptr<KPCommentListBase> KPCommentListBase::sharedList() {
  return std::static_pointer_cast<KPCommentListBase>(sharedController());
}

// Hook that does nothing by default. postCommentText calls it after a successful post, before the
// list is asked for again, with the reply's "data" plus the posted text under "content".
void KPCommentListBase::didPostComment(const Value&) {}

// Hook that does nothing by default. It runs in the delete callback, before the first page is
// asked for again.
void KPCommentListBase::didDeleteComment() {}

bool KPCommentListBase::isOffline() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

// Reads the id afresh, because a login can happen on another screen while this one lives. An empty
// id becomes "0", the value that posting, deleting and reporting compare with to send the visitor
// to the login screen.
void KPCommentListBase::getUserid() {
  _userid = UserManager::userid();
  if (_userid.empty()) _userid = "0";
}

// --- Opening ---

void KPCommentListBase::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  _isCommentLogin = 0;
  _ifLoadMore = true;
  getUserid();
  // This covers the whole navigation view, so nothing in it takes touches until
  // setNavigationTouchable(true) is called.
  setNavigationTouchable(false);
  toolBar();
  createScrollView();
  // Only the hot table is put on its page here. The all table joins when its first result is in,
  // through refreshTableView or allPageFailed.
  _bigScrollView->addSubview(commentsHotTableView());
}

void KPCommentListBase::setNavigationTouchable(bool touchable) {
  if (auto navigation = navigationController()) navigation->view()->setUserInteractionEnabled(touchable);
}

// Creates the bar on the first call and returns the same one later. The member is weak, so the bar
// lives through the view that holds it; once it leaves the view and is gone, the next call makes a
// new one.
std::shared_ptr<NormalCommentBar> KPCommentListBase::toolBar() {
  if (auto bar = _toolBar.lock()) return bar;
  auto bar = NormalCommentBar::initWithTitles({"综合", "热门"});
  bar->setBackgroundColor(graphics::Color::whiteColor());
  bar->setDelegate(std::weak_ptr<KPNaviBarDelegate>(sharedList()));
  view()->addSubview(bar);
  _toolBar = bar;
  bar->setSelectIndex(0);
  return bar;
}

void KPCommentListBase::createScrollView() {
  const ui::Rect screen = commentsListScreenBounds();
  // The pages start below the 40 points of the tab bar. A 375 x 667 screen gives a 375 x 563 page
  // area with content 750 wide, so the hot page begins at x = 375. Other methods compare offsets
  // with this width.
  _bigScrollView = ui::ScrollView::create({0, 40, screen.width(), screen.height() - 64 - 40});
  _bigScrollView->setContentSize({screen.width() * 2, _bigScrollView->frame().height()});
  _bigScrollView->setPagingEnabled(true);
  _bigScrollView->setShowsHorizontalScrollIndicator(false);
  _bigScrollView->setShowsVerticalScrollIndicator(false);
  _bigScrollView->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(sharedList()));
  _bigScrollView->setAccessibilityIdentifier("commentPages");
  view()->addSubview(_bigScrollView);
}

namespace {

// Both tables share one data source and delegate, the screen, and each callback tells them apart
// with isHotTable. The references are weak because the screen owns the tables; strong ones would
// form a cycle and keep both alive.
std::shared_ptr<ui::TableView> commentsListMakeTable(const ui::Rect& frame,
                                                     const std::shared_ptr<KPCommentListBase>& screen) {
  auto table = ui::TableView::create(frame, ui::TableViewStyle::plain);
  table->setBackgroundColor(graphics::Color::whiteColor());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setScrollsToTop(true);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(screen));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(screen));
  table->setBounces(true);
  return table;
}

}  // namespace

// Builds the table on first use, and the scroll view too if it is not there yet, since the table
// takes its height from it. The table is not added to the page here, so its superview tells
// refreshTableView and allPageFailed whether that is still to be done.
std::shared_ptr<ui::TableView> KPCommentListBase::commentsTableView() {
  if (!_commentsTableView) {
    if (!_bigScrollView) createScrollView();
    const ui::Rect screen = commentsListScreenBounds();
    _commentsTableView = commentsListMakeTable(
        {0, 0, screen.width(), _bigScrollView->frame().height() - allTableBottomGap()}, sharedList());
    _commentsTableView->setAccessibilityIdentifier("allComments");
  }
  return _commentsTableView;
}

std::shared_ptr<ui::TableView> KPCommentListBase::commentsHotTableView() {
  if (!_commentsHotTableView) {
    if (!_bigScrollView) createScrollView();
    const ui::Rect screen = commentsListScreenBounds();
    // An x of one screen width puts this table on the second page. It takes the full page height,
    // without the gap left under the all table; moveInputBar slides the input bar off the screen
    // when this page is chosen.
    _commentsHotTableView = commentsListMakeTable(
        {screen.width(), 0, screen.width(), _bigScrollView->frame().height()}, sharedList());
    _commentsHotTableView->setAccessibilityIdentifier("hotComments");
  }
  return _commentsHotTableView;
}

void KPCommentListBase::addInputBar() {
  // A bar that is still alive is already docked, and a second one would lie over it.
  if (_plugInTabBar.lock()) return;
  auto bar = CommentSharePlugInTabBarView::create();
  _plugInTabBar = bar;
  // The post callback holds the screen weakly, so the bar, which can outlive the screen's own
  // reference to it, does not keep the screen alive.
  auto post = foundation::guard(weak_from_this(), [this](const std::string& text) { postCommentText(text); });
  CommentInputBarDock::dock(*this, bar, kInputBarHeight, std::move(post));
}

void KPCommentListBase::showInputBar() {
  if (auto bar = _plugInTabBar.lock()) bar->setHidden(false);
}

void KPCommentListBase::addAllRefreshControls() {
  CommentListRefreshControls::add(*commentsTableView(),
                                  foundation::guard(weak_from_this(), [this] { loadReplyLatestData(); }),
                                  foundation::guard(weak_from_this(), [this] { loadReplyMoreData(); }));
}

void KPCommentListBase::addHotRefreshControls() {
  // The footer passes true, so a pull past the last hot page is answered with a toast. Loading
  // ahead while scrolling makes its own choice in willDisplayCell.
  CommentListRefreshControls::add(*commentsHotTableView(),
                                  foundation::guard(weak_from_this(), [this] { loadHotReplyLatestData(); }),
                                  foundation::guard(weak_from_this(), [this] { loadHotNextPage(true); }));
}

void KPCommentListBase::refreshTableView() {
  auto all = commentsTableView();
  // The first good page finds the table outside the scroll view and adds it. Later pages only
  // reload, so the table keeps its place among the subviews.
  if (all->superview() != _bigScrollView) {
    _bigScrollView->addSubview(all);
    all->reloadData();
  } else {
    all->reloadData();
  }
}

// --- Input bar ---

void KPCommentListBase::endInputEditing() {
  if (auto bar = _plugInTabBar.lock()) {
    if (auto field = bar->plugInTextField()) field->resignFirstResponder();
  }
}

// Slides the bar between its place at the bottom edge and a place just below it. On a screen 667
// high the hidden bar has its top at y = 667, and the shown one kInputBarHeight above that. The
// frame is 300 high, so the part beyond kInputBarHeight hangs below the edge.
void KPCommentListBase::moveInputBar(bool shown) {
  auto bar = _plugInTabBar.lock();
  if (!bar) return;
  // Editing ends first, so the slide does not start while the field is still being typed in.
  endInputEditing();
  const ui::Rect screen = commentsListScreenBounds();
  const ui::Rect target{0, shown ? screen.height() - kInputBarHeight : screen.height(), screen.width(), 300};
  ui::View::animate(kInputBarMoveDuration, [bar, target] { bar->setFrame(target); });
}

void KPCommentListBase::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  const double width = commentsListScreenBounds().width();
  // The offset equals the width exactly only when the hot page has come to rest. In that case the
  // bar is slid out again, as it would be after a swipe to that page.
  if (hidesInputBarOnHotPageWhenAppearing() && _bigScrollView && _bigScrollView->contentOffset().x == width) {
    moveInputBar(false);
  }
  // Undoes the hiding done in viewWillDisappear. Hidden is separate from the slide position, so a
  // bar slid below the edge stays out of sight on the hot page.
  if (auto bar = _plugInTabBar.lock()) bar->setHidden(false);
  // State 2 means that a comment waits for a login. Once the user id is 1 or more, the text kept
  // by pleaseToLogin is posted, and the state ends at 0 so that a later appearance does not post
  // it again. With an id of "0" the state and the text stay for the next time.
  if (_isCommentLogin == 2 && foundation::intValue(Value(UserManager::userid())) >= 1) {
    _isCommentLogin = 1;
    postCommentText(_cacheForCommentText);
    _isCommentLogin = 0;
  }
  // The id may have changed on the login screen, and cellForRowAtIndexPath hands _userid to every
  // row it builds.
  getUserid();
}

void KPCommentListBase::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  // The bar is hidden and not removed, so the text typed in it is still there on return.
  if (auto bar = _plugInTabBar.lock()) bar->setHidden(true);
  endInputEditing();
}

// --- Lists ---

void KPCommentListBase::appendAndLayOut(Models& list, const Value& items, std::function<void()> ready) {
  std::vector<std::string> texts;
  for (const Value& item : items) {
    auto model = TMCommentModel::initWithDic(item);
    // The content is copied before the model is moved into the list; after the move the local
    // pointer is null.
    texts.push_back(model->content);
    list.push_back(std::move(model));
  }
  // The texts are prepared for the width the rows draw them at. Another width here would give
  // layouts that do not fit the rows.
  SelectFaceString::asynAdvanceFacingCacheObject(texts, KPCommentListRow::textWidth(),
                                                 foundation::guard(weak_from_this(), std::move(ready)));
}

// Adds only rows. The cursor _end is left alone, so a caller that brings its own page has to set
// it as well.
void KPCommentListBase::appendAllComments(const Value& items, std::function<void()> ready) {
  appendAndLayOut(_storeCommentArray, items, std::move(ready));
}

void KPCommentListBase::removeEmptyCommentImageView() {
  if (auto picture = _emptyCommentImageView.lock()) picture->removeFromSuperview();
}

void KPCommentListBase::removeEmptyImageView() {
  if (auto picture = _emptyImageView.lock()) picture->removeFromSuperview();
}

void KPCommentListBase::showEmptyImageView() {
  auto picture = KPShowEmptyImgageView::showEmptyImageViewToView(_bigScrollView, "icon_comment_empty",
                                                                 "这里空空的~快去组成评论吧");
  picture->sizeToFit();
  // The centre of the scroll view is measured in its parent. With a page area 563 high starting at
  // y = 40 it is 321.5, so the picture's centre lands at 257.5 in the first page.
  picture->setCenter({_bigScrollView->frame().width() * 0.5, _bigScrollView->center().y - 64});
  _emptyCommentImageView = picture;
}

void KPCommentListBase::showZibbNiangTanshouView() {
  auto picture = KPShowEmptyImgageView::showEmptyImageViewToView(_bigScrollView);
  picture->sizeToFit();
  const double width = _bigScrollView->frame().width();
  // The extra width moves the picture to the second page: with 375 wide pages its centre is at x =
  // 562.5, against 187.5 for the one on the all page.
  picture->setCenter({width + width * 0.5, _bigScrollView->center().y - 64});
  _emptyImageView = picture;
}

void KPCommentListBase::loadReplyLatestData() {
  // The rows shown stay until the first page comes again; a hot count or
  // hot list that did not come is asked again with it.
  if (!_hotCountShown) getHotCommentNum();
  // Only a hot list that shows its failure is asked for again. One that has loaded keeps its rows
  // and cursor when the other page is pulled down.
  if (ReplyStates::showsPartListFailure(*commentsHotTableView())) {
    ReplyStates::showPartListContent(*commentsHotTableView());
    toRequestHotCommentList();
  }
  toRequestComments();
}

void KPCommentListBase::toRequestComments() {
  auto all = commentsTableView();
  if (isOffline()) {
    allPageFailed(kOfflineText, true);
    return;
  }
  // The cursor "0" asks for the first page. The "end" of each reply is kept in _end and sent back
  // for the page after it.
  requestAllPage(
      "0",
      foundation::guard(weak_from_this(),
                        [this, all](Value& reply) {
                          // The shape is tested before anything on the screen changes, so a
                          // malformed reply leaves the rows and the cursor as they were. The
                          // server's own message is shown with the failure; a network error has
                          // none and passes an empty one.
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            allPageFailed(MHXfrReply::message(reply), true);
                            return;
                          }
                          ReplyStates::showContent(*this);
                          ReplyStates::showPartListContent(*all);
                          const Value data = foundation::dictValue(reply, "data");
                          _end = foundation::stringValue(data, "end");
                          removeEmptyCommentImageView();
                          if (auto footer = all->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
                          const Value& list = foundation::arrayValue(data, "data");
                          // The old rows go only now that a valid reply is in hand. Until the
                          // layout is ready the table still counts on them, which is why the row
                          // methods check their index against the list.
                          _storeCommentArray.clear();
                          appendAndLayOut(_storeCommentArray, list, [this, all] {
                            refreshTableView();
                            if (auto header = all->refreshHeader()) header->endRefreshing();
                            showAllListEndOrMore();
                          });
                          // With no items there is nothing to wait for, so the header stops and
                          // the footer closes right away, and the picture for an empty list takes
                          // the place of the rows.
                          if (list.empty()) {
                            if (auto header = all->refreshHeader()) header->endRefreshing();
                            if (auto footer = all->refreshFooter()) RefreshFooterEnd::showEnd(*footer, false);
                            showEmptyImageView();
                          }
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { allPageFailed({}, true); }),
      ReplyStates::waitsUnderSpinner(!_storeCommentArray.empty(), all.get()));
}

void KPCommentListBase::allPageFailed(const std::string& serverMessage, bool firstPage) {
  // willDisplayCell closes this gate before it asks for a page. Without opening it here, one
  // failed page would end loading ahead for good.
  _ifLoadMore = true;
  auto all = commentsTableView();
  // The failure is shown on the table's own page, so the table must be in the scroll view even
  // when no page has ever loaded.
  if (all->superview() != _bigScrollView) _bigScrollView->addSubview(all);
  // The all page says so in its place: the tabs and their counts stay.
  ReplyStates::showPartListFailure(*this, *all, !_storeCommentArray.empty(), firstPage, serverMessage,
                                   foundation::guard(weak_from_this(), [this] { loadReplyLatestData(); }));
}


void KPCommentListBase::loadReplyMoreData() { toLoadMoreComments(); }

void KPCommentListBase::toLoadMoreComments() {
  auto all = commentsTableView();
  if (isOffline()) {
    allPageFailed(kOfflineText, false);
    return;
  }
  // The cursor already says that no page follows, so the end is shown without a request.
  if (MHXfrReply::isLastPage(_end)) {
    allListReachedEnd();
    return;
  }
  // The footer and the scroll trigger can both ask for the same page. The guard lets a cursor
  // through once while its reply is awaited, so the same rows are not appended twice. Every
  // outcome has to call came(), or later pages would stay blocked.
  if (!_allNextPage.ask(_end)) return;
  requestAllPage(
      _end,
      foundation::guard(weak_from_this(),
                        [this, all](Value& reply) {
                          _allNextPage.came();
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            allPageFailed(MHXfrReply::message(reply), false);
                            return;
                          }
                          if (auto footer = all->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
                          const Value data = foundation::dictValue(reply, "data");
                          _end = foundation::stringValue(data, "end");
                          // The pointer is used without a null test because the objectWithList
                          // check above has already settled that the list is there. That check
                          // must stay ahead of this line.
                          const Value* list = foundation::find(data, "data");
                          if (!list->empty()) {
                            appendAndLayOut(_storeCommentArray, *list, [this, all] {
                              // The gate opens only when the new rows are laid out and about to be
                              // shown, so scrolling in the meantime asks for nothing more.
                              _ifLoadMore = true;
                              refreshTableView();
                              if (auto footer = all->refreshFooter()) footer->endRefreshing();
                              showAllListEndOrMore();
                            });
                            return;
                          }
                          // An empty page counts as the end, even if its cursor does not say so.
                          allListReachedEnd();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          _allNextPage.came();
                          allPageFailed({}, false);
                        }),
      false);
}

// Closes the gate so that scrolling no longer asks, tells the user, and puts the footer in its end
// state. The flag given to showEnd says whether there are rows above it.
void KPCommentListBase::allListReachedEnd() {
  _ifLoadMore = false;
  UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
  if (auto footer = commentsTableView()->refreshFooter()) RefreshFooterEnd::showEnd(*footer, !_storeCommentArray.empty());
}

// Settles the footer after a page has loaded. The reopen matters after a refresh: a footer closed
// at the end of the old list would otherwise stay closed although the new first page has more
// behind it.
void KPCommentListBase::showAllListEndOrMore() {
  auto footer = commentsTableView()->refreshFooter();
  if (!footer) return;
  if (MHXfrReply::isLastPage(_end)) {
    RefreshFooterEnd::showEnd(*footer, !_storeCommentArray.empty());
  } else {
    RefreshFooterEnd::reopen(*footer);
  }
}

void KPCommentListBase::showHotListEndOrMore() {
  auto footer = commentsHotTableView()->refreshFooter();
  if (!footer) return;
  if (MHXfrReply::isLastPage(_hotEnd)) {
    RefreshFooterEnd::showEnd(*footer, !_hotCommentArray.empty());
  } else {
    RefreshFooterEnd::reopen(*footer);
  }
}

void KPCommentListBase::getHotCommentNum() {
  // Unlike the list requests, this one has no offline check of its own, so a missing connection is
  // reported through the error callback.
  MHXfrNetworkAPI::getHotCommentNum260ByUserid(
      Value(UserManager::userid()), Value(_bookId), Value(listChapterId()), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          const Value data = foundation::dictValue(reply, "data");
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::object) || !isCount(data, "hot_num")) {
                            hotCountFailed(MHXfrReply::message(reply));
                            return;
                          }
                          // Lets loadReplyLatestData skip this request on later pull-downs of the
                          // all page.
                          _hotCountShown = true;
                          removeHotCountFailure();
                          if (auto bar = _toolBar.lock()) bar->setHotCommentNum(foundation::stringValue(data, "hot_num"));
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { hotCountFailed({}); }), false);
}

void KPCommentListBase::hotCountFailed(const std::string& serverMessage) {
  // The tab shows no count rather than a wrong one: the count's place says
  // it failed, and a tap there (or a pull-down) asks again; the server's
  // words go in a toast.
  _hotCountShown = false;
  if (!serverMessage.empty()) UIViewControllerKP_helper::showMessage(*this, serverMessage);
  auto bar = _toolBar.lock();
  auto badge = bar ? bar->hotCommentNumLabel() : nullptr;
  // Without a tab bar or badge there is no place for the notice. _hotCountShown is already false,
  // so the next pull-down of the all page still asks again.
  if (!badge) return;
  ReplyStates::showValueFailure(*badge,
                                foundation::guard(weak_from_this(),
                                                  [this] {
                                                    removeHotCountFailure();
                                                    getHotCommentNum();
                                                  }),
                                "hotCommentCount");
}

void KPCommentListBase::removeHotCountFailure() {
  auto bar = _toolBar.lock();
  if (auto badge = bar ? bar->hotCommentNumLabel() : nullptr) ReplyStates::showValue(*badge);
}

void KPCommentListBase::loadHotReplyLatestData() {
  getHotCommentNum();
  toRequestHotCommentList();
}

// Goes through the same steps as toRequestComments with the hot models and cursor. The hot table
// has been on its page since viewDidLoad, so it is reloaded directly.
void KPCommentListBase::toRequestHotCommentList() {
  auto hot = commentsHotTableView();
  if (isOffline()) {
    hotPageFailed(kOfflineText, true);
    return;
  }
  MHXfrNetworkAPI::getHotCommentByUserid(
      Value(UserManager::userid()), Value("0"), Value(_bookId), Value(listChapterId()), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, hot](Value& reply) {
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            hotPageFailed(MHXfrReply::message(reply), true);
                            return;
                          }
                          ReplyStates::showPartListContent(*hot);
                          if (auto footer = hot->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
                          const Value data = foundation::dictValue(reply, "data");
                          _hotEnd = foundation::stringValue(data, "end");
                          removeEmptyImageView();
                          const Value& list = foundation::arrayValue(data, "data");
                          // As in the all list, the old rows are dropped only after the reply has
                          // passed its check.
                          _hotCommentArray.clear();
                          appendAndLayOut(_hotCommentArray, list, [this, hot] {
                            hot->reloadData();
                            if (auto header = hot->refreshHeader()) header->endRefreshing();
                            showHotListEndOrMore();
                          });
                          if (list.empty()) {
                            if (auto header = hot->refreshHeader()) header->endRefreshing();
                            if (auto footer = hot->refreshFooter()) RefreshFooterEnd::showEnd(*footer, false);
                            showZibbNiangTanshouView();
                          }
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { hotPageFailed({}, true); }), false);
}

void KPCommentListBase::hotPageFailed(const std::string& serverMessage, bool firstPage) {
  _ifLoadMore = true;
  // A picture left from an earlier empty reply would otherwise stand behind the failure notice.
  removeEmptyImageView();
  // The hot page says so in its place; its retry asks for the count and the list again.
  ReplyStates::showPartListFailure(*this, *commentsHotTableView(), !_hotCommentArray.empty(), firstPage, serverMessage,
                                   foundation::guard(weak_from_this(), [this] { loadHotReplyLatestData(); }));
}

// Loads the hot page after _hotEnd. showMessage only decides whether reaching the end is told in a
// toast; the footer shows the end in either case.
void KPCommentListBase::loadHotNextPage(bool showMessage) {
  auto hot = commentsHotTableView();
  if (isOffline()) {
    hotPageFailed(kOfflineText, false);
    return;
  }
  // The last hot page came already: it ends as an empty page does.
  if (MHXfrReply::isLastPage(_hotEnd)) {
    hotListReachedEnd(showMessage);
    return;
  }
  // Works as _allNextPage does for the other list. The two guards are separate, so a page awaited
  // in one list does not hold up the other.
  if (!_hotNextPage.ask(_hotEnd)) return;
  MHXfrNetworkAPI::getHotCommentByUserid(
      Value(UserManager::userid()), Value(_hotEnd), Value(_bookId), Value(listChapterId()), Value("0"), Value("0"),
      "",
      foundation::guard(weak_from_this(),
                        [this, hot, showMessage](Value& reply) {
                          _hotNextPage.came();
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            hotPageFailed(MHXfrReply::message(reply), false);
                            return;
                          }
                          if (auto footer = hot->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
                          const Value data = foundation::dictValue(reply, "data");
                          _hotEnd = foundation::stringValue(data, "end");
                          const Value* list = foundation::find(data, "data");
                          if (!list->empty()) {
                            appendAndLayOut(_hotCommentArray, *list, [this, hot] {
                              _ifLoadMore = true;
                              hot->reloadData();
                              if (auto footer = hot->refreshFooter()) footer->endRefreshing();
                              showHotListEndOrMore();
                            });
                            return;
                          }
                          removeEmptyImageView();
                          hotListReachedEnd(showMessage);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          _hotNextPage.came();
                          hotPageFailed({}, false);
                        }),
      false);
}

void KPCommentListBase::hotListReachedEnd(bool showMessage) {
  _ifLoadMore = false;
  if (showMessage) UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
  if (auto footer = commentsHotTableView()->refreshFooter()) {
    RefreshFooterEnd::showEnd(*footer, !_hotCommentArray.empty());
  }
}

// --- Rows ---

bool KPCommentListBase::isHotTable(const ui::TableView& tableView) const {
  // Compares addresses. Before the hot table is created the member is null and matches no table,
  // so a table that is not the hot one is served from the all list.
  return &tableView == _commentsHotTableView.get();
}

// Returns a reference to the live list, so changes a caller makes are made in the screen's own
// data.
KPCommentListBase::Models& KPCommentListBase::listOf(const ui::TableView& tableView) {
  return isHotTable(tableView) ? _hotCommentArray : _storeCommentArray;
}

long KPCommentListBase::numberOfRowsInSection(ui::TableView& tableView, long) {
  return static_cast<long>(listOf(tableView).size());
}

std::shared_ptr<ui::TableViewCell> KPCommentListBase::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  // The first row asked for is the sign that content has arrived, so a spinner still on the screen
  // goes away here.
  if (ui::StatusHUD::isVisible()) ui::StatusHUD::dismiss();
  const bool hot = isHotTable(tableView);
  const std::string identifier = hot ? "hotCell" : "myCell";
  auto cell = std::dynamic_pointer_cast<FacingViewBaseCell>(tableView.dequeueReusableCell(identifier));
  if (!cell) cell = FacingViewBaseCell::create(identifier);
  const auto oldSubviews = cell->contentView()->subviews();
  // A reused cell still carries the views of its former row, and build adds new ones. Without this
  // loop the two rows would be drawn over each other. The loop runs over a copy, because removing
  // a view changes the content view's own list.
  for (const auto& subview : oldSubviews) subview->removeFromSuperview();
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  cell->setBackgroundColor(graphics::Color::clear());
  Models& list = listOf(tableView);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The list can be shorter than the table believes, between a clear and the reload that follows.
  // Such a row gets an empty cell, and heightForRowAtIndexPath gives it no height.
  if (row >= list.size()) return cell;
  KPCommentListRow::Actions actions;
  // praiseBtnClick finds the model by row number alone, and the same number exists in both lists.
  // The captured flag says which list is meant.
  actions.praise = foundation::guard(weak_from_this(), [this, hot](ui::Button& button) { praiseBtnClick(button, hot); });
  actions.deleteOrReport =
      foundation::guard(weak_from_this(), [this](ui::Button& button) { handleDeleteOrInformComment(button); });
  KPCommentListRow::build(*cell, *list[row], indexPath.row, _userid, actions);
  return cell;
}

double KPCommentListBase::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const Models& list = listOf(tableView);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= list.size()) return 0;
  return KPCommentListRow::rowHeight(*list[row]);
}

void KPCommentListBase::willDisplayCell(ui::TableView& tableView, ui::TableViewCell&,
                                             const ui::IndexPath& indexPath) {
  const long count = static_cast<long>(listOf(tableView).size());
  // Asks for the next page when the seventh row from the end is about to show: with 20 rows that
  // is index 13, with six more below it. Lists under 8 rows are left to the footer, since with 7
  // the trigger would already be row 0.
  if (!_ifLoadMore || count < 8 || indexPath.row != count - 7) return;
  // Closed before the request, so that scrolling back and forth over the trigger row does not ask
  // again. A loaded page or a failure opens it; the end of a list leaves it closed.
  _ifLoadMore = false;
  if (isHotTable(tableView)) {
    loadHotNextPage(hotTriggerToastsEmptyPage());
  } else {
    loadReplyMoreData();
  }
}

void KPCommentListBase::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const bool hot = isHotTable(tableView);
  auto detail = CommentReplyViewController::create();
  detail->setBookID(_bookId);
  // Coming back from the detail reloads only the list from which it was opened, starting at its
  // first page.
  detail->setRfBackBlock(foundation::guard(weak_from_this(), [this, hot] {
    if (hot) {
      _hotCommentArray.clear();
      toRequestHotCommentList();
    } else {
      toRequestComments();
    }
  }));
  Models& list = listOf(tableView);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (!list.empty() && row < list.size()) detail->setMainCommentModel(list[row]);
  // The block is kept by the detail screen, so it holds the model and the table weakly and keeps
  // neither alive. If the model is gone when the praise comes back, there is nothing to update.
  std::weak_ptr<TMCommentModel> weakModel = row < list.size() ? list[row] : nullptr;
  std::weak_ptr<ui::TableView> weakTable =
      std::static_pointer_cast<ui::TableView>(tableView.sharedView());
  const ui::IndexPath path = indexPath;
  detail->setIs_praiseBlock([weakModel, weakTable, path](const std::string& isPraise, const std::string& support) {
    auto model = weakModel.lock();
    if (!model) return;
    // The model is changed before the reload, because the row is built again from it.
    model->is_praise = isPraise;
    model->support = support;
    if (auto table = weakTable.lock()) table->reloadRowsAtIndexPaths({path}, ui::TableViewRowAnimation::automatic);
  });
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// --- Praise ---

void KPCommentListBase::praiseBtnClick(ui::Button& button, bool hotList) {
  if (isOffline()) {
    UIViewControllerKP_helper::showMessage(*this, kOfflineText);
    return;
  }
  // An id of "0", the one for a visitor who is not logged in, leads to the login screen instead of
  // a request.
  if (foundation::intValue(Value(UserManager::userid())) <= 0) {
    pleaseToLogin();
    return;
  }
  Models& list = hotList ? _hotCommentArray : _storeCommentArray;
  const long row = foundation::intValue(button.userInfo(), "indexPath");
  // The row number was stored when the button was built, and the list may have become shorter
  // since then.
  if (row < 0 || static_cast<std::size_t>(row) >= list.size()) return;
  std::shared_ptr<TMCommentModel> model = list[static_cast<std::size_t>(row)];
  // A second tap while the first praise is on its way would count twice.
  if (_praisesInFlight.count(model->ID) > 0) return;
  if (button.isSelected()) {
    // Taking back a praise from a count of 0 would show -1. The row is set to not praised with "0"
    // on the spot, and no request is sent.
    if (foundation::intValue(Value(model->support)) <= 0) {
      model->is_praise = "0";
      model->support = "0";
      KPCommentListRow::showPraise(button, false, "0");
      return;
    }
    // The callback may use this directly, since it is called only from inside the guarded reply.
    // It holds the model itself, so the right one is changed even if the list has been refreshed
    // meanwhile.
    postGive_comment_praiseWithcommentid(model->ID, "0", [this, model, hotList] {
      model->is_praise = "0";
      // The count is kept as text, so it is read as a number and written back: "12" becomes "11".
      // This happens only after the server has accepted the change.
      model->support = foundation::StringFormat::format(
          "%ld", {static_cast<long>(foundation::integerValue(Value(model->support))) - 1});
      showPraiseOfModel(model, hotList);
    });
    return;
  }
  postGive_comment_praiseWithcommentid(model->ID, "1", [this, model, hotList] {
    AnalyticsEvents::kp_eventWithEventID("event_discuss_praise_button_num");
    model->is_praise = "1";
    model->support = foundation::StringFormat::format(
        "%ld", {static_cast<long>(foundation::integerValue(Value(model->support))) + 1});
    showPraiseOfModel(model, hotList);
  });
}

void KPCommentListBase::showPraiseOfModel(const std::shared_ptr<TMCommentModel>& model, bool hotList) {
  // The list may have been refreshed or scrolled since the tap: only a row
  // that shows this very model changes.
  const Models& list = hotList ? _hotCommentArray : _storeCommentArray;
  // Looks for the same object, not for an equal id. After a refresh the list holds new models, so
  // an old one is not found and the table is left alone.
  const auto found = std::find(list.begin(), list.end(), model);
  if (found == list.end()) return;
  auto table = hotList ? commentsHotTableView() : commentsTableView();
  const auto path = ui::IndexPath::forRow(static_cast<long>(found - list.begin()), 0);
  // cellForRowAtIndexPath gives null for a row that is not on screen. Such a row needs no reload:
  // it is built from the changed model when it is scrolled into view.
  if (table->cellForRowAtIndexPath(path)) table->reloadRowsAtIndexPaths({path}, ui::TableViewRowAnimation::none);
}

void KPCommentListBase::postGive_comment_praiseWithcommentid(const std::string& commentid,
                                                                  const std::string& type,
                                                                  std::function<void()> complete) {
  // Marks the comment until the reply or the error comes, and both paths erase it. An id left
  // behind would make praiseBtnClick ignore that comment from then on.
  _praisesInFlight.insert(commentid);
  MHXfrNetworkAPI::postGive_comment_praiseByUserid(
      Value(UserManager::userid()), Value(commentid), Value(type), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, commentid, complete = std::move(complete)](Value& reply) {
                          _praisesInFlight.erase(commentid);
                          // With any other code nothing changes on the screen, and the button can
                          // be tapped again.
                          if (MHXfrReply::isCodeZero(reply) && complete) complete();
                        }),
      foundation::guard(weak_from_this(), [this, commentid](const net::NetError&) { _praisesInFlight.erase(commentid); }),
      false);
}

// --- Posting ---

void KPCommentListBase::pleaseToLogin() {
  // Keeps what was typed, so that viewWillAppear can post it after the login. Without a bar the
  // text kept earlier stays.
  if (auto bar = _plugInTabBar.lock()) _cacheForCommentText = bar->GetCommentStr();
  if (auto navigation = navigationController()) {
    navigation->pushViewController(AppScreens::shared().login(), true);
  }
}

// The checks run in a fixed order: login, empty text, connection. A visitor who is not logged in
// is therefore sent to the login screen even when the text is empty.
void KPCommentListBase::postCommentText(const std::string& text) {
  endInputEditing();
  if (!UserManager::sharedManager().userModel()) {
    pleaseToLogin();
    return;
  }
  getUserid();
  if (_userid == "0") {
    pleaseToLogin();
    return;
  }
  if (UIViewControllerKP_helper::isEmpty(text)) {
    UIViewControllerKP_helper::showCenterMessage(*this, "评论内容不能为空", 2);
    return;
  }
  if (isOffline()) {
    UIViewControllerKP_helper::showCenterMessage(*this, kOfflineText, 2);
    return;
  }
  ui::StatusHUD::show();
  MHXfrNetworkAPI::writeCommentByUserid(
      Value(_userid), Value(_bookId), Value(listChapterId()), Value(text), Value("0"), Value("0"), Value("0"),
      Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, text](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            if (foundation::hasKey(reply, "msg")) {
                              ui::StatusHUD::dismiss();
                              UIViewControllerKP_helper::showMessage(*this, foundation::stringValue(reply, "msg"));
                            }
                            return;
                          }
                          // Holds the screen until the callback ends. The steps below run hooks
                          // and other screens' code, and one of them could let go of the last
                          // other reference.
                          auto protector = shared_from_this();
                          ui::StatusHUD::dismiss();
                          if (auto bar = _plugInTabBar.lock()) {
                            bar->faceButton()->setSelected(false);
                            endInputEditing();
                            // The kept text goes together with the field. Otherwise a later return
                            // from the login screen could post the same comment again.
                            _cacheForCommentText.clear();
                            bar->plugInTextField()->setText("");
                            bar->StopEdit();
                          }
                          UIViewControllerKP_helper::showMessage(*this, "评论成功", 1);
                          Value posted = foundation::dictValue(reply, "data");
                          // A reply may bring no "data" object. An empty one is made, so that
                          // "content" can be set by key and didPostComment gets an object in
                          // either case.
                          if (!posted.is_object()) posted = Value::object();
                          posted["content"] = text;
                          didPostComment(posted);
                          toRequestComments();
                          AnalyticsEvents::kp_eventWithEventID("event_discuss_num");
                          shareAfterPost(text);
                          AppScreens::shared().askForPraiseAfterComment(sharedController());
                        }),
      [](const net::NetError&) { ui::StatusHUD::dismiss(); }, false);
}

// Sharing is done by the input bar, so without one nothing is shared. The fields are filled in
// before commentShare() starts, since they are what it has to share.
void KPCommentListBase::shareAfterPost(const std::string& text) {
  auto bar = _plugInTabBar.lock();
  if (!bar) return;
  const std::string title = foundation::stringValue(_novelInfoPlistDic, "title");
  bar->title = title;
  bar->image = _shareImage;
  bar->url = shareLink();
  bar->text = foundation::StringFormat::format("我在Brimel漫画里评论了《%@》:%@", {title, text});
  bar->commentContent = text;
  bar->showViewController = sharedController();
  bar->commentShare();
}

// --- Delete and report ---

void KPCommentListBase::handleDeleteOrInformComment(ui::Button& button) {
  getUserid();
  if (_userid == "0") {
    pleaseToLogin();
    return;
  }
  auto self = std::weak_ptr<ui::AlertViewDelegate>(sharedList());
  std::shared_ptr<ui::AlertView> alert;
  // The button's tag chooses between the two questions. A button with another tag opens nothing.
  if (button.tag() == KPCommentListRow::kDeleteTag) {
    alert = CommentDeleteReport::deleteAlert(self);
  } else if (button.tag() == KPCommentListRow::kReportTag) {
    alert = CommentDeleteReport::reportAlert(self);
  } else {
    return;
  }
  // The button's data travels with the alert, and clickedButtonAtIndex reads "commentid" from it.
  // The comment is thus known by id, even if the rows have moved while the alert was open.
  alert->userInfo() = button.userInfo();
  showAlert(alert);
}

void KPCommentListBase::showAlert(const std::shared_ptr<ui::AlertView>& alert) {
  _alert = alert;
  // The alert is shown before the watch starts, so the watch has an alert on the screen to work
  // with. clickedButtonAtIndex and the destructor end it.
  alert->show();
  _tapBehind.watch(alert);
}

void KPCommentListBase::removeTapBehindRecognizer() { _tapBehind.remove(); }

void KPCommentListBase::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex) {
  // Any dismissal ends the tap-behind watch.
  removeTapBehindRecognizer();
  if (isOffline()) UIViewControllerKP_helper::showMessage(*this, kOfflineText);
  // Button 0 only closes the alert; the buttons after it act.
  if (buttonIndex == 0) return;
  const std::string commentid = foundation::stringValue(alertView.userInfo(), "commentid");
  if (alertView.tag() == CommentDeleteReport::kDeleteAlertTag) {
    // No row is taken out by hand. The callback runs the hook and then loads the first page again,
    // which replaces the models and the cursor together.
    CommentDeleteReport::sendDelete(*this, _userid, commentid, [this] {
      didDeleteComment();
      toRequestComments();
    });
    return;
  }
  if (alertView.tag() == CommentDeleteReport::kReportAlertTag) {
    // The report alert can have several buttons to choose from, so the index pressed is passed on
    // with the report.
    CommentDeleteReport::sendReport(*this, _userid, buttonIndex, commentid);
  }
}

// --- Tabs and pages ---

void KPCommentListBase::didSelectBtnAtIndex(long index) {
  // viewDidLoad creates the tab bar before the scroll view, so a selection reported that early
  // finds no pages to move.
  if (!_bigScrollView) return;
  endInputEditing();
  // A tap on a tab jumps to the page without a swipe, so the bar is moved here and not left to
  // scrollViewDidEndDecelerating. Index 0 shows it, the hot page hides it.
  moveInputBar(index == 0);
  const ui::Point offset = _bigScrollView->contentOffset();
  _bigScrollView->setContentOffset({static_cast<double>(index) * view()->frame().width(), offset.y});
}

void KPCommentListBase::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The screen is the delegate of the tables as well, and their scrolling must not move the mark
  // in the tab bar.
  if (&scrollView != _bigScrollView.get()) return;
  const double x = scrollView.contentOffset().x;
  // Offsets beyond the first or last page come from bouncing and are ignored. With two 375 wide
  // pages the range is 0 to 375.
  if (x < 0 || x > scrollView.contentSize().width - scrollView.frame().width()) return;
  // The mark follows the finger as a fraction of a page: an offset of 150 on a 375 wide screen
  // gives 0.4.
  if (auto bar = _toolBar.lock()) bar->changeSelectViewPositionWithOfSet(x / commentsListScreenBounds().width());
}

void KPCommentListBase::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView != _bigScrollView.get()) return;
  const double x = scrollView.contentOffset().x;
  const double width = commentsListScreenBounds().width();
  // Paging comes to rest on a page edge, so the offset is either 0 or one width. Any other value
  // leaves the bar where it is.
  if (x == width) moveInputBar(false);
  else if (x == 0) moveInputBar(true);
  if (auto bar = _toolBar.lock()) bar->changeSelectViewEndPosition();
}

// Does not look at which view is dragged: a drag in a table ends typing just as a swipe between
// the pages does.
void KPCommentListBase::scrollViewWillBeginDragging(ui::ScrollView&) {
  auto bar = _plugInTabBar.lock();
  if (!bar) return;
  if (bar->faceButton() && bar->faceButton()->isSelected()) {
    bar->faceButton()->setSelected(false);
    // The order matters when the face button is on. endInputEditing only makes the field give up
    // the first responder, so the field takes it first and there is something to give up.
    if (auto field = bar->plugInTextField()) field->becomeFirstResponder();
  }
  endInputEditing();
}
