/*
 * Builds four small views and reads back their geometry, drawing values and callbacks. The label
 * and the dashed line are measured off the window, while the mark grid and the menu are added to
 * the root view because they are also tapped. A recording delegate and a log of block calls
 * collect what the views report, so order can be compared as well as content. The expected numbers
 * follow from the frames given at creation.
 */
#include <gtest/gtest.h>

#include "app/General/Views/BaseMenuView.h"
#include "app/General/Views/CustomLabel.h"
#include "app/General/Views/LineDashView.h"
#include "app/General/Views/MarkView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ShapeLayer.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using ui::testing::advance;

class SmallViewsTest : public AppWindowFixture {};

TEST_F(SmallViewsTest, CustomLabelPutsItsTextAtTopMiddleOrBottom) {
  auto label = CustomLabel::create({0, 0, 200, 100});
  label->setText("一行字");
  // The qualified call goes past CustomLabel's own override to the plain label, which gives the
  // natural height of one line.
  const double line = label->ui::Label::textRectForBounds(label->bounds(), 1).height();
  struct Case {
    std::int32_t alignment;
    double y;
  };
  for (const Case& c : {Case{0, 0}, Case{1, (100 - line) / 2}, Case{2, 100 - line}, Case{7, (100 - line) / 2}}) {
    label->setVerticalAlignment(c.alignment);
    EXPECT_DOUBLE_EQ(label->textRectForBounds(label->bounds(), 1).y(), c.y) << c.alignment;
  }
  EXPECT_EQ(CustomLabel::create()->verticalAlignment(), 1);
}

TEST_F(SmallViewsTest, DashedLinePaintsTheTopEdgeAndShortensByEndOffset) {
  auto line = LineDashView::initWithFrame({0, 0, 100, 1}, {4, 2}, 0.5);
  auto shape = line->shapeLayer();
  EXPECT_DOUBLE_EQ(shape->lineWidth(), 1);
  EXPECT_DOUBLE_EQ(shape->strokeStart(), 0.001);
  EXPECT_DOUBLE_EQ(shape->strokeEnd(), 0.499);
  EXPECT_EQ(shape->lineDashPattern(), (std::vector<double>{4, 2}));
  EXPECT_TRUE(shape->strokeColor().isClear());
  // The stroke runs 0.2 points in along the top and 0.8 down the right edge.
  auto painted = shape->path()->trimmed(shape->strokeStart(), shape->strokeEnd());
  // The outline of a 100 by 1 rectangle is 202 points long. The part from 0.001 to 0.499 of it
  // runs from 0.202 to 100.798 points, which is 100.596.
  EXPECT_NEAR(painted.length(), 202 * 0.498, 1e-6);
  EXPECT_NEAR(painted.pathBounds().x(), 0.202, 1e-6);
  EXPECT_NEAR(painted.pathBounds().maxY(), 0.798, 1e-6);

  // Zero does not shorten the line to nothing: the stroke keeps its end at 0.499. A value such as
  // 0.25 is taken as it is.
  line->setEndOffset(0);
  EXPECT_DOUBLE_EQ(shape->strokeEnd(), 0.499);
  line->setEndOffset(0.25);
  EXPECT_DOUBLE_EQ(shape->strokeEnd(), 0.25);
  line->setBackgroundColor(graphics::Color::hex(0xdddddd));
  EXPECT_EQ(shape->strokeColor(), graphics::Color::hex(0xdddddd));
  EXPECT_EQ(line->backgroundColor(), graphics::Color::hex(0xdddddd));
}

class MarkListener : public MarkViewDelegate {
 public:
  void markButtonClickedByIndex(long index) override { indexes.push_back(index); }
  std::vector<long> indexes;
};

TEST_F(SmallViewsTest, MarkViewGridFourPerRow) {
  auto marks = MarkView::create({0, 100, 357, 200});
  rootController->view()->addSubview(marks);
  auto listener = std::make_shared<MarkListener>();
  marks->setDelegate(listener);
  marks->setMarkNameArr(std::vector<std::string>{"热血", "搞笑", "恋爱", "校园", "悬疑"});
  // Buttons carry tags from 3000 up in the order of the names, so 3004 is the fifth name. It
  // starts row two, 45.83 points lower: a 30.21-point button and a 15.62-point gap.
  auto first = std::dynamic_pointer_cast<ui::Button>(marks->bgView()->viewWithTag(3000));
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->frame().x(), 13.54, 0.01);
  EXPECT_NEAR(first->frame().y(), 11.46, 0.01);
  EXPECT_NEAR(first->frame().width(), 70.76, 0.01);
  EXPECT_NEAR(first->frame().height(), 30.21, 0.01);
  EXPECT_NEAR(marks->bgView()->viewWithTag(3004)->frame().y(), 57.29, 0.01);
  EXPECT_EQ(first->titleColor(), graphics::Color::hex(0xffc107));

  ui::testing::tap(ui::testing::findByText(window, "恋爱"));
  EXPECT_EQ(listener->indexes, std::vector<long>{2});
}

TEST_F(SmallViewsTest, MenuSpringsUpAndEveryWayOutGoesThroughHide) {
  auto host = rootController->view();
  auto menu = BaseMenuView::create(host->bounds());
  auto panel = menu->contentView();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isHidden());
  panel->setFrame({50, 200, 275, 200});
  auto item = ui::Button::create({20, 20, 100, 40});
  item->setTitle(std::string("橡皮擦"));
  item->setTag(7);
  // The button is owned by the menu's panel, so a strong pointer in its handler would make a cycle
  // that keeps the menu alive.
  std::weak_ptr<BaseMenuView> weakMenu = menu;
  item->addTarget(ui::ControlEvents::touchUpInside, [weakMenu](ui::Control& sender) {
    if (auto owner = weakMenu.lock()) owner->addEditMenuAction(static_cast<ui::Button&>(sender));
  });
  panel->addSubview(item);
  host->addSubview(menu);

  std::vector<std::string> log;
  menu->showWithHideBlock([&](ui::Button* button) { log.push_back(button ? "hide:button" : "hide"); },
                          [&](ui::Button* button) { log.push_back("action:" + std::to_string(button->tag())); });
  EXPECT_NEAR(ui::testing::presentedFrame(*panel).width(), 27.5, 1e-6);
  advance(BaseMenuView::kShowDuration);
  EXPECT_NEAR(ui::testing::presentedFrame(*panel).width(), 275, 1e-6);

  ui::testing::tap(item);
  // Hiding is reported first, with a null button, and the chosen action after it.
  EXPECT_EQ(log, (std::vector<std::string>{"hide", "action:7"}));
  EXPECT_EQ(menu->superview(), nullptr);

  // The panel covers x 50 to 325 and y 200 to 400, so the first point is outside it and the second
  // on its empty part. Both hide the menu without an action.
  for (ui::Point where : {ui::Point{10, 10}, ui::Point{300, 380}}) {
    log.clear();
    auto again = BaseMenuView::create(host->bounds());
    again->contentView()->setFrame({50, 200, 275, 200});
    host->addSubview(again);
    again->showWithHideBlock([&](ui::Button*) { log.push_back("hide"); },
                             [&](ui::Button*) { log.push_back("action"); });
    ui::testing::tapAt(window, where);
    EXPECT_EQ(log, std::vector<std::string>{"hide"});
    EXPECT_EQ(again->superview(), nullptr);
  }

  auto named = BaseMenuView::create(host->bounds());
  host->addSubview(named);
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(window, "menu.close")));
  EXPECT_EQ(named->superview(), nullptr);

  // No blocks were given to this menu, so hide has to work without them.
  auto bare = BaseMenuView::create(host->bounds());
  host->addSubview(bare);
  bare->hide();
  EXPECT_EQ(bare->superview(), nullptr);
}

}  // namespace
