/*
 * Checks the card that announces a finished task: the line it takes from a record, its layout on a
 * 375 by 667 window and how long it stays. The layout tests show the view through
 * showWithTaskName(), which puts it straight on the window, then advance the clock by the entrance
 * duration so that positions are read at rest.
 */
#include "app/General/Views/KPTaskSucessView.h"

#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using ui::testing::advance;

class KPTaskSucessViewTest : public AppWindowFixture {
 protected:
  // Takes the view's first subview as the card; a view with no subviews gives null instead of a
  // read from an empty list.
  std::shared_ptr<ui::View> cardOf(const std::shared_ptr<KPTaskSucessView>& view) {
    return view->subviews().empty() ? nullptr : view->subviews().front();
  }
};

TEST_F(KPTaskSucessViewTest, TaskLineIsWhatFollowsTheDoneWords) {
  struct Case {
    const char* record;
    const char* line;
  };
  // A record without the done words stays whole, a repeated prefix is dropped entirely, and the
  // trailing newline is trimmed.
  for (const Case& c : {Case{"完成任务 签到", "签到"}, Case{"分享一本漫画", "分享一本漫画"},
                        Case{"完成任务完成任务 阅读\n", "阅读"}, Case{"", ""}}) {
    EXPECT_EQ(KPTaskSucessView::taskLineText(c.record), c.line) << c.record;
  }
}

TEST_F(KPTaskSucessViewTest, CardShowsTaskExperienceAndPointsOverTheWindow) {
  // The second argument ends up in the points row and the third in the experience row; a number
  // and a numeric string both work.
  auto view = KPTaskSucessView::showWithTaskName("完成任务 签到", 10, "5");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->superview(), window);
  EXPECT_EQ(view->frame(), window->bounds());
  advance(KPCustomHUDView::kEntranceDuration);

  EXPECT_EQ(view->backgroundColor(), graphics::Color::rgba(0, 0, 0, 0.65));
  for (const char* text : {"完成任务", "签到", "经验值:  +5", "Zibb坷垃:  +10"}) {
    EXPECT_TRUE(ui::testing::showsText(window, text)) << text;
  }
  auto card = cardOf(view);
  ASSERT_NE(card, nullptr);
  EXPECT_DOUBLE_EQ(card->frame().width(), 250);
  // The top is centred for a nominal height of 140, giving 263.5, although the real height follows
  // the last row.
  EXPECT_DOUBLE_EQ(card->frame().y(), (667 - 140) / 2.0);
  auto points = std::dynamic_pointer_cast<ui::Label>(ui::testing::findByText(window, "Zibb坷垃:  +10"));
  EXPECT_DOUBLE_EQ(card->frame().height(), points->frame().maxY() + 10);
  // The value part is amber and bold.
  auto attributes = points->attributedText()->attributesAt(foundation::text::utf16Length("Zibb坷垃:  "));
  // The attributes are read at the UTF-16 offset just past the prefix and its two spaces, which is
  // the plus sign.
  EXPECT_EQ(attributes.foregroundColor, graphics::Color::hex(0xffc107));
  EXPECT_EQ(attributes.font, graphics::Font::boldSystemFont(17));
  // The picture stands on the card's top edge.
  auto picture = ui::testing::findFirst<ui::ImageView>(card);
  // 66.5 centres the picture across the card; y of -82 with height 82 puts its bottom at the
  // card's top.
  EXPECT_EQ(picture->frame(), ui::Rect((250 - 117) / 2.0, -82, 117, 82));
}

TEST_F(KPTaskSucessViewTest, ALongTaskNameWidensTheCardAroundIt) {
  auto view = KPTaskSucessView::showWithTaskName("完成任务 连续七天每天阅读至少三十分钟并且发表一条评论", 1, 1);
  advance(KPCustomHUDView::kEntranceDuration);
  auto card = cardOf(view);
  auto task = ui::testing::findByText(window, "连续七天每天阅读至少三十分钟并且发表一条评论");
  ASSERT_NE(task, nullptr);
  // 230 is the usual 250 less 10 on each side, so the text must exceed it for the card to grow.
  ASSERT_GT(task->frame().width(), 230);
  EXPECT_DOUBLE_EQ(card->frame().width(), task->frame().width() + 20);
  EXPECT_DOUBLE_EQ(card->frame().midX(), 187.5);
}

TEST_F(KPTaskSucessViewTest, AnnouncementsStayUntilTappedTopmostFirst) {
  auto first = KPTaskSucessView::showWithTaskName("完成任务 签到", 1, 1);
  auto second = KPTaskSucessView::showWithTaskName("完成任务 分享", 2, 2);
  advance(60);
  EXPECT_EQ(first->superview(), window);
  EXPECT_EQ(second->superview(), window);
  // The point lies outside the centred card, so a tap on the backdrop is enough.
  ui::testing::tapAt(window, {10, 10});
  EXPECT_EQ(second->superview(), nullptr);
  EXPECT_EQ(first->superview(), window);
  ui::testing::tapAt(window, {10, 10});
  EXPECT_EQ(first->superview(), nullptr);
}

TEST_F(KPTaskSucessViewTest, MissingValuesStillDrawTheCard) {
  auto view = KPTaskSucessView::showWithTaskName(foundation::Value(), foundation::Value(), foundation::Value());
  advance(KPCustomHUDView::kEntranceDuration);
  EXPECT_TRUE(ui::testing::showsText(window, "完成任务"));
  EXPECT_TRUE(ui::testing::showsText(window, "经验值:  +0"));
  EXPECT_TRUE(ui::testing::showsText(window, "Zibb坷垃:  +0"));
}

}  // namespace
