/*
 * Holds one lazily made recorder in a slot that resetForTesting refills, so a reference taken from
 * shared() before a reset must not be used after it.
 */
#include "platform/sdk/AdConversion.h"

#include <memory>

#include "platform/foundation/Random.h"

namespace sdk {

namespace {

std::unique_ptr<AdConversion>& sharedSlot() {
  static std::unique_ptr<AdConversion> shared;
  return shared;
}

}  // namespace

AdConversion& AdConversion::shared() {
  auto& slot = sharedSlot();
  if (!slot) slot.reset(new AdConversion());
  return *slot;
}

void AdConversion::resetForTesting() { sharedSlot().reset(new AdConversion()); }

const std::string& AdConversion::advertisingIdentifier() {
  // Empty means not made yet: setting "" brings a new UUID here.
  if (_advertisingIdentifier.empty()) _advertisingIdentifier = foundation::Random::uuidString();
  return _advertisingIdentifier;
}

void AdConversion::reportActivation(std::string appId) { _reports.push_back(std::move(appId)); }

}  // namespace sdk
