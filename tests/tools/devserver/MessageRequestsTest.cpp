// The message centre's requests: counts that fall as pages are served and
// rise when another user replies to or praises the user's comment, pages
// that end with an empty page and "end" 0, and the works list that ends
// where "end" meets "start"; the plaza messages open what the work pages hold.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"

namespace {

using foundation::Value;

class MessageRequestsTest : public DevServerFixture {
 protected:
  Answer comic(const std::string& query) { return get("/rilo_app/app/?" + query); }
  std::int64_t count(const std::string& query) { return foundation::integerValue(comic(query).data(), "new_num"); }
};

TEST_F(MessageRequestsTest, ServedPagesAreReadAndAnotherUsersReplyRaisesTheCount) {
  const std::string replies = "c=Comment&a=get_comment_reply_user&userid=101&ui=0&ui_id=0&start=";
  const std::string state = "c=Comment&a=get_comment_new_state&userid=101&ui=0&ui_id=0";
  const std::int64_t unread = count(state);
  ASSERT_GT(unread, 10);
  const Answer first = comic(replies + "0");
  ASSERT_EQ(first.code(), 0);
  const Value& items = foundation::arrayValue(first.data(), "data");
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(foundation::stringValue(items[0], "read_state"), "0");
  EXPECT_EQ(foundation::integerValue(first.data(), "end"), 10);
  EXPECT_EQ(count(state), unread - 10);
  EXPECT_EQ(foundation::stringValue(foundation::arrayValue(comic(replies + "0").data(), "data")[0], "read_state"), "1");

  // Another user answers one of 101's comments.
  const std::string comment = foundation::stringValue(items[0], "reply");
  ASSERT_EQ(post("/rilo_app/app/?c=Comment&a=write_reply",
                 {{"userid", "103", "", ""}, {"cid", comment, "", ""}, {"mid", comment, "", ""},
                  {"content", "new reply", "", ""}})
                .code(),
            0);
  EXPECT_EQ(count(state), unread - 10 + 1);

  // Past the last item: an empty page with "end" 0.
  const Answer past = comic(replies + "100000");
  EXPECT_TRUE(foundation::arrayValue(past.data(), "data").empty());
  EXPECT_EQ(foundation::integerValue(past.data(), "end"), 0);
}

TEST_F(MessageRequestsTest, APraiseRaisesThePraiseCountAndNobodyElseHasMessages) {
  const std::string state = "c=Comment&a=get_comment_prais_new_state&userid=101";
  const std::int64_t before = count(state);
  const std::string comment = server().fixtures().comments().front().id;
  ASSERT_EQ(post("/rilo_app/app/?c=Comment&a=give_comment_praise",
                 {{"userid", "104", "", ""}, {"commentid", comment, "", ""}, {"type", "1", "", ""}})
                .code(),
            0);
  EXPECT_EQ(count(state), before + 1);
  EXPECT_EQ(count("c=Comment&a=get_comment_prais_new_state&userid=0"), 0);
  EXPECT_TRUE(foundation::arrayValue(comic("c=Comment&a=get_comment_user&userid=0&start=0").data(), "data").empty());
}

TEST_F(MessageRequestsTest, ThePlazaWorksListEndsWhereEndMeetsStart) {
  const Answer first = comic("c=Plaza/PlazaComment&a=plaza_get_comment_user&userid=101&start=0");
  const std::size_t served = foundation::arrayValue(first.data(), "data").size();
  ASSERT_GT(served, 0u);
  EXPECT_EQ(foundation::stringValue(first.data(), "end"), std::to_string(served));
  const Answer next = comic("c=Plaza/PlazaComment&a=plaza_get_comment_user&userid=101&start=" + std::to_string(served));
  EXPECT_EQ(foundation::stringValue(next.data(), "end"), foundation::stringValue(next.data(), "start"));
  EXPECT_EQ(count("c=Plaza_2_9/PlazaComment&a=get_comment_new_state&userid=101"), 3) << "the replies are unread";
}

TEST_F(MessageRequestsTest, PlazaMessagesNameCommentsAndRepliesTheWorkPagesHold) {
  for (int n = 101; n <= 106; ++n) {
    const std::string user = std::to_string(n);
    const Value works = foundation::arrayValue(
        comic("c=Plaza/PlazaComment&a=plaza_get_comment_user&userid=" + user + "&start=0").data(), "data");
    EXPECT_EQ(works.size(), 6u) << user;
    for (const Value& item : works) {
      const std::string id = foundation::stringValue(item, "id");
      const Answer floor = comic("c=Plaza/PlazaComment&a=plaza_get_comment&type=1&bid=" +
                                 foundation::stringValue(item, "bookid") + "&commentid=" + id + "&userid=" + user);
      ASSERT_EQ(floor.code(), 0) << user << " " << id;
      const Value& comment = foundation::arrayValue(floor.data(), "data")[0];
      EXPECT_EQ(foundation::stringValue(comment, "content"), foundation::stringValue(item, "content"));
      EXPECT_NE(foundation::stringValue(comment, "userid"), user) << "written by another user";
    }
    const Value replies = foundation::arrayValue(
        comic("c=Plaza/PlazaComment&a=plaza_get_comment_reply_user&userid=" + user + "&start=0").data(), "data");
    EXPECT_EQ(replies.size(), 3u) << user;
    for (const Value& item : replies) {
      const std::string id = foundation::stringValue(item, "id");
      const Answer thread = comic("c=Plaza/PlazaComment&a=plaza_get_comment_reply&type=2&id=" +
                                  foundation::stringValue(item, "reply") + "&start=" + id + "&userid=" + user);
      ASSERT_EQ(thread.code(), 0) << user << " " << id;
      EXPECT_EQ(foundation::stringValue(foundation::arrayValue(thread.data(), "data")[0], "id"), id);
    }
  }
}

}  // namespace
