/*
 * Checks where login details are kept and which record counts as the current one. For an account
 * login the name goes to the user defaults and the password to the keychain, and loginInfo joins
 * the two again. A platform login has a record of its own and pushes the account login out. The
 * tests look into both stores directly as well as through UserLoginInfo, so a password in the
 * wrong place is noticed.
 */
#include "app/General/User/UserLoginInfo.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "testing/TemporarySandbox.h"

using foundation::Value;

namespace {

class UserLoginInfoTest : public ::testing::Test {
 protected:
  foundation::UserDefaults& defaults() { return foundation::UserDefaults::standardUserDefaults(); }
  // The defaults file as written, to prove a password never lands there.
  std::string defaultsFile() {
    // The defaults are written out first, so the text read below is up to date. A file that cannot
    // be read counts as empty.
    defaults().synchronize();
    return foundation::FileManager::readFile(defaults().filePath()).value_or("");
  }

  testsupport::TemporarySandbox _sandbox;
};

TEST_F(UserLoginInfoTest, AccountLoginKeepsTheNameInDefaultsAndThePasswordInTheKeychain) {
  UserLoginInfo::rememberAccountLogin("13800000101", std::string("s3cretPass"));

  EXPECT_EQ(defaults().dictionaryForKey("key_LoginInfo"), Value::parse(R"({"username": "13800000101"})"));
  EXPECT_EQ(defaultsFile().find("s3cretPass"), std::string::npos);
  EXPECT_EQ(foundation::Keychain::passwordForService("key_LoginInfo", "pwd"), "s3cretPass");
  EXPECT_EQ(UserLoginInfo::loginInfo(), Value::parse(R"({"username": "13800000101", "pwd": "s3cretPass"})"));
}

TEST_F(UserLoginInfoTest, NotRememberingForgetsAnEarlierPassword) {
  UserLoginInfo::rememberAccountLogin("13800000101", std::string("first1"));
  // Passing no password does more than skip saving: it also removes the one stored before, while
  // the name stays.
  UserLoginInfo::rememberAccountLogin("13800000101", std::nullopt);

  EXPECT_EQ(UserLoginInfo::loginInfo(), Value::parse(R"({"username": "13800000101"})"));
}

TEST_F(UserLoginInfoTest, PasswordLeftInTheDefaultsByAnOlderVersionMovesToTheKeychain) {
  defaults().setObject("key_LoginInfo", Value::parse(R"({"username": "a@b.cn", "pwd": "oldClear1"})"));

  // Reading is what triggers the move, so this call must come before the checks on the defaults.
  // The second read at the end can no longer find the password there and has to take it from the
  // keychain.
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::loginInfo(), "pwd"), "oldClear1");
  EXPECT_EQ(defaultsFile().find("oldClear1"), std::string::npos);
  EXPECT_FALSE(foundation::hasKey(defaults().dictionaryForKey("key_LoginInfo"), "pwd"));
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::loginInfo(), "pwd"), "oldClear1");
}

TEST_F(UserLoginInfoTest, PlatformLoginReplacesTheAccountLoginAndIsReadInItsPlace) {
  UserLoginInfo::rememberAccountLogin("13800000101", std::string("s3cretPass"));
  UserLoginInfo::rememberThirdLogin(Value::parse(R"({"platform": "qq", "uid": "Q1", "username": "QQ读者"})"));

  // Both halves of the account login must be gone, the name in the defaults and the password in
  // the keychain, before the platform record is read as the current one.
  EXPECT_TRUE(UserLoginInfo::loginInfo().empty());
  EXPECT_FALSE(foundation::Keychain::passwordForService("key_LoginInfo", "pwd").has_value());
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::currentLoginInfo(), "uid"), "Q1");

  // A password set later (binding a phone) belongs to the platform record.
  UserLoginInfo::updateCurrentPassword("bound123");
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::currentLoginInfo(), "pwd"), "bound123");

  // The same platform account keeps it; another one does not.
  UserLoginInfo::rememberThirdLogin(Value::parse(R"({"platform": "qq", "uid": "Q1"})"));
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::loginInfoThird(), "pwd"), "bound123");
  // The platform is the same but the uid differs, so this is another account and the stored
  // password must not pass to it.
  UserLoginInfo::rememberThirdLogin(Value::parse(R"({"platform": "qq", "uid": "Q2"})"));
  EXPECT_FALSE(foundation::hasKey(UserLoginInfo::loginInfoThird(), "pwd"));

  UserLoginInfo::removeLoginInfoThird();
  EXPECT_TRUE(UserLoginInfo::currentLoginInfo().empty());
}

// The name stays so that it can still be offered at the next login.
TEST_F(UserLoginInfoTest, WrongPasswordForgetsOnlyThePassword) {
  UserLoginInfo::rememberAccountLogin("13800000101", std::string("s3cretPass"));

  UserLoginInfo::forgetAccountPassword();

  EXPECT_EQ(UserLoginInfo::loginInfo(), Value::parse(R"({"username": "13800000101"})"));
}

}  // namespace
