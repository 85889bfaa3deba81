/*
 * Checks ui::View's geometry, subview order, ownership, hierarchy hooks, layout passes, responder
 * chain and tint by building small view trees in memory and reading back the state they reach.
 * RecordingView reports hook calls into a log owned by the test and counts its layout passes,
 * while TestWindow gives a tree a window to enter and leave. Layout is deferred, so the layout
 * tests call drain() to let a pending pass run before they read the counter; the other tests read
 * their results straight after the call. Expected numbers are worked out by hand from the frames
 * given at creation.
 */
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::AffineTransform;
using foundation::Point;
using foundation::Rect;
using foundation::Size;
using ui::AutoresizingMask;
using ui::View;

// The type of the first argument picks between this and the Point overload, because the expected
// value is often a bare brace list. The tolerance absorbs floating-point rounding, such as cos(pi
// / 2) not being exactly 0 in the quarter-turn case. Each of the four values is checked
// separately, and a failure prints the whole actual rectangle.
void expectNear(const Rect& actual, const Rect& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x(), expected.x(), tolerance) << foundation::toString(actual);
  EXPECT_NEAR(actual.y(), expected.y(), tolerance) << foundation::toString(actual);
  EXPECT_NEAR(actual.width(), expected.width(), tolerance) << foundation::toString(actual);
  EXPECT_NEAR(actual.height(), expected.height(), tolerance) << foundation::toString(actual);
}

void expectNear(Point actual, Point expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A view that writes down the hierarchy hooks and layout passes it sees.
class RecordingView : public View {
 public:
  // The constructor is private, which rules out std::make_shared, so the object is allocated here
  // and handed straight to a shared_ptr. A null log is allowed and turns the recording off; the
  // layout tests use that.
  static std::shared_ptr<RecordingView> create(std::string name, std::vector<std::string>* log,
                                               const Rect& frame = {}) {
    return std::shared_ptr<RecordingView>(new RecordingView(std::move(name), log, frame));
  }
  // Counts calls of layoutSubviews since creation. Tests compare it with a value saved earlier
  // rather than with 0, so passes caused by the setup do not matter.
  int layouts = 0;

  // The argument is the superview to come, and null means the view is being taken out, so one hook
  // yields two different log entries.
  void willMoveToSuperview(View* superview) override { note(superview ? "willMoveToSuperview" : "willMoveToNil"); }
  void didMoveToSuperview() override { note("didMoveToSuperview"); }
  void willMoveToWindow(View* window) override { note(window ? "willMoveToWindow" : "willLeaveWindow"); }
  // This hook has no argument and asks window() instead, so the entry also shows that the view's
  // window was already updated when the hook ran.
  void didMoveToWindow() override { note(window() ? "didMoveToWindow" : "didLeaveWindow"); }
  void layoutSubviews() override { ++layouts; }

 private:
  RecordingView(std::string name, std::vector<std::string>* log, const Rect& frame)
      : View(frame), _name(std::move(name)), _log(log) {}
  // Entries have the form name.hook, so several views can share one log and their relative order
  // stays visible.
  void note(const std::string& what) {
    if (_log) _log->push_back(_name + "." + what);
  }
  std::string _name;
  // Not owned. The log has to outlive the view, because hooks may still write to it; the hook test
  // therefore declares its log before its views, and it is destroyed after them.
  std::vector<std::string>* _log;
};

// A plain view that answers true to isWindow(). That is enough for window() on its descendants to
// return it, so the hook test needs no real screen window.
class TestWindow : public View {
 public:
  static std::shared_ptr<TestWindow> create(const Rect& frame) {
    return std::shared_ptr<TestWindow>(new TestWindow(frame));
  }
  bool isWindow() const override { return true; }

 private:
  explicit TestWindow(const Rect& frame) : View(frame) {}
};

class ViewTest : public MainLoopFixture {};

TEST_F(ViewTest, FrameIsTheTransformedBoundsAroundTheCenter) {
  auto view = View::create({10, 20, 100, 50});
  EXPECT_EQ(view->center(), (Point{60, 45}));
  EXPECT_EQ(view->bounds(), Rect(0, 0, 100, 50));

  // The view scales around its center, which stays at 60,45. The size becomes 200x100, so the
  // origin is 60 - 100 = -40 and 45 - 50 = -5.
  view->setTransform(AffineTransform::scale(2, 2));
  expectNear(view->frame(), {-40, -5, 200, 100});
  EXPECT_EQ(view->bounds(), Rect(0, 0, 100, 50)) << "a transform leaves the bounds alone";

  // A quarter turn swaps width and height around the same center: 60 - 25 = 35 and 45 - 50 = -5,
  // with size 50x100. The new transform replaces the scale instead of adding to it.
  view->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
  expectNear(view->frame(), {35, -5, 50, 100});

  view->setTransform(AffineTransform::identity());
  // A bounds origin other than 0,0 is needed here, as otherwise the check could not tell a kept
  // origin from one reset to zero.
  view->setBounds({30, 40, 100, 50});
  view->setFrame({0, 0, 80, 60});
  EXPECT_EQ(view->bounds(), Rect(30, 40, 80, 60)) << "setFrame keeps the bounds' origin";
  EXPECT_EQ(view->center(), (Point{40, 30}));
}

TEST_F(ViewTest, SubviewOrderOperations) {
  auto parent = View::create();
  auto a = View::create();
  auto b = View::create();
  auto c = View::create();
  auto d = View::create();
  // Spells the current order from back to front, index 0 first, by comparing pointers. It captures
  // by reference, so each call reads the list as it is then; a view outside the four shows as a
  // question mark.
  auto names = [&] {
    std::string order;
    for (const auto& view : parent->subviews()) {
      order += view == a ? "a" : view == b ? "b" : view == c ? "c" : view == d ? "d" : "?";
    }
    return order;
  };
  parent->addSubview(a);
  parent->addSubview(b);
  parent->insertSubview(c, 0);
  EXPECT_EQ(names(), "cab");
  parent->insertSubviewAbove(d, c);
  EXPECT_EQ(names(), "cdab");
  parent->bringSubviewToFront(c);
  EXPECT_EQ(names(), "dabc");
  parent->sendSubviewToBack(b);
  EXPECT_EQ(names(), "bdac");
  // Inserting a view that is already a subview moves it and leaves no duplicate: bdac without c is
  // bda, and c then goes just before d, giving bcda.
  parent->insertSubviewBelow(c, d);
  EXPECT_EQ(names(), "bcda");
  parent->exchangeSubviews(0, 3);
  EXPECT_EQ(names(), "acdb");
  parent->addSubview(a);
  EXPECT_EQ(names(), "cdba") << "adding a subview again moves it to the front";
  // An index past the end is accepted and means the front. Here b leaves its place in cdba and is
  // put last.
  parent->insertSubview(b, 99);
  EXPECT_EQ(names(), "cdab");

  // The layer tree keeps the same order.
  std::vector<std::shared_ptr<ui::Layer>> layers;
  for (const auto& view : parent->subviews()) layers.push_back(view->layer());
  EXPECT_EQ(parent->layer()->sublayers(), layers);

  b->removeFromSuperview();
  EXPECT_EQ(names(), "cda");
  EXPECT_EQ(b->superview(), nullptr);
  EXPECT_EQ(b->layer()->superlayer(), nullptr);
}

TEST_F(ViewTest, SublayersInterleaveWithSubviewLayers) {
  auto parent = View::create({0, 0, 100, 100});
  auto below = View::create();
  parent->addSubview(below);
  auto shape = ui::ShapeLayer::create();
  parent->layer()->addSublayer(shape);
  auto above = View::create();
  parent->addSubview(above);
  const auto& sublayers = parent->layer()->sublayers();
  ASSERT_EQ(sublayers.size(), 3u);
  EXPECT_EQ(sublayers[0], below->layer());
  EXPECT_EQ(sublayers[1], shape) << "a layer added after a subview draws above it";
  EXPECT_EQ(sublayers[2], above->layer());
  // The view is already a subview, so this moves it. Its layer has to pass both the shape and the
  // other view's layer, which leaves the order shape, above, below.
  parent->insertSubviewAbove(below, above);
  EXPECT_EQ(parent->layer()->sublayers().back(), below->layer());
}

TEST_F(ViewTest, AViewCannotContainItsAncestor) {
  auto parent = View::create();
  auto child = View::create();
  parent->addSubview(child);
  // Both calls would close a cycle, one through an ancestor and one through the view itself. They
  // are ignored without an error, and the existing parent-child link stays as it was.
  child->addSubview(parent);
  child->addSubview(child);
  EXPECT_TRUE(child->subviews().empty());
  EXPECT_EQ(parent->superview(), nullptr);
}

TEST_F(ViewTest, SuperviewIsWeakAndSubviewsAreOwned) {
  std::weak_ptr<View> weakChild;
  auto child = View::create();
  {
    auto parent = View::create();
    parent->addSubview(child);
    weakChild = child;
    // Drops the test's own reference, so the parent is the only owner left. Without this the check
    // on the weak pointer would pass whatever the parent did.
    child.reset();
    EXPECT_FALSE(weakChild.expired()) << "the superview keeps its subview";
    // A strong reference is taken again before the scope ends, so the child survives its parent
    // and its links can be examined afterwards.
    child = weakChild.lock();
  }
  EXPECT_EQ(child->superview(), nullptr) << "a dead superview leaves no dangling link";
  EXPECT_EQ(child->layer()->superlayer(), nullptr);
}

TEST_F(ViewTest, HierarchyHooksRunInOrderAndReachTheWholeSubtree) {
  std::vector<std::string> log;
  auto window = TestWindow::create({0, 0, 375, 667});
  auto container = RecordingView::create("container", &log);
  auto leaf = RecordingView::create("leaf", &log);
  container->addSubview(leaf);
  // Adding the leaf has already logged superview hooks. They are cleared so that the next
  // comparison sees only the move into the window.
  log.clear();

  window->addSubview(container);
  // Superview hooks enclose the window hooks. Both window rounds go from the parent down, and the
  // whole will round ends before the did round starts. The leaf gets no superview hook, since its
  // own superview did not change.
  EXPECT_EQ(log, (std::vector<std::string>{"container.willMoveToSuperview", "container.willMoveToWindow",
                                           "leaf.willMoveToWindow", "container.didMoveToWindow",
                                           "leaf.didMoveToWindow", "container.didMoveToSuperview"}));
  EXPECT_EQ(leaf->window(), window);

  log.clear();
  container->removeFromSuperview();
  EXPECT_EQ(log, (std::vector<std::string>{"container.willMoveToNil", "container.willLeaveWindow",
                                           "leaf.willLeaveWindow", "container.didLeaveWindow",
                                           "leaf.didLeaveWindow", "container.didMoveToSuperview"}));
  EXPECT_EQ(leaf->window(), nullptr);

  log.clear();
  auto bare = View::create();
  bare->addSubview(container);
  EXPECT_EQ(log, (std::vector<std::string>{"container.willMoveToSuperview", "container.didMoveToSuperview"}))
      << "no window before or after: no window hooks";
}

TEST_F(ViewTest, ViewWithTagSearchesDepthFirstIncludingItself) {
  auto root = View::create();
  auto first = View::create();
  auto nested = View::create();
  auto second = View::create();
  root->addSubview(first);
  first->addSubview(nested);
  root->addSubview(second);
  root->setTag(1);
  nested->setTag(7);
  second->setTag(7);
  EXPECT_EQ(root->viewWithTag(1), root);
  // Two views carry tag 7. The nested one wins although it lies deeper, because the first branch
  // is searched to its end before the second sibling is looked at.
  EXPECT_EQ(root->viewWithTag(7), nested);
  EXPECT_EQ(second->viewWithTag(7), second);
  EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST_F(ViewTest, ConvertsPointsAndRectsBetweenViews) {
  auto root = View::create({0, 0, 375, 667});
  auto scroller = View::create({0, 100, 375, 300});
  scroller->setBounds({0, 50, 375, 300});  // scrolled down by 50
  auto item = View::create({10, 60, 100, 40});
  auto scaled = View::create({200, 200, 100, 100});
  scaled->setTransform(AffineTransform::scale(2, 2));
  root->addSubview(scroller);
  scroller->addSubview(item);
  root->addSubview(scaled);

  // The item's 10,60 lies 10 below the scroller's bounds origin of 50, and the scroller starts at
  // 100, which gives 10,110. A null view gives the same answer as the root here, whose frame
  // starts at 0,0.
  expectNear(item->convertPoint({0, 0}, nullptr), {10, 110});
  expectNear(item->convertPoint({0, 0}, root.get()), {10, 110});
  expectNear(root->convertPoint({10, 110}, item.get()), {0, 0});
  // The scaled view's top-left is at 150,150 on screen, and its points are twice as far apart.
  expectNear(scaled->convertPoint({10, 10}, nullptr), {170, 170});
  // The item's origin is 10,110 in the root. Relative to the scaled view's corner that is
  // -140,-40, and dividing by the scale of 2 gives -70,-20.
  expectNear(item->convertPoint({0, 0}, scaled.get()), {-70, -20});
  expectNear(scaled->convertPoint(item->convertPoint({5, 5}, scaled.get()), item.get()), {5, 5});
  expectNear(item->convertRect(item->bounds(), root.get()), {10, 110, 100, 40});
  expectNear(scaled->convertRect({0, 0, 10, 10}, nullptr), {150, 150, 20, 20});
  expectNear(scaled->convertRectFrom({150, 150, 20, 20}, root.get()), {0, 0, 10, 10});
  expectNear(scaled->convertRectFrom({150, 150, 20, 20}, nullptr), {0, 0, 10, 10});
}

TEST_F(ViewTest, LayoutRunsOncePerTurnOrAtOnceWhenAskedFor) {
  auto root = RecordingView::create("root", nullptr, {0, 0, 100, 100});
  // Runs whatever pass creation may have requested, so that base is a settled count and later
  // differences come from this test's own calls.
  drain();
  int base = root->layouts;

  // Two requests before the pass are merged: the counter rises by one after the drain, not by two.
  root->setNeedsLayout();
  root->setNeedsLayout();
  EXPECT_EQ(root->layouts, base) << "layout waits for the layout pass";
  drain();
  EXPECT_EQ(root->layouts, base + 1);

  root->setNeedsLayout();
  root->layoutIfNeeded();
  EXPECT_EQ(root->layouts, base + 2);
  root->layoutIfNeeded();
  EXPECT_EQ(root->layouts, base + 2) << "nothing pending, nothing done";

  root->setFrame({0, 0, 100, 100});
  drain();
  EXPECT_EQ(root->layouts, base + 2) << "the same size asks for no layout";
  root->setFrame({10, 10, 100, 100});
  drain();
  EXPECT_EQ(root->layouts, base + 2) << "moving asks for no layout";
  // Only the size matters for a layout request. The width goes from 100 to 120 here, while the
  // frame changes above kept 100x100 and left the counter alone.
  root->setBounds({0, 0, 120, 100});
  drain();
  EXPECT_EQ(root->layouts, base + 3) << "a new size does";
}

TEST_F(ViewTest, LayoutIfNeededLaysOutFromTheTopmostViewThatNeedsIt) {
  auto top = RecordingView::create("top", nullptr, {0, 0, 100, 100});
  auto middle = RecordingView::create("middle", nullptr, {0, 0, 50, 50});
  auto bottom = RecordingView::create("bottom", nullptr, {0, 0, 10, 10});
  top->addSubview(middle);
  middle->addSubview(bottom);
  // Settles the tree first. The case needs middle to have nothing pending, because a pending
  // middle would link bottom to top.
  top->layoutIfNeeded();
  int topBase = top->layouts;
  int bottomBase = bottom->layouts;

  top->setNeedsLayout();
  bottom->setNeedsLayout();
  // The walk upwards stops at the first superview with nothing pending. Middle is clean, so layout
  // starts at bottom, and top keeps its request until the drain below.
  bottom->layoutIfNeeded();
  EXPECT_EQ(bottom->layouts, bottomBase + 1);
  EXPECT_EQ(top->layouts, topBase) << "middle needs no layout, so top waits for the pass";
  drain();
  EXPECT_EQ(top->layouts, topBase + 1);
}

TEST_F(ViewTest, AutoresizingSharesTheSizeChangeAmongFlexibleParts) {
  struct Case {
    const char* name;
    AutoresizingMask mask;
    Rect expected;
  };
  // A 100x100 superview grows to 200x150; the subview sits at 10,20 size 30x40.
  const Case cases[] = {
      {"none", AutoresizingMask::none, {10, 20, 30, 40}},
      {"flexible width", AutoresizingMask::flexibleWidth, {10, 20, 130, 40}},
      {"flexible left margin", AutoresizingMask::flexibleLeftMargin, {110, 20, 30, 40}},
      {"flexible height", AutoresizingMask::flexibleHeight, {10, 20, 30, 90}},
      {"flexible top margin", AutoresizingMask::flexibleTopMargin, {10, 70, 30, 40}},
      // Width 30 and right margin 60 share 100 as 1:2.
      {"width and right margin", AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleRightMargin,
       {10, 20, 30 + 100.0 / 3, 40}},
      // Left 10, width 30, right 60 share 100 in proportion.
      {"all horizontal",
       AutoresizingMask::flexibleLeftMargin | AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleRightMargin,
       {20, 20, 60, 40}},
      {"both margins", AutoresizingMask::flexibleLeftMargin | AutoresizingMask::flexibleRightMargin,
       {10 + 100.0 / 7, 20, 30, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto parent = View::create({0, 0, 100, 100});
    auto child = View::create({10, 20, 30, 40});
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    // The width grows by 100 and the height by 50. Each axis is shared out by itself among its
    // flexible parts, in proportion to their old sizes: with both side margins flexible, the left
    // one gets 100 * 10 / 70, or 100 / 7.
    parent->setFrame({0, 0, 200, 150});
    expectNear(child->frame(), c.expected);
  }

  auto parent = View::create({0, 0, 100, 100});
  auto child = View::create({10, 20, 30, 40});
  child->setAutoresizingMask(AutoresizingMask::flexibleWidth);
  parent->addSubview(child);
  // The flag belongs to the superview and overrides the child's mask: the width would otherwise
  // grow from 30 to 130.
  parent->setAutoresizesSubviews(false);
  parent->setFrame({0, 0, 200, 100});
  EXPECT_EQ(child->frame(), Rect(10, 20, 30, 40));
}

TEST_F(ViewTest, NextResponderIsTheOwnerWhenSetElseTheSuperview) {
  auto parent = View::create();
  auto child = View::create();
  parent->addSubview(child);
  EXPECT_EQ(child->nextResponder(), parent);
  EXPECT_EQ(parent->nextResponder(), nullptr);

  auto owner = View::create();  // stands in for a view controller
  child->setNextResponderOverride(owner);
  EXPECT_EQ(child->nextResponder(), owner);
  // This was the last strong reference to the owner. Once it is gone the child falls back to its
  // superview without the override having been cleared.
  owner.reset();
  EXPECT_EQ(child->nextResponder(), parent) << "the link is weak";
}

TEST_F(ViewTest, TouchesTravelUpTheResponderChainUnlessTaken) {
  // Only the catcher overrides touchesBegan. The leaf and the middle view keep the inherited
  // version, which hands the call to the next responder, so the count of 1 shows that it climbed
  // two levels.
  struct Catcher : View {
    static std::shared_ptr<Catcher> create() { return std::shared_ptr<Catcher>(new Catcher()); }
    int began = 0;
    void touchesBegan(const ui::TouchSet&, const ui::Event*) override { ++began; }
  };
  auto catcher = Catcher::create();
  auto middle = View::create();
  auto leaf = View::create();
  catcher->addSubview(middle);
  middle->addSubview(leaf);
  leaf->touchesBegan({}, nullptr);
  EXPECT_EQ(catcher->began, 1);
}

TEST_F(ViewTest, FreeStorageForTheApp) {
  auto view = View::create();
  view->userInfo()["enlargeTop"] = 10.0;
  EXPECT_DOUBLE_EQ(foundation::doubleValue(view->userInfo(), "enlargeTop"), 10);
  auto payload = std::make_shared<int>(5);
  view->setAssociatedObject("payload", payload);
  EXPECT_EQ(view->associatedObject("payload"), payload);
  // Storing null empties the slot, and reading it afterwards gives null again.
  view->setAssociatedObject("payload", nullptr);
  EXPECT_EQ(view->associatedObject("payload"), nullptr);
}

TEST_F(ViewTest, TintColorIsInherited) {
  auto parent = View::create();
  auto child = View::create();
  parent->addSubview(child);
  EXPECT_EQ(child->tintColor(), graphics::Color::rgb255(0, 122, 255));
  // The color is looked up when asked for, not copied when the child was added, so a later change
  // on the parent shows through until the child sets a color of its own.
  parent->setTintColor(graphics::Color::rgb255(255, 0, 0));
  EXPECT_EQ(child->tintColor(), graphics::Color::rgb255(255, 0, 0));
  child->setTintColor(graphics::Color::black());
  EXPECT_EQ(child->tintColor(), graphics::Color::black());
}

}  // namespace
