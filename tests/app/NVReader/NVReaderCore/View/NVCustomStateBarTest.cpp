/*
 * Checks the reader's one-line status bar: the chapter title with the percentage after it, then
 * the network icon, the time and the battery. The bar takes its battery and time when it is made
 * and afterwards follows posted events, so the tests set device state first, make the bar, then
 * post changes. Network changes arrive through the main loop and need a drain() before they show.
 * The remaining tests cover the colours and the slide out and back.
 */
#include "app/NVReader/NVReaderCore/View/NVCustomStateBar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/NVReader/NVReaderCore/View/NVReaderThemeColors.h"
#include "platform/foundation/Dates.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/DeviceEvents.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

// The picture shown is the named resource (pixel for pixel).
bool showsStateBarPicture(const std::shared_ptr<ui::ImageView>& view, const char* name) {
  const auto shown = view->image();
  const auto expected = graphics::Image::named(name);
  // Comparing both dimensions tells apart pictures with the same number of pixels in another
  // shape, which the pixel comparison alone could not do.
  if (!shown || !expected || shown->pixelWidth() != expected->pixelWidth() ||
      shown->pixelHeight() != expected->pixelHeight()) {
    return false;
  }
  const auto a = shown->pixels();
  const auto b = expected->pixels();
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

class NVCustomStateBarTest : public MainLoopFixture {
 protected:
  void SetUp() override {
    // Settles the network on Wi-Fi before a bar exists, so that no earlier change is still waiting
    // when makeBar() drains.
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
    drain();
    foundation::DeviceEvents::resetForTesting();
  }
  void TearDown() override {
    // The reachability object is shared, so without this the override would carry over into the
    // next test.
    net::Reachability::shared()->setOverrideStatus(std::nullopt);
    foundation::DeviceEvents::resetForTesting();
  }
  std::shared_ptr<NVCustomStateBar> makeBar() {
    auto bar = NVCustomStateBar::create({{0, 0}, {375, NVCustomStateBar::kHeight}});
    drain();
    return bar;
  }

  ui::testing::UIStateReset _ui;
};

TEST_F(NVCustomStateBarTest, LaysOutTheLineAndPutsThePercentRightAfterTheTitle) {
  auto bar = makeBar();
  // The line is laid out from the right: the battery at 375 - 33 - 10 = 332, the time at 375 - 43
  // - 2 - 50 = 280, and the network icon ends where the time begins. The icon's y is (25 - 18) / 2
  // = 3.5, which centres it.
  EXPECT_EQ(bar->electricityBg()->frame(), (ui::Rect{{375 - 33 - 10, 0}, {33, 25}}));
  EXPECT_EQ(bar->timeLabel()->frame(), (ui::Rect{{375 - 43 - 2 - 50, 0}, {50, 25}}));
  EXPECT_EQ(bar->netStatusIamgeView()->frame(), (ui::Rect{{280 - 18, 3.5}, {18, 18}}));

  bar->setTitle("第一章");
  const auto shortTitle = bar->chapterLabel()->frame();
  EXPECT_LT(shortTitle.size.width, 60);
  // The percentage starts 2 points inside the title label's right edge, so it moves whenever the
  // title's width changes.
  EXPECT_EQ(bar->percentLabel()->frame().minX(), shortTitle.maxX() - 2);

  bar->setTitle("第一百二十三章 一个非常非常非常非常非常非常非常非常长的标题");
  // The space left for a long title: 262 - 48 - 4 = 210. A longer title is held to this width and
  // never reaches the icon.
  const double room = bar->netStatusIamgeView()->frame().minX() - 48 - 4;
  EXPECT_DOUBLE_EQ(bar->chapterLabel()->frame().size.width, room);
  EXPECT_LT(bar->chapterLabel()->frame().maxX(), bar->netStatusIamgeView()->frame().minX());

  bar->setPercentText("42%");
  EXPECT_EQ(bar->percentLabel()->text(), "42%");
}

TEST_F(NVCustomStateBarTest, NightGreyColoursTheLabelsAndSwapsTheBatteryPicture) {
  auto bar = makeBar();
  bar->changerFontColor(NVReaderThemeColors::nightText());
  for (const auto& label : {bar->chapterLabel(), bar->percentLabel(), bar->timeLabel(), bar->electricityLabel()}) {
    EXPECT_EQ(label->textColor(), NVReaderThemeColors::nightText());
  }
  // The picture is chosen by the text colour itself: only the night text colour brings the night
  // battery.
  EXPECT_TRUE(showsStateBarPicture(bar->electricityBg(), "icon_NVReader_statebar_battery_night"));
  bar->changerFontColor(graphics::Color::white(0.4));  // any other colour: the day picture
  EXPECT_TRUE(showsStateBarPicture(bar->electricityBg(), "icon_NVReader_statebar_battery_day"));
}

TEST_F(NVCustomStateBarTest, FollowsTheNetworkAfterItIsMade) {
  auto bar = makeBar();
  auto icon = bar->netStatusIamgeView();
  EXPECT_FALSE(icon->image());  // empty until the first change
  // Without a connection the icon is hidden, not emptied; the next connection shows it again with
  // a new picture.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  drain();
  EXPECT_TRUE(icon->isHidden());
  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWWAN);
  drain();
  EXPECT_FALSE(icon->isHidden());
  EXPECT_TRUE(showsStateBarPicture(icon, "iocn_NVReader_statusbar_mobile"));
  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  drain();
  EXPECT_TRUE(showsStateBarPicture(icon, "icon_NVReader_statusbar_wifi"));
}

TEST_F(NVCustomStateBarTest, ShowsTheBatteryAndTheTimeAndFollowsTheirChanges) {
  foundation::Device::current().setBatteryState(foundation::BatteryState::Unplugged);
  // Set before the bar is made, because the bar reads the level once at that point, with no event
  // posted.
  foundation::Device::current().setBatteryLevel(0.8);
  clock().setNow(1488357000);  // 2017-03-01 08:30:00 UTC, 16:30 in Shanghai
  auto bar = makeBar();
  EXPECT_TRUE(foundation::DeviceEvents::isBatteryMonitoringEnabled());
  EXPECT_EQ(bar->electricityLabel()->text(), "80%");
  EXPECT_EQ(bar->timeLabel()->text(), "16:30");

  foundation::DeviceEvents::postBatteryLevel(0.456);
  // The fraction is cut off, not rounded: 45.6 shows as 45%.
  EXPECT_EQ(bar->electricityLabel()->text(), "45%");
  clock().setNow(1488357000 + 3600);
  EXPECT_EQ(bar->timeLabel()->text(), "16:30");  // not refreshed by itself
  foundation::DeviceEvents::postSystemClockChange();
  EXPECT_EQ(bar->timeLabel()->text(), "17:30");

  foundation::Device::current().setBatteryState(foundation::BatteryState::Unknown);
  foundation::DeviceEvents::postBatteryLevel(0.1);
  EXPECT_EQ(bar->electricityLabel()->text(), "45%");  // unknown state: the last value stays

  bar.reset();  // observations end with the bar
  // Posted with the bar already gone, so an observation that outlived it would be called here on a
  // destroyed object.
  foundation::DeviceEvents::postSystemClockChange();
}

TEST_F(NVCustomStateBarTest, SlidesAwayAndBack) {
  auto bar = makeBar();
  // Without animation the bar moves at once, so its frame is checked with no time passing.
  bar->hideStateBarAnimation(false);
  EXPECT_EQ(bar->frame().origin.y, -25);
  bar->showStateBar();
  ui::testing::advance(NVCustomStateBar::kAnimationDuration);
  EXPECT_EQ(bar->frame().origin.y, 0);
  bar->hideStateBarAnimation(true);
  ui::testing::advance(NVCustomStateBar::kAnimationDuration);
  EXPECT_EQ(bar->frame().origin.y, -25);
}

}  // namespace
