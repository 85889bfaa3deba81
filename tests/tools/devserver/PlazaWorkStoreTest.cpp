// The stand-in's plaza lists and work pages share one store: a work seen in
// a list opens with the same counts, what is done on its page shows in the
// lists, and theme and star follows are kept.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"

namespace {

using foundation::Value;

// Reads the same state through separate requests and requires the answers to agree: a work's row
// in the home list against its own page, and a follow against the star's status and the user's
// home page. Some helpers only read and others post a change, so a test reads, acts and reads
// again. The viewer is named each time because praise and follows belong to one user, with "0" for
// logged out. Steps within a test build on each other; the deletion comes last because it takes
// away the work the earlier checks need.
class PlazaWorkStoreTest : public DevServerFixture {
 protected:
  Answer comic(const std::string& controller, const std::string& query) {
    return get("/rilo_app/app/?c=" + controller + "&" + query);
  }
  Answer action(const std::string& controller, const std::string& name, const httplib::MultipartFormDataItems& items) {
    return post("/rilo_app/app/?c=" + controller + "&a=" + name, items);
  }
  // The work as the plaza home lists it.
  Value listed(const std::string& workID, const std::string& viewer) {
    // Steps through the list ten rows at a time, the server's page length, until the work turns up
    // or a page comes back empty. A null value therefore means that the whole list was searched.
    // The loop has no other limit and relies on an empty page past the end.
    for (int start = 0;; start += 10) {
      const Value page = comic("Plaza/EditorPlaza", "a=get_plaza_host_works&userid=" + viewer +
                                                        "&start=" + std::to_string(start))
                             .data();
      const Value& works = foundation::arrayValue(page, "data");
      if (works.empty()) return Value();
      for (const Value& work : works) {
        if (foundation::stringValue(work, "id") == workID) return work;
      }
    }
  }
  Value page(const std::string& workID, const std::string& viewer) {
    return comic("Plaza/PlazaWork", "a=get_plaza_work_info&userid=" + viewer + "&works_id=" + workID).data();
  }
  // Type "0" asks about a theme and "1" about a star; the result is 1 when the viewer follows it,
  // otherwise 0.
  int concern(const std::string& type, const std::string& id, const std::string& viewer) {
    return foundation::intValue(
        comic("Plaza/PlazaWork", "a=get_concern_status&userid=" + viewer + "&type=" + type + "&id=" + id + "&start=0")
            .data(),
        "is_concern");
  }
  // Following and unfollowing are two actions with the same three fields. The answer is returned
  // unchecked, so a test can also expect a refusal.
  Answer follow(bool on, const std::string& type, const std::string& id, const std::string& viewer) {
    return action("Plaza/PlazaWorkCollect", on ? "add_my_plaza_concern" : "delete_my_plaza_concern",
                  {{"userid", viewer, "", ""}, {"id", id, "", ""}, {"type", type, "", ""}});
  }
};

TEST_F(PlazaWorkStoreTest, AListedWorkOpensWithTheSameCountsAndPageActionsShowInTheLists) {
  // 5002 is the many-floored work, counts sent as texts; 5001 as numbers; 1 an older work.
  for (const std::string id : {"5001", "5002", "5004", "1"}) {
    SCOPED_TRACE(id);
    const Value row = listed(id, "0");
    // Stops here if the work is not listed, since the comparisons below need its row.
    ASSERT_FALSE(row.is_null());
    const Value info = foundation::dictValue(page(id, "0"), "work_info");
    for (const char* count : {"comment_num", "praise", "share_count", "page_count"}) {
      // integerValue reads a count sent as text as well as one sent as a number, so the comparison
      // holds for 5002 too.
      EXPECT_EQ(foundation::integerValue(row, count), foundation::integerValue(info, count)) << count;
    }
    EXPECT_EQ(foundation::stringValue(row, "userid"), foundation::stringValue(info, "userid"));
  }
  EXPECT_EQ(foundation::integerValue(listed("5002", "0"), "comment_num"), 12345);
  EXPECT_TRUE(listed("5002", "0")["comment_num"].is_string());

  // Praise, a comment and a share made on the page, each counted once.
  const Value before = listed("5003", "104");
  EXPECT_EQ(foundation::stringValue(before, "praised"), "0");
  ASSERT_EQ(action("Plaza/PlazaWork", "add_plaza_works_praise", {{"userid", "104", "", ""}, {"works_id", "5003", "", ""}})
                .code(),
            0);
  // A second praise by the same user is refused; the rise of exactly one checked below shows that
  // it was not counted either.
  EXPECT_NE(action("Plaza/PlazaWork", "add_plaza_works_praise", {{"userid", "104", "", ""}, {"works_id", "5003", "", ""}})
                .code(),
            0);
  // The comment request names the work as "bid", where the praise and share requests use
  // "works_id".
  ASSERT_EQ(action("Plaza/PlazaComment", "plaza_write_comment",
                   {{"userid", "104", "", ""}, {"bid", "5003", "", ""}, {"content", "好看", "", ""}})
                .code(),
            0);
  ASSERT_EQ(action("Plaza/PlazaWork", "plaza_share_success", {{"userid", "104", "", ""}, {"works_id", "5003", "", ""}})
                .code(),
            0);
  const Value after = listed("5003", "104");
  EXPECT_EQ(foundation::stringValue(after, "praised"), "1");
  EXPECT_EQ(foundation::integerValue(after, "praise"), foundation::integerValue(before, "praise") + 1);
  EXPECT_EQ(foundation::integerValue(after, "comment_num"), foundation::integerValue(before, "comment_num") + 1);
  EXPECT_EQ(foundation::integerValue(after, "share_count"), foundation::integerValue(before, "share_count") + 1);
  const Value info = foundation::dictValue(page("5003", "104"), "work_info");
  EXPECT_EQ(foundation::integerValue(info, "praise"), foundation::integerValue(after, "praise"));
  EXPECT_EQ(foundation::integerValue(info, "comment_num"), foundation::integerValue(after, "comment_num"));

  // A work deleted on its page leaves the lists.
  const std::string owner = foundation::stringValue(after, "userid");
  ASSERT_EQ(action("Plaza/PlazaWork", "del_plaza_work_info", {{"userid", owner, "", ""}, {"works_id", "5003", "", ""}})
                .code(),
            0);
  EXPECT_TRUE(listed("5003", "104").is_null());
}

TEST_F(PlazaWorkStoreTest, ThemeAndStarFollowsAreKeptAndAStarFollowIsAUserFollow) {
  EXPECT_EQ(concern("0", "301", "104"), 0);
  // Both refusals come before the first accepted follow.
  EXPECT_NE(follow(true, "0", "301", "0").code(), 0) << "logged out";
  EXPECT_NE(follow(true, "0", "999", "104").code(), 0) << "no such theme";
  ASSERT_EQ(follow(true, "0", "301", "104").code(), 0);
  EXPECT_EQ(concern("0", "301", "104"), 1);
  // A follow belongs to one user and one id: neither user 105 nor theme 302 may change with it.
  EXPECT_EQ(concern("0", "301", "105"), 0) << "another user's follows are apart";
  EXPECT_EQ(concern("0", "302", "104"), 0);
  ASSERT_EQ(follow(false, "0", "301", "104").code(), 0);
  EXPECT_EQ(concern("0", "301", "104"), 0);

  // Star 102 followed on the plaza: the star page and the home page agree.
  ASSERT_EQ(follow(true, "1", "102", "104").code(), 0);
  EXPECT_EQ(concern("1", "102", "104"), 1);
  // The home page is served by another controller, with 104 as the viewer and 102 as the user
  // shown, and must still know of the follow made on the plaza.
  const Value home = comic("BookDetail", "a=getTaHomepage&userid=104&target_id=102&ui=0&ui_id=0").data();
  EXPECT_EQ(foundation::stringValue(home, "is_concern"), "1");
  ASSERT_EQ(follow(false, "1", "102", "104").code(), 0);
  EXPECT_EQ(concern("1", "102", "104"), 0);
}

}  // namespace
