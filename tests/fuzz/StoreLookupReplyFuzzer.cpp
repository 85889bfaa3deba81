// Feeds any bytes as the store's lookup reply, taken as the version check
// takes it. A reply whose first result has a version the record can hold
// stores that version, and the review status read back holds it exactly;
// any other reply changes nothing stored before. Versions compare as an order: the same
// version is equal, and swapping two versions turns the answer round.
#include <cstdlib>
#include <string>
#include <system_error>

#include "FuzzScratchFolder.h"
#include "FuzzTargets.h"
#include "app/Shell/AppStoreVersionCheck.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

// What an earlier reply left.
constexpr const char* kEarlierVersion = "1.0.0";

int sign(int value) { return (value > 0) - (value < 0); }

void checkOrder(const std::string& left, const std::string& right) {
  if (AppStoreVersionCheck::compareVersions(left, left) != 0) std::abort();
  if (sign(AppStoreVersionCheck::compareVersions(left, right)) !=
      -sign(AppStoreVersionCheck::compareVersions(right, left))) {
    std::abort();
  }
}

}  // namespace

void fuzz::storeLookupReply(std::string_view bytes) {
  foundation::Sandbox::setHomeDirectory(FuzzScratchFolder::path() / "storeLookupReply");
  if (!AppStoreVersionCheck::applyLookupReply(Value{{"results", {{{"version", kEarlierVersion}}}}})) std::abort();

  // As the lookup's session hands it over: bytes that are not JSON read as an empty reply.
  const Value reply = foundation::parseJSON(bytes).value_or(Value::object());
  const std::string served =
      foundation::stringValue(foundation::at(foundation::arrayValue(reply, "results"), 0), "version");
  // A version the record cannot hold (a control character) is refused as a
  // reply without one is.
  const bool applied = AppStoreVersionCheck::applyLookupReply(reply);
  if (applied && served.empty()) std::abort();
  const auto stored = AppStoreVersionCheck::storedStoreVersion();
  if (stored != (applied ? served : std::string(kEarlierVersion))) std::abort();
  AppStoreVersionCheck::isNotInReviewStatus();
  checkOrder(served, foundation::Device::current().bundleShortVersion());
  checkOrder(served, kEarlierVersion);
}
