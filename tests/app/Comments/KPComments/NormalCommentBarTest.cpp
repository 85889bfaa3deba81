/*
 * Checks a two-tab comment bar: where the badge beside the 热门 title sits, how it words and sizes a
 * count, and how its colour follows the chosen tab. The fixture puts a fresh bar in a window for
 * each test, which drives the bar and then reads the badge. One test builds a second bar without
 * the 热门 title, for which no badge exists.
 */
#include "app/Comments/KPComments/NormalCommentBar.h"

#include <gtest/gtest.h>

#include "../../General/Views/ViewsTestSupport.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

class NormalCommentBarTest : public AppWindowFixture {
 protected:
  NormalCommentBarTest() {
    bar = NormalCommentBar::initWithTitles({"综合", "热门"});
    rootController->view()->addSubview(bar);
  }

  std::shared_ptr<NormalCommentBar> bar;
};

TEST_F(NormalCommentBarTest, BadgeSitsRightOfTheHotTitle) {
  auto hot = bar->hotCommentBtn();
  ASSERT_TRUE(hot);
  EXPECT_EQ(hot->titleLabel()->text(), "热门");
  auto badge = bar->hotCommentNumLabel();
  ASSERT_TRUE(badge);
  EXPECT_DOUBLE_EQ(badge->frame().minX(), hot->frame().maxX() + 4);
  EXPECT_DOUBLE_EQ(badge->frame().midY(), hot->frame().midY());
  EXPECT_DOUBLE_EQ(badge->frame().height(), 15);
  EXPECT_DOUBLE_EQ(badge->layer()->cornerRadius(), 7.5);
}

TEST_F(NormalCommentBarTest, CountsShowAsTextOrTenThousands) {
  struct Case {
    const char* count;
    bool hidden;
    const char* shown;
    double extraWidth;
  };
  // Padding depends on the digits shown: at most one digit gets 15, two or more get 10, and 万 is
  // not counted, so 1万 gets 15 and 12万 gets 10. Halves go to the even number: 15000 is 1.5 and
  // 25000 is 2.5, and both show 2万.
  const Case cases[] = {
      {"0", true, "0", 15},           {"", true, "", 15},          {"5", false, "5", 15},
      {"12", false, "12", 10},        {"9999", false, "9999", 10}, {"10000", false, "1万", 15},
      {"15000", false, "2万", 15},    {"25000", false, "2万", 15}, {"123456", false, "12万", 10},
  };
  auto badge = bar->hotCommentNumLabel();
  // Taken before a count is set, since a wider text may only push out the right edge.
  const double left = badge->frame().minX();
  const double middle = badge->frame().midY();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    bar->setHotCommentNum(c.count);
    EXPECT_EQ(badge->isHidden(), c.hidden);
    EXPECT_EQ(badge->text(), c.shown);
    EXPECT_DOUBLE_EQ(badge->frame().width(), badge->sizeThatFits({1e6, 1e6}).width + c.extraWidth);
    EXPECT_DOUBLE_EQ(badge->frame().height(), 15);
    EXPECT_DOUBLE_EQ(badge->frame().minX(), left);
    EXPECT_DOUBLE_EQ(badge->frame().midY(), middle);
  }
}

TEST_F(NormalCommentBarTest, BadgeColourFollowsTheChosenTab) {
  auto badge = bar->hotCommentNumLabel();
  bar->setSelectIndex(1);
  EXPECT_EQ(badge->textColor(), graphics::Color::hex(0xffc107));
  EXPECT_EQ(badge->layer()->borderColor(), graphics::Color::hex(0xffc107));
  ASSERT_TRUE(ui::testing::tap(bar->toolBarBtns()[0]));
  EXPECT_EQ(badge->textColor(), graphics::Color::hex(0x999999));
  EXPECT_EQ(badge->layer()->borderColor(), graphics::Color::hex(0x999999));
}

TEST_F(NormalCommentBarTest, WithoutAHotTitleThereIsNoBadge) {
  auto other = NormalCommentBar::initWithTitles({"综合", "作者"});
  EXPECT_FALSE(other->hotCommentNumLabel());
  // With no badge to update, the count is ignored and choosing a tab still works.
  other->setHotCommentNum("12");
  other->setSelectIndex(1);
  EXPECT_EQ(other->selectIndex(), 1);
}

}  // namespace
