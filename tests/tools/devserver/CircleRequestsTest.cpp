// The stand-in's circles: post lists paged to an "end" of "0", praise once
// per user, joins and sign-ins kept, only authors delete, a second report
// refused, circle messages made of the comments and replies others wrote to
// the user, and the store's post interface the comment requests rely on.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerSecrets.h"
#include "tools/devserver/areas/CircleStore.h"

namespace {

using foundation::Value;
using devserver::CircleStore;

// Drives the circle requests over HTTP and reads their JSON replies back. The helpers build the
// query, sign a POST or follow a paged list by sending each reply's "end" as the next "start".
// Most server tests change something with a signed POST and then read it again through a different
// GET, so they check what the server kept and not just what the POST answered. Order matters
// inside a test: counts are read before the change, and refusals are tried while the state they
// depend on still holds. The last test skips the server and calls the store directly.
class CircleRequestsTest : public DevServerFixture {
 protected:
  // The query must begin with its "a=" part and no "&", since the separator after the controller
  // is added here.
  Answer list(const std::string& controller, const std::string& query) {
    return get("/rilo_app/app/?c=" + controller + "&" + query);
  }
  // The newest circle post of the user's own list, which holds the user's
  // plaza works too.
  Value firstCirclePost(const std::string& userid) {
    std::string start = "0";
    // The page limit turns a list that never reports its end into a failed test instead of an
    // endless loop.
    for (int page = 0; page < 20; ++page) {
      const Value data = list("Plaza_2_9/PlazaWorks",
                              "a=get_plaza_works_list&userid=" + userid + "&type=user_works_list&start=" + start)
                             .data();
      for (const Value& row : foundation::arrayValue(data, "data")) {
        // Circle posts are told from plaza works by a thid that starts with "8", such as 801 or
        // 804. The first match is the newest because the list is walked from its top.
        if (foundation::stringValue(row, "thid").starts_with("8")) return row;
      }
      start = foundation::stringValue(data, "end");
      if (start.empty() || start == "0") break;
    }
    // ASSERT macros need a void function, so the failure is only recorded here and the caller goes
    // on with an empty object.
    ADD_FAILURE() << "no circle post of " << userid;
    return Value::object();
  }
  // A signed POST of the parameters.
  Answer signedPost(const std::string& controller, const std::string& action,
                    std::map<std::string, std::string> parameters, const std::string& signedAction = "") {
    httplib::MultipartFormDataItems items;
    // The signature is computed before "sign" joins the items, so it covers just the caller's
    // parameters. The action takes part only when signedAction names it, even though it is always
    // in the URL.
    const std::string sign =
        devserver::RequestSignature::compute(parameters, signedAction, devserver::ServerSecrets().exchangeTable);
    for (const auto& [key, value] : parameters) items.push_back({key, value, "", ""});
    items.push_back({"sign", sign, "", ""});
    return post("/rilo_app/app/?c=" + controller + "&a=" + action, items);
  }
  // Every circle message of the user, newest first.
  std::vector<Value> messages(const std::string& userid) {
    std::vector<Value> all;
    std::string start = "0";
    for (int page = 0; page < 100; ++page) {
      const Value data = list("Plaza_2_9/PlazaComment", "a=get_comment_reply_user&userid=" + userid + "&start=" + start).data();
      for (const Value& message : foundation::arrayValue(data, "data")) all.push_back(message);
      start = foundation::stringValue(data, "end");
      if (start.empty() || start == "0") break;
    }
    return all;
  }
  // The info sits one level deeper than in the list replies: the answer's data holds a second
  // "data" with circle_info, circle_is_join, sign and master_info side by side.
  Value circleInfo(const std::string& userid, const std::string& cid) {
    return list("Plaza_2_9/PlazaCircle", "a=get_circle_info&userid=" + userid + "&cid=" + cid).data()["data"];
  }
};

TEST_F(CircleRequestsTest, CirclePostsPageUntilAnEndOfZero) {
  std::size_t seen = 0;
  std::string start = "0";
  for (int pages = 0; pages < 10; ++pages) {
    const Value page =
        list("Plaza_2_9/PlazaWorks", "a=get_plaza_works_list&userid=0&thid=801&type=works_list_type&start=" + start).data();
    seen += foundation::arrayValue(page, "data").size();
    start = foundation::stringValue(page, "end");
    // An empty "end" does not stop this loop, unlike the helpers, so a reply without a proper end
    // shows up in the check below.
    if (start == "0") break;
  }
  // Tells a finished walk from one cut off after ten pages, which would leave a nonzero start
  // here.
  EXPECT_EQ(start, "0");
  EXPECT_EQ(seen, 24u);
  const Value info = circleInfo("0", "801");
  // The circle's own count must agree with the rows just paged out, 24 in both places.
  EXPECT_EQ(foundation::stringValue(info["circle_info"], "article_num"), "24");
}

TEST_F(CircleRequestsTest, PraiseCountsOncePerUserAndTogglesBack) {
  const Value first = list("Plaza_2_9/PlazaWorks", "a=get_plaza_works_list&userid=102&type=hot_works_list&start=0")
                          .data()["data"][0];
  const std::string id = foundation::stringValue(first, "id");
  // Later checks are relative to this count, so the test doesn't depend on how many praises the
  // fixture gives the work.
  const long long before = foundation::integerValue(first, "praise");
  const Answer praised = signedPost("Plaza_2_9/PlazaPraise", "praise",
                                    {{"userid", "102"}, {"tid", id}, {"ui", "0"}, {"ui_id", "0"}});
  ASSERT_EQ(praised.code(), 0);
  EXPECT_EQ(foundation::intValue(praised.data(), "status"), 1);
  // Read again by id and not from the hot list, whose order could change with the praise.
  Value work = list("Plaza_2_9/PlazaWorks", "a=get_plaza_work_info&userid=102&works_id=" + id).data()["work_info"];
  EXPECT_EQ(foundation::integerValue(work, "praise"), before + 1);
  EXPECT_EQ(foundation::stringValue(work, "is_praise"), "1");
  // The same four parameters sent a second time take the praise back: status goes from 1 to 0, and
  // the count from before + 1 to before.
  EXPECT_EQ(foundation::intValue(signedPost("Plaza_2_9/PlazaPraise", "praise",
                                            {{"userid", "102"}, {"tid", id}, {"ui", "0"}, {"ui_id", "0"}})
                                     .data(),
                                 "status"),
            0);
  work = list("Plaza_2_9/PlazaWorks", "a=get_plaza_work_info&userid=102&works_id=" + id).data()["work_info"];
  EXPECT_EQ(foundation::integerValue(work, "praise"), before);
  // Unsigned praise is refused.
  EXPECT_NE(post("/rilo_app/app/index.php?c=Plaza_2_9/PlazaPraise&a=praise", {{"userid", "102", "", ""}, {"tid", id, "", ""}})
                .code(),
            0);
}

TEST_F(CircleRequestsTest, JoinLeaveAndSignInPersist) {
  const std::map<std::string, std::string> who = {{"userid", "105"}, {"cid", "804"}, {"ui", "0"}, {"ui_id", "0"}};
  const long long members = foundation::integerValue(circleInfo("105", "804")["circle_info"], "member_num");
  // User 105 must start outside the circle, or the refused sign-in and the member count below
  // would prove nothing.
  EXPECT_EQ(foundation::intValue(circleInfo("105", "804"), "circle_is_join"), 0);
  // Signing in names the circle by "plazaid" where joining and leaving use "cid", hence the two
  // maps.
  const std::map<std::string, std::string> sign = {{"userid", "105"}, {"plazaid", "804"}, {"ui", "0"}, {"ui_id", "0"}};
  // Must run before the join: the very same request is accepted once the user is a member, so
  // membership is what decides here.
  EXPECT_NE(signedPost("Plaza_2_9/PlazaHitRankings", "do_circle_sign", sign).code(), 0);
  ASSERT_EQ(signedPost("Plaza_2_9/PlazaCircle", "join_circle", who).code(), 0);
  Value info = circleInfo("105", "804");
  EXPECT_EQ(foundation::intValue(info, "circle_is_join"), 1);
  EXPECT_EQ(foundation::integerValue(info["circle_info"], "member_num"), members + 1);
  const Answer signedIn = signedPost("Plaza_2_9/PlazaHitRankings", "do_circle_sign", sign);
  ASSERT_EQ(signedIn.code(), 0);
  EXPECT_EQ(foundation::stringValue(signedIn.data(), "ticket_nums"), "1");
  // The parameters are those of the accepted sign-in, so only the earlier sign-in can make this
  // one fail.
  EXPECT_NE(signedPost("Plaza_2_9/PlazaHitRankings", "do_circle_sign", sign).code(), 0);
  EXPECT_EQ(foundation::stringValue(circleInfo("105", "804"), "sign"), "1");
  // This GET is signed too. The signature covers userid and start, so both must have the same
  // values in the query below.
  const std::string joinedSign = devserver::RequestSignature::compute(
      {{"userid", "105"}, {"start", "0"}}, "", devserver::ServerSecrets().exchangeTable);
  const Value joined = list("Plaza_2_9/PlazaCircle", "a=get_circle_user&userid=105&start=0&sign=" + joinedSign).data();
  bool listed = false;
  // The circle is looked for at any position, as the order of the joined list isn't part of this
  // test.
  for (const Value& circle : foundation::arrayValue(joined, "data")) listed |= foundation::stringValue(circle, "cid") == "804";
  EXPECT_TRUE(listed);
  ASSERT_EQ(signedPost("Plaza_2_9/PlazaCircle", "out_circle", who).code(), 0);
  EXPECT_EQ(foundation::intValue(circleInfo("105", "804"), "circle_is_join"), 0);
  // The master cannot leave.
  EXPECT_NE(signedPost("Plaza_2_9/PlazaCircle", "out_circle",
                       {{"userid", CircleStore::kMasterUser}, {"cid", "801"}, {"ui", "0"}, {"ui_id", "0"}})
                .code(),
            0);
  EXPECT_EQ(foundation::intValue(circleInfo(CircleStore::kMasterUser, "801"), "master_info"), 1);
  // The same user gets 1 in circle 801 and 2 in 802, so the value depends on the circle as well as
  // on the user.
  EXPECT_EQ(foundation::intValue(circleInfo(CircleStore::kMasterUser, "802"), "master_info"), 2);
}

TEST_F(CircleRequestsTest, OnlyAuthorsDeleteAndASecondReportIsRefused) {
  const Value mine = firstCirclePost("102");
  const std::string id = foundation::stringValue(mine, "id");
  const std::string time = foundation::stringValue(mine, "time");
  // The action name is signed along with the parameters here, which the other signed requests in
  // these tests do without. The post's time is sent beside its id, both from the same row.
  auto remove = [&](const std::string& userid) {
    return signedPost("Plaza_2_9/PlazaWorks", "delete_works_status",
                      {{"userid", userid}, {"works_id", id}, {"time", time}, {"ui", "0"}, {"ui_id", "0"}},
                      "delete_works_status");
  };
  // The stranger tries first, while the post still exists. After the author's deletion a refusal
  // could just mean that the post is gone.
  EXPECT_NE(remove("103").code(), 0);
  EXPECT_EQ(remove("102").code(), 0);
  // A deleted post answers with its own code, 63, when asked for by id.
  EXPECT_EQ(list("Plaza_2_9/PlazaWorks", "a=get_plaza_work_info&userid=102&works_id=" + id).code(), 63);
  const httplib::MultipartFormDataItems reportItems = {
      {"userid", "103", "", ""}, {"target_type", "0", "", ""}, {"target_id", "60001", "", ""}, {"cause_type", "2", "", ""}};
  EXPECT_EQ(post("/rilo_app/app/?c=Plaza_2_9/PlazaReport&a=plaza_add_report", reportItems).code(), 0);
  // Exactly the same items as the accepted report, so the repetition alone brings code 50.
  EXPECT_EQ(post("/rilo_app/app/?c=Plaza_2_9/PlazaReport&a=plaza_add_report", reportItems).code(), 50);
}

TEST_F(CircleRequestsTest, CircleMessagesAreTheCommentsAndRepliesOthersWroteToTheUser) {
  const Value mine = firstCirclePost("101");
  const std::string postID = foundation::stringValue(mine, "id");
  const Answer comment = signedPost("Plaza_2_9/PlazaComment", "write_comment",
                                    {{"userid", "102"}, {"work_id", postID}, {"content", "这张我很喜欢"}});
  ASSERT_EQ(comment.code(), 0) << comment.body;
  const std::string commentID = foundation::stringValue(comment.data(), "id");

  const std::vector<Value> toOwner = messages("101");
  ASSERT_FALSE(toOwner.empty());
  // A reference is enough because toOwner lives to the end of the test.
  const Value& newest = toOwner.front();
  EXPECT_EQ(foundation::stringValue(newest, "id"), commentID);
  EXPECT_EQ(foundation::stringValue(newest, "userid"), "102");
  EXPECT_EQ(foundation::stringValue(newest, "username"), devserver::FixtureData::nickname("102"));
  EXPECT_EQ(foundation::stringValue(newest, "content"), "这张我很喜欢");
  // Type "1" marks a comment on a post, and reply_data then carries the post that was commented
  // on. A reply to a comment has type "2", and its reply_data carries that comment.
  EXPECT_EQ(foundation::stringValue(newest, "reply_from_type"), "1");
  EXPECT_EQ(foundation::stringValue(newest, "work_id"), postID);
  EXPECT_EQ(foundation::stringValue(foundation::dictValue(newest, "reply_data"), "content"),
            foundation::stringValue(mine, "content"));

  // Here "cid" is the id of the comment being answered, not of a circle. User 101 answers 102, so
  // the new message belongs to 102.
  const Answer reply = signedPost("Plaza_2_9/PlazaComment", "write_reply",
                                  {{"userid", "101"}, {"cid", commentID}, {"content", "谢谢喜欢"}});
  ASSERT_EQ(reply.code(), 0) << reply.body;
  // Taken by value, since the vector returned by messages() is gone after this statement.
  const Value answered = messages("102").front();
  EXPECT_EQ(foundation::stringValue(answered, "id"), foundation::stringValue(reply.data(), "id"));
  EXPECT_EQ(foundation::stringValue(answered, "reply_from_type"), "2");
  EXPECT_EQ(foundation::stringValue(answered, "reply_main_id"), commentID);
  EXPECT_EQ(foundation::stringValue(answered, "username"), devserver::FixtureData::nickname("101"));
  EXPECT_EQ(foundation::stringValue(foundation::dictValue(answered, "reply_data"), "content"), "这张我很喜欢");

  // Every message is a comment or reply the lists serve, written by someone else.
  for (const Value& message : toOwner) {
    const std::string id = foundation::stringValue(message, "id");
    EXPECT_NE(foundation::stringValue(message, "userid"), "101") << id;
    if (foundation::stringValue(message, "reply_from_type") == "1") {
      // A comment can be fetched directly by its id, so one request confirms it.
      const Answer served = list("Plaza_2_9/PlazaComment", "a=get_comment&userid=101&cid=" + id);
      ASSERT_EQ(served.code(), 0) << id;
      EXPECT_EQ(foundation::stringValue(served.data(), "content"), foundation::stringValue(message, "content"));
      continue;
    }
    // A reply is confirmed through its thread instead: the pages under reply_main_id are read
    // until a row has both the message's id and 101 as its target.
    bool found = false;
    const std::string thread = foundation::stringValue(message, "reply_main_id");
    for (std::string start = "0"; !found;) {
      const Value page = list("Plaza_2_9/PlazaComment", "a=get_comment_reply&type=1&id=" + thread + "&start=" + start).data();
      for (const Value& row : foundation::arrayValue(page, "data")) {
        found = found || (foundation::stringValue(row, "id") == id && foundation::stringValue(row, "target_userid") == "101");
      }
      start = foundation::stringValue(page, "end");
      if (start.empty() || start == "0") break;
    }
    EXPECT_TRUE(found) << id;
  }
}

TEST(CircleStoreTest, FindsPostsAndKeepsCommentCountsAboveZero) {
  CircleStore store;
  // Serves as a snapshot from before the changes: the next check adds 2 to its count and compares
  // that with a fresh lookup.
  const auto post = store.findPost("60001");
  ASSERT_TRUE(post);
  EXPECT_TRUE(store.changeCommentCount("60001", 2));
  EXPECT_EQ(store.findPost("60001")->commentCount, post->commentCount + 2);
  // Taking away more than there is still succeeds, and the count stops at 0 instead of going
  // negative.
  EXPECT_TRUE(store.changeCommentCount("60001", -1000));
  EXPECT_EQ(store.findPost("60001")->commentCount, 0);
  EXPECT_TRUE(store.deletePost("60001"));
  EXPECT_FALSE(store.findPost("60001"));
  // A deleted post is unknown to both calls: it can't be found, and its count can't be changed.
  EXPECT_FALSE(store.changeCommentCount("60001", 1));
  EXPECT_FALSE(store.findPost("nope"));
}

}  // namespace
