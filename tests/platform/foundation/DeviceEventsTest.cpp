/*
 * Checks which device changes turn into notifications. Posting a battery value updates the shared
 * Device, and observers hear of it through the default NotificationCenter if monitoring is on and
 * the value differs from the last; a clock change is posted without monitoring. The fixture resets
 * these three shared objects before and after a test and records the names its observers receive.
 */
#include "platform/foundation/DeviceEvents.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/NotificationCenter.h"

namespace {

class DeviceEventsTest : public ::testing::Test {
 protected:
  DeviceEventsTest() {
    foundation::Device::resetForTesting();
    foundation::DeviceEvents::resetForTesting();
    foundation::NotificationCenter::resetDefaultForTesting();
  }
  ~DeviceEventsTest() override {
    foundation::Device::resetForTesting();
    foundation::DeviceEvents::resetForTesting();
    foundation::NotificationCenter::resetDefaultForTesting();
  }
  // The observer keeps the name as a pointer and writes to posted through this, so both must stay
  // valid while the subscription lives.
  foundation::Subscription observe(const char* name) {
    return foundation::NotificationCenter::defaultCenter().addObserver(
        name, [this, name](const foundation::NotificationCenter::Notification&) { posted.emplace_back(name); });
  }
  std::vector<std::string> posted;
};

TEST_F(DeviceEventsTest, BatteryChangesArePostedOnlyWhileMonitoredAndOnlyWhenTheyChange) {
  auto level = observe(foundation::DeviceEvents::kBatteryLevelDidChangeNotification);
  auto state = observe(foundation::DeviceEvents::kBatteryStateDidChangeNotification);
  foundation::DeviceEvents::postBatteryLevel(0.5);
  EXPECT_TRUE(posted.empty());
  EXPECT_DOUBLE_EQ(foundation::Device::current().batteryLevel(), 0.5);  // the device changes all the same

  foundation::DeviceEvents::setBatteryMonitoringEnabled(true);
  // The level is 0.5 already, from the post made before monitoring was on, so this is no change;
  // 0.4 is one.
  foundation::DeviceEvents::postBatteryLevel(0.5);
  EXPECT_TRUE(posted.empty());
  foundation::DeviceEvents::postBatteryLevel(0.4);
  foundation::DeviceEvents::postBatteryState(foundation::BatteryState::Charging);
  EXPECT_EQ(posted, (std::vector<std::string>{foundation::DeviceEvents::kBatteryLevelDidChangeNotification,
                                              foundation::DeviceEvents::kBatteryStateDidChangeNotification}));
}

TEST_F(DeviceEventsTest, AClockChangeIsAlwaysPosted) {
  auto clock = observe(foundation::DeviceEvents::kSystemClockDidChangeNotification);
  foundation::DeviceEvents::postSystemClockChange();
  EXPECT_EQ(posted.size(), 1u);
}

}  // namespace
