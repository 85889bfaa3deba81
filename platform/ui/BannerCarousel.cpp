/*
 * Lays the pictures side by side as pages of a paging scroll view and, when looping, adds a copy
 * of the last picture in front and of the first behind. Content changes go through rebuildPages(),
 * which makes the pages again and returns to the first item. Scroll events arrive through Relay:
 * they move the dots, stop or restart the timer and, once the row rests, call settle(), which
 * leaves the copies and reports the new item. Pages and items are numbered apart, so code must
 * convert with itemForPage() and pageForItem().
 */
#include "platform/ui/BannerCarousel.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Guard.h"
#include "platform/graphics/RenderNode.h"
#include "platform/net/HttpSession.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageTarget.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/UrlCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace ui {

namespace {

constexpr double kTitleHeight = 30;
constexpr double kDotMargin = 10;

// The row's scroll view: the pictures beside the one shown are filtered
// while it shows, so that the next one slides in as a copy.
class Pager : public ScrollView {
 public:
  static std::shared_ptr<Pager> create(const Rect& frame) { return std::shared_ptr<Pager>(new Pager(frame)); }
  void renderContent(graphics::RenderNode& node) const override {
    ScrollView::renderContent(node);
    node.preparesNeighbourPages = true;
  }

 private:
  explicit Pager(const Rect& frame) : ScrollView(frame) {}
};

}  // namespace

// One page of the row: its picture view, which the image loader fills.
class BannerCarousel::Page : public net::ImageTarget {
 public:
  // Clipping keeps a picture that its content mode draws larger than the page from covering the
  // neighbouring pages.
  Page() : imageView(ImageView::create(Rect())) { imageView->setClipsToBounds(true); }
  void showImage(std::shared_ptr<const graphics::Image> image) override { imageView->setImage(std::move(image)); }
  Size displayPixelSize() const override { return imageView->displayPixelSize(); }

  std::shared_ptr<ImageView> imageView;
  std::shared_ptr<Label> title;
};

// The row's scroll view delegate.
class BannerCarousel::Relay : public ScrollViewDelegate {
 public:
  // The reference is weak because the carousel owns the relay; a strong one would keep both alive
  // for good.
  explicit Relay(std::weak_ptr<BannerCarousel> carousel) : _carousel(std::move(carousel)) {}

  void scrollViewDidScroll(ScrollView&) override {
    if (auto carousel = _carousel.lock()) carousel->updatePageControl();
  }
  void scrollViewWillBeginDragging(ScrollView&) override {
    // The timer is dropped rather than paused, so the end of the drag starts a full interval
    // again.
    if (auto carousel = _carousel.lock()) carousel->_timer.invalidate();
  }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    auto carousel = _carousel.lock();
    if (!carousel) return;
    // A row that still decelerates has not reached its final page, so settling waits for
    // scrollViewDidEndDecelerating().
    if (!decelerate) carousel->settle();
    carousel->restartTimer();
  }
  void scrollViewDidEndDecelerating(ScrollView&) override {
    if (auto carousel = _carousel.lock()) carousel->settle();
  }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override {
    // Animated moves are not settled where they start, in autoScrollTick() or scrollToIndex(), so
    // it happens here.
    if (auto carousel = _carousel.lock()) carousel->settle();
  }

 private:
  std::weak_ptr<BannerCarousel> _carousel;
};

std::shared_ptr<BannerCarousel> BannerCarousel::create(const Rect& frame, ImagePtr placeholder) {
  std::shared_ptr<BannerCarousel> carousel(new BannerCarousel(frame));
  carousel->_placeholder = std::move(placeholder);
  // Called here and not in the constructor, since sharedView() needs a shared_ptr that already
  // owns the carousel.
  carousel->ensureParts();
  return carousel;
}

BannerCarousel::BannerCarousel(const Rect& frame) : View(frame) {
  setBackgroundColor(graphics::Color::hex(0xeeeeee));
  setClipsToBounds(true);
}

BannerCarousel::~BannerCarousel() = default;

void BannerCarousel::ensureParts() {
  // The scroll view doubles as the mark that the parts exist. It is assigned before any subview is
  // added, so a layout pass set off by adding one finds it and does not build a second set.
  if (_scrollView) return;
  std::weak_ptr<BannerCarousel> weak = std::static_pointer_cast<BannerCarousel>(sharedView());
  _relay = std::make_shared<Relay>(weak);
  _scrollView = Pager::create(bounds());
  _scrollView->setPagingEnabled(true);
  _scrollView->setShowsHorizontalScrollIndicator(false);
  _scrollView->setScrollsToTop(false);
  _scrollView->setDelegate(_relay);
  addSubview(_scrollView);
  // The tap belongs to the carousel, the control the screen names; its
  // scroll view only pages.
  addGestureRecognizer(TapGestureRecognizer::create(foundation::guard(weak, [this](GestureRecognizer&) { tapped(); })));
  _pageControl = PageControl::create();
  _pageControl->setUserInteractionEnabled(false);
  _pageControl->setCurrentPageIndicatorTintColor(_currentDotColor);
  _pageControl->setPageIndicatorTintColor(_dotColor);
  addSubview(_pageControl);
}

std::shared_ptr<ScrollView> BannerCarousel::scrollView() {
  ensureParts();
  return _scrollView;
}

std::shared_ptr<PageControl> BannerCarousel::pageControl() {
  ensureParts();
  return _pageControl;
}

// --- Content ---

long BannerCarousel::numberOfItems() const {
  // The two content setters clear each other's list, so at most one is filled and this is its
  // size, or 0 when both are empty.
  return static_cast<long>(_localImages.empty() ? _urls.size() : _localImages.size());
}

void BannerCarousel::setImageURLStrings(std::vector<std::string> urls) {
  _urls = std::move(urls);
  _localImages.clear();
  rebuildPages();
}

void BannerCarousel::setLocalImages(std::vector<ImagePtr> images) {
  _localImages = std::move(images);
  _urls.clear();
  rebuildPages();
}

void BannerCarousel::setPlaceholderImage(ImagePtr image) {
  _placeholder = std::move(image);
  for (const auto& page : _pages) {
    // Only a page with no picture at all takes the new placeholder; one that shows a picture, even
    // the former placeholder, is left alone.
    if (!page->imageView->image()) page->imageView->setImage(_placeholder);
  }
}

void BannerCarousel::setTitles(std::vector<std::string> titles) {
  _titles = std::move(titles);
  // The title labels are made together with the pages, so new titles need a full rebuild, which
  // also returns the row to the first item.
  rebuildPages();
}

void BannerCarousel::setBannerImageContentMode(ContentMode mode) {
  _imageContentMode = mode;
  for (const auto& page : _pages) page->imageView->setContentMode(mode);
}

bool BannerCarousel::loops() const { return _infiniteLoop && numberOfItems() > 1; }

// Three looping items make five pages: the copy of item 2, items 0, 1 and 2, and the copy of item
// 0.
long BannerCarousel::pageCount() const { return loops() ? numberOfItems() + 2 : numberOfItems(); }

long BannerCarousel::itemForPage(long page) const {
  long count = numberOfItems();
  if (count == 0) return 0;
  if (!loops()) return std::clamp(page, 0L, count - 1);
  // With three items, page 1 gives 0, page 4 gives 3 % 3 = 0, and page 0 gives (-1 + 3) % 3 = 2.
  // Adding the count is needed because the C++ remainder of a negative number is not positive.
  return ((page - 1) % count + count) % count;
}

long BannerCarousel::pageForItem(long item) const { return loops() ? item + 1 : item; }

long BannerCarousel::currentPage() const {
  double width = bounds().width();
  if (!_scrollView || width <= 0) return 0;
  // Rounds to the nearest page, so the dots change halfway through a swipe: at width 320, an
  // offset of 150 is still page 0 and 170 is page 1.
  return std::lround(_scrollView->contentOffset().x / width);
}

long BannerCarousel::currentIndex() const { return numberOfItems() == 0 ? 0 : itemForPage(currentPage()); }

void BannerCarousel::rebuildPages() {
  ensureParts();
  for (const auto& page : _pages) {
    page->imageView->removeFromSuperview();
    if (page->title) page->title->removeFromSuperview();
    // Cancelled so that a load for the old content does not go on for a page that is being thrown
    // away.
    net::ImageViewLoader::cancelImageDownloadTask(*page);
  }
  _pages.clear();
  long count = pageCount();
  for (long p = 0; p < count; ++p) {
    auto page = std::make_shared<Page>();
    long item = itemForPage(p);
    page->imageView->setContentMode(_imageContentMode);
    page->imageView->setImage(_placeholder);
    _scrollView->addSubview(page->imageView);
    // There may be fewer titles than pictures; the pictures beyond the last title get no label,
    // and surplus titles are ignored. A copy page gets the same title as its original.
    if (item < static_cast<long>(_titles.size())) {
      page->title = Label::create(Rect());
      page->title->setText(_titles[static_cast<std::size_t>(item)]);
      page->title->setFont(graphics::Font::systemFont(14));
      page->title->setTextColor(graphics::Color::whiteColor());
      page->title->setBackgroundColor(graphics::Color::black().withAlpha(0.5));
      // Added after the picture so that it lies on top of it.
      _scrollView->addSubview(page->title);
    }
    _pages.push_back(page);
    if (!_localImages.empty()) {
      // The item index fits whichever list is in use, because pageCount() and itemForPage() both
      // follow numberOfItems(). An empty URL starts no load and leaves the placeholder showing.
      page->imageView->setImage(_localImages[static_cast<std::size_t>(item)]);
    } else if (!_urls[static_cast<std::size_t>(item)].empty()) {
      net::ImageViewLoader::setImageWithURL(page, _urls[static_cast<std::size_t>(item)], _placeholder);
    }
  }
  // The first item counts as already reported, so a rebuild does not announce it as a scroll; -1
  // means there is nothing to report.
  _lastReported = count > 0 ? 0 : -1;
  setNeedsLayout();
  // Layout has to run before the offset is set, because it gives the scroll view the content size
  // for the new pages. The offset then goes to page 1 when looping, as page 0 is the copy of the
  // last item.
  layoutIfNeeded();
  _scrollView->setContentOffset({pageForItem(0) * bounds().width(), 0});
  updatePageControl();
  restartTimer();
}

std::shared_ptr<ImageView> BannerCarousel::imageViewForItem(long index) {
  long page = pageForItem(index);
  if (page < 0 || page >= static_cast<long>(_pages.size())) return nullptr;
  return _pages[static_cast<std::size_t>(page)]->imageView;
}

// --- Layout ---

void BannerCarousel::layoutSubviews() {
  View::layoutSubviews();
  ensureParts();
  Rect bounds = this->bounds();
  Rect content(Point{}, bounds.size);
  long page = currentPage();
  if (_scrollView->frame() != content) _scrollView->setFrame(content);
  double width = bounds.width();
  for (std::size_t p = 0; p < _pages.size(); ++p) {
    Rect frame(static_cast<double>(p) * width, 0, width, bounds.height());
    _pages[p]->imageView->setFrame(frame);
    if (_pages[p]->title) {
      _pages[p]->title->setFrame(Rect(frame.x(), frame.maxY() - kTitleHeight, width, kTitleHeight));
    }
  }
  _scrollView->setContentSize({static_cast<double>(_pages.size()) * width, bounds.height()});
  // The offset is corrected only while the row is at rest; doing it during a drag, a deceleration
  // or an animation would cut the movement short.
  if (!_scrollView->isDragging() && !_scrollView->isDecelerating() && !_scrollView->isScrollAnimating()) {
    // The inner max keeps the upper limit at 0 when there are no pages, since std::clamp must not
    // be given a limit below its lower one.
    double x = static_cast<double>(std::clamp(page, 0L, std::max(0L, pageCount() - 1))) * width;
    if (_scrollView->contentOffset().x != x) _scrollView->setContentOffset({x, 0});
  }
  Size dots = PageControl::sizeForNumberOfPages(numberOfItems());
  // Aligned right in a width of 320, dots 40 wide start at 320 - 40 - 10 = 270, less the right
  // offset, so a larger offset moves them left.
  double x = _alignment == BannerPageControlAlignment::center
                 ? (bounds.width() - dots.width) / 2
                 : bounds.width() - dots.width - kDotMargin - _rightOffset;
  // With titles the dots move up by the height of the title strip to stay clear of it. A positive
  // bottom offset moves them down.
  double y = bounds.height() - dots.height - (_titles.empty() ? 0 : kTitleHeight) + _bottomOffset;
  _pageControl->setFrame(Rect(x, y, dots.width, dots.height));
  updatePageControl();
}

void BannerCarousel::updatePageControl() {
  // The scroll view gets its delegate before the dots are made, so a scroll event can come while
  // there is no page control.
  if (!_pageControl) return;
  long count = numberOfItems();
  // Only real changes: a new page count asks the carousel for a new layout.
  if (_pageControl->numberOfPages() != count) _pageControl->setNumberOfPages(count);
  if (_pageControl->currentPage() != currentIndex()) _pageControl->setCurrentPage(currentIndex());
  bool hidden = !_showPageControl || _style == BannerPageControlStyle::none || (_hidesForSinglePage && count <= 1);
  if (_pageControl->isHidden() != hidden) _pageControl->setHidden(hidden);
}

// --- Scrolling ---

void BannerCarousel::settle() {
  // A delegate or callback may let go of the last reference to the carousel; this one keeps it
  // alive until the method returns.
  auto protector = sharedView();
  double width = bounds().width();
  if (loops() && width > 0) {
    // With three items of width 320, page 0 jumps to page 3 at 960 and page 4 jumps to page 1 at
    // 320. The page is read once, before either jump, so at most one of them happens.
    long page = currentPage();
    long count = numberOfItems();
    // The copies at the ends stand for the other end: jump there unseen.
    if (page <= 0) _scrollView->setContentOffset({static_cast<double>(count) * width, 0});
    if (page >= count + 1) _scrollView->setContentOffset({width, 0});
  }
  updatePageControl();
  long index = currentIndex();
  // Jumping from a copy to its original keeps the index, and so does a drag that falls back to the
  // same page; neither is reported.
  if (index == _lastReported || numberOfItems() == 0) return;
  // Stored before the callbacks run, so one that scrolls without animation, and so enters settle()
  // again, is compared with the new index.
  _lastReported = index;
  if (auto d = delegate()) d->didScrollToIndex(*this, index);
  if (onItemScrolled) onItemScrolled(index);
}

void BannerCarousel::scrollToIndex(long index, bool animated) {
  if (numberOfItems() == 0) return;
  // The empty case has to be ruled out first, or the upper limit would be -1.
  index = std::clamp(index, 0L, numberOfItems() - 1);
  Point target{static_cast<double>(pageForItem(index)) * bounds().width(), 0};
  if (animated) {
    _scrollView->setContentOffset(target, true);
  } else {
    _scrollView->setContentOffset(target);
    // A move without animation settles at once, so the callbacks can run before scrollToIndex()
    // returns.
    settle();
  }
}

void BannerCarousel::setAutoScroll(bool autoScroll) {
  _autoScroll = autoScroll;
  restartTimer();
}

void BannerCarousel::setAutoScrollTimeInterval(double seconds) {
  _interval = seconds;
  restartTimer();
}

void BannerCarousel::setInfiniteLoop(bool loop) {
  if (_infiniteLoop == loop) return;
  _infiniteLoop = loop;
  // Looping decides whether the copies exist and how pages map to items, so the old pages cannot
  // be kept.
  rebuildPages();
}

void BannerCarousel::restartTimer() {
  // The old timer goes first, so there is never more than one, and each restart waits a full
  // interval. Setters may call this at any time, as the conditions below decide whether a timer is
  // needed.
  _timer.invalidate();
  if (!_autoScroll || numberOfItems() <= 1 || _interval <= 0 || !superview()) return;
  std::weak_ptr<BannerCarousel> weak = std::static_pointer_cast<BannerCarousel>(sharedView());
  _timer = foundation::Timer::repeating(_interval, foundation::guard(weak, [this] { autoScrollTick(); }),
                                        foundation::RunLoopMode::Common);
}

void BannerCarousel::autoScrollTick() {
  long count = numberOfItems();
  // A setter can restart the timer in the middle of a drag, so the drag is checked here as well.
  if (count <= 1 || !_scrollView || _scrollView->isDragging()) return;
  long target = currentPage() + 1;
  // When looping, the step after the last item goes to the copy of the first, and settle() then
  // moves to the original. Without looping, three pages go from page 2 back to page 0.
  if (!loops() && target >= count) target = 0;
  _scrollView->setContentOffset({static_cast<double>(target) * bounds().width(), 0}, true);
}

void BannerCarousel::tapped() {
  if (numberOfItems() == 0) return;
  auto protector = sharedView();
  // Read once, so the delegate and the callback get the same index even if the delegate scrolls or
  // changes the content.
  long index = currentIndex();
  if (auto d = delegate()) d->didSelectItemAtIndex(*this, index);
  if (onItemTapped) onItemTapped(index);
}

void BannerCarousel::willMoveToSuperview(View* newSuperview) {
  View::willMoveToSuperview(newSuperview);
  if (!newSuperview) _timer.invalidate();
}

void BannerCarousel::didMoveToSuperview() {
  View::didMoveToSuperview();
  // A new parent is known only now, and restartTimer() starts nothing without one.
  restartTimer();
}

// --- Page dots ---

void BannerCarousel::setShowPageControl(bool shows) {
  _showPageControl = shows;
  updatePageControl();
}

void BannerCarousel::setHidesForSinglePage(bool hides) {
  _hidesForSinglePage = hides;
  updatePageControl();
}

void BannerCarousel::setPageControlAlignment(BannerPageControlAlignment alignment) {
  _alignment = alignment;
  // Alignment and offsets only move the dots, which layoutSubviews() places, whereas the style
  // decides whether they are hidden and goes through updatePageControl().
  setNeedsLayout();
}

void BannerCarousel::setPageControlStyle(BannerPageControlStyle style) {
  _style = style;
  updatePageControl();
}

void BannerCarousel::setCurrentPageDotColor(const graphics::Color& color) {
  _currentDotColor = color;
  pageControl()->setCurrentPageIndicatorTintColor(color);
}

void BannerCarousel::setPageDotColor(const graphics::Color& color) {
  _dotColor = color;
  pageControl()->setPageIndicatorTintColor(color);
}

void BannerCarousel::setPageControlBottomOffset(double offset) {
  _bottomOffset = offset;
  setNeedsLayout();
}

void BannerCarousel::setPageControlRightOffset(double offset) {
  _rightOffset = offset;
  setNeedsLayout();
}

// --- Cache ---

void BannerCarousel::clearImagesCache() {
  auto downloader = net::ImageViewLoader::sharedImageDownloader();
  if (!downloader) return;
  // The downloader is shared, so this affects whatever else loads pictures through it. Pictures
  // already on pages stay, as the pages are not touched.
  if (downloader->imageCache()) downloader->imageCache()->removeAllImages();
  if (downloader->session()) {
    if (const auto& store = downloader->session()->configuration().urlCache) store->removeAllCachedResponses();
  }
}

}  // namespace ui
