/*
 * Keeps settings in two layers: values that were set, backed by a property list file, and
 * registered defaults, held only in memory. Reads of a key try the set values first, then the
 * defaults, and the typed getters convert whatever that lookup returns. The file is loaded by the
 * first call that needs it, and setters change memory only until synchronize() writes a copy out.
 * The save mutex is taken before _mutex, and methods ending in Locked expect _mutex to be held
 * already.
 */
#include "platform/foundation/UserDefaults.h"

#include <system_error>
#include <utility>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"

namespace foundation {

namespace {

// Recurses through containers and copies the rest. Removed array elements close the gap, so later
// indices shift: {"a": null, "b": [1, null, 2]} becomes {"b": [1, 2]}. A null passed in directly
// comes back as null.
Value withoutNulls(const Value& value) {
  if (value.is_object()) {
    Value result = Value::object();
    for (const auto& [key, element] : value.items()) {
      if (!element.is_null()) {
        result[key] = withoutNulls(element);
      }
    }
    return result;
  }
  if (value.is_array()) {
    Value result = Value::array();
    for (const auto& element : value) {
      if (!element.is_null()) {
        result.push_back(withoutNulls(element));
      }
    }
    return result;
  }
  return value;
}

// Held while a save writes its file, so saves never overtake each other.
std::mutex& userDefaultsSaveMutex() {
  // One mutex serves every store, so two stores opened on the same file also take turns.
  static std::mutex mutex;
  return mutex;
}

}  // namespace

UserDefaults& UserDefaults::standardUserDefaults() {
  static UserDefaults shared;
  return shared;
}

void UserDefaults::resetStandardUserDefaults() {
  auto& shared = standardUserDefaults();
  std::lock_guard lock(shared._mutex);
  shared.forgetLocked();
}

UserDefaults::UserDefaults() : _followsSandbox(true) {}

UserDefaults::UserDefaults(std::filesystem::path file)
    : _file(std::move(file)), _followsSandbox(false) {}

// The path is cleared only for the store that follows the sandbox; otherwise loadLocked() would go
// on reading the previous sandbox's file.
void UserDefaults::forgetLocked() {
  _loaded = false;
  _changed = false;
  _values = Value::object();
  _registered = Value::object();
  if (_followsSandbox) {
    _file.clear();
  }
}

// Const because plain reads trigger it, which is why the fields it fills are mutable.
void UserDefaults::loadLocked() const {
  if (_loaded) {
    return;
  }
  _loaded = true;
  if (_file.empty()) {
    std::string fileName{kDomain};
    fileName += ".plist";
    _file = Sandbox::preferencesDirectory() / fileName;
  }
  // A damaged file is set aside and the store starts empty; the next save
  // writes a fresh one.
  _values = PropertyList::readStoredDictionary(_file).value_or(Value::object());
}

Value UserDefaults::objectForKey(std::string_view key) const {
  std::lock_guard lock(_mutex);
  loadLocked();
  // Both branches return copies, so the result stays valid after the lock is released.
  if (const Value* value = find(_values, key)) {
    return *value;
  }
  if (const Value* value = find(_registered, key)) {
    return *value;
  }
  return Value();
}

std::string UserDefaults::stringForKey(std::string_view key) const {
  return stringValue(objectForKey(key));
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
  return integerValue(objectForKey(key));
}

double UserDefaults::doubleForKey(std::string_view key) const {
  return doubleValue(objectForKey(key));
}

float UserDefaults::floatForKey(std::string_view key) const {
  return floatValue(objectForKey(key));
}

bool UserDefaults::boolForKey(std::string_view key) const {
  return boolValue(objectForKey(key));
}

Value UserDefaults::arrayForKey(std::string_view key) const {
  Value value = objectForKey(key);
  // A set value of another kind gives an empty array; the registered default is not tried in its
  // place.
  return value.is_array() ? value : Value::array();
}

Value UserDefaults::dictionaryForKey(std::string_view key) const {
  Value value = objectForKey(key);
  return value.is_object() ? value : Value::object();
}

void UserDefaults::setObject(std::string_view key, const Value& value) {
  // Handled before locking, because removeObjectForKey() takes _mutex itself and a std::mutex
  // cannot be locked twice by one thread.
  if (value.is_null()) {
    removeObjectForKey(key);
    return;
  }
  Value cleaned = withoutNulls(value);
  std::lock_guard lock(_mutex);
  // Loading must come first: a later load would replace _values and lose the new entry.
  loadLocked();
  _values[std::string(key)] = std::move(cleaned);
  _changed = true;
}

void UserDefaults::setString(std::string_view key, std::string_view value) {
  setObject(key, Value(std::string(value)));
}

void UserDefaults::setInteger(std::string_view key, std::int64_t value) {
  setObject(key, Value(value));
}

void UserDefaults::setDouble(std::string_view key, double value) { setObject(key, Value(value)); }

void UserDefaults::setFloat(std::string_view key, float value) {
  setObject(key, Value(static_cast<double>(value)));
}

void UserDefaults::setBool(std::string_view key, bool value) { setObject(key, Value(value)); }

void UserDefaults::removeObjectForKey(std::string_view key) {
  std::lock_guard lock(_mutex);
  loadLocked();
  // Removing an absent key leaves nothing to save. After a removal, a registered default for the
  // key shows through again.
  if (_values.erase(std::string(key)) > 0) {
    _changed = true;
  }
}

void UserDefaults::registerDefaults(const Value& dictionary) {
  if (!dictionary.is_object()) {
    return;
  }
  Value cleaned = withoutNulls(dictionary);
  std::lock_guard lock(_mutex);
  // Merges into earlier registrations, and the newest value wins per key.
  for (auto& [key, value] : cleaned.items()) {
    _registered[key] = std::move(value);
  }
}

Value UserDefaults::dictionaryRepresentation() const {
  std::lock_guard lock(_mutex);
  loadLocked();
  // The overlay works on whole top-level values, so a set dictionary replaces a registered one
  // rather than merging with it.
  Value all = _registered;
  for (const auto& [key, value] : _values.items()) {
    all[key] = value;
  }
  return all;
}

bool UserDefaults::synchronize() {
  // One save at a time; the values are copied under the lock and written
  // without it, so readers on other threads never wait for the disk.
  std::lock_guard saving(userDefaultsSaveMutex());
  std::filesystem::path file;
  Value values;
  {
    std::lock_guard lock(_mutex);
    if (!_loaded || !_changed) {
      return true;
    }
    file = _file;
    values = _values;
    // Cleared together with the copy, so a value set during the write raises the flag again and is
    // picked up by the next call.
    _changed = false;
  }
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (PropertyList::writeFile(file, values, PropertyList::Format::Binary)) {
    return true;
  }
  std::lock_guard lock(_mutex);
  // The failed values need another attempt, unless a reset has dropped them meanwhile.
  if (_loaded && _file == file) {
    _changed = true;
  }
  return false;
}

std::filesystem::path UserDefaults::filePath() const {
  std::lock_guard lock(_mutex);
  // Needed to resolve the shared store's path, which is empty before first use.
  loadLocked();
  return _file;
}

}  // namespace foundation
