// A container that shows one page (a child controller) at a time and
// turns to the page before or after it, which its data source provides on
// demand. A data source that returns nullptr refuses the turn: nothing
// moves and the delegate hears nothing.
//
// Scroll style: the pages sit side by side (or one above the other) in a
// paging scroll view; the neighbours are asked for when the user starts
// dragging, and a drag that lands on a neighbour turns to it.
//
// Page-curl style: the page turns like paper, with the same data-source
// contract: a tap in the outer quarter of the page, or a swipe across it,
// turns forward (right or down) or back. Double-sided, every turn shows a
// front page and its back side: viewControllers() holds both, and a turn
// asks the data source twice (the back side after a front page, the next
// front page after a back side).
//
// A user's turn (gesture or turnPage) tells the delegate
// willTransitionToViewControllers before and didFinishAnimating after,
// with completed false when the page did not change after all;
// setViewControllers by code tells it nothing. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {

class PageViewController;
class ScrollView;

enum class PageViewControllerTransitionStyle { pageCurl, scroll };
enum class PageViewControllerNavigationOrientation { horizontal, vertical };
enum class PageViewControllerNavigationDirection { forward, reverse };

class PageViewControllerDataSource {
 public:
  virtual ~PageViewControllerDataSource() = default;
  virtual std::shared_ptr<ViewController> viewControllerBeforeViewController(PageViewController& pageViewController,
                                                                             ViewController& viewController) = 0;
  virtual std::shared_ptr<ViewController> viewControllerAfterViewController(PageViewController& pageViewController,
                                                                            ViewController& viewController) = 0;
};

class PageViewControllerDelegate {
 public:
  using Controllers = std::vector<std::shared_ptr<ViewController>>;
  virtual ~PageViewControllerDelegate() = default;
  virtual void willTransitionToViewControllers(PageViewController& /*pageViewController*/,
                                               const Controllers& /*pendingViewControllers*/) {}
  virtual void didFinishAnimating(PageViewController& /*pageViewController*/, bool /*finished*/,
                                  const Controllers& /*previousViewControllers*/, bool /*completed*/) {}
};

class PageViewController : public ViewController {
 public:
  using Controllers = std::vector<std::shared_ptr<ViewController>>;
  using Direction = PageViewControllerNavigationDirection;
  static constexpr double kCurlDuration = 0.4;
  // A swipe across a curl page must travel this far to turn it.
  static constexpr double kSwipeDistance = 30;

  static std::shared_ptr<PageViewController> create(
      PageViewControllerTransitionStyle style,
      PageViewControllerNavigationOrientation orientation = PageViewControllerNavigationOrientation::horizontal,
      double interPageSpacing = 0);
  ~PageViewController() override;

  PageViewControllerTransitionStyle transitionStyle() const { return _style; }
  PageViewControllerNavigationOrientation navigationOrientation() const { return _orientation; }
  double interPageSpacing() const { return _spacing; }
  bool isDoubleSided() const { return _doubleSided; }
  void setDoubleSided(bool doubleSided) { _doubleSided = doubleSided; }

  std::shared_ptr<PageViewControllerDataSource> dataSource() const { return _dataSource.lock(); }
  void setDataSource(std::weak_ptr<PageViewControllerDataSource> dataSource) { _dataSource = std::move(dataSource); }
  std::shared_ptr<PageViewControllerDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<PageViewControllerDelegate> delegate) { _delegate = std::move(delegate); }

  // The page shown (front and back side when double-sided).
  const Controllers& viewControllers() const { return _pages; }
  // Shows pages by code. Double-sided with only a front page given, the back
  // side is asked of the data source. The completion runs on a later turn.
  void setViewControllers(Controllers controllers, Direction direction, bool animated,
                          std::function<void(bool finished)> completion = nullptr);
  // Turns as the user would; false when the data source refuses or a turn
  // is already running.
  bool turnPage(Direction direction, bool animated = true);
  bool isTransitioning() const { return _transitioning; }

  // The curl style's tap and swipe recognisers (empty for the scroll style).
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers() const;
  // The scroll style's scroll view (nullptr for the curl style).
  std::shared_ptr<ScrollView> scrollView();

  void loadView() override;
  void viewDidLayoutSubviews() override;

 protected:
  PageViewController(PageViewControllerTransitionStyle style, PageViewControllerNavigationOrientation orientation,
                     double spacing);

 private:
  class ScrollRelay;
  friend class ScrollRelay;

  bool horizontal() const { return _orientation == PageViewControllerNavigationOrientation::horizontal; }
  // The pages a turn would bring, or empty when the data source refuses.
  Controllers neighbour(Direction direction);
  void show(const Controllers& pages);
  void adopt(const std::shared_ptr<ViewController>& child);
  void release(const std::shared_ptr<ViewController>& child);
  void finishTurn(const Controllers& previous, bool completed);

  // Curl style.
  void handleTap(GestureRecognizer& recognizer);
  void handleSwipe(GestureRecognizer& recognizer);
  void curl(Controllers pages, Direction direction, bool animated);

  // Scroll style.
  double pageLength() const;
  void layoutScrollPages();
  void loadNeighbours();
  void scrollWillEndDragging(Point* target);
  void scrollDidSettle();

  PageViewControllerTransitionStyle _style;
  PageViewControllerNavigationOrientation _orientation;
  double _spacing;
  bool _doubleSided = false;
  std::weak_ptr<PageViewControllerDataSource> _dataSource;
  std::weak_ptr<PageViewControllerDelegate> _delegate;
  Controllers _pages;
  bool _transitioning = false;

  std::shared_ptr<View> _container;  // curl style: holds the front page's view
  std::shared_ptr<GestureRecognizer> _tap;
  std::shared_ptr<GestureRecognizer> _swipe;

  std::shared_ptr<ScrollView> _scrollView;
  std::shared_ptr<ScrollRelay> _relay;
  std::shared_ptr<ViewController> _before;
  std::shared_ptr<ViewController> _after;
  bool _neighboursLoaded = false;
  Controllers _pending;
};

}  // namespace ui
