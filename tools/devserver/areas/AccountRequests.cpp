// The account scripts of the comic server ("phone_msg.php", "regist.php",
// "login.php", ...), answering from accounts kept per registration.
#include "tools/devserver/areas/AccountRequests.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Crypto.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"

namespace devserver {

using foundation::Value;

namespace {

namespace Code = AccountReplyCode;

// How to sign in as a person; the person's nickname, picture, sex and level
// are the server's one profile of them.
struct Account {
  std::string id;
  // Empty for an account opened by a platform until bindPhone fills it.
  std::string mobile;
  std::string email;
  std::string passwordDigest;  // empty: no password yet
  std::string platform;        // for accounts opened by a platform
  // Identifies the account together with platform, as byPlatform compares both.
  std::string uid;
  // "0" while the nickname may still be changed, "1" once changeNickname has used that one change.
  std::string nickTag = "0";
};

// The accounts of one registration. Handlers run on the server's threads.
class AccountStore {
 public:
  // The methods below don't lock it themselves; the wrapper made by locked holds it for the whole
  // handler.
  std::mutex mutex;
  // Adding an account may move the others, so a pointer or reference into this list holds only
  // until the next add.
  std::vector<Account> accounts;
  // A newer request overwrites the code of its number, and a registration, recovery or binding
  // that succeeds removes it.
  std::map<std::string, std::string> codesSent;  // mobile -> code
  bool seeded = false;

  // Runs at the start of every request, since the fixtures come with the context; the flag makes
  // all runs after the first do nothing.
  void seed(const ServerContext& context) {
    if (seeded) return;
    seeded = true;
    int index = 0;
    for (const FixtureUser& user : context.fixtures().users()) {
      Account account;
      account.id = user.id;
      // Takes the last three characters of the id, or the whole of a shorter one: "101" gives
      // "13800000101".
      account.mobile = "13800000" + user.id.substr(user.id.size() > 3 ? user.id.size() - 3 : 0);
      if (index < 3) account.email = "reader" + std::to_string(index + 1) + "@brimel.test";
      // Kept in the form the requests send, so handlers compare digests directly.
      account.passwordDigest = foundation::Crypto::md5Hex(user.password);
      accounts.push_back(std::move(account));
      ++index;
    }
  }

  // The empty check here and in the next lookups keeps a missing parameter from matching an
  // account whose field is still empty.
  Account* byId(const std::string& id) {
    for (auto& account : accounts) {
      if (!id.empty() && account.id == id) return &account;
    }
    return nullptr;
  }
  Account* byMobile(const std::string& mobile) {
    for (auto& account : accounts) {
      if (!mobile.empty() && account.mobile == mobile) return &account;
    }
    return nullptr;
  }
  Account* byEmail(const std::string& email) {
    for (auto& account : accounts) {
      if (!email.empty() && account.email == email) return &account;
    }
    return nullptr;
  }
  Account* byPlatform(const std::string& platform, const std::string& uid) {
    for (auto& account : accounts) {
      if (!uid.empty() && account.platform == platform && account.uid == uid) return &account;
    }
    return nullptr;
  }
  // Tries the phone first, then the e-mail.
  Account* byLoginName(const std::string& name) {
    if (Account* account = byMobile(name)) return account;
    return byEmail(name);
  }

  // False when no code was sent to the number or the given code is empty, so handlers needn't
  // check for a missing "p_code".
  bool codeMatches(const std::string& mobile, const std::string& code) {
    auto sent = codesSent.find(mobile);
    return sent != codesSent.end() && !code.empty() && sent->second == code;
  }

  // Opens the person's profile too: an empty head is a drawn picture.
  Account& add(Account account, People& people, const std::string& nickname, const std::string& head) {
    account.id = people.openAccount(nickname, head);
    accounts.push_back(std::move(account));
    return accounts.back();
  }
};

using Store = std::shared_ptr<AccountStore>;

// The login reply's "data": the user record.
Value record(const Account& account, const People& people) {
  Value data = Value::object();
  data["userid"] = account.id;
  data["username"] = people.nickname(account.id);
  data["account"] = account.email.empty() ? account.mobile : account.email;
  data["mobile"] = account.mobile;
  data["head"] = people.head(account.id);
  data["nick_tag"] = account.nickTag;
  data["city"] = Value::array();
  data["sex"] = people.sex(account.id);
  data["exp_lv_id"] = std::to_string(people.level(account.id).level);
  return data;
}

bool isPhoneNumber(const std::string& text) {
  if (text.size() != 11 || text[0] != '1') return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Runs body with the store seeded and locked.
template <class Body>
Handler locked(const Store& store, Body body) {
  return [store, body](const DevRequest& request, ServerContext& context) {
    std::lock_guard lock(store->mutex);
    store->seed(context);
    return body(*store, request, context);
  };
}

// Types "1" and "3" want a number no account has, "2" one that an account has; another type is
// sent its code without an owner check. The number's format is checked before a code is stored, so
// codesSent holds well-formed numbers only.
DevReply textCode(AccountStore& store, const DevRequest& request, ServerContext&) {
  const std::string mobile = request.param("mobile");
  const std::string type = request.param("type");
  if (!isPhoneNumber(mobile)) return DevReply::failure(Code::kBadValue, "手机号格式不正确");
  const Account* owner = store.byMobile(mobile);
  if (type == "1" && owner) return DevReply::failure(Code::kAlreadyRegistered, "该手机号已注册");
  if (type == "2" && !owner) return DevReply::failure(Code::kNotRegistered, "该手机号未注册");
  if (type == "3" && owner) return DevReply::failure(Code::kPhoneTaken, "该手机号已被绑定");
  store.codesSent[mobile] = AccountFixtures::kTextCode;
  return DevReply::success(Value::object(), "验证码已发送");
}

// The checks all come before the first change, so a refusal leaves the store and the sent code as
// they were and the user can try again with the same code.
DevReply regist(AccountStore& store, const DevRequest& request, ServerContext& context) {
  const std::string mobile = request.param("account");
  if (!isPhoneNumber(mobile)) return DevReply::failure(Code::kBadValue, "手机号格式不正确");
  if (store.byMobile(mobile)) return DevReply::failure(Code::kAlreadyRegistered, "该手机号已注册");
  if (!store.codeMatches(mobile, request.param("p_code"))) return DevReply::failure(Code::kWrongCode, "验证码错误");
  if (request.param("password").empty()) return DevReply::failure(Code::kBadValue, "请设置密码");
  Account account;
  account.mobile = mobile;
  account.passwordDigest = request.param("password");
  // The default nickname ends in the last four digits: "13912345678" becomes "读者5678".
  const Account& added = store.add(std::move(account), context.people(), "读者" + mobile.substr(7), "");
  // A code serves once; the next use of this number needs a new one.
  store.codesSent.erase(mobile);
  return DevReply::success(record(added, context.people()), "注册成功");
}

DevReply login(AccountStore& store, const DevRequest& request, ServerContext& context) {
  const Account* account = store.byLoginName(request.param("username"));
  if (!account) return DevReply::failure(Code::kNoSuchAccount, "账号不存在");
  // An account without a password is refused even when "pwd" is empty too, as two empty texts
  // would otherwise match. Such an account signs in through its platform.
  if (account->passwordDigest.empty() || account->passwordDigest != request.param("pwd")) {
    return DevReply::failure(Code::kWrongPassword, "密码错误");
  }
  return DevReply::success(record(*account, context.people()), "登录成功");
}

// The first login with a platform and uid opens an account, and later ones find it again. Name and
// head are read just that first time, so a nickname changed here since then stays.
DevReply platformLogin(AccountStore& store, const DevRequest& request, ServerContext& context) {
  const std::string platform = request.param("platform");
  const std::string uid = request.param("uid");
  if (platform.empty() || uid.empty()) return DevReply::failure(Code::kBadValue, "授权信息不完整");
  Account* account = store.byPlatform(platform, uid);
  if (!account) {
    Account opened;
    opened.platform = platform;
    opened.uid = uid;
    const std::string nickname = request.param("name").empty() ? "读者" : request.param("name");
    account = &store.add(std::move(opened), context.people(), nickname, request.param("head"));
  }
  return DevReply::success(record(*account, context.people()), "登录成功");
}

// No session is kept in the store, so there is nothing to end.
DevReply logout(AccountStore&, const DevRequest&, ServerContext&) { return DevReply::success(Value::object()); }

// The old password must match before the new digest replaces it. An account that never had one
// gets its own code, since its first password is set by binding a phone or an e-mail.
DevReply changePassword(AccountStore& store, const DevRequest& request, ServerContext&) {
  Account* account = store.byId(request.param("userid"));
  if (!account) return DevReply::failure(Code::kNoSuchAccount, "账号不存在");
  if (account->passwordDigest.empty()) return DevReply::failure(Code::kNoPassword, "请先绑定手机或邮箱设置密码");
  if (account->passwordDigest != request.param("pwd")) return DevReply::failure(Code::kWrongPassword, "原密码错误");
  if (request.param("new_pwd").empty()) return DevReply::failure(Code::kBadValue, "请输入新密码");
  account->passwordDigest = request.param("new_pwd");
  return DevReply::success(Value::object(), "密码修改成功");
}

DevReply verifyPassword(AccountStore& store, const DevRequest& request, ServerContext&) {
  const Account* account = store.byId(request.param("userid"));
  if (!account) return DevReply::failure(Code::kNoSuchAccount, "账号不存在");
  if (account->passwordDigest.empty() || account->passwordDigest != request.param("pwd")) {
    return DevReply::failure(Code::kWrongPassword, "密码错误");
  }
  return DevReply::success(Value::object(), "验证成功");
}

// The code stands in for the old password, so this also gives a first password to an account
// without one. The number needs no format check, as an account must already have it.
DevReply recoverByPhone(AccountStore& store, const DevRequest& request, ServerContext&) {
  const std::string mobile = request.param("mobile");
  Account* account = store.byMobile(mobile);
  if (!account) return DevReply::failure(Code::kNotRegistered, "该手机号未注册");
  if (!store.codeMatches(mobile, request.param("p_code"))) return DevReply::failure(Code::kWrongCode, "验证码错误");
  if (request.param("password").empty()) return DevReply::failure(Code::kBadValue, "请设置新密码");
  account->passwordDigest = request.param("password");
  store.codesSent.erase(mobile);
  return DevReply::success(Value::object(), "密码重置成功，请重新登录");
}

// Accepts a phone or an e-mail and just answers: no mail goes out and the password stays as it is.
DevReply recoverByName(AccountStore& store, const DevRequest& request, ServerContext&) {
  if (!store.byLoginName(request.param("username"))) return DevReply::failure(Code::kNotRegistered, "该账号未注册");
  return DevReply::success(Value::object(), "重置密码的邮件已发送，请查收");
}

// Ties a phone to an account, replacing an earlier one. The format needs no check of its own,
// because codeMatches passes only for a number textCode accepted.
DevReply bindPhone(AccountStore& store, const DevRequest& request, ServerContext&) {
  Account* account = store.byId(request.param("userid"));
  const std::string mobile = request.param("mobile");
  if (!account) return DevReply::failure(Code::kNoSuchAccount, "账号不存在");
  const Account* owner = store.byMobile(mobile);
  // An account may bind its own number again; only another owner stands in the way.
  if (owner && owner != account) return DevReply::failure(Code::kPhoneTaken, "该手机号已被绑定");
  if (!store.codeMatches(mobile, request.param("p_code"))) return DevReply::failure(Code::kWrongCode, "验证码错误");
  const std::string password = request.param("password");
  // With a password on the account, an empty one in the request passes and a different one is
  // refused. Without one, the request must bring it, and it becomes the account's password.
  if (!password.empty() && !account->passwordDigest.empty() && password != account->passwordDigest) {
    return DevReply::failure(Code::kWrongPassword, "密码错误");
  }
  if (account->passwordDigest.empty()) {
    if (password.empty()) return DevReply::failure(Code::kNoPassword, "请设置登录密码");
    account->passwordDigest = password;
  }
  account->mobile = mobile;
  store.codesSent.erase(mobile);
  Value data = Value::object();
  data["userid"] = account->id;
  data["mobile"] = mobile;
  return DevReply::success(data, "绑定成功");
}

// Works like bindPhone but checks no code, so the password is required every time: it must match
// the account's, or becomes its first.
DevReply bindEmail(AccountStore& store, const DevRequest& request, ServerContext&) {
  Account* account = store.byId(request.param("userid"));
  const std::string email = request.param("account");
  if (!account) return DevReply::failure(Code::kNoSuchAccount, "账号不存在");
  if (email.find('@') == std::string::npos) return DevReply::failure(Code::kBadValue, "邮箱格式不正确");
  const Account* owner = store.byEmail(email);
  if (owner && owner != account) return DevReply::failure(Code::kEmailTaken, "该邮箱已被绑定");
  const std::string password = request.param("password");
  if (password.empty()) return DevReply::failure(Code::kBadValue, "请输入密码");
  if (!account->passwordDigest.empty() && password != account->passwordDigest) {
    return DevReply::failure(Code::kWrongPassword, "密码错误");
  }
  // Changes something only for an account without a password; otherwise the two digests are equal
  // by now.
  account->passwordDigest = password;
  account->email = email;
  Value data = Value::object();
  data["username"] = email;
  data["userid"] = account->id;
  return DevReply::success(data, "绑定成功");
}

DevReply changeNickname(AccountStore& store, const DevRequest& request, ServerContext& context) {
  Account* account = store.byId(request.param("userid"));
  const std::string nickname = request.param("nickname");
  if (!account) return DevReply::failure(Code::kNoSuchAccount, "账号不存在");
  if (nickname.empty()) return DevReply::failure(Code::kBadValue, "请输入昵称");
  if (account->nickTag != "0") return DevReply::failure(Code::kBadValue, "昵称只能修改一次");
  // The name is stored in People, where record reads it, so the next login reply shows the new
  // one. The tag is set after it, and from then on further changes are refused.
  context.people().rename(account->id, nickname);
  account->nickTag = "1";
  Value data = Value::object();
  data["nickname"] = nickname;
  return DevReply::success(data, "修改成功");
}

}  // namespace

// Makes one store and shares it among all the routes below, so a code sent by "phone_msg.php" is
// there for "regist.php". Another call starts with a store of its own.
void registerAccountRequests(RequestRouter& router) {
  auto store = std::make_shared<AccountStore>();
  // The written return type matters: without it the lambda would return a copy of the Route, and
  // the calls chained below would change the copy instead of the registered one.
  const auto post = [&](const char* path, Handler handler) -> Route& {
    return router.script(ServerRole::comic, path, std::move(handler)).method("POST");
  };
  // A parameter a handler checks for itself, such as "p_code" or the "pwd" of "change_pwd.php",
  // isn't listed as required; its absence gets the handler's own refusal.
  post("phone_msg.php", locked(store, textCode)).signedRequest().required({"mobile", "area", "type"});
  post("regist.php", locked(store, regist)).signedRequest().required({"account", "password"});
  post("login.php", locked(store, login)).signedRequest().required({"username", "pwd"});
  post("login_platform.php", locked(store, platformLogin)).signedRequest().required({"platform", "uid"});
  post("login_out.php", locked(store, logout));
  post("change_pwd.php", locked(store, changePassword)).required({"userid", "new_pwd"});
  post("verify_pwd.php", locked(store, verifyPassword)).signedRequest().required({"userid", "pwd"});
  post("forget_pwd_phone.php", locked(store, recoverByPhone)).signedRequest().required({"mobile", "password"});
  post("forget_pwd.php", locked(store, recoverByName)).required({"username"});
  post("regist_platform_phone.php", locked(store, bindPhone)).signedRequest().required({"mobile", "userid"});
  post("regist_platform.php", locked(store, bindEmail)).signedRequest().required({"account", "userid"});
  post("change_nick.php", locked(store, changeNickname)).required({"nickname", "userid"});
}

}  // namespace devserver
