// The App Store version check and the review status it leaves behind.
//
// check() asks the store for the app's record; a reply with a version stores
// it in Documents/YouKnowThat.plist ({"storeVersion"}). The app is not in
// review status when the stored store version is not older than the running
// version (compared number by number: "1.10" is newer than "1.9"). Without a
// stored version (first launch, no reply yet) the app counts as in review.
// A failed or unreadable reply changes nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class AppStoreVersionCheck {
 public:
  static std::filesystem::path reviewStatusPath();

  // Sends the lookup; the file is written when the reply arrives.
  static void check();
  // Stores the version of a lookup reply ({"results": [{"version"}]});
  // false when it holds none.
  static bool applyLookupReply(const foundation::Value& reply);

  static std::optional<std::string> storedStoreVersion();
  static bool isNotInReviewStatus();

  // <0, 0, >0 as left is older than, the same as, or newer than right.
  static int compareVersions(std::string_view left, std::string_view right);
};
