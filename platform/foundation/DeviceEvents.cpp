/*
 * Keeps the current Device up to date with reported battery readings and announces a real change
 * on the default notification center, gated by one process-wide monitoring flag. A clock change is
 * posted with nothing stored and no gate.
 */
#include "platform/foundation/DeviceEvents.h"

#include <atomic>

#include "platform/foundation/NotificationCenter.h"

namespace foundation {

namespace {
std::atomic<bool> deviceBatteryMonitoring{false};
}  // namespace

void DeviceEvents::setBatteryMonitoringEnabled(bool enabled) { deviceBatteryMonitoring = enabled; }

bool DeviceEvents::isBatteryMonitoringEnabled() { return deviceBatteryMonitoring; }

void DeviceEvents::postBatteryLevel(double level) {
  Device& device = Device::current();
  const double before = device.batteryLevel();
  device.setBatteryLevel(level);
  // Compared with the value read back from the device, not with level, so what setBatteryLevel()
  // stored decides whether anything changed.
  if (deviceBatteryMonitoring && device.batteryLevel() != before) {
    NotificationCenter::defaultCenter().post(kBatteryLevelDidChangeNotification);
  }
}

void DeviceEvents::postBatteryState(BatteryState state) {
  Device& device = Device::current();
  const BatteryState before = device.batteryState();
  device.setBatteryState(state);
  // The state is stored even while monitoring is off; turning monitoring on later posts nothing
  // for it.
  if (deviceBatteryMonitoring && state != before) {
    NotificationCenter::defaultCenter().post(kBatteryStateDidChangeNotification);
  }
}

void DeviceEvents::postSystemClockChange() {
  NotificationCenter::defaultCenter().post(kSystemClockDidChangeNotification);
}

void DeviceEvents::resetForTesting() { deviceBatteryMonitoring = false; }

}  // namespace foundation
