/*
 * Keeps each login as two halves tied by one key: the record in the user defaults and its password
 * in the keychain. Reads go through readRecord, which joins the halves, and password changes go
 * through writePassword, which stores or deletes. An account record takes precedence over a
 * platform record, so a platform login has to clear the account record to become the current one.
 */
#include "app/General/User/UserLoginInfo.h"

#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"

namespace {

foundation::UserDefaults& defaults() { return foundation::UserDefaults::standardUserDefaults(); }

}  // namespace

void UserLoginInfo::rememberAccountLogin(const std::string& account, const std::optional<std::string>& password) {
  Value record = Value::object();
  record["username"] = account;
  defaults().setObject(kLoginInfoKey, record);
  defaults().synchronize();
  writePassword(kLoginInfoKey, password);
}

void UserLoginInfo::rememberThirdLogin(const Value& record) {
  Value stored = record.is_object() ? record : Value::object();
  // A password in the incoming record is dropped, not moved to the keychain.
  stored.erase(kPasswordKey);
  // Read before the new record overwrites it. With uid 7 stored and uid 8 arriving on the same
  // platform, sameAccount is false and the old password is deleted, so it cannot attach to the new
  // user; the same uid keeps its password.
  const Value previous = defaults().dictionaryForKey(kLoginInfoThirdKey);
  const bool sameAccount =
      foundation::stringValue(previous, "platform") == foundation::stringValue(stored, "platform") &&
      foundation::stringValue(previous, "uid") == foundation::stringValue(stored, "uid");
  if (!sameAccount) writePassword(kLoginInfoThirdKey, std::nullopt);
  defaults().setObject(kLoginInfoThirdKey, stored);
  defaults().removeObjectForKey(kLoginInfoKey);
  defaults().synchronize();
  writePassword(kLoginInfoKey, std::nullopt);
}

UserLoginInfo::Value UserLoginInfo::loginInfo() { return readRecord(kLoginInfoKey); }

UserLoginInfo::Value UserLoginInfo::loginInfoThird() { return readRecord(kLoginInfoThirdKey); }

UserLoginInfo::Value UserLoginInfo::currentLoginInfo() {
  Value record = loginInfo();
  return record.empty() ? loginInfoThird() : record;
}

void UserLoginInfo::forgetAccountPassword() { writePassword(kLoginInfoKey, std::nullopt); }

void UserLoginInfo::removeLoginInfoThird() {
  defaults().removeObjectForKey(kLoginInfoThirdKey);
  defaults().synchronize();
  writePassword(kLoginInfoThirdKey, std::nullopt);
}

void UserLoginInfo::updateCurrentPassword(const std::string& password) {
  const bool accountLogin = !defaults().dictionaryForKey(kLoginInfoKey).empty();
  if (accountLogin) {
    writePassword(kLoginInfoKey, password);
  } else if (!defaults().dictionaryForKey(kLoginInfoThirdKey).empty()) {
    writePassword(kLoginInfoThirdKey, password);
  }
}

UserLoginInfo::Value UserLoginInfo::readRecord(const char* key) {
  Value record = defaults().dictionaryForKey(key);
  if (foundation::hasKey(record, kPasswordKey)) {
    // An older version kept the password in the clear: move it.
    const std::string clear = foundation::stringValue(record, kPasswordKey);
    record.erase(kPasswordKey);
    // Saved even when the password text is empty, so the next read skips this branch.
    defaults().setObject(key, record);
    defaults().synchronize();
    if (!clear.empty()) writePassword(key, clear);
  }
  // An empty record must stay empty: adding a leftover keychain password would make it look like a
  // stored login to currentLoginInfo.
  if (record.empty()) return record;
  if (auto password = foundation::Keychain::passwordForService(key, kPasswordKey)) record[kPasswordKey] = *password;
  return record;
}

void UserLoginInfo::writePassword(const char* key, const std::optional<std::string>& password) {
  // An empty password counts as none and deletes the stored entry.
  if (password && !password->empty()) {
    foundation::Keychain::setPassword(*password, key, kPasswordKey);
  } else {
    foundation::Keychain::deletePasswordForService(key, kPasswordKey);
  }
}
