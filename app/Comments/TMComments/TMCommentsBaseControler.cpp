/*
 * Builds a tabbed pager when setLoadType is called, then passes events between the tab bar, the
 * paging area and the child pages. The steps run in a fixed order, because the area is placed from
 * the bar's frame and the pages are placed inside the area. A tab press arrives in
 * didSelectBtnAtIndex and moves the area, while a swipe arrives in the scroll callbacks and moves
 * the bar's marker. The bar, the area and the failure strip are held weakly and live through the
 * view tree; the pages are held strongly.
 */
#include "app/Comments/TMComments/TMCommentsBaseControler.h"

#include "app/Comments/TMComments/TMCommentToolBar.h"
#include "app/Comments/TMComments/TMCommentsAuthorController.h"
#include "app/Comments/TMComments/TMCommentsController.h"
#include "app/Comments/TMComments/TMHotCommentController.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ReplyStates.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Color.h"
#include "platform/net/NetError.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

using foundation::Value;

// The constructor is protected, so make_shared cannot reach it. The object has to be owned by a
// shared_ptr, since the reply callbacks use weak_from_this.
std::shared_ptr<TMCommentsBaseControler> TMCommentsBaseControler::create() {
  return std::shared_ptr<TMCommentsBaseControler>(new TMCommentsBaseControler());
}

void TMCommentsBaseControler::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(kTitle);
}

// Each call adds a new bar, area and pages without removing earlier ones, so it is meant to run
// once per screen.
void TMCommentsBaseControler::setLoadType(unsigned long long loadType) {
  _loadType = loadType;
  const std::vector<std::string> titles =
      loadType == 1 ? std::vector<std::string>{"综合", "热门"} : std::vector<std::string>{"综合", "热门", "作者"};
  createToolBarWithArray(titles);
  createScrollView();
  if (auto area = baseScrollView()) {
    const ui::Rect bounds = view()->bounds();
    // One page width per tab: three tabs on a 375 point wide view give a content width of 1125, so
    // the last page starts at 750.
    area->setContentSize({bounds.width() * static_cast<double>(titles.size()), area->frame().height()});
  }
  createUserCommentsViewControler();
  createHotCommentsViewController();
  if (loadType != 1) createAuthorCommentsViewControler();
  auto bar = toolBar();
  // The bar needs a number before any reply comes. Chapter mode starts the hot count at "0"; book
  // mode shows the author count the opener handed over.
  if (loadType == 1) {
    bar->setHotCommentNum("0");
  } else {
    bar->setAuthorCommentNum(std::to_string(_authorCommentNum));
  }
  getHotCommentNum();
  // Selected last, when the bar, the area and the pages all exist.
  bar->setSelectIndex(static_cast<long>(_selectIndex));
}

// --- Building ---

void TMCommentsBaseControler::createToolBarWithArray(const std::vector<std::string>& titles) {
  auto bar = TMCommentToolBar::initWithTitles(titles);
  bar->setBackgroundColor(graphics::Color::whiteColor());
  bar->setDelegate(std::static_pointer_cast<TMCommentsBaseControler>(sharedController()));
  view()->addSubview(bar);
  _toolBar = bar;
}

void TMCommentsBaseControler::createScrollView() {
  const ui::Rect bounds = view()->bounds();
  const double barHeight = toolBar()->frame().height();
  // The area begins where the bar ends and gives up the bar's height, so with the bar at the top
  // of the view it ends at the view's bottom edge.
  auto area = ui::ScrollView::create({0, toolBar()->frame().maxY(), bounds.width(), bounds.height() - barHeight});
  area->setPagingEnabled(true);
  area->setShowsHorizontalScrollIndicator(false);
  area->setShowsVerticalScrollIndicator(true);
  area->setBounces(false);
  // A status-bar tap only works when a single scroll view on screen accepts it, so the pager opts
  // out and leaves it to the list of the visible page.
  area->setScrollsToTop(false);
  area->setDelegate(std::static_pointer_cast<TMCommentsBaseControler>(sharedController()));
  view()->addSubview(area);
  _baseScrollView = area;
}

// The comments page puts its filter entries at the head of this shared list, so the last element
// stays the same chapter before and after that. It is null for an empty list.
std::shared_ptr<TMBookChapterModel> TMCommentsBaseControler::lastChapter() const {
  return _chapterArray->empty() ? nullptr : _chapterArray->back();
}

void TMCommentsBaseControler::createUserCommentsViewControler() {
  auto page = TMCommentsController::create();
  // Everything is assigned before page->view() is asked for, because loading the view runs the
  // page's viewDidLoad, which reads these fields and sends the first request.
  page->edgeTop = toolBar()->frame().height();
  page->bookid = _bookid;
  page->bookTitle = _bookTitle;
  page->bookThumb = _bookThumb;
  page->allCommentsNum = std::to_string(_allCommentNum);
  page->chapterArray = _chapterArray;
  page->loadType = static_cast<unsigned long>(_loadType);
  if (auto first = lastChapter()) page->firstChapterModel = first;
  if (_loadType == 1) {
    page->chapterid = _chapterid;
    page->chapterThumb = _chapterThumb;
    page->chapterTitle = _chapterTitle;
    page->chapterCommentNum = _chapterCommentNum;
  }
  auto pageView = page->view();
  pageView->setFrame({0, 0, pageView->frame().width(), pageView->frame().height()});
  addChildViewController(page);
  baseScrollView()->addSubview(pageView);
  // Completes the child controller handover: the child is added first, then its view, and then it
  // is told that the move is done.
  page->didMoveToParentViewController(this);
  _commentsVC = page;
}

void TMCommentsBaseControler::createHotCommentsViewController() {
  auto page = TMHotCommentController::create();
  page->setEdgeTop(toolBar()->frame().height());
  page->setBookid(_bookid);
  page->setBookTitle(_bookTitle);
  page->setBookThumb(_bookThumb);
  page->setChapterid(_chapterid);
  page->setLoadType(static_cast<unsigned long>(_loadType));
  if (auto first = lastChapter()) page->setFirstChapterModel(first);
  if (_loadType == 1) {
    page->setChapterThumb(_chapterThumb);
    page->setChapterTitle(_chapterTitle);
    page->setChapterCommentNum(_chapterCommentNum);
  }
  auto pageView = page->view();
  const double pageWidth = baseScrollView()->frame().width();
  // Second slot of the pager, one page width to the right: x is 375 when the area is 375 wide.
  pageView->setFrame({pageWidth, 0, pageView->frame().width(), pageView->frame().height()});
  addChildViewController(page);
  baseScrollView()->addSubview(pageView);
  page->didMoveToParentViewController(this);
  _hotVC = page;
}

void TMCommentsBaseControler::createAuthorCommentsViewControler() {
  auto page = TMCommentsAuthorController::create();
  page->setEdgeTop(toolBar()->frame().height());
  page->setBookid(_bookid);
  page->setBookTitle(_bookTitle);
  page->setBookThumb(_bookThumb);
  if (auto first = lastChapter()) page->setFirstChapterModel(first);
  auto pageView = page->view();
  const double pageWidth = baseScrollView()->frame().width();
  // Third slot, two page widths in. It exists only in book mode, where setLoadType has made the
  // content three pages wide.
  pageView->setFrame({pageWidth * 2, 0, pageView->frame().width(), pageView->frame().height()});
  addChildViewController(page);
  baseScrollView()->addSubview(pageView);
  page->didMoveToParentViewController(this);
  _authorVC = page;
}

// --- Hot count ---

void TMCommentsBaseControler::getHotCommentNum() {
  // An empty id is stored as "0" for good, so a retry sends the same value.
  if (_chapterid.empty()) _chapterid = "0";
  MHXfrNetworkAPI::getHotCommentNum260ByUserid(
      Value(UserManager::userid()), Value(_bookid), Value(_chapterid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          const Value& data = foundation::dictValue(reply, "data");
                          const Value* hot = foundation::find(data, "hot_num");
                          // A reply without usable data and one whose hot_num is missing or of
                          // another type both count as failures, and the strip then carries the
                          // server's message.
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::object) || !hot ||
                              !(hot->is_string() || hot->is_number())) {
                            hotCountFailed(MHXfrReply::message(reply));
                            return;
                          }
                          removeHotCountFailure();
                          // The number may come as text or as a JSON number; 12 and "12" both
                          // reach the bar as "12".
                          const std::string count = hot->is_string() ? hot->get<std::string>() : foundation::writeJSON(*hot);
                          if (auto bar = toolBar()) bar->setHotCommentNum(count);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { hotCountFailed({}); }), false);
}

void TMCommentsBaseControler::hotCountFailed(const std::string& serverMessage) {
  // Under the tabs, where the count is missing: the words, and a tap asks again.
  removeHotCountFailure();
  const double top = toolBar()->frame().maxY();
  auto failure = ReplyStates::sectionFailureView({0, top, view()->bounds().width(), kCountFailureHeight}, serverMessage,
                                                 foundation::guard(weak_from_this(), [this] { askAgainWhatFailed(); }),
                                                 "hotCount");
  failure->setBackgroundColor(graphics::Color::whiteColor());
  view()->addSubview(failure);
  _hotCountFailure = failure;
}

void TMCommentsBaseControler::removeHotCountFailure() {
  if (auto failure = _hotCountFailure.lock()) failure->removeFromSuperview();
}

void TMCommentsBaseControler::askAgainForHotCount() {
  // The weak pointer doubles as the flag for a failed count: it locks only while the strip is
  // alive, so nothing is requested when the count has arrived.
  if (!_hotCountFailure.lock()) return;
  removeHotCountFailure();
  getHotCommentNum();
}

// Reached from the strip's own retry and from the comments page's retry, so one tap restarts the
// failed parts of the whole pager. Each page is asked for its own failure state first.
void TMCommentsBaseControler::askAgainWhatFailed() {
  askAgainForHotCount();
  if (_commentsVC) _commentsVC->askAgainIfFailed();
  if (_hotVC && _hotVC->imageView_loadFailue()) _hotVC->askAgain();
  if (_authorVC && ReplyStates::showsFailure(*_authorVC)) _authorVC->askAgain();
}

// --- Tabs and pages ---

void TMCommentsBaseControler::didSelectBtnAtIndex(long index) {
  auto area = baseScrollView();
  if (area) {
    // Tab 2 on a 375 wide area moves to x 750; the vertical offset is kept.
    area->setContentOffset({static_cast<double>(index) * area->frame().width(), area->contentOffset().y});
  }
  subScrollViewToTopAtIndex(index);
}

void TMCommentsBaseControler::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double x = scrollView.contentOffset().x;
  // Positions left of the first page or right of the last are ignored, so the marker stays within
  // the tabs. With three 375 wide pages the range is 0 to 750.
  if (x < 0 || x > scrollView.contentSize().width - scrollView.frame().width()) return;
  // The bar gets the position in screen widths: x 187.5 on a 375 wide screen is 0.5, halfway
  // between the first two tabs.
  if (auto bar = toolBar()) bar->changeSelectViewPositionWithOfSet(x / ui::Screen::mainScreen().bounds().width());
}

void TMCommentsBaseControler::scrollViewDidEndDecelerating(ui::ScrollView& /*scrollView*/) {
  if (auto bar = toolBar()) bar->changeSelectViewEndPosition();
}

void TMCommentsBaseControler::subScrollViewToTopAtIndex(long index) {
  if (_commentsVC) _commentsVC->setScrollViewToTop(index == 0);
  if (_hotVC) _hotVC->setScrollViewToTop(index == 1);
  // Any index other than 0 or 1 goes to the author page, which is null in chapter mode.
  if (_authorVC) _authorVC->setScrollViewToTop(index != 0 && index != 1);
}
