/*
 * Takes the shared user manager through login, change of user, restart, logout and a refused
 * password, and checks what each leaves behind. A server reply goes in through
 * `loginFinishWithReply`, which puts the record in place, writes the archive and the defaults, and
 * posts "loginFinish"; a restart reads that archive back. The manager is shared by the whole
 * process, so the fixture gives it a fresh recording hand-off for each test, and again after a
 * restart. The recorders note the userid at the moment of posting, so order is tested as well as
 * content.
 */
#include "app/General/User/UserManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountTestSupport.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/AlertDriver.h"
#include "testing/LocalServer.h"

using foundation::Value;
using namespace std::string_literals;

namespace {

class UserManagerTest : public accounttest::AccountFixture {
 protected:
  // Member initializers run before this body, so `_collections` already points to a recorder here
  // although it is declared further down.
  UserManagerTest() { manager().setCollectionHandOff(_collections); }

  static UserManager& manager() { return UserManager::sharedManager(); }
  static foundation::UserDefaults& defaults() { return foundation::UserDefaults::standardUserDefaults(); }

  // The userid is set after parsing so that a test can log in a second user with the same other
  // fields. Each call builds a new value, so a test may erase or overwrite fields freely.
  static Value loginReply(const std::string& userid = "101") {
    Value reply = Value::parse(R"({"code": 0, "msg": "登录成功",
      "data": {"username": "小明", "account": "13800000101", "mobile": "13800000101", "exp_lv_id": "4"}})");
    reply["data"]["userid"] = userid;
    return reply;
  }

  // A restart: the process forgets the record and reads the archive again.
  bool restart() {
    UserManager::resetForTesting();
    // Hand-off and block go in after the reset and before the archive is read, because reading it
    // reports through both. Set later, they would miss the auto-login result and the collection
    // loads.
    manager().setCollectionHandOff(_collections);
    manager().setAutoLoginBlock([this](bool restored) { _autoLogins.push_back(restored); });
    return manager().loginUserArchiver();
  }

  std::shared_ptr<accounttest::RecordingCollectionHandOff> _collections =
      std::make_shared<accounttest::RecordingCollectionHandOff>();
  // Gets one entry for each restart: true when a user came back, false when none did.
  std::vector<bool> _autoLogins;
};

TEST_F(UserManagerTest, UseridIsZeroWithoutARecordOrWithoutAnId) {
  EXPECT_EQ(UserManager::userid(), "0");
  manager().setUserModel(UserDataModel::create());
  EXPECT_EQ(UserManager::userid(), "0");
  manager().userModel()->setUserid("101");
  EXPECT_EQ(UserManager::userid(), "101");
}

TEST_F(UserManagerTest, LoginPutsTheRecordInPlaceBeforeLoginFinishCarriesTheReply) {
  accounttest::NotificationRecorder finished("loginFinish");

  ASSERT_TRUE(manager().loginFinishWithReply(loginReply()));

  ASSERT_EQ(finished.count, 1);
  // The recorder took this userid while the notification was being posted. Were the record set
  // after the post, it would be "0" here.
  EXPECT_EQ(finished.useridWhenPosted[0], "101");
  EXPECT_EQ(finished.objects[0], loginReply());
  EXPECT_EQ(manager().userModel()->username(), "小明");
  EXPECT_EQ(defaults().stringForKey("LOGIN_STATUS"), "Login");
  EXPECT_EQ(defaults().stringForKey("key_ExpLVID"), "4");
  EXPECT_TRUE(foundation::FileManager::exists(UserManager::userArchivePath()));
}

TEST_F(UserManagerTest, ReplyWithoutAUserChangesNothing) {
  accounttest::NotificationRecorder finished("loginFinish");
  Value reply = loginReply();
  reply["data"].erase("userid");

  EXPECT_FALSE(manager().loginFinishWithReply(reply));
  // An empty list in place of the data object is refused like a missing userid.
  EXPECT_FALSE(manager().loginFinishWithReply(Value::parse(R"({"code": 0, "data": []})")));

  EXPECT_EQ(finished.count, 0);
  EXPECT_EQ(UserManager::userid(), "0");
  EXPECT_EQ(defaults().stringForKey("LOGIN_STATUS"), "");
}

TEST_F(UserManagerTest, FirstLoginWithoutLocalCollectionLoadsBothCollections) {
  manager().loginFinishWithReply(loginReply());
  EXPECT_EQ(_collections->calls, (std::vector<std::string>{"comic", "novel"}));

  // Logged in already: no second migration or load.
  manager().loginFinishWithReply(loginReply("102"));
  EXPECT_EQ(_collections->calls.size(), 2u);
}

TEST_F(UserManagerTest, FirstLoginWithLocalCollectionAsksToMergeIt) {
  BookCaseItem item;
  item.bid = "1001";
  item.title = "本地收藏";
  // The local item has to be stored before the login, which chooses between loading at once and
  // asking. The window gives the alert a place to show.
  DataBase::sharedDataBase().addCollectLoaclDataWithItem(item);
  auto window = ui::testing::makeWindow(ui::ViewController::create());

  manager().loginFinishWithReply(loginReply());

  auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert.has_value());
  EXPECT_EQ(alert->title, "合并本地收藏");
  EXPECT_EQ(alert->message, "是否将本地收藏合并到该账户");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"以后再说", "是"}));
  EXPECT_TRUE(_collections->calls.empty());

  // Nothing is handed off until a button is pressed. This answer then leads to one call instead of
  // the separate comic and novel loads.
  ASSERT_TRUE(ui::testing::pressAlertButton("是"));
  EXPECT_EQ(_collections->calls, (std::vector<std::string>{"alert 1000 1"}));
}

TEST_F(UserManagerTest, ArchivedLoginIsRestoredAfterARestart) {
  manager().loginFinishWithReply(loginReply());
  // Drops the loads of the login itself, so the calls checked below can only come from the
  // restore.
  _collections->calls.clear();

  ASSERT_TRUE(restart());

  EXPECT_EQ(UserManager::userid(), "101");
  EXPECT_EQ(manager().userModel()->mobile(), "13800000101");
  EXPECT_EQ(_autoLogins, std::vector<bool>{true});
  EXPECT_EQ(_collections->calls, (std::vector<std::string>{"comic", "novel"}));
}

// Fields a server may well send that no property list holds as they came:
// the user stays logged in after a restart all the same.
TEST_F(UserManagerTest, LoginWithOddFieldsIsStillRestoredAfterARestart) {
  // `shownCity` is the two region names joined by a space. A name that is null, missing or a list
  // reads as empty, so two such regions give " ".
  struct Case {
    const char* name;
    const char* field;
    Value value;
    const char* shownCity;  // the region names after the restart
  };
  // The `s` suffix on the last name keeps its full length; a plain C string would end at the NUL
  // and lose 明.
  const Case cases[] = {
      {"region without a name", "city",
       Value::parse(R"([{"class_id": "11", "class_name": null}, {"class_id": "1101"}])"), " "},
      {"no region", "city", Value::parse(R"([null, {"class_name": "东城区"}])"), " 东城区"},
      {"nested lists", "city", Value::parse(R"([[[[1]]], {"class_name": ["北京"]}])"), " "},
      {"name with a NUL", "username", Value("小\0明"s), ""},
  };
  // Nothing is cleared between cases: each logs in over the user the previous restart restored, so
  // a login must be accepted in that state too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value reply = loginReply();
    reply["data"][c.field] = c.value;
    ASSERT_TRUE(manager().loginFinishWithReply(reply));

    ASSERT_TRUE(restart());
    EXPECT_EQ(UserManager::userid(), "101");
    const Value& city = manager().userModel()->city();
    if (c.field == std::string("city")) {
      // An unusable region has to keep its place. Dropping it would leave one element and move 东城区
      // to index 0.
      ASSERT_EQ(city.size(), 2u);
      EXPECT_EQ(foundation::stringValue(city[0], "class_name") + " " + foundation::stringValue(city[1], "class_name"),
                c.shownCity);
    } else {
      // The three bytes are U+FFFD in UTF-8: the NUL comes back as one replacement character, and
      // the text after it survives.
      EXPECT_EQ(manager().userModel()->username(), "小\xEF\xBF\xBD明");
    }
  }
}

TEST_F(UserManagerTest, ChangedFieldsReachTheArchive) {
  manager().loginFinishWithReply(loginReply());
  manager().userModel()->setHead("http://img/new.png");
  // The restart drops the record in memory, so the archive has to be written with the new head
  // first.
  ASSERT_TRUE(manager().keyedArchiverUserInfo());

  restart();

  EXPECT_EQ(manager().userModel()->head(), "http://img/new.png");
}

TEST_F(UserManagerTest, UnreadableOrEmptyArchiveRestoresNobodyAndIsKeptAside) {
  const auto path = UserManager::userArchivePath();
  // No login has run in this test, so it makes the archive's directory itself before writing the
  // broken file.
  ASSERT_TRUE(foundation::FileManager::createDirectory(path.parent_path()));
  ASSERT_TRUE(foundation::FileManager::writeAtomically(path, "not an archive"));

  EXPECT_FALSE(restart());
  EXPECT_EQ(UserManager::userid(), "0");
  EXPECT_EQ(foundation::FileManager::readFile(foundation::PropertyList::damagedFilePath(path)), "not an archive");

  // With the file removed, the second restart covers a missing archive and adds the second false
  // to `_autoLogins`.
  foundation::FileManager::removeItem(path);
  EXPECT_FALSE(restart());
  EXPECT_EQ(_autoLogins, (std::vector<bool>{false, false}));
  EXPECT_TRUE(_collections->calls.empty());
}

TEST_F(UserManagerTest, UseridKeyPathIsToldOfLoginChangeAndLogout) {
  std::vector<std::string> changes;
  auto subscription = manager().observeUserModelUserid(
      [&](const std::string& oldValue, const std::string& newValue) { changes.push_back(oldValue + ">" + newValue); });

  manager().loginFinishWithReply(loginReply("101"));
  manager().userModel()->setUserid("103");
  manager().loginFinishWithReply(loginReply("102"));
  manager().exitLogin();

  // Having no record counts as an empty string here, not as the "0" that `userid()` returns.
  // Logging in 102 over 103 is one change, with no empty step between, and `setUserid` on the
  // record itself is reported too.
  EXPECT_EQ(changes, (std::vector<std::string>{">101", "101>103", "103>102", "102>"}));
}

TEST_F(UserManagerTest, LogoutForgetsTheUserAtOnceAndSendsLoginOut) {
  testsupport::LocalServer server;
  server.route("/rilo_app/login_out.php").reply(testsupport::ScriptedReply::html(R"({"code":0})"));
  // Route and base address must be in place before the logout, because `exitLogin` sends its
  // request there.
  MHXfrSettings::shared().setComicBase(server.url("/rilo_app/"));
  manager().loginFinishWithReply(loginReply());
  UserLoginInfo::rememberThirdLogin(Value::parse(R"({"platform": "qq", "uid": "Q1"})"));
  accounttest::NotificationRecorder exited("loginExit");

  manager().exitLogin();

  EXPECT_EQ(exited.count, 1);
  // The record is already gone when observers hear of the logout.
  EXPECT_EQ(exited.useridWhenPosted[0], "0");
  EXPECT_EQ(manager().userModel(), nullptr);
  EXPECT_FALSE(foundation::FileManager::exists(UserManager::userArchivePath()));
  EXPECT_EQ(defaults().stringForKey("LOGIN_STATUS"), "Exit");
  EXPECT_TRUE(defaults().dictionaryForKey("key_LoginInfoThird").empty());
  EXPECT_EQ(defaults().stringForKey("key_ExpLVID"), "4");  // until the server answers

  // The checks above ran without the main loop, so they hold as soon as `exitLogin` returns.
  // Clearing this key waits for the reply, which needs the loop to run.
  ASSERT_TRUE(runUntil([&] { return defaults().stringForKey("key_ExpLVID").empty(); }));
  const auto request = server.lastRequest("/rilo_app/login_out.php");
  EXPECT_EQ(request.method, "POST");
  ASSERT_NE(request.part("userid"), nullptr);
  // The request still names 101 although the record is gone by now, so the userid has to be taken
  // before the user is forgotten.
  EXPECT_EQ(request.part("userid")->content, "101");
  EXPECT_EQ(request.part("ui")->content, "dengchu");
  EXPECT_EQ(request.part("ui_id")->content, "0");
  EXPECT_EQ(request.part("sign"), nullptr);
  EXPECT_FALSE(restart());
}

TEST_F(UserManagerTest, LogoutDoesNotWaitForTheServer) {
  testsupport::LocalServer server;
  server.route("/rilo_app/login_out.php").reply(testsupport::ScriptedReply::empty(500));
  MHXfrSettings::shared().setComicBase(server.url("/rilo_app/"));
  manager().loginFinishWithReply(loginReply());

  manager().exitLogin();
  // Waits for the request to arrive, not for a good answer: the server replies 500 and the user is
  // logged out all the same.
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/rilo_app/login_out.php") == 1; }));

  EXPECT_EQ(UserManager::userid(), "0");
  EXPECT_EQ(defaults().stringForKey("LOGIN_STATUS"), "Exit");
}

TEST_F(UserManagerTest, WrongPasswordForgetsItAndPostsLoginExit) {
  UserLoginInfo::rememberAccountLogin("13800000101", std::string("s3cretPass"));
  accounttest::NotificationRecorder exited("loginExit");

  // Only the password is dropped; the account name stays in the stored login info. "loginExit" is
  // posted although nobody is logged in here.
  manager().loginRefusedWithWrongPassword();

  EXPECT_EQ(exited.count, 1);
  EXPECT_FALSE(foundation::hasKey(UserLoginInfo::loginInfo(), "pwd"));
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::loginInfo(), "username"), "13800000101");
}

}  // namespace
