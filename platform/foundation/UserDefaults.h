// The app's settings store: keyed values kept in a property-list file in
// Library/Preferences of the sandbox.
//
// Values are read from the file on first use and written back by
// synchronize(), atomically. A damaged file is moved aside to
// "<file>.damaged" and the store starts empty. All methods may be called from
// any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace foundation {

class UserDefaults {
 public:
  // The shared store, kept in Library/Preferences/<kDomain>.plist of the
  // sandbox that is current when it is first used.
  static UserDefaults& standardUserDefaults();
  // Drops the shared store's values without saving, as a restart would
  // (registered defaults too); the next use reads the file of the sandbox
  // then current. References to the shared store stay valid.
  static void resetStandardUserDefaults();

  static constexpr const char* kDomain = "com.brimel.app";

  // A store kept in the given file.
  explicit UserDefaults(std::filesystem::path file);
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  // The value set for key, else the registered default, else null.
  Value objectForKey(std::string_view key) const;
  // Numbers and their text read alike; missing keys read as 0, false or "".
  std::string stringForKey(std::string_view key) const;
  std::int64_t integerForKey(std::string_view key) const;
  double doubleForKey(std::string_view key) const;
  float floatForKey(std::string_view key) const;
  bool boolForKey(std::string_view key) const;
  // The array or dictionary under key, or an empty one of that kind.
  Value arrayForKey(std::string_view key) const;
  Value dictionaryForKey(std::string_view key) const;

  // Setting null removes the key. Nulls inside dictionaries and arrays are
  // left out, as a property list cannot hold them.
  void setObject(std::string_view key, const Value& value);
  void setString(std::string_view key, std::string_view value);
  void setInteger(std::string_view key, std::int64_t value);
  void setDouble(std::string_view key, double value);
  void setFloat(std::string_view key, float value);
  void setBool(std::string_view key, bool value);
  void removeObjectForKey(std::string_view key);

  // Defaults answered for keys that were never set; never written to the file.
  void registerDefaults(const Value& dictionary);
  // Every value set, with the registered defaults under them.
  Value dictionaryRepresentation() const;

  // Writes the values to the file if they changed; false when writing failed.
  bool synchronize();

  std::filesystem::path filePath() const;

 private:
  UserDefaults();

  void loadLocked() const;
  void forgetLocked();

  mutable std::mutex _mutex;
  // Empty for the shared store until it is first used.
  mutable std::filesystem::path _file;
  const bool _followsSandbox;
  mutable bool _loaded = false;
  mutable Value _values = Value::object();
  Value _registered = Value::object();
  bool _changed = false;
};

}  // namespace foundation
