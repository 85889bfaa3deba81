// Generic password items by service and account.
//
// The items live in one file of the sandbox, Library/Keychain/items.plist,
// readable by the owner only (mode 0600, folder 0700) and rewritten
// atomically. They are never kept in the user defaults and never logged. A
// damaged store is moved aside to "items.plist.damaged" and reads as empty.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class Keychain {
 public:
  // Adds or replaces the item; false when the store could not be written.
  static bool setPassword(std::string_view password, std::string_view service,
                          std::string_view account);
  static std::optional<std::string> passwordForService(std::string_view service,
                                                       std::string_view account);
  // False when there was no such item or the store could not be written.
  static bool deletePasswordForService(std::string_view service, std::string_view account);

  static std::filesystem::path storePath();
};

}  // namespace foundation
