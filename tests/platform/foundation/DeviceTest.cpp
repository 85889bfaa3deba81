/*
 * Checks the values a Device starts with, that its setters take effect, and the limits put on what
 * they accept. Device::current() gives one shared object, so a reference taken before
 * resetForTesting() shows the defaults again afterwards. The fixture resets it after a test so
 * that changed values do not leak into the next.
 */
#include "platform/foundation/Device.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace foundation {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { Device::resetForTesting(); }
};

TEST_F(DeviceTest, DefaultsAreAStandardPhone) {
  const Device& device = Device::current();
  EXPECT_EQ(device.model(), "iPhone");
  EXPECT_EQ(device.systemVersion(), "10.3");
  EXPECT_EQ(device.interfaceIdiom(), InterfaceIdiom::Phone);
  EXPECT_EQ(device.screenSize(), (Size{375, 667}));
  EXPECT_EQ(device.screenBounds(), Rect(0, 0, 375, 667));
  EXPECT_EQ(device.screenScale(), 2);
  EXPECT_EQ(device.bundleShortVersion(), "1.0.0");
  EXPECT_EQ(device.bundleVersion(), "1.0.0");
  EXPECT_EQ(device.displayName(), "Brimel");
  // The identifier is checked by its length and the brightness by its range, as neither has a
  // fixed value to compare with.
  EXPECT_EQ(device.identifierForVendor().size(), 36u);
  EXPECT_GE(device.brightness(), 0.0);
  EXPECT_LE(device.brightness(), 1.0);
}

TEST_F(DeviceTest, SettersAndReset) {
  Device& device = Device::current();
  device.setModel("iPad");
  device.setInterfaceIdiom(InterfaceIdiom::Pad);
  device.setSystemVersion("11.0");
  device.setScreenSize(Size{414, 736});
  device.setScreenScale(3);
  device.setBatteryState(BatteryState::Charging);
  device.setBundleShortVersion("2.1");
  device.setDisplayName("Other");
  EXPECT_EQ(device.model(), "iPad");
  EXPECT_EQ(device.interfaceIdiom(), InterfaceIdiom::Pad);
  EXPECT_EQ(device.screenBounds(), Rect(0, 0, 414, 736));
  EXPECT_EQ(device.screenScale(), 3);
  EXPECT_EQ(device.batteryState(), BatteryState::Charging);
  EXPECT_EQ(Device::current().bundleShortVersion(), "2.1");

  Device::resetForTesting();
  EXPECT_EQ(device.model(), "iPhone");
  EXPECT_EQ(device.interfaceIdiom(), InterfaceIdiom::Phone);
  EXPECT_EQ(device.screenSize(), (Size{375, 667}));
  EXPECT_EQ(device.bundleShortVersion(), "1.0.0");
  EXPECT_EQ(device.displayName(), "Brimel");
}

TEST_F(DeviceTest, LevelsAreClamped) {
  struct Case {
    double set;
    double brightness;
    double battery;
  };
  // NaN compares false with every number, so simple range checks would let it through; it needs a
  // case of its own.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Brightness stays within 0 and 1, so -0.2 becomes 0. A battery level below zero becomes -1
  // instead, which keeps it apart from an empty battery at 0.
  const Case cases[] = {
      {0.3, 0.3, 0.3}, {1.5, 1.0, 1.0}, {-0.2, 0.0, -1.0}, {0.0, 0.0, 0.0}, {nan, 0.0, -1.0},
  };
  Device& device = Device::current();
  for (const Case& c : cases) {
    device.setBrightness(c.set);
    device.setBatteryLevel(c.set);
    EXPECT_EQ(device.brightness(), c.brightness) << c.set;
    EXPECT_EQ(device.batteryLevel(), c.battery) << c.set;
  }
  device.setScreenScale(0);
  EXPECT_EQ(device.screenScale(), 1);
}

}  // namespace
}  // namespace foundation
