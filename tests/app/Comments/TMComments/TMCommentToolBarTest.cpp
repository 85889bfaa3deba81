// The tab bar of the vertical-comic comment screen: which titles carry a
// badge, what a count shows and how wide its pill gets, and the colours of
// the badges as the selection moves.
#include "app/Comments/TMComments/TMCommentToolBar.h"

#include <gtest/gtest.h>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

// The bars here are built straight from their titles and never put into a window, so the tests
// read frames, text and colours off the objects as soon as a setter returns, with no waiting.
class TMCommentToolBarTest : public MainLoopFixture {
 protected:
  ui::testing::UIStateReset _uiReset;
};

TEST_F(TMCommentToolBarTest, BookTitlesGetTwoBadgesBesideTheirButtonsChapterTitlesOne) {
  auto book = TMCommentToolBar::initWithTitles({"综合", "热门", "作者"});
  ASSERT_TRUE(book->hotCommentBtn());
  ASSERT_TRUE(book->authorCommentBtn());
  EXPECT_EQ(book->hotCommentBtn()->title().value_or(""), "热门");
  auto hot = book->hotCommentNumLabel();
  auto author = book->authorCommentNumLabel();
  ASSERT_TRUE(hot && author);
  EXPECT_EQ(hot->superview().get(), book.get());
  EXPECT_DOUBLE_EQ(hot->frame().minX(), book->hotCommentBtn()->frame().maxX() + 4);
  EXPECT_DOUBLE_EQ(author->frame().minX(), book->authorCommentBtn()->frame().maxX() + 4);
  EXPECT_DOUBLE_EQ(hot->frame().height(), 15);
  EXPECT_DOUBLE_EQ(hot->center().y, book->hotCommentBtn()->center().y);
  // Without a count a badge has no width.
  EXPECT_DOUBLE_EQ(hot->frame().width(), 0);

  auto chapter = TMCommentToolBar::initWithTitles({"综合", "热门"});
  EXPECT_TRUE(chapter->hotCommentNumLabel());
  EXPECT_FALSE(chapter->authorCommentNumLabel());
  EXPECT_FALSE(chapter->authorCommentBtn());
  chapter->setAuthorCommentNum("35");  // nothing to show it on
}

TEST_F(TMCommentToolBarTest, CountsShowAsTheyArriveOrInTenThousandsWithTheirMargins) {
  auto bar = TMCommentToolBar::initWithTitles({"综合", "热门", "作者"});
  auto badge = bar->hotCommentNumLabel();
  struct Case {
    const char* count;
    const char* shown;
    double margin;
  };
  // A count below 10000 shows as it came. From 10000 on it is divided by 10000 and rounded to a
  // whole number, with a tie going to the even one: 15000 is 1.5 and 25000 is 2.5, and both show
  // 2. The margin goes by the digits shown, 15 for one and 10 for more, so 99999 becomes 10万 and
  // takes 10.
  const Case cases[] = {
      {"7", "7", 15},         {"35", "35", 10},       {"9999", "9999", 10},   {"10000", "1万", 15},
      {"12345", "1万", 15},   {"15000", "2万", 15},   {"25000", "2万", 15},   {"99999", "10万", 10},
      {"123456", "12万", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    bar->setHotCommentNum(c.count);
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(badge->text(), c.shown);
    // Measuring the label itself keeps the expected width free of the font's metrics; only the
    // margin is a fixed number.
    const double textWidth = badge->sizeThatFits({0, 0}).width;
    EXPECT_NEAR(badge->frame().width(), textWidth + c.margin, 0.01);
    EXPECT_DOUBLE_EQ(badge->frame().height(), 15);
  }
}

TEST_F(TMCommentToolBarTest, ZeroEmptyAndWordCountsHideTheBadgeAgain) {
  auto bar = TMCommentToolBar::initWithTitles({"综合", "热门", "作者"});
  auto badge = bar->authorCommentNumLabel();
  for (const char* count : {"0", "", "abc"}) {
    SCOPED_TRACE(count);
    // A real count goes in first, so that the badge is known to be showing and the hiding must
    // come from the count under test, not from the round before.
    bar->setAuthorCommentNum("12");
    EXPECT_FALSE(badge->isHidden());
    bar->setAuthorCommentNum(count);
    EXPECT_TRUE(badge->isHidden());
  }
}

TEST_F(TMCommentToolBarTest, TheSelectedTabsBadgeIsYellowTheOthersGrey) {
  auto bar = TMCommentToolBar::initWithTitles({"综合", "热门", "作者"});
  const auto yellow = UIColorUtilitys::changeColorToRGB("ffc107");
  const auto grey = UIColorUtilitys::changeColorToRGB("999999");
  auto hot = bar->hotCommentNumLabel();
  auto author = bar->authorCommentNumLabel();
  struct Case {
    long index;
    graphics::Color hot;
    graphics::Color author;
  };
  // Index 0 has no badge of its own, so both must be grey there. Coming last, it also proves that
  // the author badge loses the yellow it got in the step before.
  for (const Case& c : {Case{1, yellow, grey}, Case{2, grey, yellow}, Case{0, grey, grey}}) {
    SCOPED_TRACE(c.index);
    bar->setSelectIndex(c.index);
    EXPECT_EQ(hot->textColor(), c.hot);
    EXPECT_EQ(hot->layer()->borderColor(), c.hot);
    EXPECT_EQ(author->textColor(), c.author);
    EXPECT_EQ(author->layer()->borderColor(), c.author);
    EXPECT_FALSE(bar->toolBarBtns()[static_cast<std::size_t>(c.index)]->isEnabled());
  }
}

}  // namespace
