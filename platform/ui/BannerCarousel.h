// A row of banner pictures that pages sideways by itself.
//
// Pictures come from URLs (loaded through the shared image downloader, the
// placeholder showing until each arrives) or from pictures given directly.
// With more than one picture the row loops (after the last comes the first)
// and, with autoScroll, moves on one page every autoScrollTimeInterval
// seconds of the run loop's clock, pausing while the user drags. Page dots
// follow the current picture. A tap on the carousel (the view a screen
// names with its accessibility id) reports the index of the picture shown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace ui {

class BannerCarousel;
class ImageView;
class Label;
class PageControl;
class ScrollView;

class BannerCarouselDelegate {
 public:
  virtual ~BannerCarouselDelegate() = default;
  virtual void didSelectItemAtIndex(BannerCarousel& /*carousel*/, long /*index*/) {}
  virtual void didScrollToIndex(BannerCarousel& /*carousel*/, long /*index*/) {}
};

enum class BannerPageControlAlignment { center, right };
// classic and animated both show round page dots in the colours set;
// none shows no dots.
enum class BannerPageControlStyle { classic, animated, none };

class BannerCarousel : public View {
 public:
  using ImagePtr = std::shared_ptr<const graphics::Image>;
  static constexpr double kDefaultAutoScrollInterval = 2.0;

  static std::shared_ptr<BannerCarousel> create(const Rect& frame, ImagePtr placeholder = nullptr);
  ~BannerCarousel() override;

  std::shared_ptr<BannerCarouselDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<BannerCarouselDelegate> delegate) { _delegate = std::move(delegate); }
  std::function<void(long index)> onItemTapped;
  std::function<void(long index)> onItemScrolled;

  // --- Content ---
  const std::vector<std::string>& imageURLStrings() const { return _urls; }
  void setImageURLStrings(std::vector<std::string> urls);
  void setLocalImages(std::vector<ImagePtr> images);
  const ImagePtr& placeholderImage() const { return _placeholder; }
  void setPlaceholderImage(ImagePtr image);
  // Texts shown along the bottom of each picture; none by default.
  void setTitles(std::vector<std::string> titles);
  ContentMode bannerImageContentMode() const { return _imageContentMode; }
  void setBannerImageContentMode(ContentMode mode);
  long numberOfItems() const;

  // --- Scrolling ---
  bool autoScroll() const { return _autoScroll; }
  void setAutoScroll(bool autoScroll);
  double autoScrollTimeInterval() const { return _interval; }
  void setAutoScrollTimeInterval(double seconds);
  bool infiniteLoop() const { return _infiniteLoop; }
  void setInfiniteLoop(bool loop);
  long currentIndex() const;
  void scrollToIndex(long index, bool animated = true);

  // --- Page dots ---
  bool showPageControl() const { return _showPageControl; }
  void setShowPageControl(bool shows);
  bool hidesForSinglePage() const { return _hidesForSinglePage; }
  void setHidesForSinglePage(bool hides);
  BannerPageControlAlignment pageControlAlignment() const { return _alignment; }
  void setPageControlAlignment(BannerPageControlAlignment alignment);
  BannerPageControlStyle pageControlStyle() const { return _style; }
  void setPageControlStyle(BannerPageControlStyle style);
  const graphics::Color& currentPageDotColor() const { return _currentDotColor; }
  void setCurrentPageDotColor(const graphics::Color& color);
  const graphics::Color& pageDotColor() const { return _dotColor; }
  void setPageDotColor(const graphics::Color& color);
  double pageControlBottomOffset() const { return _bottomOffset; }
  void setPageControlBottomOffset(double offset);
  double pageControlRightOffset() const { return _rightOffset; }
  void setPageControlRightOffset(double offset);

  // --- Parts, for screens and tests ---
  std::shared_ptr<ScrollView> scrollView();
  std::shared_ptr<PageControl> pageControl();
  // The view showing an item's picture (its copy in the middle of the loop).
  std::shared_ptr<ImageView> imageViewForItem(long index);

  // Empties the picture cache of every carousel (the shared downloader's
  // memory cache and its stored replies).
  static void clearImagesCache();

  void layoutSubviews() override;
  // Auto-scrolling runs only while the carousel is in a view tree.
  void willMoveToSuperview(View* newSuperview) override;
  void didMoveToSuperview() override;

 private:
  class Page;
  class Relay;
  explicit BannerCarousel(const Rect& frame);
  void ensureParts();
  void rebuildPages();
  long pageCount() const;
  bool loops() const;
  long itemForPage(long page) const;
  long pageForItem(long item) const;
  long currentPage() const;
  void settle();
  void restartTimer();
  void autoScrollTick();
  void tapped();
  void updatePageControl();

  std::weak_ptr<BannerCarouselDelegate> _delegate;
  std::vector<std::string> _urls;
  std::vector<ImagePtr> _localImages;
  std::vector<std::string> _titles;
  ImagePtr _placeholder;
  ContentMode _imageContentMode = ContentMode::scaleToFill;
  bool _autoScroll = true;
  double _interval = kDefaultAutoScrollInterval;
  bool _infiniteLoop = true;
  bool _showPageControl = true;
  bool _hidesForSinglePage = true;
  BannerPageControlAlignment _alignment = BannerPageControlAlignment::center;
  BannerPageControlStyle _style = BannerPageControlStyle::classic;
  graphics::Color _currentDotColor = graphics::Color::whiteColor();
  graphics::Color _dotColor = graphics::Color::white(1, 0.5);
  double _bottomOffset = 0;
  double _rightOffset = 0;

  std::shared_ptr<ScrollView> _scrollView;
  std::shared_ptr<PageControl> _pageControl;
  std::shared_ptr<Relay> _relay;
  std::vector<std::shared_ptr<Page>> _pages;
  long _lastReported = -1;
  foundation::Timer _timer;
};

}  // namespace ui
