// The remembered logins: the account login under the defaults key
// "key_LoginInfo" ({"username"}) and the Weibo, QQ or WeChat login under
// "key_LoginInfoThird" ({"platform", "uid", "username", "head"}).
//
// Passwords never go to the defaults: each record's password lives in the
// keychain (service = the record's defaults key, account "pwd"). The
// dictionaries handed out below carry it back under "pwd", so callers read
// a record as one dictionary. A password that an older version left in the
// defaults is moved to the keychain the first time its record is read.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class UserLoginInfo {
 public:
  using Value = foundation::Value;

  static constexpr const char* kLoginInfoKey = "key_LoginInfo";
  static constexpr const char* kLoginInfoThirdKey = "key_LoginInfoThird";
  static constexpr const char* kPasswordKey = "pwd";

  // After an account login: {"username": account}, and the password when
  // the user wants it remembered (nullopt forgets an earlier one).
  static void rememberAccountLogin(const std::string& account, const std::optional<std::string>& password);
  // After a Weibo, QQ or WeChat login: the platform record (without
  // "pwd"); the account login record is removed.
  static void rememberThirdLogin(const Value& record);

  // The account login record with "pwd" when a password is remembered;
  // an empty dictionary when nothing is stored.
  static Value loginInfo();
  static Value loginInfoThird();
  // The account login record, or the platform record when there is none.
  static Value currentLoginInfo();

  // Forgets the account login's password (a login refused with code 6).
  static void forgetAccountPassword();
  // Removes the platform record and its password (logout).
  static void removeLoginInfoThird();
  // Stores a new password for the record currently in use (after a change,
  // a recovery, or binding a phone or an e-mail with a password).
  static void updateCurrentPassword(const std::string& password);

 private:
  static Value readRecord(const char* key);
  static void writePassword(const char* key, const std::optional<std::string>& password);
};
