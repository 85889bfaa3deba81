// The account requests of the stand-in comic server: text-message codes,
// registration, logins by account and by a Weibo, QQ or WeChat account,
// logout, password check, change and recovery, binding a phone or an
// e-mail, and the nickname change.
//
// Each registration keeps its own accounts, seeded from the fixture users:
// user 101 + i has the phone "138000" + "00" + its id ("13800000101"), the
// first three also the e-mail "reader<i+1>@brimel.test", all the password
// "123456". Accounts opened here take the ids People gives (from 1000, above
// every fixture person); the nickname, picture, sex and level of every
// account are People's. Passwords arrive as their MD5 digest. Every
// text-message code is kTextCode. Refusals come back as envelopes with these codes and a "msg".
#pragma once

namespace devserver {

class RequestRouter;

namespace AccountReplyCode {
inline constexpr int kAlreadyRegistered = 2;
inline constexpr int kNotRegistered = 3;
inline constexpr int kPhoneTaken = 4;
inline constexpr int kWrongCode = 5;
inline constexpr int kWrongPassword = 6;
inline constexpr int kNoSuchAccount = 7;
inline constexpr int kNoPassword = 8;
inline constexpr int kEmailTaken = 9;
inline constexpr int kBadValue = 10;
}  // namespace AccountReplyCode

struct AccountFixtures {
  static constexpr const char* kTextCode = "135790";
  static constexpr const char* kPassword = "123456";
};

void registerAccountRequests(RequestRouter& router);

}  // namespace devserver
