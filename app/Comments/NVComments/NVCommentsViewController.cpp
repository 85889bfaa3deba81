/*
 * Shows a book's comments on two side-by-side pages, all comments and hot ones, with a tab bar
 * above and an input bar below. Each list has its own table, record array, end marker and
 * next-page gate, and most helpers take a CommentList to choose between them. A page request leads
 * to a handler that checks the reply, stores the new end and appends records; their texts are then
 * laid out in the background, and the table is reloaded when that is done. Offline checks, bad
 * replies and network errors meet in pageFailed(). Tapping a row opens its replies, whose
 * callbacks update or reload the list.
 */
#include "app/Comments/NVComments/NVCommentsViewController.h"

#include "app/Comments/CommentSharePlugInTabBarView.h"
#include "app/Comments/KPComments/NormalCommentBar.h"
#include "app/Comments/NVComments/NVCommentReplyViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FacingViewBaseCell.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Shared/CommentKit/ChatFaceView.h"
#include "app/Shared/CommentKit/KPComments/CommentInputBarHost.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

using foundation::Value;

namespace {

constexpr const char* kNVCommentsNoMoreText = "没有更多消息了";

ui::Size nvCommentsScreenSize() { return ui::Screen::mainScreen().bounds().size; }

// The width at which rows lay out comment texts.
double nvCommentsTextWidth() { return nvCommentsScreenSize().width - 95; }

}  // namespace

std::shared_ptr<NVCommentsViewController> NVCommentsViewController::create() {
  return std::shared_ptr<NVCommentsViewController>(new NVCommentsViewController());
}

// The input bar was put into a host view and not into this screen's own view, so it is taken out
// by hand. The cached text layouts made by appendAndLayOut() are dropped as well.
NVCommentsViewController::~NVCommentsViewController() {
  _prompt.removeTapBehind();
  if (auto bar = _plugInTabBar.lock()) bar->removeFromSuperview();
  SelectFaceString::clearAllCache();
}

// Gives delegates and data sources a pointer of this class to hold weakly. It needs an object
// owned by a shared_ptr, which create() provides.
std::shared_ptr<NVCommentsViewController> NVCommentsViewController::self() {
  return std::static_pointer_cast<NVCommentsViewController>(sharedController());
}

// Returns the array itself and not a copy, so callers clear it and append to it through this
// reference.
std::vector<std::shared_ptr<TMCommentModel>>& NVCommentsViewController::list(CommentList which) {
  return which == CommentList::all ? _dataArray : _hotCommentArray;
}

// Compares addresses: whatever is not the hot table counts as the table of all comments.
NVCommentsViewController::CommentList NVCommentsViewController::listOf(const ui::TableView& tableView) const {
  return &tableView == _commentsHotTableView.get() ? CommentList::hot : CommentList::all;
}

std::shared_ptr<ui::TableView> NVCommentsViewController::tableOf(CommentList which) const {
  return which == CommentList::all ? _commentsTableView : _commentsHotTableView;
}

bool NVCommentsViewController::networkIsDown() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

// --- Set-up ---

void NVCommentsViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // True while scrolling may load the next page by itself. One flag serves both lists:
  // willDisplayCell() lowers it before asking, and a failure or a laid-out page with comments
  // raises it again.
  _ifLoadMore = true;
  _userid = UserManager::userid();
  const auto navigationView = navigationController() ? navigationController()->view() : nullptr;
  if (navigationView) {
    // Covers the navigation view and blocks its touches, the back button included, until
    // finishSetUp() undoes both. Any new path through set-up therefore has to end in
    // finishSetUp().
    ui::ProgressHUD::showHUDAddedTo(navigationView, true);
    navigationView->setUserInteractionEnabled(false);
  }
  createToolBar();
  // The tables must exist before any request starts, because a request made offline fails at once
  // and pageFailed() uses the table without a null check.
  createScrollView();
  // The opener may hand over a first page in commentsArr together with its end marker, so the next
  // page carries on from there.
  _end = firstEnd;
  if (!commentsArr.empty()) {
    Value items = Value::array();
    for (const Value& item : commentsArr) items.push_back(item);
    // Comments that were handed in need their layouts before they are shown, so set-up is finished
    // in the callback. Without them finishSetUp() runs directly and asks for the first page
    // itself.
    appendAndLayOut(CommentList::all, items, foundation::guard(weak_from_this(), [this] { finishSetUp(); }));
  } else {
    finishSetUp();
  }
  getHotCommentNum();
  toRequestHotCommentList();
  attachRefreshControls(CommentList::hot);
}

void NVCommentsViewController::createToolBar() {
  auto bar = NormalCommentBar::initWithTitles({"综合", "热门"});
  bar->setFrame({0, 0, nvCommentsScreenSize().width, kTabBarHeight});
  bar->setBackgroundColor(graphics::Color::whiteColor());
  bar->setDelegate(std::weak_ptr<KPNaviBarDelegate>(self()));
  view()->addSubview(bar);
  bar->setSelectIndex(0);
  _toolBar = bar;
}

void NVCommentsViewController::createScrollView() {
  const ui::Size screen = nvCommentsScreenSize();
  auto pages = ui::ScrollView::create({0, kTabBarHeight, screen.width, screen.height - 64 - kTabBarHeight});
  pages->setAccessibilityIdentifier("nvCommentsPages");
  pages->setShowsVerticalScrollIndicator(false);
  pages->setShowsHorizontalScrollIndicator(false);
  pages->setPagingEnabled(true);
  pages->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(self()));
  // Two pages side by side: on a screen 375 wide the content is 750 wide, with all comments at x 0
  // and the hot ones at x 375. The scroll callbacks below count on this layout.
  pages->setContentSize({screen.width * 2, pages->frame().height()});
  view()->addSubview(pages);
  _bigScrollView = pages;
  _commentsTableView = makeTable({0, 0, screen.width, pages->frame().height() - 11}, "nvCommentsTable");
  _commentsHotTableView = makeTable({screen.width, 0, screen.width, pages->frame().height()}, "nvHotCommentsTable");
  // Only the hot table is added here; the other one joins in refreshTableView() when it is first
  // refreshed.
  pages->addSubview(_commentsHotTableView);
}

std::shared_ptr<ui::TableView> NVCommentsViewController::makeTable(const ui::Rect& frame,
                                                                   const std::string& identifier) {
  auto table = ui::TableView::create(frame);
  table->setAccessibilityIdentifier(identifier);
  table->setBackgroundColor(graphics::Color::whiteColor());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setScrollsToTop(true);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self()));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self()));
  return table;
}

// The second half of set-up, reached directly or after the handed-in comments are laid out. It
// gives back the touches that viewDidLoad() blocked.
void NVCommentsViewController::finishSetUp() {
  if (const auto navigationView = navigationController() ? navigationController()->view() : nullptr) {
    ui::ProgressHUD::hideHUDForView(navigationView, true);
    navigationView->setUserInteractionEnabled(true);
  }
  // Offline this fails immediately, and pageFailed() then adds and refreshes the table before the
  // next line does. The _allTableAdded flag keeps that from adding it twice.
  if (commentsArr.empty()) toRequestComments();
  refreshTableView();
  setATitleView("评论列表");
  createInputBar();
  attachRefreshControls(CommentList::all);
}

void NVCommentsViewController::createInputBar() {
  // The member is a weak pointer and the host view keeps the bar alive. A bar that is still there
  // is reused and shown again, so a second one is not stacked on top.
  auto bar = _plugInTabBar.lock();
  if (!bar) {
    const ui::Size screen = nvCommentsScreenSize();
    bar = CommentSharePlugInTabBarView::create();
    bar->setFrame({0, screen.height - kInputBarHeight, screen.width, 300});
    bar->setGoToCommentButtonBlock(
        foundation::guard(weak_from_this(), [this](const std::string& text) { postCommentText(text); }));
    CommentInputBarHost::hostView(*this)->addSubview(bar);
    _plugInTabBar = bar;
  }
  bar->setHidden(false);
}

// Gives one table its pull-down and load-more controls. The list is captured as a bool, so the
// same two callbacks lead to the loaders of either list.
void NVCommentsViewController::attachRefreshControls(CommentList which) {
  auto table = tableOf(which);
  const bool all = which == CommentList::all;
  table->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this, all] {
    all ? loadReplyLatestData() : loadHotReplyLatestData();
  })));
  table->setRefreshFooter(ui::RefreshFooter::create(
      foundation::guard(weak_from_this(), [this, all] { all ? loadReplyMoreData() : loadHotReplyMoreData(); })));
  table->setBounces(true);
}

void NVCommentsViewController::refreshTableView() {
  // Adds the table once; later calls just reload it.
  if (!_allTableAdded) {
    if (auto pages = bigScrollView()) pages->addSubview(_commentsTableView);
    _allTableAdded = true;
  }
  _commentsTableView->reloadData();
}

// --- Lifecycle ---

void NVCommentsViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // The bar lives in the host view, so it does not come and go with this screen's view. This line
  // and its counterpart in viewWillDisappear() have to stay a pair.
  if (auto bar = plugInTabBar()) bar->setHidden(false);
  // The user may have changed while another screen was on top, so the id is read again before the
  // rows are rebuilt.
  _userid = UserManager::userid();
  if (_commentsTableView) _commentsTableView->reloadData();
}

void NVCommentsViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  if (auto bar = plugInTabBar()) {
    bar->setHidden(true);
    if (auto field = bar->plugInTextField()) field->resignFirstResponder();
  }
}

// --- Requests ---

void NVCommentsViewController::loadReplyLatestData() {
  // The rows shown stay until the first page comes again; a hot count or
  // hot list that did not come is asked again with it.
  if (!_hotCountShown) getHotCommentNum();
  // A pull-down on the all page also repairs a failed hot page. Its failure notice is taken down
  // first, and the request then goes out without the offline check that toRequestComments() makes
  // for its own list.
  if (ReplyStates::showsPartListFailure(*_commentsHotTableView)) {
    ReplyStates::showPartListContent(*_commentsHotTableView);
    requestHotPage(PageKind::first);
  }
  toRequestComments();
}

void NVCommentsViewController::loadReplyMoreData() { toLoadMoreComments(); }

// Asks for the count and the list together, so the number on the tab is renewed along with the
// rows.
void NVCommentsViewController::loadHotReplyLatestData() {
  getHotCommentNum();
  toRequestHotCommentList();
}

void NVCommentsViewController::toRequestComments() {
  // Offline no request is sent. The failure is shown at once with the offline words, and rows
  // already loaded stay in the array.
  if (networkIsDown()) {
    pageFailed(CommentList::all, PageKind::first, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  requestAllPage(PageKind::first);
}

void NVCommentsViewController::toLoadMoreComments() {
  if (networkIsDown()) {
    pageFailed(CommentList::all, PageKind::next, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // An "end" of 0 means the last page came already; asking from 0 would
  // append the first page again. Nothing is in flight, so automatic loading
  // stays allowed for a later first page.
  if (MHXfrReply::isLastPage(_end)) {
    _ifLoadMore = true;
    showListEnd(CommentList::all);
    return;
  }
  // The gate is asked with the page's start, and when it declines, nothing is sent. This keeps a
  // footer pull and automatic loading from fetching the same page twice.
  if (!_allNextPage.ask(_end)) return;
  requestAllPage(PageKind::next);
}

void NVCommentsViewController::requestAllPage(PageKind kind) {
  // A first page starts at "0" and a next page at the last end: after a reply with end "20" the
  // next request starts at "20".
  const std::string start = kind == PageKind::first ? "0" : _end;
  NVXfrNetworkAPI::getCommentByBid(
      Value(bookId), Value(UserManager::userid()), Value(start), Value("0"), Value("0"), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, kind](Value& reply) {
                          // Reported on success and on failure alike, before the reply is handled,
                          // so that the gate does not go on waiting for a page that has already
                          // been answered.
                          if (kind == PageKind::next) _allNextPage.came();
                          handleAllPage(reply, kind);
                        }),
      foundation::guard(weak_from_this(),
                        [this, kind](const net::NetError&) {
                          if (kind == PageKind::next) _allNextPage.came();
                          pageFailed(CommentList::all, kind, {});
                        }),
      kind == PageKind::first && ReplyStates::waitsUnderSpinner(!_dataArray.empty(), _commentsTableView.get()));
}

void NVCommentsViewController::handleAllPage(const Value& reply, PageKind kind) {
  // Checked before anything is changed, so a bad reply leaves the end marker and the records as
  // they were and the same page can be asked for again.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    pageFailed(CommentList::all, kind, MHXfrReply::message(reply));
    return;
  }
  pageCame(CommentList::all);
  const Value& data = foundation::dictValue(reply, "data");
  _end = foundation::stringValue(data, "end");
  // Old records go when a good first page has arrived, not when it is requested. Until then the
  // list keeps showing them.
  if (kind == PageKind::first) _dataArray.clear();
  const Value& items = foundation::arrayValue(data, "data");
  // Kept as a bool because items refers into the reply, which need not exist any more when the
  // layout callback runs.
  const bool hasComments = !items.empty();
  // The records are appended at once, but the table is reloaded after their texts are laid out. In
  // between, the array and the table's rows can differ.
  appendAndLayOut(CommentList::all, items, foundation::guard(weak_from_this(), [this, kind, hasComments] {
                    if (kind == PageKind::next) {
                      handleNextPageLaidOut(CommentList::all, hasComments);
                      return;
                    }
                    refreshTableView();
                    endRefreshing(CommentList::all, true, true);
                    showEndOrMore(CommentList::all);
                    ui::StatusHUD::dismiss();
                  }));
}

void NVCommentsViewController::pageFailed(CommentList which, PageKind kind, const std::string& serverMessage) {
  // Without this, a failed automatic load would leave the flag down and scrolling would not ask
  // again.
  _ifLoadMore = true;
  ui::StatusHUD::dismiss();
  const bool first = kind == PageKind::first;
  if (which == CommentList::all) {
    // Puts the table on its page if it is not there yet and shows the remaining rows before the
    // failure notice is added.
    refreshTableView();
    // The all page says so in its place: the tabs and their counts stay.
    ReplyStates::showPartListFailure(*this, *_commentsTableView, !_dataArray.empty(), first, serverMessage,
                                     foundation::guard(weak_from_this(), [this] { loadReplyLatestData(); }));
    return;
  }
  // The empty picture would claim that there are no hot comments, which a failed request does not
  // tell.
  removeHotEmptyImage();
  // The hot page says so in its place; its retry asks for the count and the list again.
  ReplyStates::showPartListFailure(*this, *_commentsHotTableView, !_hotCommentArray.empty(), first, serverMessage,
                                   foundation::guard(weak_from_this(), [this] { loadHotReplyLatestData(); }));
}

// Clears what an earlier failure left on the page and in the footer. The state of the whole screen
// is reset just for the all list, since a hot page says nothing about the main one.
void NVCommentsViewController::pageCame(CommentList which) {
  auto table = tableOf(which);
  if (which == CommentList::all) ReplyStates::showContent(*this);
  ReplyStates::showPartListContent(*table);
  if (auto footer = table->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
}


// Ends a next page once its texts are laid out. A page with comments is shown and the footer
// follows the new end marker. An empty page stops automatic loading, shows a toast and closes the
// footer, whatever its end marker says.
void NVCommentsViewController::handleNextPageLaidOut(CommentList which, bool hasComments) {
  _ifLoadMore = true;
  if (hasComments) {
    if (which == CommentList::hot) removeHotEmptyImage();
    tableOf(which)->reloadData();
    endRefreshing(which, true, true);
    showEndOrMore(which);
  } else {
    _ifLoadMore = false;
    UIViewControllerKP_helper::showMessage(*this, kNVCommentsNoMoreText);
    showListEnd(which);
  }
}

void NVCommentsViewController::toRequestHotCommentList() {
  if (networkIsDown()) {
    pageFailed(CommentList::hot, PageKind::first, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  requestHotPage(PageKind::first);
}

void NVCommentsViewController::loadHotReplyMoreData() {
  if (networkIsDown()) {
    pageFailed(CommentList::hot, PageKind::next, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // Same rule as for all comments: an end of 0 means there is nothing more to fetch, so the footer
  // is closed and no request is made.
  if (MHXfrReply::isLastPage(_hotEnd)) {
    _ifLoadMore = true;
    showListEnd(CommentList::hot);
    return;
  }
  // The hot list has its own gate, so a page under way in one list does not hold back the other.
  if (!_hotNextPage.ask(_hotEnd)) return;
  requestHotPage(PageKind::next);
}

void NVCommentsViewController::requestHotPage(PageKind kind) {
  const std::string start = kind == PageKind::first ? "0" : _hotEnd;
  NVXfrNetworkAPI::getStoreHotCommentUserid(
      Value(UserManager::userid()), Value(start), Value(bookId), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, kind](Value& reply) {
                          if (kind == PageKind::next) _hotNextPage.came();
                          handleHotPage(reply, kind);
                        }),
      foundation::guard(weak_from_this(),
                        [this, kind](const net::NetError&) {
                          if (kind == PageKind::next) _hotNextPage.came();
                          pageFailed(CommentList::hot, kind, {});
                        }),
      false);
}

void NVCommentsViewController::handleHotPage(const Value& reply, PageKind kind) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    pageFailed(CommentList::hot, kind, MHXfrReply::message(reply));
    return;
  }
  pageCame(CommentList::hot);
  const Value& data = foundation::dictValue(reply, "data");
  _hotEnd = foundation::stringValue(data, "end");
  if (kind == PageKind::first) {
    // A picture left from an earlier empty result must go before new rows are shown.
    removeHotEmptyImage();
    _hotCommentArray.clear();
  }
  const Value& items = foundation::arrayValue(data, "data");
  const bool hasComments = !items.empty();
  appendAndLayOut(CommentList::hot, items, foundation::guard(weak_from_this(), [this, kind, hasComments] {
                    if (kind == PageKind::next) {
                      handleNextPageLaidOut(CommentList::hot, hasComments);
                      return;
                    }
                    _commentsHotTableView->reloadData();
                    endRefreshing(CommentList::hot, true, true);
                    showEndOrMore(CommentList::hot);
                    ui::StatusHUD::dismiss();
                  }));
  // An empty first page does not wait for the layout callback: the header stops, the footer shows
  // the end and the empty picture appears right away.
  if (kind == PageKind::first && !hasComments) {
    endRefreshing(CommentList::hot, true, false);
    showListEnd(CommentList::hot);
    showHotEmptyImage();
  }
}

void NVCommentsViewController::getHotCommentNum() {
  NVXfrNetworkAPI::getStoreHotCommentNumByUserid(
      Value(UserManager::userid()), Value(bookId), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          const Value* count = foundation::find(foundation::dictValue(reply, "data"), "hot_num");
                          // Both 12 and "12" are accepted as a count. A missing hot_num or one of
                          // another type goes the same way as a failed request, so the tab is not
                          // given a made-up number.
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::object) || !count ||
                              !(count->is_number() || count->is_string())) {
                            hotCountFailed(MHXfrReply::message(reply));
                            return;
                          }
                          // Records that the count came; while this is false, a pull-down on the
                          // all page asks for it again.
                          _hotCountShown = true;
                          _hotCommentNum = foundation::stringValue(foundation::dictValue(reply, "data"), "hot_num");
                          if (auto bar = toolBar()) bar->setHotCommentNum(_hotCommentNum);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { hotCountFailed({}); }), false);
}

void NVCommentsViewController::hotCountFailed(const std::string& serverMessage) {
  // The tab shows no count rather than a wrong one; a pull-down asks again.
  // The words stay a little longer than a toast's second: nothing else on
  // the page says so.
  _hotCountShown = false;
  UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage), 2);
}

// Turns reply items into records at the end of a list and collects their texts for background
// layout. Callers that start a list over have to clear it first, because this function only
// appends.
void NVCommentsViewController::appendAndLayOut(CommentList which, const Value& items, std::function<void()> done) {
  std::vector<std::string> texts;
  for (const Value& item : items) {
    auto comment = TMCommentModel::initWithDic(item);
    // A blank top_index is stored as "0", so later readers find a number in it.
    if (comment->top_index.empty()) comment->top_index = "0";
    // The text is copied before the record is moved into the list on the next line; after the
    // move, comment is null.
    texts.push_back(comment->content);
    list(which).push_back(std::move(comment));
  }
  // Lays texts out at the rows' text width, screen width less 95, so 280 on a screen 375 wide. A
  // change to the row layout has to change that width too, or the cached layouts will not fit.
  SelectFaceString::asynAdvanceFacingCacheObject(texts, nvCommentsTextWidth(), std::move(done));
}

void NVCommentsViewController::endRefreshing(CommentList which, bool header, bool footer) {
  auto table = tableOf(which);
  // Controls may be absent: both tables exist before their header and footer are attached.
  if (header && table->refreshHeader()) table->refreshHeader()->endRefreshing();
  if (footer && table->refreshFooter()) table->refreshFooter()->endRefreshing();
}

void NVCommentsViewController::showListEnd(CommentList which) {
  // Tells the footer whether the list has rows, so that an empty list can be treated differently
  // from one read to its end.
  if (auto footer = tableOf(which)->refreshFooter()) RefreshFooterEnd::showEnd(*footer, !list(which).empty());
}

void NVCommentsViewController::showEndOrMore(CommentList which) {
  auto footer = tableOf(which)->refreshFooter();
  if (!footer) return;
  // Each list is judged by its own end marker. With end "0" the footer shows the end; with "20" it
  // is reopened, which also undoes an end shown before a refresh.
  if (MHXfrReply::isLastPage(which == CommentList::all ? _end : _hotEnd)) {
    RefreshFooterEnd::showEnd(*footer, !list(which).empty());
  } else {
    RefreshFooterEnd::reopen(*footer);
  }
}

bool NVCommentsViewController::headerIsRefreshing(CommentList which) const {
  auto header = tableOf(which)->refreshHeader();
  return header && header->isRefreshing();
}

void NVCommentsViewController::showHotEmptyImage() {
  // Removes an earlier picture first, so repeated empty results do not pile up.
  removeHotEmptyImage();
  auto pages = bigScrollView();
  if (!pages) return;
  auto empty = KPShowEmptyImgageView::showEmptyImageViewToView(pages);
  empty->sizeToFit();
  // One and a half page widths is the middle of the second page: with pages 375 wide, x is 562.5.
  empty->setCenter({pages->frame().width() * 1.5, pages->center().y - 64});
  _emptyImageView = empty;
}

void NVCommentsViewController::removeHotEmptyImage() {
  if (auto empty = _emptyImageView.lock()) empty->removeFromSuperview();
  _emptyImageView.reset();
}

// --- Tables ---

long NVCommentsViewController::numberOfRowsInSection(ui::TableView& tableView, long) {
  return static_cast<long>(list(listOf(tableView)).size());
}

double NVCommentsViewController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const auto& comments = list(listOf(tableView));
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A cleared list can be shorter than the rows the table still knows, because the reload comes
  // later. Such a row gets height 0 and no read past the end of the array.
  if (comments.empty() || row >= comments.size()) return 0;
  return heightForComment(*comments[row]);
}

std::shared_ptr<ui::TableViewCell> NVCommentsViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   const ui::IndexPath& indexPath) {
  const CommentList which = listOf(tableView);
  // Separate identifiers keep the cells of the two lists apart when they are reused.
  const std::string identifier = which == CommentList::all ? kAllCellIdentifier : kHotCellIdentifier;
  auto cell = std::dynamic_pointer_cast<FacingViewBaseCell>(tableView.dequeueReusableCell(identifier));
  if (!cell) cell = FacingViewBaseCell::create(identifier);
  // A reused cell still holds its old comment view, so it is emptied first. The loop walks a copy
  // because removeFromSuperview() changes the list of subviews it is called from.
  for (const auto& subview : std::vector(cell->contentView()->subviews())) subview->removeFromSuperview();
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  cell->setBackgroundColor(graphics::Color::clear());
  loadCommentViewIndexPath(indexPath, *cell, which);
  return cell;
}

void NVCommentsViewController::willDisplayCell(ui::TableView& tableView, ui::TableViewCell&,
                                               const ui::IndexPath& indexPath) {
  const CommentList which = listOf(tableView);
  const std::size_t count = list(which).size();
  // The minimum must not be smaller than the distance: the subtraction below is unsigned and would
  // wrap round to a huge number for a short list.
  if (!_ifLoadMore || count < kAutoLoadMinimum) return;
  // Fires at exactly one row. If the distance were 5, a list of 20 would load more when row 15
  // comes up.
  if (static_cast<std::size_t>(indexPath.row) != count - kAutoLoadDistance) return;
  // Lowered before the request, so scrolling back and forth over that row does not ask again while
  // the page is on its way.
  _ifLoadMore = false;
  which == CommentList::all ? toLoadMoreComments() : loadHotReplyMoreData();
}

void NVCommentsViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  openComment(listOf(tableView), static_cast<std::size_t>(indexPath.row));
}

void NVCommentsViewController::openComment(CommentList which, std::size_t row) {
  auto detail = NVCommentReplyViewController::create();
  auto& comments = list(which);
  // Held weakly, so the praise callback does not keep a record alive after the list and the reply
  // screen have let go of it.
  std::weak_ptr<TMCommentModel> shown;
  if (!comments.empty() && row < comments.size()) {
    detail->mainCommentModel = comments[row];
    shown = comments[row];
  }
  // Empties the list this comment was opened from and fetches its first page again, so the user
  // sees the list from its start.
  detail->rfBackBlock = foundation::guard(weak_from_this(), [this, which] {
    list(which).clear();
    which == CommentList::all ? toRequestComments() : toRequestHotCommentList();
  });
  detail->is_praiseBlock = foundation::guard(
      weak_from_this(), [this, which, shown](const std::string& isPraise, const std::string& support) {
        auto comment = shown.lock();
        if (!comment) return;
        // The record is shared with the list, so writing to it is enough for the data; the loop
        // below just finds the row to redraw.
        comment->is_praise = isPraise;
        comment->support = support;
        const auto& comments = list(which);
        for (std::size_t i = 0; i < comments.size(); ++i) {
          // The row is searched for by pointer when the callback runs, since the number from the
          // time of the tap may be out of date. If the list was filled anew meanwhile, nothing
          // matches and no row is redrawn.
          if (comments[i] != comment) continue;
          tableOf(which)->reloadRowsAtIndexPaths({ui::IndexPath{0, static_cast<long>(i)}},
                                                 ui::TableViewRowAnimation::automatic);
        }
      });
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// --- Paging ---

void NVCommentsViewController::didSelectBtnAtIndex(long index) {
  closeInput();
  // Comments are written from the first tab, so the input bar slides in for index 0 and out for
  // the other.
  slideInputBar(index == 0);
  if (auto pages = bigScrollView()) {
    // Index 1 on a view 375 wide moves the pages to x 375; the vertical offset is kept.
    pages->setContentOffset({static_cast<double>(index) * view()->frame().width(), pages->contentOffset().y});
  }
}

void NVCommentsViewController::slideInputBar(bool shown) {
  auto bar = plugInTabBar();
  if (!bar) return;
  const ui::Size screen = nvCommentsScreenSize();
  // Hidden means placed just below the lower edge: on a screen 667 high the bar moves to y 667. It
  // still exists there, which lets it slide back in without being made again.
  const double y = shown ? screen.height - kInputBarHeight : screen.height;
  std::weak_ptr<CommentSharePlugInTabBarView> weakBar = bar;
  ui::View::animate(0.1, [weakBar, y, screen] {
    if (auto slid = weakBar.lock()) slid->setFrame({0, y, screen.width, 300});
  });
}

void NVCommentsViewController::closeInput() {
  if (auto bar = plugInTabBar()) {
    if (auto field = bar->plugInTextField()) field->resignFirstResponder();
  }
}

void NVCommentsViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto pages = bigScrollView();
  // This screen is the delegate of both tables as well, and a table scrolling up or down must not
  // move the tab marker.
  if (&scrollView != pages.get()) return;
  const double x = scrollView.contentOffset().x;
  // Ignores the bounce beyond either end. With two pages 375 wide the accepted range is 0 to 375,
  // so the marker gets a value from 0 to 1; halfway, 187.5 gives 0.5.
  if (x < 0 || x > scrollView.contentSize().width - scrollView.frame().width()) return;
  if (auto bar = toolBar()) bar->changeSelectViewPositionWithOfSet(x / nvCommentsScreenSize().width);
}

void NVCommentsViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  auto pages = bigScrollView();
  if (&scrollView != pages.get()) return;
  const double x = scrollView.contentOffset().x;
  // Paging comes to rest on whole pages, so exact comparison is enough. At any other offset the
  // input bar stays where it is.
  if (x == nvCommentsScreenSize().width) {
    closeInput();
    slideInputBar(false);
  } else if (x == 0) {
    closeInput();
    slideInputBar(true);
  }
  // Settles the tab marker after the swipe, whichever page it ended on.
  if (auto bar = toolBar()) bar->changeSelectViewEndPosition();
}

// Does not check which view is dragged, unlike the two callbacks above, so dragging a table or the
// pages ends typing alike.
void NVCommentsViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  auto bar = plugInTabBar();
  if (!bar) return;
  // An open face panel is recognised by its selected button, which is deselected before the panel
  // call.
  if (bar->faceButton() && bar->faceButton()->isSelected()) {
    bar->faceButton()->setSelected(false);
    if (bar->faceView()) bar->showFacePanel();
  }
  closeInput();
}
