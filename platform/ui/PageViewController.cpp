/*
 * Hosts page controllers as children, in a three-slot paging scroll view or in a container whose
 * content is swapped by a curl transition. Scroll turns run from loadNeighbours through
 * scrollWillEndDragging or turnPage to scrollDidSettle, which makes the arrived neighbour the
 * middle page again; curl turns run from turnPage through neighbour and curl. Both report through
 * finishTurn. _transitioning marks a turn the delegate was told about and makes turnPage refuse a
 * second one. _before and _after are a cache for the current page, valid while _neighboursLoaded
 * is set, and must be dropped whenever _pages changes.
 */
#include "platform/ui/PageViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

namespace ui {

// The scroll style's scroll view delegate.
class PageViewController::ScrollRelay : public ScrollViewDelegate {
 public:
  // Holds the owner weakly, because the controller keeps a strong reference to the relay and a
  // strong one back would be a cycle. Each callback locks it, which also keeps the controller
  // alive until the call returns.
  explicit ScrollRelay(std::weak_ptr<PageViewController> owner) : _owner(std::move(owner)) {}

  void scrollViewWillBeginDragging(ScrollView&) override {
    if (auto owner = _owner.lock()) owner->loadNeighbours();
  }
  void scrollViewWillEndDragging(ScrollView&, Point, Point* target) override {
    if (auto owner = _owner.lock()) owner->scrollWillEndDragging(target);
  }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    // When the scroll view goes on decelerating, the page is not decided yet;
    // scrollViewDidEndDecelerating settles it later.
    if (decelerate) return;
    if (auto owner = _owner.lock()) owner->scrollDidSettle();
  }
  void scrollViewDidEndDecelerating(ScrollView&) override {
    if (auto owner = _owner.lock()) owner->scrollDidSettle();
  }
  // An animated turnPage in the scroll style ends here, since it moves the offset without a drag.
  void scrollViewDidEndScrollingAnimation(ScrollView&) override {
    if (auto owner = _owner.lock()) owner->scrollDidSettle();
  }

 private:
  std::weak_ptr<PageViewController> _owner;
};

std::shared_ptr<PageViewController> PageViewController::create(PageViewControllerTransitionStyle style,
                                                               PageViewControllerNavigationOrientation orientation,
                                                               double interPageSpacing) {
  return std::shared_ptr<PageViewController>(new PageViewController(style, orientation, interPageSpacing));
}

PageViewController::PageViewController(PageViewControllerTransitionStyle style,
                                       PageViewControllerNavigationOrientation orientation, double spacing)
    : _style(style), _orientation(orientation), _spacing(std::max(0.0, spacing)) {}

PageViewController::~PageViewController() = default;

// The recognisers are made in loadView, so the list is empty until the view is loaded. Unlike
// scrollView(), this does not load it.
std::vector<std::shared_ptr<GestureRecognizer>> PageViewController::gestureRecognizers() const {
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
  if (_tap) recognizers.push_back(_tap);
  if (_swipe) recognizers.push_back(_swipe);
  return recognizers;
}

std::shared_ptr<ScrollView> PageViewController::scrollView() {
  loadViewIfNeeded();
  return _scrollView;
}

void PageViewController::loadView() {
  ViewController::loadView();
  auto root = viewIfLoaded();
  // The root does the clipping to the page, not the scroll view, whose frame reaches half the page
  // spacing beyond the root on both sides.
  root->setClipsToBounds(true);
  std::weak_ptr<PageViewController> weak = std::static_pointer_cast<PageViewController>(sharedController());
  if (_style == PageViewControllerTransitionStyle::scroll) {
    _relay = std::make_shared<ScrollRelay>(weak);
    _scrollView = ScrollView::create();
    _scrollView->setPagingEnabled(true);
    _scrollView->setShowsHorizontalScrollIndicator(false);
    _scrollView->setShowsVerticalScrollIndicator(false);
    _scrollView->setScrollsToTop(false);
    _scrollView->setClipsToBounds(false);
    _scrollView->setDelegate(_relay);
    root->addSubview(_scrollView);
  } else {
    _container = View::create(root->bounds());
    _container->setAutoresizingMask(AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleHeight);
    root->addSubview(_container);
    // The lambdas capture this directly, so they are wrapped in a guard made from the weak
    // reference.
    _tap = TapGestureRecognizer::create(foundation::guard(weak, [this](GestureRecognizer& r) { handleTap(r); }));
    _swipe = PanGestureRecognizer::create(foundation::guard(weak, [this](GestureRecognizer& r) { handleSwipe(r); }));
    root->addGestureRecognizer(_tap);
    root->addGestureRecognizer(_swipe);
  }
  // Pages set before the view was loaded were only stored, because show() returns early without a
  // root view. They are put on screen now.
  show(_pages);
}

void PageViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // A new size changes the page length, so slots, content size and resting offset must all be
  // worked out again.
  if (_scrollView) layoutScrollPages();
}

// --- Children ---

void PageViewController::adopt(const std::shared_ptr<ViewController>& child) {
  // A controller that is already a child is left as it is, so a neighbour that becomes the shown
  // page is not added twice.
  if (!child || child->parentViewController().get() == this) return;
  addChildViewController(child);
}

void PageViewController::release(const std::shared_ptr<ViewController>& child) {
  // Only a controller whose parent is this one is detached. That makes the call harmless for null,
  // for a back side that was never adopted, and for a page that has since moved to another
  // container.
  if (!child || child->parentViewController().get() != this) return;
  child->willMoveToParentViewController(nullptr);
  if (auto view = child->viewIfLoaded()) view->removeFromSuperview();
  child->removeFromParentViewController();
}

// Puts only the front page on screen; a back side stays in _pages without becoming a child here.
// didMoveToParentViewController comes last, once the view is in place.
void PageViewController::show(const Controllers& pages) {
  auto root = viewIfLoaded();
  if (!root || pages.empty() || !pages.front()) return;
  const auto& front = pages.front();
  adopt(front);
  auto view = front->view();
  if (_container) {
    // Loops over a copy, because removing a subview changes the container's own list.
    for (const auto& subview : std::vector<std::shared_ptr<View>>(_container->subviews())) {
      if (subview != view) subview->removeFromSuperview();
    }
    view->setFrame(_container->bounds());
    view->setAutoresizingMask(AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleHeight);
    _container->addSubview(view);
  } else if (_scrollView) {
    _scrollView->addSubview(view);
    layoutScrollPages();
  }
  front->didMoveToParentViewController(this);
}

void PageViewController::setViewControllers(Controllers controllers, Direction /*direction*/, bool /*animated*/,
                                            std::function<void(bool finished)> completion) {
  // With nulls gone, a non-empty list has a valid front page, which the data source call below
  // dereferences.
  std::erase(controllers, nullptr);
  if (_doubleSided && controllers.size() == 1) {
    if (auto ds = dataSource()) {
      if (auto back = ds->viewControllerAfterViewController(*this, *controllers.front())) controllers.push_back(back);
    }
  }
  // The new front page is spared from release if it is already shown or loaded as a neighbour, so
  // its view is not taken out and put back.
  auto keep = [&](const std::shared_ptr<ViewController>& child) {
    return !controllers.empty() && child == controllers.front();
  };
  for (const auto& old : _pages) {
    if (!keep(old)) release(old);
  }
  for (const auto& neighbour : {_before, _after}) {
    if (neighbour && !keep(neighbour)) release(neighbour);
  }
  // The neighbours belonged to the old page. Clearing the flag makes the next drag or turn ask the
  // data source again.
  _before.reset();
  _after.reset();
  _neighboursLoaded = false;
  _pages = std::move(controllers);
  show(_pages);
  if (completion) {
    // Posted rather than called here, so the caller's own code finishes before the completion
    // runs.
    foundation::RunLoop::main().post([completion = std::move(completion)] { completion(true); });
  }
}

// Asks from the outer edge of what is shown: after the last page going forward, before the first
// going back. Double-sided, showing {3, 4}, forward asks after 4 and after 5 and gives {5, 6};
// reverse asks before 3 and before 2 and gives {1, 2}. If either answer is null the whole turn is
// refused, so half a pair is not shown.
PageViewController::Controllers PageViewController::neighbour(Direction direction) {
  auto ds = dataSource();
  if (!ds || _pages.empty()) return {};
  // Keeps the controller alive should the data source drop the last other reference to it during
  // these calls.
  auto protector = sharedController();
  if (direction == Direction::forward) {
    auto first = ds->viewControllerAfterViewController(*this, *_pages.back());
    if (!first) return {};
    if (!_doubleSided) return {first};
    auto second = ds->viewControllerAfterViewController(*this, *first);
    if (!second) return {};
    return {first, second};
  }
  auto first = ds->viewControllerBeforeViewController(*this, *_pages.front());
  if (!first) return {};
  if (!_doubleSided) return {first};
  auto second = ds->viewControllerBeforeViewController(*this, *first);
  if (!second) return {};
  // The front page comes first.
  return {second, first};
}

bool PageViewController::turnPage(Direction direction, bool animated) {
  loadViewIfNeeded();
  if (_transitioning || _pages.empty()) return false;
  if (_style == PageViewControllerTransitionStyle::pageCurl) {
    Controllers pages = neighbour(direction);
    if (pages.empty()) return false;
    curl(std::move(pages), direction, animated);
    return true;
  }
  loadNeighbours();
  auto target = direction == Direction::forward ? _after : _before;
  // Refused before any state is changed or the delegate is told, so a refusal leaves nothing to
  // undo.
  if (!target) return false;
  _transitioning = true;
  _pending = {target};
  if (auto d = delegate()) d->willTransitionToViewControllers(*this, _pending);
  // Slot 0 holds the page before, slot 1 the current one and slot 2 the page after. With a page
  // length of 340, forward scrolls to 680 and reverse to 0.
  double slot = direction == Direction::forward ? 2 : 0;
  Point offset = horizontal() ? Point{slot * pageLength(), 0} : Point{0, slot * pageLength()};
  if (animated) {
    _scrollView->setContentOffset(offset, true);
  } else {
    _scrollView->setContentOffset(offset);
    // Without animation the turn is settled right here, so viewControllers() already holds the new
    // page when turnPage returns.
    scrollDidSettle();
  }
  return true;
}

void PageViewController::finishTurn(const Controllers& previous, bool completed) {
  // The state is cleared before the delegate is called, so the delegate can start another turn
  // from its callback.
  _transitioning = false;
  _pending.clear();
  auto protector = sharedController();
  if (auto d = delegate()) d->didFinishAnimating(*this, true, previous, completed);
}

// --- Page curl ---

void PageViewController::curl(Controllers pages, Direction direction, bool animated) {
  _transitioning = true;
  auto protector = sharedController();
  if (auto d = delegate()) d->willTransitionToViewControllers(*this, pages);
  // A copy, because the swap overwrites _pages and the delegate is to be given the old pages
  // afterwards. It also keeps the old controllers alive until then.
  Controllers previous = _pages;
  std::weak_ptr<PageViewController> weak = std::static_pointer_cast<PageViewController>(sharedController());
  // The actual change of pages, shared by both paths: run directly without animation, or handed to
  // the transition. It holds the controller weakly, so a pending transition does not keep it
  // alive.
  auto swap = [weak, pages] {
    auto self = weak.lock();
    if (!self) return;
    for (const auto& old : self->_pages) {
      // A page that is also in the new set keeps its place as a child.
      if (std::find(pages.begin(), pages.end(), old) == pages.end()) self->release(old);
    }
    self->_pages = pages;
    self->show(pages);
  };
  if (!animated) {
    swap();
    finishTurn(previous, true);
    return;
  }
  AnimationOptions options =
      direction == Direction::forward ? AnimationOptions::transitionCurlUp : AnimationOptions::transitionCurlDown;
  // _transitioning stays set until this completion runs, so taps and swipes during the curl are
  // refused by turnPage.
  View::transition(_container, kCurlDuration, options, swap, [weak, previous](bool) {
    if (auto self = weak.lock()) self->finishTurn(previous, true);
  });
}

void PageViewController::handleTap(GestureRecognizer& recognizer) {
  if (recognizer.state() != GestureRecognizer::State::ended) return;
  auto root = viewIfLoaded();
  if (!root) return;
  Point location = recognizer.locationInView(root.get());
  double position = horizontal() ? location.x : location.y;
  double length = horizontal() ? root->bounds().width() : root->bounds().height();
  // On a page 320 wide, a tap left of 80 turns back and one right of 240 turns forward; the half
  // between does nothing.
  if (position < length / 4) {
    turnPage(Direction::reverse);
  } else if (position > length * 3 / 4) {
    turnPage(Direction::forward);
  }
}

void PageViewController::handleSwipe(GestureRecognizer& recognizer) {
  if (recognizer.state() != GestureRecognizer::State::ended) return;
  auto root = viewIfLoaded();
  auto* pan = dynamic_cast<PanGestureRecognizer*>(&recognizer);
  if (!root || !pan) return;
  Point translation = pan->translationInView(root.get());
  double distance = horizontal() ? translation.x : translation.y;
  // Dragging left or up gives a negative distance and pulls in the next page. Only the total
  // translation at the lift counts, so a drag out and back again turns nothing.
  if (distance <= -kSwipeDistance) {
    turnPage(Direction::forward);
  } else if (distance >= kSwipeDistance) {
    turnPage(Direction::reverse);
  }
}

// --- Scroll ---

double PageViewController::pageLength() const {
  auto root = viewIfLoaded();
  if (!root) return 0;
  return (horizontal() ? root->bounds().width() : root->bounds().height()) + _spacing;
}

// Lays out the three slots and brings the offset back to the middle. With a width of 320 and a
// spacing of 20, the length is 340, the scroll view spans -10 to 330 and the current view sits at
// 350 in the content. At offset 340 that puts it at 0 in the root, with the spacing just out of
// sight.
void PageViewController::layoutScrollPages() {
  auto root = viewIfLoaded();
  if (!root || !_scrollView) return;
  Size size = root->bounds().size;
  double length = pageLength();
  double half = _spacing / 2;
  Rect frame = horizontal() ? Rect(-half, 0, size.width + _spacing, size.height)
                            : Rect(0, -half, size.width, size.height + _spacing);
  if (_scrollView->frame() != frame) _scrollView->setFrame(frame);
  _scrollView->setContentSize(horizontal() ? Size{3 * length, size.height} : Size{size.width, 3 * length});
  auto place = [&](const std::shared_ptr<ViewController>& page, double slot) {
    if (!page) return;
    auto view = page->view();
    double along = slot * length + half;
    view->setFrame(horizontal() ? Rect(along, 0, size.width, size.height) : Rect(0, along, size.width, size.height));
    if (view->superview() != _scrollView) _scrollView->addSubview(view);
  };
  if (!_pages.empty()) place(_pages.front(), 1);
  place(_before, 0);
  place(_after, 2);
  // Until the neighbours are known both ways are open; then a missing
  // neighbour closes its side.
  EdgeInsets inset;
  if (_neighboursLoaded) {
    // A negative inset takes a slot out of the scroll range. With a length of 340, -340 before
    // raises the lowest offset from 0 to 340, and -340 after lowers the highest from 680 to 340;
    // with both, the page cannot leave the middle.
    double closedBefore = _before ? 0 : -length;
    double closedAfter = _after ? 0 : -length;
    inset = horizontal() ? EdgeInsets{0, closedBefore, 0, closedAfter} : EdgeInsets{closedBefore, 0, closedAfter, 0};
  }
  _scrollView->setContentInset(inset);
  // Recentring during a drag, a deceleration or an animation would pull the content away from
  // where the movement has taken it.
  if (!_scrollView->isDragging() && !_scrollView->isDecelerating() && !_scrollView->isScrollAnimating()) {
    Point middle = horizontal() ? Point{length, 0} : Point{0, length};
    if (_scrollView->contentOffset() != middle) _scrollView->setContentOffset(middle);
  }
}

void PageViewController::loadNeighbours() {
  if (_neighboursLoaded || _pages.empty()) return;
  auto ds = dataSource();
  // Set before the data source is called, so a nested call returns at once. It also makes a null
  // answer count as known: that side is not asked for again until the page changes.
  _neighboursLoaded = true;
  if (ds) {
    auto protector = sharedController();
    _before = ds->viewControllerBeforeViewController(*this, *_pages.front());
    _after = ds->viewControllerAfterViewController(*this, *_pages.front());
  }
  for (const auto& page : {_before, _after}) {
    if (!page) continue;
    adopt(page);
  }
  // Placed between adopting and didMoveToParentViewController, so the views are already in the
  // scroll view when the children hear of the move.
  layoutScrollPages();
  for (const auto& page : {_before, _after}) {
    if (page) page->didMoveToParentViewController(this);
  }
}

void PageViewController::scrollWillEndDragging(Point* target) {
  double length = pageLength();
  if (length <= 0) return;
  // The nearest slot to where the scroll will stop: with a length of 340, a target of 680 gives 2,
  // the page after. Slot 1 means the drag falls back to the current page and the delegate is not
  // told of a turn.
  long page = std::lround((horizontal() ? target->x : target->y) / length);
  if (page == 1 || _transitioning) return;
  auto pending = page < 1 ? _before : _after;
  if (!pending) return;
  _transitioning = true;
  _pending = {pending};
  if (auto d = delegate()) d->willTransitionToViewControllers(*this, _pending);
}

void PageViewController::scrollDidSettle() {
  double length = pageLength();
  if (length <= 0 || _pages.empty()) return;
  double offset = horizontal() ? _scrollView->contentOffset().x : _scrollView->contentOffset().y;
  long page = std::lround(offset / length);
  Controllers previous = _pages;
  // The final offset decides, not _pending, so a turn that was announced but came to rest in the
  // middle is reported as not completed.
  std::shared_ptr<ViewController> arrived = page == 0 ? _before : page == 2 ? _after : nullptr;
  if (!arrived) {
    if (_transitioning) finishTurn(previous, false);
    return;
  }
  for (const auto& old : previous) release(old);
  // The neighbour on the other side is two pages away from the new page, so it is let go as well.
  // The arrived page stays a child.
  auto other = arrived == _before ? _after : _before;
  release(other);
  _before.reset();
  _after.reset();
  _neighboursLoaded = false;
  _pages = {arrived};
  // Runs after _pages and the neighbours are updated: the arrived view moves from its side slot to
  // slot 1 while the offset goes back to the middle, so the same page stays in sight.
  layoutScrollPages();
  if (_transitioning) {
    finishTurn(previous, true);
  } else if (auto d = delegate()) {
    // A turn the delegate did not hear start (a very short fling).
    d->didFinishAnimating(*this, true, previous, true);
  }
}

}  // namespace ui
