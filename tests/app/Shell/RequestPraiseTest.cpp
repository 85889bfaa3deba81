#include <gtest/gtest.h>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Shared/Views/RequestPraiseViewController.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"
#include "tests/app/Shell/ShellTestSupport.h"

namespace {

constexpr double kDay = 24 * 60 * 60;

class RequestPraiseTest : public ShellTestFixture {
 protected:
  RequestPraiseTest() {
    foundation::Device::current().setBundleShortVersion("3.1.0");
    screen = FatherViewController::create("评论");
    screenWindow = ui::testing::makeWindow(screen);
  }

  static foundation::UserDefaults& defaults() { return foundation::UserDefaults::standardUserDefaults(); }
  void firstOpenedDaysAgo(double days) { defaults().setDouble("key_FirstTimeOpenApp", now() - days * kDay); }

  std::shared_ptr<RequestPraiseViewController> show(const std::optional<std::string>& title = std::nullopt) {
    auto overlay = RequestPraiseViewController::showRequestPraiseViewOnVC(
        screen, title, std::nullopt, [this] { events.push_back("complete"); }, [this] { events.push_back("cancel"); });
    ui::testing::advance(1);
    return overlay;
  }

  std::shared_ptr<FatherViewController> screen;
  std::shared_ptr<ui::Window> screenWindow;
  std::vector<std::string> events;
};

TEST_F(RequestPraiseTest, IsDueOncePerVersionAfterTheDays) {
  firstOpenedDaysAgo(2.9);
  EXPECT_EQ(show(), nullptr);
  EXPECT_EQ(screen->presentedViewController(), nullptr);

  firstOpenedDaysAgo(3);
  auto overlay = show();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(screen->presentedViewController(), overlay);
  EXPECT_EQ(defaults().stringForKey("key_RequestPraiseVersion"), "3.1.0");
  EXPECT_TRUE(ui::testing::showsText(screenWindow, "新版本求好评"));

  ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(screenWindow, "requestPraiseClose")));
  ui::testing::advance(1);
  EXPECT_EQ(show(), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"cancel"});

  foundation::Device::current().setBundleShortVersion("3.2.0");
  EXPECT_NE(show(), nullptr);
}

TEST_F(RequestPraiseTest, TheSettingsDaysReplaceTheDefault) {
  APPSetManager::sharedAPPSetManager().applyPraiseConfig(foundation::Value{{"code", 0}, {"data", {{"day", 7}}}});
  firstOpenedDaysAgo(6);
  EXPECT_EQ(show(), nullptr);
  firstOpenedDaysAgo(7);
  EXPECT_NE(show(), nullptr);
}

TEST_F(RequestPraiseTest, WithoutAFirstLaunchTimeItIsNotDue) { EXPECT_EQ(show(), nullptr); }

TEST_F(RequestPraiseTest, RatingRunsTheCompletionThenOpensTheStore) {
  firstOpenedDaysAgo(10);
  ASSERT_NE(show("喜欢就评分"), nullptr);
  EXPECT_TRUE(ui::testing::showsText(screenWindow, "喜欢就评分"));
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(screenWindow, "去好评")));
  ui::testing::advance(1);
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
  EXPECT_EQ(ui::Application::shared()->openedURLs(),
            std::vector<std::string>{AppShellSettings::shared().storeReviewURL()});
  EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(RequestPraiseTest, DecliningRunsTheCancelBlock) {
  firstOpenedDaysAgo(10);
  ASSERT_NE(show(""), nullptr);
  EXPECT_TRUE(ui::testing::showsText(screenWindow, "新版本求好评"));
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(screenWindow, "残忍拒绝")));
  ui::testing::advance(1);
  EXPECT_EQ(events, std::vector<std::string>{"cancel"});
  EXPECT_TRUE(ui::Application::shared()->openedURLs().empty());
}

}  // namespace
