// An account opened while the servers run (ids from 1000, by a third-party
// login here) is served as a fixture reader is: every action that names or
// serves a user answers it with code 0, and where the reply names the user,
// with the account's nickname and level.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "tools/devserver/People.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/ServerSecrets.h"

namespace {

using foundation::Value;
using Parameters = std::map<std::string, std::string>;

// Opens one account through the third-party login, then runs a table of comic and novel requests
// as that user. A row says what to send and, where the reply names the user, how to find the item
// that does; the loop checks the code and then compares the name and level found there with the
// account's. The rows share one server and run in order, because some writes feed the lists read
// after them. The closing part follows the account's comment into its messages, through a reply
// written by reader 101.
constexpr const char* kNickname = "新来的读者";

class RuntimeAccountTest : public DevServerFixture {
 protected:
  // A request as the app sends it, signed whether or not the action asks.
  Answer call(const std::string& method, const std::string& path, const Parameters& parameters) {
    // The sign covers the parameters passed in, not the c and a already in the path, and has no
    // action word.
    const std::string sign =
        devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable);
    if (method == "GET") {
      // A path that already has a query gets '&' instead of '?'. Values go in unescaped, so a GET
      // row must use values that need no escaping; those below are plain numbers. Every pair ends
      // in '&', so the sign can follow directly.
      std::string query = path + (path.find('?') == std::string::npos ? "?" : "&");
      for (const auto& [key, value] : parameters) query += key + "=" + value + "&";
      return get(query + "sign=" + sign);
    }
    httplib::MultipartFormDataItems items;
    for (const auto& [key, value] : parameters) items.push_back({key, value, "", ""});
    items.push_back({"sign", sign, "", ""});
    return post(path, items);
  }

  std::string openAccount() {
    const Answer opened = call("POST", "/rilo_app/login_platform.php",
                               {{"platform", "weibo"}, {"uid", "w-42"}, {"name", kNickname}});
    // EXPECT, because a gtest ASSERT cannot stand in a function that returns a value. A login that
    // gives no id is caught by the range check at the start of the test.
    EXPECT_EQ(opened.code(), 0) << opened.body;
    return foundation::stringValue(opened.data(), "userid");
  }

  // Reads the level from the server's own People and not from a reply, which gives the replies
  // something independent to be compared with.
  std::string levelOf(const std::string& id) {
    return std::to_string(server().context().people().level(id).level);
  }
};

// The item of a list that names the user.
Value itemOf(const Value& list, const std::string& userid) {
  // A null value stands both for a reply without a list and for a list without the user; callers
  // test for it with is_object or is_null.
  if (!list.is_array()) return Value();
  for (const Value& item : list) {
    if (foundation::stringValue(item, "userid") == userid) return item;
  }
  return Value();
}

// The level an item shows, in whichever field the reply puts it.
std::string shownLevel(const Value& item) {
  // The nested title wins where an item has one; otherwise the level is read from the item itself.
  if (foundation::hasKey(item, "user_lv_title")) {
    return foundation::stringValue(foundation::dictValue(item, "user_lv_title"), "exp_lv_id");
  }
  return foundation::stringValue(item, "exp_lv_id");
}

TEST_F(RuntimeAccountTest, EveryActionThatNamesOrServesAUserAnswersAnAccountOpenedAtRunTime) {
  const std::string me = openAccount();
  // atoi gives 0 for text that is not a number, which lies below kFirstAccountId, so a missing id
  // stops the test here.
  ASSERT_GE(std::atoi(me.c_str()), devserver::People::kFirstAccountId);
  const std::string comic = "/rilo_app/app/?c=";
  const std::string novel = "/novel/app/?c=";

  // The item of a reply's data that names the user; none for a reply that
  // names nobody.
  using Naming = std::function<Value(const Value& data)>;
  // An empty std::function tests as false, which tells the loop to check the reply's code alone.
  const Naming none;
  const Naming whole = [](const Value& data) { return data; };
  // Looks the account up in the list under "data"; if it is not there, the null from itemOf fails
  // the is_object check in the loop.
  const Naming inList = [&](const Value& data) { return itemOf(foundation::arrayValue(data, "data"), me); };
  struct Action {
    const char* what;
    const char* method;
    std::string path;
    Parameters parameters;
    Naming naming;
    bool withName = true;  // else the named item shows the level alone
  };
  // The order matters: the comic comment list can name the account only after the row before it
  // has written a comment to book 1002. The level row switches withName off, since its item is
  // checked for the level alone.
  const std::vector<Action> actions = {
      {"personal page", "GET", comic + "BookDetail&a=getTaHomepage", {{"target_id", me}, {"userid", me}}, whole},
      {"profile", "GET", comic + "LogicCommon&a=get_self_detail", {{"target_id", me}}, none},
      {"fans", "GET", comic + "BookDetail&a=getMineFans_290", {{"userid", me}}, none},
      {"followings", "GET", comic + "Plaza_2_9/PlazaHitRankings&a=get_my_concern_list", {{"userid", me}}, none},
      {"my counts", "GET", comic + "BookDetail&a=getMineCounts", {{"userid", me}, {"type", "1"}}, none},
      {"day tasks", "GET", comic + "Pay&a=get_member_task_info", {{"userid", me}}, none},
      {"sign-in", "POST", comic + "LogicCommon&a=sign_in", {{"userid", me}}, none},
      {"level", "GET", comic + "Pay&a=get_member_socre_read", {{"userid", me}},
       [](const Value& data) { return foundation::arrayValue(data, "data")[0]; }, false},
      {"sex", "GET", comic + "LogicCommon&a=get_user_sex", {{"userid", me}}, none},
      {"comic comment", "POST", comic + "Comment&a=write_comment",
       {{"userid", me}, {"bid", "1002"}, {"content", "new here"}}, none},
      {"comic comment list", "GET", comic + "Comment&a=get_comment_list230",
       {{"bid", "1002"}, {"type", "0"}, {"chapterid", "0"}, {"userid", "0"}}, inList},
      {"comic reply", "POST", comic + "Comment&a=write_reply",
       {{"userid", me}, {"cid", "90032"}, {"mid", "90032"}, {"content", "me too"}}, whole},
      {"comic praise", "POST", comic + "Comment&a=give_comment_praise",
       {{"userid", me}, {"commentid", "90032"}, {"type", "1"}}, none},
      {"comic share", "POST", comic + "BookDetail&a=share_success", {{"userid", me}}, none},
      {"comic reading", "POST", comic + "BookDetail&a=view_book", {{"userid", me}, {"bid", "1001"}}, none},
      {"comic collect", "POST", "/rilo_app/add_collect.php", {{"userid", me}, {"bid", "1001"}}, none},
      {"comic collection", "GET", comic + "BookDetail&a=get_collect", {{"userid", me}}, none},
      {"auto unlock", "GET", comic + "UserSetting&a=get_cartoon_setting_list", {{"userid", me}}, none},
      {"snatch", "GET", comic + "Pay&a=get_take_give_list", {{"userid", me}}, none},
      {"wallet", "GET", comic + "BookDetail&a=get_recharge_or_task_points", {{"userid", me}}, none},
      {"point bill", "GET", comic + "Pay&a=get_member_socre_record", {{"userid", me}}, none},
      {"coin bill", "GET", comic + "Pay&a=get_user_coin_check_detail", {{"userid", me}}, none},
      {"notices", "GET", comic + "SystemNotice&a=get_system_notice", {{"userid", me}}, none},
      {"own comic comments", "GET", comic + "Comment&a=get_comment_user", {{"userid", me}}, inList},
      {"joined circles", "GET", comic + "Plaza_2_9/PlazaCircle&a=get_circle_user", {{"userid", me}}, none},
      {"post count", "GET", comic + "Plaza_2_9/PlazaWorks&a=get_user_works_num", {{"userid", me}}, none},
      {"novel comment", "POST", novel + "BookComment&a=write_comment",
       {{"userid", me}, {"bid", "5001"}, {"content", "new here"}}, whole},
      {"novel share", "POST", novel + "BookDetail&a=share_success", {{"userid", me}}, none},
      {"novel reading", "POST", novel + "BookDetail&a=view_book", {{"userid", me}, {"bid", "5001"}}, none},
      {"novel collect", "POST", novel + "BookShelf&a=add_collect", {{"userid", me}, {"bid", "5001"}}, none},
      {"novel collection", "GET", novel + "BookShelf&a=get_collect", {{"userid", me}}, none},
  };
  for (const Action& action : actions) {
    const Answer answer = call(action.method, action.path, action.parameters);
    EXPECT_EQ(answer.code(), 0) << action.what << ": " << answer.body;
    if (!action.naming) continue;
    const Value named = action.naming(answer.data());
    // Fatal, because the name and level checks below need an item. The rows after this one are
    // then not tried.
    ASSERT_TRUE(named.is_object()) << action.what << " names no one: " << answer.body;
    if (action.withName) {
      // Some replies call the name nickname and others username; nickname is preferred where
      // present.
      const std::string name = foundation::hasKey(named, "nickname") ? foundation::stringValue(named, "nickname")
                                                                      : foundation::stringValue(named, "username");
      EXPECT_EQ(name, kNickname) << action.what << ": " << named.dump();
    }
    // levelOf is asked again for every named row, so a level raised by an earlier write would not
    // leave an outdated expectation.
    EXPECT_EQ(shownLevel(named), levelOf(me)) << action.what << ": " << named.dump();
  }
  // The comment written above is the account's in its messages too: a reply
  // to it from another reader reaches the account.
  const Answer own = call("GET", comic + "Comment&a=get_comment_user", {{"userid", me}});
  // The table kept no replies, so the id of the written comment is fetched from the account's own
  // comment list.
  const std::string written = foundation::stringValue(itemOf(foundation::arrayValue(own.data(), "data"), me), "id");
  ASSERT_FALSE(written.empty()) << own.body;
  ASSERT_EQ(call("POST", comic + "Comment&a=write_reply",
                 {{"userid", "101"}, {"cid", written}, {"mid", written}, {"content", "welcome"}})
                .code(),
            0);
  const Answer count = call("GET", comic + "Comment&a=get_comment_new_state", {{"userid", me}});
  // Exactly 1 is the reply just written by reader 101: the comment and the reply that the account
  // wrote itself do not count as news for it.
  EXPECT_EQ(foundation::intValue(count.data(), "new_num"), 1) << count.body;
  const Answer replies = call("GET", comic + "Comment&a=get_comment_reply_user", {{"userid", me}});
  // The row is looked up by the replier's id, so the list must name who answered and not the
  // account.
  EXPECT_FALSE(itemOf(foundation::arrayValue(replies.data(), "data"), "101").is_null()) << replies.body;
}

}  // namespace
