// The tab bar of the vertical-comic detail page, tapped as a user taps it.
#include <gtest/gtest.h>

#include <vector>

#include "app/BOOK/BookDetail/VerticalComic/TMContentHeaderView.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

// Taps a 375 wide tab bar and sets its comment count directly, then reads back its labels, buttons
// and indicator line. The recorder keeps the index from each delegate call in order, so one
// comparison at the end checks the whole run of taps. The fixture gives each test a new bar and
// recorder.
class ContentTabRecorder : public TMContentHeaderViewDelegate {
 public:
  void didSelectButton(long index) override { chosen.push_back(index); }
  std::vector<long> chosen;
};

class TMContentHeaderViewTest : public MainLoopFixture {
 protected:
  TMContentHeaderViewTest() {
    tabs = TMContentHeaderView::create({0, 0, 375, 41});
    tabs->setDelegate(recorder);
  }
  // Declared first, so it is built before the bar and destroyed after it.
  ui::testing::UIStateReset _uiReset;
  std::shared_ptr<ContentTabRecorder> recorder = std::make_shared<ContentTabRecorder>();
  std::shared_ptr<TMContentHeaderView> tabs;
};

TEST_F(TMContentHeaderViewTest, CommentCountsAbove9999ShowTenThousands) {
  struct Case {
    long count;
    const char* text;
  };
  // Counts up to 9999 print as they are; from 10000 the text is the whole ten thousands, rounded
  // down, so 25999 gives 2.
  for (const Case& c : {Case{0, "0"}, Case{9999, "9999"}, Case{10000, "1万"}, Case{25999, "2万"}}) {
    tabs->refreshCommentCount(c.count);
    EXPECT_EQ(tabs->commentCountLabel()->text(), c.text);
  }
  auto badge = tabs->commentCountLabel();
  EXPECT_DOUBLE_EQ(badge->frame().minX(), tabs->commentBtn()->frame().maxX() + 5);
  EXPECT_DOUBLE_EQ(badge->frame().midY(), tabs->commentBtn()->frame().midY());
}

TEST_F(TMContentHeaderViewTest, TapsSelectTheTabMoveTheIndicatorAndColourTheBadge) {
  EXPECT_TRUE(tabs->contentBtn()->isSelected());
  EXPECT_DOUBLE_EQ(tabs->bottomLineView()->center().x, tabs->contentBtn()->center().x);
  tabs->refreshCommentCount(12);

  ASSERT_TRUE(ui::testing::tap(tabs->commentBtn()));
  // The indicator slides, so its centre is compared only after the full duration has run.
  ui::testing::advance(TMContentHeaderView::kIndicatorDuration);
  EXPECT_TRUE(tabs->commentBtn()->isSelected());
  EXPECT_FALSE(tabs->contentBtn()->isSelected());
  EXPECT_DOUBLE_EQ(tabs->bottomLineView()->center().x, tabs->commentBtn()->center().x);
  const auto yellow = UIColorUtilitys::changeColorToRGB("ffc107");
  EXPECT_EQ(tabs->commentCountLabel()->textColor(), yellow);
  EXPECT_EQ(tabs->commentCountLabel()->layer()->borderColor(), yellow);

  ASSERT_TRUE(ui::testing::tap(tabs->descripBtn()));
  // The second tap hits a tab that is already selected and must still report 1, which gives 3, 1,
  // 1.
  ASSERT_TRUE(ui::testing::tap(tabs->descripBtn()));
  const auto grey = UIColorUtilitys::changeColorToRGB("333333", 0.5);
  EXPECT_EQ(tabs->commentCountLabel()->textColor(), grey);
  // The delegate hears every tap, also on the selected tab.
  EXPECT_EQ(recorder->chosen, (std::vector<long>{3, 1, 1}));
}

}  // namespace
