/*
 * Holds one process-wide set of facts about the device and the app. Getters copy a value out and
 * setters replace it, each under the instance's mutex. The facts start as defaults(), and
 * resetForTesting() puts that whole set back. Since every getter locks for itself, two reads in a
 * row may fall on either side of another thread's change.
 */
#include "platform/foundation/Device.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace foundation {

namespace {

// The build may pass its version and name as compile definitions.
#ifdef BRIMEL_VERSION
constexpr std::string_view kBuildVersion = BRIMEL_VERSION;
#else
constexpr std::string_view kBuildVersion = "1.0.0";
#endif
#ifdef BRIMEL_DISPLAY_NAME
constexpr std::string_view kBuildDisplayName = BRIMEL_DISPLAY_NAME;
#else
constexpr std::string_view kBuildDisplayName = "Brimel";
#endif

constexpr std::string_view kDefaultIdentifierForVendor = "6B29FC40-CA47-4067-B31D-00DD010662DA";

}  // namespace

Device::Facts Device::defaults() {
  Facts facts;
  facts.model = "iPhone";
  facts.systemName = "iOS";
  facts.systemVersion = "10.3";
  facts.idiom = InterfaceIdiom::Phone;
  facts.identifierForVendor = std::string(kDefaultIdentifierForVendor);
  // In points; at scale 2 this is 750 x 1334 pixels.
  facts.screenSize = Size{375, 667};
  facts.screenScale = 2;
  facts.brightness = 0.5;
  facts.batteryLevel = 1;
  facts.batteryState = BatteryState::Full;
  // Both version facts start from the same build version, but their setters change them
  // separately.
  facts.bundleVersion = std::string(kBuildVersion);
  facts.bundleShortVersion = std::string(kBuildVersion);
  facts.displayName = std::string(kBuildDisplayName);
  return facts;
}

Device::Device() : _facts(defaults()) {}

Device& Device::current() {
  // Built on first use; C++ makes this initialisation happen once even when threads race to it.
  static Device device;
  return device;
}

void Device::resetForTesting() {
  Device& device = current();
  std::lock_guard lock(device._mutex);
  // The facts are replaced inside the same instance, so references from current() stay valid, and
  // under one lock, so no getter sees a half-reset set.
  device._facts = defaults();
}

std::string Device::model() const {
  std::lock_guard lock(_mutex);
  // The copy is made before the lock is released; a returned reference would be read outside it.
  return _facts.model;
}

std::string Device::systemName() const {
  std::lock_guard lock(_mutex);
  return _facts.systemName;
}

std::string Device::systemVersion() const {
  std::lock_guard lock(_mutex);
  return _facts.systemVersion;
}

InterfaceIdiom Device::interfaceIdiom() const {
  std::lock_guard lock(_mutex);
  return _facts.idiom;
}

std::string Device::identifierForVendor() const {
  std::lock_guard lock(_mutex);
  return _facts.identifierForVendor;
}

Size Device::screenSize() const {
  std::lock_guard lock(_mutex);
  return _facts.screenSize;
}

double Device::screenScale() const {
  std::lock_guard lock(_mutex);
  return _facts.screenScale;
}

double Device::brightness() const {
  std::lock_guard lock(_mutex);
  return _facts.brightness;
}

double Device::batteryLevel() const {
  std::lock_guard lock(_mutex);
  return _facts.batteryLevel;
}

BatteryState Device::batteryState() const {
  std::lock_guard lock(_mutex);
  return _facts.batteryState;
}

std::string Device::bundleVersion() const {
  std::lock_guard lock(_mutex);
  return _facts.bundleVersion;
}

std::string Device::bundleShortVersion() const {
  std::lock_guard lock(_mutex);
  return _facts.bundleShortVersion;
}

std::string Device::displayName() const {
  std::lock_guard lock(_mutex);
  return _facts.displayName;
}

void Device::setModel(std::string model) {
  std::lock_guard lock(_mutex);
  _facts.model = std::move(model);
}

void Device::setSystemName(std::string name) {
  std::lock_guard lock(_mutex);
  _facts.systemName = std::move(name);
}

void Device::setSystemVersion(std::string version) {
  std::lock_guard lock(_mutex);
  _facts.systemVersion = std::move(version);
}

void Device::setInterfaceIdiom(InterfaceIdiom idiom) {
  std::lock_guard lock(_mutex);
  _facts.idiom = idiom;
}

void Device::setIdentifierForVendor(std::string identifier) {
  std::lock_guard lock(_mutex);
  _facts.identifierForVendor = std::move(identifier);
}

void Device::setScreenSize(Size size) {
  std::lock_guard lock(_mutex);
  _facts.screenSize = size;
}

void Device::setScreenScale(double scale) {
  std::lock_guard lock(_mutex);
  // Zero, negative numbers and NaN all fail the comparison and become 1, so the stored scale is
  // above zero.
  _facts.screenScale = scale > 0 ? scale : 1;
}

void Device::setBrightness(double brightness) {
  std::lock_guard lock(_mutex);
  // NaN is handled first because std::clamp would hand it back unchanged. 1.7 is stored as 1 and
  // -0.3 as 0.
  _facts.brightness = std::isnan(brightness) ? 0.0 : std::clamp(brightness, 0.0, 1.0);
}

void Device::setBatteryLevel(double level) {
  std::lock_guard lock(_mutex);
  // The negated comparison catches NaN along with negative levels: both are stored as -1, while
  // 1.5 becomes 1. Writing it as level < 0 would let NaN through to std::min.
  _facts.batteryLevel = !(level >= 0) ? -1.0 : std::min(level, 1.0);
}

void Device::setBatteryState(BatteryState state) {
  std::lock_guard lock(_mutex);
  // State and level are independent: a level of -1 does not turn the state into Unknown, so
  // callers set both.
  _facts.batteryState = state;
}

void Device::setBundleVersion(std::string version) {
  std::lock_guard lock(_mutex);
  _facts.bundleVersion = std::move(version);
}

void Device::setBundleShortVersion(std::string version) {
  std::lock_guard lock(_mutex);
  _facts.bundleShortVersion = std::move(version);
}

void Device::setDisplayName(std::string name) {
  std::lock_guard lock(_mutex);
  _facts.displayName = std::move(name);
}

}  // namespace foundation
