/*
 * Checks that constraints written through a maker turn into the expected frames once the container
 * is laid out. The tests add a view to the container, describe its edges, size or centre relative
 * to the container or a sibling, run a layout and compare frames. The container is 320 by 480 and
 * the anchor covers x 20 to 120 and y 40 to 100, and the expected numbers follow from those two.
 * Later tests change, repeat or replace installed constraints, and look at how many there are and
 * when the frame moves.
 */
#include "platform/ui/Constraint.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::EdgeInsets;
using foundation::Rect;
using foundation::Size;
using ui::ConstraintMaker;
using ui::LayoutAttribute;
using ui::View;

class ConstraintTest : public MainLoopFixture {
 protected:
  ConstraintTest() {
    container = View::create({0, 0, 320, 480});
    anchor = View::create({20, 40, 100, 60});  // a sibling placed by frame
    // Has no frame or constraints of its own, so its placement comes from what a test installs.
    subject = View::create();
    container->addSubview(anchor);
    container->addSubview(subject);
  }

  std::shared_ptr<View> container;
  std::shared_ptr<View> anchor;
  std::shared_ptr<View> subject;
};

// Runs each way of writing a constraint against a fresh view. The builders receive the container
// and the anchor as arguments, which keeps the table free of captures.
TEST_F(ConstraintTest, TablesOfEdgesSizesAndCentres) {
  struct Case {
    const char* name;
    std::function<void(ConstraintMaker&, const std::shared_ptr<View>& container, const std::shared_ptr<View>& anchor)>
        make;
    Rect expected;
  };
  const Case cases[] = {
      {"left 20, top 30, 13 by 25",
       [](ConstraintMaker& make, auto& sup, auto&) {
         make.left().equalTo(sup).offset(20);
         make.top().equalTo(sup).offset(30);
         make.size().equalTo(Size{13, 25});
       },
       {20, 30, 13, 25}},
      {"constants against the superview",
       [](ConstraintMaker& make, auto&, auto&) {
         // With no view named, left and top count from the superview's origin, while width and
         // height are plain lengths.
         make.left().equalTo(15.0);
         make.top().equalTo(5.0);
         make.width().equalTo(40.0);
         make.height().equalTo(10.0);
       },
       {15, 5, 40, 10}},
      {"edges with insets",
       [](ConstraintMaker& make, auto& sup, auto&) { make.edges().equalTo(sup).insets(EdgeInsets{10, 20, 30, 40}); },
       {20, 10, 260, 440}},
      {"right and bottom inset",
       [](ConstraintMaker& make, auto& sup, auto&) {
         // An inset works inwards on either side, so the right edge is 320 - 10 = 310 and the
         // bottom 480 - 10 = 470. Taking off the size of 50 by 20 gives the origin (260, 450).
         make.right().bottom().equalTo(sup).inset(10);
         make.size().equalTo(Size{50, 20});
       },
       {260, 450, 50, 20}},
      {"centred on the superview",
       [](ConstraintMaker& make, auto& sup, auto&) {
         // The container's centre is (160, 240); half of 100 less on both axes gives (110, 190).
         make.center().equalTo(sup);
         make.width().height().equalTo(100.0);
       },
       {110, 190, 100, 100}},
      {"below a sibling, same left, half its width",
       [](ConstraintMaker& make, auto&, auto& sibling) {
         // The sibling's bottom is 40 + 60 = 100, and 8 more makes 108.
         make.top().equalTo(sibling, LayoutAttribute::bottom).offset(8);
         make.left().equalTo(sibling);
         make.width().equalTo(sibling).multipliedBy(0.5);
         make.height().equalTo(20.0);
       },
       {20, 108, 50, 20}},
      {"right of a sibling, centred on it vertically",
       [](ConstraintMaker& make, auto&, auto& sibling) {
         make.left().equalTo(sibling, LayoutAttribute::right).offset(10);
         // The sibling's vertical centre is 40 + 30 = 70, so a height of 30 starts at 55.
         make.centerY().equalTo(sibling);
         make.size().equalTo(Size{30, 30});
       },
       {130, 55, 30, 30}},
      {"width from left and right",
       [](ConstraintMaker& make, auto& sup, auto& sibling) {
         make.left().equalTo(sibling, LayoutAttribute::right);
         // An offset is added with its sign, unlike an inset, so moving in from the right takes a
         // negative number: 320 - 20 = 300. The width is then 300 - 120 = 180 without being
         // stated.
         make.right().equalTo(sup).offset(-20);
         make.top().equalTo(0.0);
         make.height().equalTo(sibling);
       },
       {120, 0, 180, 60}},
      {"width equal to the superview's, divided",
       [](ConstraintMaker& make, auto& sup, auto&) {
         make.width().equalTo(sup).dividedBy(4);
         // Takes the height from another dimension, the container's width: 320 * 0.25 = 80.
         make.height().equalTo(sup, LayoutAttribute::width).multipliedBy(0.25);
         make.left().top().equalTo(sup);
       },
       {0, 0, 80, 80}},
      {"at most a width",
       [](ConstraintMaker& make, auto& sup, auto&) {
         make.left().right().equalTo(sup);
         // Both edges alone would give 320. The limit wins, the left edge stays at 0 and the right
         // edge gives way.
         make.width().lessThanOrEqualTo(200.0);
         make.top().equalTo(sup);
         make.height().equalTo(10.0);
       },
       {0, 0, 200, 10}},
      {"at least below a line",
       [](ConstraintMaker& make, auto&, auto& sibling) {
         make.top().greaterThanOrEqualTo(sibling, LayoutAttribute::bottom).offset(4);
         // The wish for 10 conflicts with the minimum of 100 + 4 = 104, and its low priority lets
         // the minimum win.
         make.top().equalTo(10.0).priority(ui::Constraint::kPriorityLow);
         make.left().equalTo(0.0);
         make.size().equalTo(Size{5, 5});
       },
       {0, 104, 5, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = View::create();
    // Added first, so the container and the anchor are already its superview and sibling when the
    // constraints are made.
    container->addSubview(view);
    view->makeConstraints([&](ConstraintMaker& make) { c.make(make, container, anchor); });
    container->layoutIfNeeded();
    EXPECT_EQ(view->frame(), c.expected) << foundation::toString(view->frame());
    // Each case cleans up after itself, so its constraints cannot take part in the next layout.
    view->removeFromSuperview();
  }
}

// Neither width nor height is constrained here, so the size has to come from the text. It is
// compared with sizeThatFits rather than with fixed numbers, which would depend on the font.
TEST_F(ConstraintTest, LabelsWithoutASizeTakeTheirTextSize) {
  auto label = ui::Label::withText("标题");
  container->addSubview(label);
  label->makeConstraints([&](ConstraintMaker& make) {
    make.centerX().equalTo(container);
    make.top().equalTo(container).offset(12);
  });
  container->layoutIfNeeded();
  Size natural = label->sizeThatFits({0, 0});
  EXPECT_EQ(label->frame().size, natural);
  EXPECT_DOUBLE_EQ(label->frame().midX(), 160);

  // The constraints stay untouched; the new text by itself must trigger a layout that resizes the
  // label and centres it again on 320 / 2 = 160.
  label->setText("更长的一个标题");
  container->layoutIfNeeded();
  EXPECT_EQ(label->frame().size, label->sizeThatFits({0, 0})) << "a new text asks for layout";
  EXPECT_DOUBLE_EQ(label->frame().midX(), 160);
}

TEST_F(ConstraintTest, UpdatingAConstantMovesTheViewOnTheNextLayout) {
  std::shared_ptr<ui::Constraint> width;
  subject->makeConstraints([&](ConstraintMaker& make) {
    make.left().top().equalTo(container);
    make.height().equalTo(4.0);
    // Keeps a handle to the installed constraint, so it can be changed later without going through
    // a maker.
    width = make.width().equalTo(0.0).constraint();
  });
  container->layoutIfNeeded();
  EXPECT_EQ(subject->frame().width(), 0);

  width->setConstant(0.5 * 240);
  EXPECT_EQ(subject->frame().width(), 0) << "not before layout";
  container->layoutIfNeeded();
  EXPECT_EQ(subject->frame().width(), 120);

  // Finds the installed width constraint and changes its constant from 120 to 60 instead of adding
  // a rival. That is why the old handle reads 60 and the count stays at four: left, top, height
  // and width.
  subject->updateConstraints([&](ConstraintMaker& make) { make.width().equalTo(60.0); });
  container->layoutIfNeeded();
  EXPECT_EQ(subject->frame().width(), 60);
  EXPECT_EQ(width->constant(), 60) << "update changes the installed constraint";
  EXPECT_EQ(subject->constraints().size(), 4u);

  // With the width inactive, the frame set by hand survives the layout; an active constraint would
  // have put it back to 60.
  width->setActive(false);
  subject->setFrame({0, 0, 33, 4});
  container->layoutIfNeeded();
  EXPECT_EQ(subject->frame().width(), 33) << "an inactive constraint sizes nothing";
}

TEST_F(ConstraintTest, InstallingTheSameConstraintsAgainChangesNothing) {
  auto install = [&] {
    subject->makeConstraints([&](ConstraintMaker& make) {
      make.top().equalTo(anchor, LayoutAttribute::bottom).offset(10);
      make.left().right().equalTo(container).inset(15);
      make.height().equalTo(44.0);
    });
  };
  install();
  // This pass also clears the pending layout, without which the needsLayout check after the second
  // install would prove nothing.
  container->layoutIfNeeded();
  Rect first = subject->frame();
  std::size_t count = subject->constraints().size();
  EXPECT_EQ(count, 4u);

  install();
  EXPECT_FALSE(container->needsLayout()) << "nothing changed, nothing to lay out";
  // Forces a pass even though none is due, to show that the repeated install left the result the
  // same as well.
  container->setNeedsLayout();
  container->layoutIfNeeded();
  EXPECT_EQ(subject->frame(), first);
  EXPECT_EQ(subject->constraints().size(), count);

  // Remaking drops the earlier set before adding its own, so there are four edges afterwards and
  // not eight constraints.
  subject->remakeConstraints([&](ConstraintMaker& make) {
    make.edges().equalTo(anchor);
  });
  container->layoutIfNeeded();
  EXPECT_EQ(subject->frame(), anchor->frame());
  EXPECT_EQ(subject->constraints().size(), 4u);
}

// Resolving in the order of adding would place the follower from a leader that has no frame yet.
// The leader ends at 50 + 20 = 70, so the follower starts at 75 and takes over its size.
TEST_F(ConstraintTest, SiblingsAreResolvedInTheOrderTheirReferencesNeed) {
  // The first view added refers to the second, which is placed by constraints too.
  auto follower = View::create();
  auto leader = View::create();
  container->addSubview(follower);
  container->addSubview(leader);
  follower->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(leader, LayoutAttribute::bottom).offset(5);
    make.left().equalTo(leader);
    make.size().equalTo(leader);
  });
  leader->makeConstraints([&](ConstraintMaker& make) {
    make.left().equalTo(container).offset(40);
    make.top().equalTo(container).offset(50);
    make.size().equalTo(Size{70, 20});
  });
  container->layoutIfNeeded();
  EXPECT_EQ(leader->frame(), Rect(40, 50, 70, 20));
  EXPECT_EQ(follower->frame(), Rect(40, 75, 70, 20));
}

TEST_F(ConstraintTest, ConstraintsFollowTheSuperviewsSize) {
  subject->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(container).inset(10); });
  container->layoutIfNeeded();
  EXPECT_EQ(subject->frame(), Rect(10, 10, 300, 460));
  // Nothing calls layoutIfNeeded after this. The new size has to schedule the pass itself, and 200
  // by 100 less 10 on each side gives 180 by 80.
  container->setFrame({0, 0, 200, 100});
  drain();
  EXPECT_EQ(subject->frame(), Rect(10, 10, 180, 80)) << "the layout pass reapplies them";
}

}  // namespace
