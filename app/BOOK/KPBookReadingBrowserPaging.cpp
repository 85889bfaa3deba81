// The page browser's page list: display sizes, cells and their images,
// prefetch of neighbouring pages, page turns, the pull components at the
// chapter ends, chapter switching (locked neighbours included) and the
// changes of direction, quality and zoom.
#include <algorithm>
#include <cstdlib>

#include "app/BOOK/KPBookReadingBrowser.h"
#include "app/BOOK/KPBookReadingBrowserCell.h"
#include "app/BOOK/KPCollectionViewHoriLayout.h"
#include "app/BOOK/KPCollectionViewVertLayout.h"
#include "app/BOOK/UIScrollViewRXRRefresh.h"
#include "app/BOOK/Unlock/KPUnlockChapterViewController.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/CMAnimationView.h"
#include "app/Shared/ComicBook/KPBookReadingImageDownloader.h"
#include "app/Shared/Download/NSMutableStringKPComicImageQuality.h"
#include "platform/foundation/DebugLog.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"

namespace {

using Pages = KPBookReadingChpaterModel::Pages;

// The pull texts, for the idle and the pulled state.
struct PullTitles {
  const char* idle;
  const char* pulled;
};
// The sideways texts put a line break after each character so they read downwards in the narrow
// strip beside the page; the up and down texts further on run in one line.
constexpr PullTitles kSidewaysFirst{"已\n经\n到\n第\n一\n章", "松\n开\n返\n回"};
constexpr PullTitles kSidewaysPrevious{"右\n拉\n进\n入\n上\n一\n章", "松\n开\n进\n入\n上\n一\n章"};
constexpr PullTitles kSidewaysLast{"最\n后\n一\n章\n了", "松\n开\n去\n打\n分"};
constexpr PullTitles kSidewaysNext{"左\n拉\n进\n入\n下\n一\n章", "松\n开\n进\n入\n下\n一\n章"};
constexpr PullTitles kDownFirst{"已经到第一章", "松开返回详情"};
constexpr PullTitles kUpLast{"最后一章了", "松开去打分"};
constexpr PullTitles kDownPrevious{"下拉进入上一章", "松开进入上一章"};
constexpr PullTitles kUpNext{"上拉进入下一章", "松开进入下一章"};

// Accepts a null component, so callers can pass the result of a header or footer lookup straight
// in even when that pull component is absent.
void setPullTitles(const std::shared_ptr<RXRRefresh>& component, const PullTitles& titles) {
  if (!component) return;
  component->setTitle(titles.idle, ui::RefreshState::idle);
  component->setTitle(titles.pulled, ui::RefreshState::pulling);
}

const std::vector<std::string>& pagingRechargeTiers() { return KPUnlockChapterViewController::rechargeTiers(); }

}  // namespace

// --- Rules ---

std::vector<std::string> KPBookReadingBrowser::prefetchPaths(long i, const KPBookReadingChpaterModel& current,
                                                             const KPBookReadingChpaterModel* previous,
                                                             const KPBookReadingChpaterModel* next) {
  // The order is nearest page first, backwards and then forwards. With 10 pages, page 5 gives 4,
  // 3, 6, 7; page 8 gives 7, 6, 9 and the next chapter's page 0; page 9 gives 8, 7 and the next
  // chapter's page 1, if that chapter has two or more pages.
  std::vector<std::string> paths;
  // Drops whatever needs no download or cannot be addressed: chapters held as local files,
  // chapters whose page list has not arrived, and indexes outside the list. The index is checked
  // for a negative value before the cast to an unsigned type, where it would turn into a huge
  // number.
  auto add = [&paths](const KPBookReadingChpaterModel& chapter, long index) {
    if (chapter.isDownload() || !chapter.pages() || index < 0) return;
    const Pages& pages = *chapter.pages();
    if (static_cast<std::size_t>(index) < pages.size()) paths.push_back(pages[static_cast<std::size_t>(index)]->uri);
  };
  const long n = static_cast<long>(current.pageCount());
  const long previousCount = previous ? static_cast<long>(previous->pageCount()) : 0;
  const long nextCount = next ? static_cast<long>(next->pageCount()) : 0;
  if (i >= 1) {
    add(current, i - 1);
    if (i >= 2) {
      add(current, i - 2);
    } else if (previousCount >= 1) {
      add(*previous, previousCount - 1);
    }
  } else if (previousCount >= 2) {
    // Page 0 reaches back to the second-to-last page: the last one comes next to it.
    add(*previous, previousCount - 2);
  }
  if (i + 1 < n) {
    add(current, i + 1);
    if (i + 2 < n) {
      add(current, i + 2);
    } else if (nextCount >= 1) {
      add(*next, 0);
    }
  } else if (nextCount >= 2) {
    add(*next, 1);
  }
  return paths;
}

// Packs what the unlock sheet needs into one value. The chapter goes in as an array of one
// element, and the coin balance is read from the chapter model, so it is as old as the reply that
// filled that model.
foundation::Value KPBookReadingBrowser::unlockParam(const KPBookReadingChpaterModel& chapter) const {
  Value param = Value::object();
  param["bookInfo"] = Value{{"bookID", _bookID}, {"bookTitle", _bookTitle}};
  Value info = Value::object();
  info["chapterID"] = chapter.chapterID();
  info["chapterTitle"] = chapter.chapterTititle();
  info["price"] = chapter.price();
  info["interval"] = chapter.interval();
  param["chaptersInfo"] = Value::array({info});
  Value tiers = Value::array();
  for (const std::string& tier : pagingRechargeTiers()) tiers.push_back(tier);
  param["chargeInfo"] = tiers;
  param["currentCoin"] = chapter.coin();
  return param;
}

// --- Queries ---

std::string KPBookReadingBrowser::getCurrentChapterID() const {
  return _currentChapter ? _currentChapter->chapterID() : std::string();
}

std::string KPBookReadingBrowser::getCurrentChapterIndex() const {
  return _currentChapter ? _currentChapter->chapterIndex() : std::string();
}

// A chapter that is not in the list, or no current chapter, answers 0, so callers cannot tell that
// case from the first chapter.
long KPBookReadingBrowser::getCurrentChapterIndexInDataSource() {
  return static_cast<long>(indexOfChapter(chapterList(), getCurrentChapterID()).value_or(0));
}

// Having no current chapter counts as locked.
unsigned KPBookReadingBrowser::getCurrentChapterLockStatus() const {
  return _currentChapter ? _currentChapter->lockStatus() : KPChapterLockStatusLocked;
}

// Gives the position code that footerView() passes to the host. With 5 chapters, index 0 gives 1,
// indexes 1 to 3 give 2 and index 4 gives 3; a single chapter gives 0. An empty list and an
// unknown chapter in a longer list both answer 1.
long KPBookReadingBrowser::getCurrentChapterStatus() {
  const Chapters& list = chapterList();
  const std::size_t n = list.size();
  if (n == 0) return 1;
  if (n == 1) return 0;
  const std::size_t i = indexOfChapter(list, getCurrentChapterID()).value_or(0);
  if (i == 0) return 1;
  if (i == n - 1) return 3;
  return 2;
}

// The current page is the one under the middle of the visible area, in content coordinates. With a
// list 400 wide scrolled to x = 800, the probe is at x = 1000, which lies on page 2 of sideways
// pages. During a swipe the answer therefore changes halfway between two pages.
std::optional<ui::IndexPath> KPBookReadingBrowser::getCurrentIndexPath() const {
  auto list = collectionView();
  if (!list) return std::nullopt;
  const foundation::Rect bounds = list->bounds();
  return list->indexPathForItemAtPoint(
      {bounds.width() * 0.5 + list->contentOffset().x, bounds.height() * 0.5 + list->contentOffset().y});
}

// Falls back to page 0 when no page lies under the middle, so a caller that must tell the two
// apart has to use getCurrentIndexPath().
long KPBookReadingBrowser::currentPageItem() const {
  const auto path = getCurrentIndexPath();
  return path ? path->item() : 0;
}

KPBookReadingBrowser::PageRange KPBookReadingBrowser::getCurrentChapterPageInfo() const {
  PageRange range;
  const auto path = getCurrentIndexPath();
  range.location = path ? static_cast<unsigned long>(path->item()) : 0;
  range.length = _currentChapter ? _currentChapter->pageCount() : 0;
  return range;
}

// Falls back to the first page when the position is unknown or lies past the end of the current
// chapter, which can happen while the list still has the scroll position of a longer chapter.
std::string KPBookReadingBrowser::getCurrentIamgeID() const {
  if (!_currentChapter || !_currentChapter->hasPages()) return {};
  const Pages& pages = *_currentChapter->pages();
  const auto path = getCurrentIndexPath();
  const std::size_t item = path ? static_cast<std::size_t>(path->item()) : 0;
  return item < pages.size() ? pages[item]->imageID : pages.front()->imageID;
}

// Takes the picture from the cell on screen, not from a cache, so the result is null as long as
// that cell has no image.
std::shared_ptr<const graphics::Image> KPBookReadingBrowser::getCurrentImage() const {
  auto list = collectionView();
  const auto path = getCurrentIndexPath();
  if (!list || !path) return nullptr;
  auto cell = std::dynamic_pointer_cast<KPBookReadingBrowserCell>(list->cellForItemAtIndexPath(*path));
  return cell ? cell->getCurrentImage() : nullptr;
}

std::optional<std::string> KPBookReadingBrowser::getPageIndexWithImageID(const std::string& imageID) const {
  std::optional<std::string> found;
  // A match in a later chapter of this order wins.
  for (const ChapterPtr& chapter : {_currentChapter, _nextChapter, _preChapter}) {
    if (!chapter || !chapter->pages()) continue;
    for (const auto& page : *chapter->pages()) {
      if (page->imageID == imageID) {
        found = page->pageIndex;
        break;
      }
    }
  }
  return found;
}

// --- Reloading the pages ---

std::vector<std::string> KPBookReadingBrowser::layoutSizes() const {
  // Entry i belongs to page i. These are copies in text form, so a layout has to be given a new
  // list whenever page->size changes, as reloadPages() and switchDirection() do.
  std::vector<std::string> sizes;
  if (!_currentChapter || !_currentChapter->pages()) return sizes;
  for (const auto& page : *_currentChapter->pages()) sizes.push_back(foundation::toString(page->size));
  return sizes;
}

std::shared_ptr<KPSpringCollectionViewFlowLayout> KPBookReadingBrowser::makeLayout() const {
  std::shared_ptr<KPSpringCollectionViewFlowLayout> layout;
  if (_direction == 1) {
    layout = KPCollectionViewHoriLayout::create();
  } else {
    layout = KPCollectionViewVertLayout::create();
  }
  layout->setMinimumLineSpacing(0);
  layout->setLayoutSizes(layoutSizes());
  return layout;
}

// Shows _currentChapter, creating the list on first use. Callers set _currentChapter, _switchType
// and _isAcrossChapter beforehand: these decide where the list lands, and the last two are reset
// here. With _isAcrossChapter false the scroll position is left alone and the host is just told
// the current page.
void KPBookReadingBrowser::reloadPages() {
  // Keeps the controller alive to the end of the method, since the host is called several times on
  // the way and may let go of it.
  auto protector = sharedController();
  if (auto host = delegate()) host->didRequestedIamgesInfoAndConvertToChapterModel(_currentChapter);
  auto list = collectionView();
  if (list) {
    if (auto layout = std::dynamic_pointer_cast<KPSpringCollectionViewFlowLayout>(list->collectionViewLayout())) {
      // The sizes must be in place before reloadData(), or the new chapter would be laid out with
      // the page sizes of the old one.
      layout->setLayoutSizes(layoutSizes());
      if (_bookType == 1) {
        auto footer = footerView();
        layout->setFooterReferenceSize(footer ? footer->bounds().size : foundation::Size{});
      }
    }
    // Rebuilds the pull components so their texts fit the new chapter's place in the list. Book
    // type 1 has the footer at the chapter end instead.
    if (_bookType != 1) addPullViews();
  } else {
    setUpPageList();
    // The local pointer was null on this path; setUpPageList() has just stored the new list, and
    // everything below uses it.
    list = collectionView();
  }
  list->reloadData();
  // The landing offset is computed from contentSize() and the current page is looked up by
  // position, so both need the new layout to be done first.
  list->layoutIfNeeded();
  foundation::DebugLog::writef(__FILE__, __LINE__, "翻页 %d, %lu", _isAcrossChapter ? 1 : 0, _switchType);

  if (_isAcrossChapter) {
    // A pull's own motion must not carry the new chapter along.
    list->stopScrolling();
    // Ends the tap lock that a pull or the unlock sheet may have set while the chapter was
    // changing.
    setSingleTapEnabled(true);
    // Forward switches and direct jumps both start at the first page; a jump comes with
    // kSwitchNone.
    if (_switchType != kSwitchBackward) {
      _switchType = kSwitchNone;
      list->setContentOffset({0, 0});
      if (auto host = delegate()) host->scrollToImageID(getCurrentIamgeID(), getCurrentChapterID());
    } else {
      if (_bookType == 0) {
        // A backward switch lands on the previous chapter's last page.
        const foundation::Size content = list->contentSize();
        const foundation::Size size = list->bounds().size;
        // With five pages 400 wide in a list 400 wide, x becomes 2000 - 400 = 1600, the last page,
        // and y stays 0. The lower bound of 0 covers a chapter smaller than the visible area.
        list->setContentOffset(
            {std::max(content.width - size.width, 0.0), std::max(content.height - size.height, 0.0)});
      } else {
        list->setContentOffset({0, 0});
      }
      _switchType = kSwitchNone;
    }
  } else if (auto host = delegate()) {
    host->scrollToImageID(getCurrentIamgeID(), getCurrentChapterID());
  }
  // Cleared so that a later reload of the same chapter does not throw the reader back to its
  // start.
  _isAcrossChapter = false;
  hideLoadingView();
}

void KPBookReadingBrowser::setUpPageList() {
  auto zoom = bgScrollView();
  auto layout = makeLayout();
  if (_bookType == 1) {
    auto footer = footerView();
    if (footer) layout->setFooterReferenceSize(footer->bounds().size);
  }
  auto list = ui::CollectionView::create(zoom->bounds(), layout);
  list->setAccessibilityIdentifier("readingPageList");
  list->setPagingEnabled(_direction == 1);
  // The outer scroll view zooms the list as a whole when pages run downwards. Sideways pages zoom
  // inside their own cell, so here its pan and pinch are off and cannot compete with the paging.
  zoom->panGestureRecognizer()->setEnabled(_direction != 1);
  zoom->pinchGestureRecognizer()->setEnabled(_direction != 1);
  list->setBackgroundColor(_bookType == 0 ? graphics::Color::black() : graphics::Color::whiteColor());
  list->setShowsHorizontalScrollIndicator(false);
  list->setShowsVerticalScrollIndicator(false);
  list->setDecelerationRate(1.0);
  auto self = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  list->setDataSource(self);
  list->setDelegate(self);
  list->registerClass<KPBookReadingBrowserCell>(KPBookReadingBrowserCell::kReuseIdentifier);
  list->registerSupplementaryClass<ui::CollectionReusableView>(ui::CollectionView::kSectionFooter,
                                                               kFooterReuseIdentifier);
  // Must be stored before addPullViews() and addDoubleTapZoom(), which both fetch the list through
  // collectionView() and return without doing anything when there is none.
  _collectionView = list;
  // The list goes beneath the loading animation, so the animation stays visible while the first
  // pages are built.
  if (auto loading = cmAnimatiomView()) {
    zoom->insertSubviewBelow(list, loading);
  } else {
    zoom->addSubview(list);
  }
  if (_bookType == 0) addPullViews();
  if (_direction == 0) addDoubleTapZoom();
  // The browser owns the observation, so a strong reference in its block would keep the browser
  // alive for good.
  std::weak_ptr<KPBookReadingBrowser> weak = self;
  _offsetObservation = list->observeContentOffset([weak](foundation::Point, foundation::Point) {
    if (auto browser = weak.lock()) browser->pageListOffsetDidChange();
  });
}

// --- Cells ---

long KPBookReadingBrowser::numberOfItemsInSection(ui::CollectionView& /*collectionView*/, long /*section*/) {
  return _currentChapter ? static_cast<long>(_currentChapter->pageCount()) : 0;
}

// Asks the host for the quality each time, so the host's answer replaces _quality, whatever was
// stored before. The path is copied because the quality switch edits its argument, and the page
// model must keep the plain path for the next change.
std::string KPBookReadingBrowser::pageURL(const std::string& path) {
  if (auto host = delegate()) _quality = host->imageQuality();
  std::string adjusted = path;
  NSMutableStringKPComicImageQuality::urlSwicthWithQuality(adjusted, static_cast<long>(_quality));
  return _host + adjusted;
}

std::shared_ptr<ui::CollectionViewCell> KPBookReadingBrowser::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<KPBookReadingBrowserCell>(
      collectionView.dequeueReusableCell(KPBookReadingBrowserCell::kReuseIdentifier, indexPath));
  const long item = indexPath.item();
  // The index path may be out of step with the chapter, so every use of the page data below
  // depends on this test. A cell without a page still gets its settings, an empty size and the
  // chapter title, but no image.
  const bool onPage = _currentChapter && item >= 0 && static_cast<std::size_t>(item) < _currentChapter->pageCount();
  // Cells are reused across direction changes, so the null for downward pages matters: it switches
  // off a zoom that the cell may still have from sideways use.
  cell->setSingeTapGes(_direction == 1 ? _singeTapGes : nullptr);
  cell->setOrientation(_orientation);
  cell->setBookType(_bookType);
  cell->setIndexPath(indexPath);
  // A page zooms at a double tap: it is named by its place in the chapter.
  cell->contentView()->setAccessibilityIdentifier("readingPage." + std::to_string(item));
  cell->setImageSize(onPage ? (*_currentChapter->pages())[static_cast<std::size_t>(item)]->size : foundation::Size{});
  cell->setDirection(_direction);
  const Chapters& list = chapterList();
  const std::size_t chapterIndex = indexOfChapter(list, getCurrentChapterID()).value_or(0);
  // Unknown chapters fall back to index 0, which is valid unless the list is empty; this test
  // covers that case.
  if (chapterIndex < list.size()) cell->setChapterTitle(foundation::stringValue(list[chapterIndex], "name"));
  if (!onPage) return cell;

  const auto& page = (*_currentChapter->pages())[static_cast<std::size_t>(item)];
  if (_currentChapter->isDownload()) {
    cell->setImage(KPBookReadingImageDownloader::pageFromFile(page->uri));
    // A page from a file is handed over directly and no load handler is involved, so the host is
    // told here instead.
    if (auto host = delegate()) host->imageDidCompleteLoadImageID(page->imageID, page->pageIndex, getCurrentChapterID());
  } else {
    std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
    std::weak_ptr<KPBookReadingBrowserCell> weakCell = cell;
    // The handler is set before setUrl() starts the download, so it is in place whenever the image
    // comes. It holds the cell weakly because the cell stores the handler, and a strong reference
    // would form a cycle.
    cell->setImageLoadHandler([weak, weakCell] {
      auto self = weak.lock();
      auto shown = weakCell.lock();
      if (!self || !shown || !self->_currentChapter) return;
      // Reads the page number from the cell at the time the image arrives. The cell may have been
      // given another page since, and the chapter may have changed to a shorter one, hence the new
      // range check.
      const long shownItem = shown->indexPath().item();
      if (shownItem < 0 || static_cast<std::size_t>(shownItem) >= self->_currentChapter->pageCount()) return;
      const auto& shownPage = (*self->_currentChapter->pages())[static_cast<std::size_t>(shownItem)];
      if (auto host = self->delegate()) {
        host->imageDidCompleteLoadImageID(shownPage->imageID, shownPage->pageIndex, self->getCurrentChapterID());
      }
    });
    cell->setUrl(pageURL(page->uri));
  }
  // Comes after the visible page's own request, so the neighbours are asked for later than the
  // page the reader is waiting for.
  prefetchAround(item);
  return cell;
}

// Needs a current chapter, which it uses without a test; cellForItemAtIndexPath() calls it after
// its page check has passed. The neighbouring chapters may be null.
void KPBookReadingBrowser::prefetchAround(long item) {
  const auto paths = prefetchPaths(item, *_currentChapter, _preChapter.get(), _nextChapter.get());
  auto downloader = KPBookReadingImageDownloader::defaultInstance();
  for (const std::string& path : paths) {
    net::Request request;
    request.url = pageURL(path);
    request.setHeader("Accept", "image/*");
    // Only the caches are filled; nobody waits for these.
    downloader->downloadImage(request, nullptr, nullptr);
  }
}

std::shared_ptr<ui::View> KPBookReadingBrowser::footerView() {
  auto host = delegate();
  return host ? host->footerViewIfBookTypeEqualTypeVC(getCurrentChapterStatus()) : nullptr;
}

std::shared_ptr<ui::CollectionReusableView> KPBookReadingBrowser::viewForSupplementaryElementOfKind(
    ui::CollectionView& collectionView, const std::string& kind, const ui::IndexPath& indexPath) {
  auto reusable = collectionView.dequeueReusableSupplementaryView(kind, kFooterReuseIdentifier, indexPath);
  if (!reusable) return nullptr;
  // A reused view may still hold the footer of another chapter. The list of subviews is copied
  // first, because removing a view changes the parent's own list during the loop.
  const auto subviews = reusable->subviews();
  for (const auto& subview : subviews) subview->removeFromSuperview();
  auto footer = footerView();
  // Sent whenever the footer view is supplied for the last chapter. A book with a single chapter
  // has status 0, not 3, and sends nothing.
  if (getCurrentChapterStatus() == 3) AnalyticsEvents::kp_eventWithEventID(kLastChapterFooterEvent);
  if (footer) reusable->addSubview(footer);
  return reusable;
}

// Updates the space reserved for the footer; the view itself is put in when the list asks for it.
// When the host gives no footer, the space shrinks to nothing.
void KPBookReadingBrowser::refreshFooterView() {
  auto list = collectionView();
  if (!list) return;
  auto layout = std::dynamic_pointer_cast<KPSpringCollectionViewFlowLayout>(list->collectionViewLayout());
  auto footer = footerView();
  if (layout) layout->setFooterReferenceSize(footer ? footer->bounds().size : foundation::Size{});
}

// --- Scrolling ---

void KPBookReadingBrowser::pageListOffsetDidChange() {
  const auto path = getCurrentIndexPath();
  if (!path || !_currentChapter) return;
  const long item = path->item();
  if (item < 0 || static_cast<std::size_t>(item) >= _currentChapter->pageCount()) return;
  if (auto host = delegate()) {
    host->scrollToImageID((*_currentChapter->pages())[static_cast<std::size_t>(item)]->imageID, getCurrentChapterID());
  }
}

void KPBookReadingBrowser::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  auto list = collectionView();
  // The browser also answers for the outer zoom scroll view, so the sender is compared by address;
  // moving a zoomed page there does not count as turning pages.
  if (list && &scrollView == list.get()) {
    if (auto host = delegate()) host->beginScroll();
  }
}

std::shared_ptr<ui::View> KPBookReadingBrowser::viewForZoomingInScrollView(ui::ScrollView& scrollView) {
  auto zoom = bgScrollView();
  if (zoom && &scrollView == zoom.get()) return collectionView();
  return nullptr;
}

// Moves back one page, or into the previous chapter from page 0. An unknown position is also read
// as page 0 and so switches the chapter.
void KPBookReadingBrowser::clickTurnToPrePage() {
  auto list = collectionView();
  if (!list || !_currentChapter || !_currentChapter->hasPages()) return;
  const long p = currentPageItem();
  if (p <= 0) {
    switchToPreChpater();
    return;
  }
  foundation::Point offset = list->contentOffset();
  if (_direction == 1) {
    // Computed from the page number, not the present offset, so a tap during a swipe still ends on
    // a page edge: from page 3 at width 400 the target is 800.
    offset.x = std::max(list->bounds().width() * static_cast<double>(p - 1), 0.0);
  } else {
    auto attributes = list->layoutAttributesForItemAtIndexPath(ui::IndexPath::forItem(p, 0));
    // Pages differ in height, so the move is one height of the current page, not a jump to a page
    // edge. From 1500 with a page 600 high it goes to 900; from 300 it stops at 0.
    offset.y = std::max(offset.y - (attributes ? attributes->frame().height() : 0), 0.0);
  }
  list->setContentOffset(offset, true);
  if (auto host = delegate()) {
    // Names the target page at once, while the animation is still running; offset changes during
    // the animation report pages as well.
    host->scrollToImageID((*_currentChapter->pages())[static_cast<std::size_t>(p - 1)]->imageID, getCurrentChapterID());
  }
}

void KPBookReadingBrowser::clickTurnToNextPage() {
  auto list = collectionView();
  if (!list || !_currentChapter || !_currentChapter->hasPages()) return;
  const long p = currentPageItem();
  // On the last page, for example page 9 of 10, a forward tap leaves the chapter.
  if (static_cast<std::size_t>(p + 1) == _currentChapter->pageCount()) {
    switchToNextChapter();
    return;
  }
  foundation::Point offset = list->contentOffset();
  const foundation::Size content = list->contentSize();
  const foundation::Size size = list->bounds().size;
  if (_direction == 1) {
    offset.x = std::min(size.width * static_cast<double>(p + 1), content.width - size.width);
  } else {
    auto attributes = list->layoutAttributesForItemAtIndexPath(ui::IndexPath::forItem(p, 0));
    // Stops at the end of the content. At offset 2000 with a page 900 high, content 3500 and a
    // list 800 high, the choice is between 2900 and 2700, so it goes to 2700.
    offset.y = std::min(offset.y + (attributes ? attributes->frame().height() : 0), content.height - size.height);
  }
  list->setContentOffset(offset, true);
  if (auto host = delegate()) {
    host->scrollToImageID((*_currentChapter->pages())[static_cast<std::size_t>(p + 1)]->imageID, getCurrentChapterID());
  }
}

// Jumps without animation, so the offset is already the new one when the current page is looked up
// for the host at the end. Sideways pages share one width and can be multiplied out; downward
// pages vary in height, so the list has to find the item.
void KPBookReadingBrowser::scrollToPage(unsigned long page) {
  auto list = collectionView();
  if (!list) return;
  if (_direction == 1) {
    list->layoutIfNeeded();
    list->setContentOffset({list->bounds().width() * static_cast<double>(page), list->contentOffset().y});
  } else if (_currentChapter && page < _currentChapter->pageCount()) {
    list->scrollToItemAtIndexPath(ui::IndexPath::forItem(static_cast<long>(page), 0), ui::CollectionViewScrollPosition::none,
                                  false);
  }
  if (auto host = delegate()) host->scrollToImageID(getCurrentIamgeID(), getCurrentChapterID());
}

// --- Pull components ---

void KPBookReadingBrowser::addPullViews() {
  auto list = collectionView();
  if (!list) return;
  UIScrollViewRXRRefresh::removeTopHeader(*list);
  UIScrollViewRXRRefresh::removeBottomFooter(*list);
  UIScrollViewRXRRefresh::removeLeftHeader(*list);
  UIScrollViewRXRRefresh::removeRightFooter(*list);
  // The list holds the components and they hold these blocks, so both the browser and the list are
  // captured weakly to avoid a cycle.
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  std::weak_ptr<ui::CollectionView> weakList = list;
  auto backward = [weak, weakList](bool sideways) {
    auto self = weak.lock();
    auto pages = weakList.lock();
    if (!self || !pages) return;
    // Blocks taps from starting a second switch while this one runs. reloadPages() and the early
    // exits of the switch methods turn the tap on again.
    self->setSingleTapEnabled(false);
    auto header = sideways ? UIScrollViewRXRRefresh::leftHeader(*pages) : UIScrollViewRXRRefresh::topHeader(*pages);
    // Must come before the switch: with the pages at hand, the switch reloads at once and
    // addPullViews() replaces this very component.
    if (header) header->endRefreshing();
    self->switchToPreChpater();
  };
  auto forward = [weak, weakList](bool sideways) {
    auto self = weak.lock();
    auto pages = weakList.lock();
    if (!self || !pages) return;
    self->setSingleTapEnabled(false);
    auto footer =
        sideways ? UIScrollViewRXRRefresh::rightFooter(*pages) : UIScrollViewRXRRefresh::bottomFooter(*pages);
    if (footer) footer->endRefreshing();
    self->switchToNextChapter();
  };
  if (_direction == 1) {
    UIScrollViewRXRRefresh::addRXRLeftHeaderWithRefreshingBlock(*list, [backward] { backward(true); });
    UIScrollViewRXRRefresh::addRXRRightFooterWithRefreshingBlock(*list, [forward] { forward(true); });
  } else {
    UIScrollViewRXRRefresh::addRXRTopHeaderWithRefreshingBlock(*list, [backward] { backward(false); });
    UIScrollViewRXRRefresh::addRXRBottomFooterWithRefreshingBlock(*list, [forward] { forward(false); });
  }
  refreshPullTitles();
}

void KPBookReadingBrowser::refreshPullTitles() {
  auto list = collectionView();
  if (!list || _bookType == 1 || !_currentChapter) return;
  const Chapters& chapters = chapterList();
  const std::size_t index = indexOfChapter(chapters, getCurrentChapterID()).value_or(0);
  const bool first = index == 0;
  // In a book of one chapter, index 0 is both first and last, so both ends show their closing
  // text. With an empty list this is false, since 0 is not 1.
  const bool last = chapters.size() == index + 1;
  if (_direction == 1) {
    setPullTitles(UIScrollViewRXRRefresh::leftHeader(*list), first ? kSidewaysFirst : kSidewaysPrevious);
    setPullTitles(UIScrollViewRXRRefresh::rightFooter(*list), last ? kSidewaysLast : kSidewaysNext);
  } else {
    setPullTitles(UIScrollViewRXRRefresh::topHeader(*list), first ? kDownFirst : kDownPrevious);
    setPullTitles(UIScrollViewRXRRefresh::bottomFooter(*list), last ? kUpLast : kUpNext);
  }
}

void KPBookReadingBrowser::setSingleTapEnabled(bool enabled) {
  if (_singeTapGes) _singeTapGes->setEnabled(enabled);
}

// --- Switching chapters ---

void KPBookReadingBrowser::clickTurnToPreChapter() { switchToPreChpater(); }

void KPBookReadingBrowser::clickTurnToNextChapter() { switchToNextChapter(); }

// Moves the window of previous, current and next chapter one step forward. At the end of the list
// the host takes over; a locked neighbour is requested first and this method then runs again;
// otherwise the chapter is shown from the prepared pages, the downloaded files or a new request,
// in that order.
void KPBookReadingBrowser::switchToNextChapter() {
  if (!_currentChapter) return;
  const Chapters& list = chapterList();
  const std::size_t index = indexOfChapter(list, getCurrentChapterID()).value_or(0);
  if (list.size() == index + 1) {
    setSingleTapEnabled(true);
    if (auto host = delegate()) host->scrollToLastIamge();
    return;
  }
  // Reached with an empty list: the index falls back to 0, so the test above compares 0 with 1 and
  // fails, while 1 >= 0 holds here.
  if (index + 1 >= list.size()) {
    setSingleTapEnabled(true);
    return;
  }
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  // Nothing of the switch state changes before the reply, so after a refusal the reader is still
  // in the old chapter with its neighbours intact.
  if (_nextChapter && _nextChapter->lockStatus() == KPChapterLockStatusLocked && !_nextChapter->isDownload()) {
    // Kept separately because _nextChapter may point elsewhere by the time the failure arrives,
    // and the unlock sheet must show the chapter that was asked for.
    const ChapterPtr next = _nextChapter;
    downChapterImagesInfoWithChapterModel(
        next,
        [weak](const Value&) {
          if (auto self = weak.lock()) self->switchToNextChapter();
        },
        [weak, next](long code) {
          if (auto self = weak.lock()) self->handleLockedChapter(code, next, true);
        });
    return;
  }
  // Both must be set before reloadPages(), which reads them to choose the landing page.
  _switchType = kSwitchForward;
  _isAcrossChapter = true;
  // With chapters 4, 5 and 6 loaded and 5 current, 5 becomes the previous chapter and 6 the
  // current one; 4 is dropped, and the next place stays empty until it is prepared at the end.
  _preChapter = _currentChapter;
  if (_nextChapter && _nextChapter->hasPages()) {
    _currentChapter = _nextChapter;
    _nextChapter = nullptr;
    reloadPages();
  } else {
    _nextChapter = nullptr;
    // Has to run before the lines below, which take the chapter ID from the new _currentChapter.
    makeCurrentChapter(entryID(list[index + 1]));
    const auto items = downloadedPages(_currentChapter->chapterID());
    if (items && !items->empty()) {
      showDownloadedChapter(*items);
    } else {
      requestImagesWithChapterID(_currentChapter->chapterID());
    }
  }
  prepareNextChapter();
}

// Mirror image of switchToNextChapter(), except at the edge of the list: going back from the first
// chapter leaves the reader by popHost().
void KPBookReadingBrowser::switchToPreChpater() {
  if (!_currentChapter) return;
  const Chapters& list = chapterList();
  const std::size_t index = indexOfChapter(list, getCurrentChapterID()).value_or(0);
  // Also true when the current chapter is not in the list, and it guarantees that index - 1 below
  // does not wrap around.
  if (index == 0) {
    setSingleTapEnabled(true);
    popHost();
    return;
  }
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  if (_preChapter && _preChapter->lockStatus() == KPChapterLockStatusLocked && !_preChapter->isDownload()) {
    const ChapterPtr previous = _preChapter;
    downChapterImagesInfoWithChapterModel(
        previous,
        [weak](const Value&) {
          if (auto self = weak.lock()) self->switchToPreChpater();
        },
        [weak, previous](long code) {
          if (auto self = weak.lock()) self->handleLockedChapter(code, previous, false);
        });
    return;
  }
  _switchType = kSwitchBackward;
  _isAcrossChapter = true;
  _nextChapter = _currentChapter;
  if (_preChapter && _preChapter->hasPages()) {
    _currentChapter = _preChapter;
    _preChapter = nullptr;
    reloadPages();
  } else {
    _preChapter = nullptr;
    makeCurrentChapter(entryID(list[index - 1]));
    const auto items = downloadedPages(_currentChapter->chapterID());
    if (items && !items->empty()) {
      showDownloadedChapter(*items);
    } else {
      requestImagesWithChapterID(_currentChapter->chapterID());
    }
  }
  // Just the earlier side needs preparing, as the chapter the reader left already serves as the
  // next one.
  preparePreChapter();
}

// Sorts out why a locked neighbour could not be opened: login needed, a failure that has nothing
// to do with payment, or a chapter to be bought. In the last case the sheet gets a block that
// repeats the switch in the same direction.
void KPBookReadingBrowser::handleLockedChapter(long code, const ChapterPtr& chapter, bool forward) {
  if (code == kLoginNeededCode) {
    setSingleTapEnabled(true);
    if (auto host = delegate()) host->pushToLoginVC();
    return;
  }
  // The price is text: "30" reads as 30, while an empty or non-numeric text reads as 0 and takes
  // this branch.
  if (std::strtoll(chapter->price().c_str(), nullptr, 10) <= 0) {
    // Never priced: the request failed for another reason.
    setSingleTapEnabled(true);
    loadingFailed();
    return;
  }
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  std::shared_ptr<ui::ViewController> father = forward ? parentViewController() : sharedController();
  if (!father) father = sharedController();
  openUnlockSheet(chapter, father, [weak, forward] {
    auto self = weak.lock();
    if (!self) return;
    if (forward) {
      self->switchToNextChapter();
    } else {
      self->switchToPreChpater();
    }
  });
}

// Shows the purchase sheet to a user who is logged in and the login variant to one who is not. The
// block passed as again runs after success and repeats the whole switch, which tests the lock and
// requests the pages anew.
void KPBookReadingBrowser::openUnlockSheet(const ChapterPtr& chapter, const std::shared_ptr<ui::ViewController>& father,
                                           std::function<void()> again) {
  // Taps stay off while the sheet is open; both result blocks turn them on again, whatever the
  // outcome.
  setSingleTapEnabled(false);
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  const Value param = unlockParam(*chapter);
  if (isLoggedIn()) {
    KPUnlockChapterViewController::addInFatherVC(
        father, _orientation, param, chapter->autoUnlock(),
        static_cast<float>(std::strtod(chapter->discount().c_str(), nullptr)),
        [weak, again](bool success, const std::vector<std::string>& chapterIDs) {
          auto self = weak.lock();
          if (!self) return;
          self->setSingleTapEnabled(true);
          // Success without any unlocked chapter does not repeat the switch, as the chapter would
          // still be closed.
          if (success && !chapterIDs.empty()) again();
        });
    return;
  }
  auto host = parentViewController();
  KPUnlockChapterViewController::noAccountAddInFatherVC(host ? host : father, _orientation, param,
                                                        [weak, again](bool loggedIn) {
                                                          auto self = weak.lock();
                                                          if (!self) return;
                                                          self->setSingleTapEnabled(true);
                                                          if (loggedIn) again();
                                                        });
}

// Jumps to any chapter; an unknown ID leads to the first one. The old neighbours are dropped at
// once because they belong to the old position, while the current chapter stays until the new
// pages are there.
void KPBookReadingBrowser::switchToChapter(const std::string& chapterID) {
  const Chapters& list = chapterList();
  if (list.empty()) return;
  const std::size_t index = indexOfChapter(list, chapterID).value_or(0);
  const ChapterPtr chosen = chapterFromEntry(list[index]);
  const auto items = downloadedPages(chosen->chapterID());
  // No direction is recorded, so reloadPages() lands on the first page even when the chosen
  // chapter lies before the present one.
  _switchType = kSwitchNone;
  _isAcrossChapter = true;
  _preChapter = nullptr;
  _nextChapter = nullptr;
  if (items && !items->empty()) {
    _currentChapter = chosen;
    refreshPullTitles();
    showDownloadedChapter(*items);
    preparePreChapter();
    prepareNextChapter();
    return;
  }
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  downChapterImagesInfoWithChapterModel(
      chosen,
      [weak, chosen](const Value&) {
        auto self = weak.lock();
        if (!self) return;
        // Must precede the reload and the preparing of neighbours, since these work from the
        // current chapter.
        self->_currentChapter = chosen;
        self->reloadPages();
        self->preparePreChapter();
        self->prepareNextChapter();
      },
      [weak, chosen, chapterID](long code) {
        if (auto self = weak.lock()) self->jumpFailed(code, chosen, chapterID);
      });
}

// Handles a failed jump. The login case goes to the host; a chapter without a price of at least 1
// ends here without a message; otherwise the unlock sheet opens and success repeats the jump by
// chapter ID.
void KPBookReadingBrowser::jumpFailed(long code, const ChapterPtr& chapter, const std::string& chapterID) {
  if (code == kLoginNeededCode) {
    if (auto host = delegate()) host->pushToLoginVC();
    return;
  }
  if (std::strtoll(chapter->price().c_str(), nullptr, 10) < 1) return;
  if (isLoggedIn()) {
    if (auto list = collectionView()) list->setContentOffset({0, 0});
  }
  std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
  auto host = parentViewController();
  openUnlockSheet(chapter, host ? host : sharedController(), [weak, chapterID] {
    if (auto self = weak.lock()) self->switchToChapter(chapterID);
  });
}

// --- Direction, quality, zoom ---

void KPBookReadingBrowser::recomputeDisplaySizes() {
  const foundation::Size bounds = readingBounds();
  for (const ChapterPtr& chapter : {_currentChapter, _preChapter, _nextChapter}) {
    if (!chapter || !chapter->pages()) continue;
    for (const auto& page : *chapter->pages()) {
      // Computed from originSize, not from the last display size, so repeated turns and direction
      // changes do not add up rounding or scaling. The neighbours are included because they can
      // become current without a new request.
      page->size = displaySize(page->originSize, bounds, _orientation, _direction);
    }
  }
}

// The order matters: the gestures are switched first, then _direction is stored, then the sizes
// are computed from it, and after that the layout and pull components are built from both. Without
// a list just the direction and sizes change, and setUpPageList() picks them up later.
void KPBookReadingBrowser::switchDirection(long direction) {
  auto list = collectionView();
  if (list) {
    if (direction != 0) {
      removeDoubleTapZoom();
      for (const auto& cell : list->visibleCells()) {
        if (auto page = std::dynamic_pointer_cast<KPBookReadingBrowserCell>(cell)) page->setSingeTapGes(_singeTapGes);
      }
    } else {
      addDoubleTapZoom();
      for (const auto& cell : list->visibleCells()) {
        if (auto page = std::dynamic_pointer_cast<KPBookReadingBrowserCell>(cell)) page->setSingeTapGes(nullptr);
      }
    }
  }
  _direction = direction;
  recomputeDisplaySizes();
  if (!list) return;
  auto zoom = bgScrollView();
  list->setPagingEnabled(direction == 1);
  zoom->panGestureRecognizer()->setEnabled(direction != 1);
  zoom->pinchGestureRecognizer()->setEnabled(direction != 1);
  // The two directions use different layout classes, so changing the old layout is not enough. Its
  // sizes come from the recomputation above.
  list->setCollectionViewLayout(makeLayout());
  list->reloadData();
  addPullViews();
}

// Reloads the visible pages at the new quality. The host must already answer imageQuality() with
// the new value when it calls this, because pageURL() asks again and overwrites _quality with the
// answer.
void KPBookReadingBrowser::switchQuality(unsigned long quality) {
  if (quality == _quality) return;
  _quality = quality;
  auto list = collectionView();
  // Downloaded chapters are read from files and have no address to switch. The value stored above
  // remains even when there is nothing to reload.
  if (!list || !_currentChapter || _currentChapter->isDownload()) return;
  for (const auto& path : list->indexPathsForVisibleItems()) {
    auto cell = std::dynamic_pointer_cast<KPBookReadingBrowserCell>(list->cellForItemAtIndexPath(path));
    const long item = path.item();
    if (!cell || item < 0 || static_cast<std::size_t>(item) >= _currentChapter->pageCount()) continue;
    cell->setUrl(pageURL((*_currentChapter->pages())[static_cast<std::size_t>(item)]->uri));
  }
}

// Lets the outer scroll view zoom from 1 to 2 and puts the double tap on the list. It needs both
// views to exist. The recognizer is made once and reused, so switching direction back and forth
// adds no second one.
void KPBookReadingBrowser::addDoubleTapZoom() {
  auto zoom = bgScrollView();
  auto list = collectionView();
  if (!zoom || !list) return;
  zoom->setMinimumZoomScale(1);
  zoom->setMaximumZoomScale(2);
  if (!_doubleGes) {
    std::weak_ptr<KPBookReadingBrowser> weak = std::static_pointer_cast<KPBookReadingBrowser>(sharedController());
    _doubleGes = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
      if (auto self = weak.lock()) self->handleDoubleTap();
    });
    _doubleGes->setNumberOfTapsRequired(2);
    _doubleGes->setDelegate(std::static_pointer_cast<KPBookReadingBrowser>(sharedController()));
  }
  list->addGestureRecognizer(_doubleGes);
  // Makes the single tap wait until a double tap is ruled out; otherwise the first tap of a double
  // tap would already act as a single one.
  if (_singeTapGes) _singeTapGes->requireGestureRecognizerToFail(_doubleGes);
}

void KPBookReadingBrowser::removeDoubleTapZoom() {
  auto zoom = bgScrollView();
  if (zoom) {
    // Brings the page list back to normal size before the limits close, so sideways paging does
    // not start with an enlarged list.
    zoom->setZoomScale(1);
    zoom->setMinimumZoomScale(1);
    zoom->setMaximumZoomScale(1);
  }
  auto list = collectionView();
  if (list && _doubleGes) list->removeGestureRecognizer(_doubleGes);
}

void KPBookReadingBrowser::handleDoubleTap() {
  auto zoom = bgScrollView();
  if (!zoom) return;
  // 1.5 is the middle of the range from 1 to 2, so a pinched scale goes to the farther end: 1.7
  // returns to 1, while 1.2 grows to 2.
  zoom->setZoomScale(zoom->zoomScale() >= 1.5 ? zoom->minimumZoomScale() : zoom->maximumZoomScale(), true);
}

// Filters just the double tap; other recognizers get every touch. A touch on a view that matches
// one of the tests in _doubleGesIgnoreClass is withheld, so tapping such a view twice does not
// zoom the page.
bool KPBookReadingBrowser::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer,
                                                               const ui::Touch& touch) {
  if (&recognizer != _doubleGes.get()) return true;
  auto touched = touch.view();
  if (!touched) return true;
  return std::none_of(_doubleGesIgnoreClass.begin(), _doubleGesIgnoreClass.end(),
                      [&touched](const ViewTest& test) { return test(*touched); });
}
