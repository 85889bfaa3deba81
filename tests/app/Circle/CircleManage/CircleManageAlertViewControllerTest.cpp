// The moderator confirmation card as a user sees it: its texts and height
// by type, the opener's title and tips never shown, confirming once (later
// taps send nothing) with the close 0.3 s later, cancelling and the close
// picture, and the names openers shorten.
#include "app/Circle/CircleManage/CircleManageAlertViewController.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Touches.h"
#include "testing/NavigationWindowFixture.h"

namespace manage_alert_test {

class CircleManageAlertViewControllerTest : public NavigationWindowFixture {
 protected:
  CircleManageAlertViewControllerTest() : NavigationWindowFixture([] {}) {}
  void SetUp() override { showNavigationWindow("成员管理"); }

  std::shared_ptr<CircleManageAlertViewController> showCard(unsigned long type, const std::string& name = "圈友7") {
    auto card = CircleManageAlertViewController::showCircleManageAlertViewOn(
        _root, type, "传入的标题", name, "传入的提示", [this] { ++_confirmed; }, [this] { ++_cancelled; });
    advance(CircleManageAlertViewController::kShowDuration);
    return card;
  }
  bool cardShows() const { return ui::testing::findByAccessibilityId(_window, "circleManageAlert") != nullptr; }
  bool tapOn(const char* identifier) {
    return ui::testing::tap(ui::testing::findByAccessibilityId(_window, identifier));
  }

  int _confirmed = 0;
  int _cancelled = 0;
};

TEST_F(CircleManageAlertViewControllerTest, EachTypeShowsItsTextsAndHeight) {
  struct Case {
    unsigned long type;
    const char* title;
    const char* question;
    const char* tips;
  };
  const Case cases[] = {
      {0, "撤销小圈主", "确定要撤销圈友7的小圈主职务吗？", "该操作不可撤回"},
      {1, "解除禁言", "确定要解除用户圈友7的禁言吗？", ""},
      {2, "通过申请", "确定要通过圈友7的小圈主申请吗？", ""},
      {3, "拒绝申请", "确定要拒绝圈友7的小圈主申请吗？", ""},
      {4, "删除帖子", "确定要删除该帖子吗？", ""},
      {5, "删除评论", "确定要删除该评论吗？", ""},
      {9, "删除帖子", "确定要删除该帖子吗？", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto card = showCard(c.type);
    ASSERT_TRUE(cardShows());
    EXPECT_TRUE(ui::testing::showsText(_window, c.title));
    EXPECT_TRUE(ui::testing::showsText(_window, c.question));
    EXPECT_EQ(card->tipsLabel()->text(), c.tips);
    EXPECT_EQ(ui::testing::isVisible(*card->tipsLabel()), *c.tips != '\0');
    EXPECT_DOUBLE_EQ(card->backgroundView()->frame().height(), *c.tips ? 142 : 118);
    // What the opener passes as title and tips never shows.
    EXPECT_FALSE(ui::testing::showsText(_window, "传入的标题"));
    EXPECT_FALSE(ui::testing::showsText(_window, "传入的提示"));
    // It is the opener's child while it shows.
    EXPECT_EQ(card->parentViewController(), _root);
    ASSERT_TRUE(tapOn("circleManageAlertCancel"));
    EXPECT_FALSE(cardShows());
    EXPECT_EQ(card->parentViewController(), nullptr);
  }
}

TEST_F(CircleManageAlertViewControllerTest, ConfirmRunsOnceAndClosesALittleLater) {
  auto card = showCard(CircleManageAlertViewController::kLiftBan);
  ASSERT_TRUE(tapOn("circleManageAlertConfirm"));
  EXPECT_EQ(_confirmed, 1);
  EXPECT_EQ(_cancelled, 0);
  EXPECT_TRUE(cardShows());
  // Taps while it closes send nothing more, the close picture included.
  ASSERT_TRUE(tapOn("circleManageAlertConfirm"));
  ASSERT_TRUE(tapOn("circleManageAlertConfirm"));
  EXPECT_EQ(_confirmed, 1);
  advance(CircleManageAlertViewController::kCloseDelay + 0.01);
  EXPECT_FALSE(cardShows());
  EXPECT_EQ(_confirmed, 1);
  EXPECT_EQ(_cancelled, 1);
  advance(1);
  EXPECT_EQ(_cancelled, 1);
}

TEST_F(CircleManageAlertViewControllerTest, CancelAndTheClosePictureCloseAtOnce) {
  for (const char* control : {"circleManageAlertCancel", "circleManageAlertClose"}) {
    SCOPED_TRACE(control);
    _cancelled = 0;
    showCard(CircleManageAlertViewController::kDeleteComment);
    ASSERT_TRUE(tapOn(control));
    EXPECT_FALSE(cardShows());
    EXPECT_EQ(_cancelled, 1);
    EXPECT_EQ(_confirmed, 0);
  }
  // A tap on the dimming outside the card does nothing.
  showCard(CircleManageAlertViewController::kDeleteComment);
  ASSERT_TRUE(ui::testing::tapAt(_window, {10, 600}));
  EXPECT_TRUE(cardShows());
  EXPECT_EQ(_cancelled, 1);
}

TEST(CircleManageAlertNames, NamesOfSixOrMoreAreCut) {
  struct Case {
    const char* name;
    const char* shown;
  };
  for (const Case& c : {Case{"圈友123", "圈友123"}, Case{"圈友1234", "圈友1234…"}, Case{"画画的小圈友们", "画画的小圈友…"},
                        Case{"abcde", "abcde"}, Case{"", ""}}) {
    EXPECT_EQ(CircleManageAlertViewController::shortenedUserName(c.name), c.shown) << c.name;
  }
}

}  // namespace manage_alert_test
