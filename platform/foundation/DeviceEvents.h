// The system's notifications about the device and the clock, posted on the
// default notification center of the main thread: the battery level and
// state (while battery monitoring is on) and a change of the system clock.
//
// Nothing here watches real hardware; the post functions are how the app's
// settings and tests make the device report a change.
#pragma once

#include "platform/foundation/Device.h"

namespace foundation {

class DeviceEvents {
 public:
  static constexpr const char* kBatteryLevelDidChangeNotification = "DeviceBatteryLevelDidChange";
  static constexpr const char* kBatteryStateDidChangeNotification = "DeviceBatteryStateDidChange";
  static constexpr const char* kSystemClockDidChangeNotification = "SystemClockDidChange";

  // Off at start; the battery notifications are posted only while it is on.
  static void setBatteryMonitoringEnabled(bool enabled);
  static bool isBatteryMonitoringEnabled();

  // Sets the device's level (or state) and posts its notification when it
  // changed and monitoring is on.
  static void postBatteryLevel(double level);
  static void postBatteryState(BatteryState state);
  static void postSystemClockChange();

  static void resetForTesting();
};

}  // namespace foundation
