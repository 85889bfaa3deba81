// Facts about the device the app runs on.
//
// There is no phone here, so the facts are those of a standard phone
// (375 x 667 points at scale 2, system 10.3) and can be changed by tests and
// by the app's settings through the setters. Device::current() is one
// process-wide instance; resetForTesting() restores every default.
// Thread-safe.
#pragma once

#include <mutex>
#include <string>

#include "platform/foundation/Geometry.h"

namespace foundation {

enum class InterfaceIdiom { Phone, Pad };
enum class BatteryState { Unknown, Unplugged, Charging, Full };

class Device {
 public:
  static Device& current();
  static void resetForTesting();

  std::string model() const;          // "iPhone"
  std::string systemName() const;     // "iOS"
  std::string systemVersion() const;  // "10.3"
  InterfaceIdiom interfaceIdiom() const;
  // A stable identifier of this installation, upper-case UUID text.
  std::string identifierForVendor() const;

  Size screenSize() const;    // points
  double screenScale() const; // pixels per point
  Rect screenBounds() const { return Rect(Point{}, screenSize()); }

  double brightness() const;  // 0...1
  // -1 when unknown, else 0...1.
  double batteryLevel() const;
  BatteryState batteryState() const;

  // From the build: the project version and the app's display name.
  std::string bundleVersion() const;
  std::string bundleShortVersion() const;
  std::string displayName() const;

  void setModel(std::string model);
  void setSystemName(std::string name);
  void setSystemVersion(std::string version);
  void setInterfaceIdiom(InterfaceIdiom idiom);
  void setIdentifierForVendor(std::string identifier);
  void setScreenSize(Size size);
  void setScreenScale(double scale);
  // Clamped to 0...1.
  void setBrightness(double brightness);
  // Clamped to 0...1; a negative level means unknown (-1).
  void setBatteryLevel(double level);
  void setBatteryState(BatteryState state);
  void setBundleVersion(std::string version);
  void setBundleShortVersion(std::string version);
  void setDisplayName(std::string name);

 private:
  struct Facts {
    std::string model;
    std::string systemName;
    std::string systemVersion;
    InterfaceIdiom idiom = InterfaceIdiom::Phone;
    std::string identifierForVendor;
    Size screenSize;
    double screenScale = 2;
    double brightness = 0.5;
    double batteryLevel = 1;
    BatteryState batteryState = BatteryState::Full;
    std::string bundleVersion;
    std::string bundleShortVersion;
    std::string displayName;
  };
  static Facts defaults();

  Device();

  mutable std::mutex _mutex;
  Facts _facts;
};

}  // namespace foundation
