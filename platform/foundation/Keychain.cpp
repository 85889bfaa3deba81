/*
 * Keeps passwords in one property list, a dictionary of services that each hold a dictionary of
 * accounts. Every set, read and delete takes the same mutex and loads the whole file again; a set
 * or delete then changes that copy and writes all of it back. Nothing is cached between calls.
 */
#include "platform/foundation/Keychain.h"

#include <mutex>
#include <system_error>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"

namespace foundation {

namespace fs = std::filesystem;

namespace {

constexpr unsigned kFileMode = 0600;

// Made on first use. It is not recursive, so a method holding it must not call another that locks
// it.
std::mutex& keychainMutex() {
  static std::mutex mutex;
  return mutex;
}

Value loadItems(const fs::path& path) {
  return PropertyList::readStoredDictionary(path).value_or(Value::object());
}

bool saveItems(const fs::path& path, const Value& items) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  fs::permissions(path.parent_path(), fs::perms::owner_all, fs::perm_options::replace, error);
  return PropertyList::writeFile(path, items, PropertyList::Format::Binary, kFileMode);
}

}  // namespace

fs::path Keychain::storePath() {
  return Sandbox::libraryDirectory() / "Keychain" / "items.plist";
}

bool Keychain::setPassword(std::string_view password, std::string_view service,
                           std::string_view account) {
  std::lock_guard lock(keychainMutex());
  auto path = storePath();
  Value items = loadItems(path);
  // A new service is inserted here as null, which the test below turns into an empty dictionary.
  Value& accounts = items[std::string(service)];
  if (!accounts.is_object()) {
    accounts = Value::object();
  }
  accounts[std::string(account)] = PropertyList::dataValue(password);
  return saveItems(path, items);
}

std::optional<std::string> Keychain::passwordForService(std::string_view service,
                                                        std::string_view account) {
  std::lock_guard lock(keychainMutex());
  Value items = loadItems(storePath());
  const Value* item = find(dictValue(items, service), account);
  return item ? PropertyList::bytesOf(*item) : std::nullopt;
}

bool Keychain::deletePasswordForService(std::string_view service, std::string_view account) {
  std::lock_guard lock(keychainMutex());
  auto path = storePath();
  Value items = loadItems(path);
  auto accounts = items.find(std::string(service));
  // The last test does the erasing, and runs only once the service is known to hold a dictionary.
  if (accounts == items.end() || !accounts->is_object() ||
      accounts->erase(std::string(account)) == 0) {
    return false;
  }
  // Deleting a service's last account drops the service too, so no empty dictionaries pile up.
  if (accounts->empty()) {
    items.erase(accounts);
  }
  return saveItems(path, items);
}

}  // namespace foundation
