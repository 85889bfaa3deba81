// The stand-in's circle moderation: ban lengths, a later ban keeping the
// longer end, lifting; moderators deleting and banning through
// "add_prohibit" while members are refused; the banned list paging by ban
// time; a banned user refused when posting or commenting in that circle;
// the joined circles with their place and gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerSecrets.h"
#include "tools/devserver/areas/CircleStore.h"

namespace circle_moderation_test {

using foundation::Value;
using devserver::CircleStore;

// The store is handed the present time with each call, so a fixed moment gives exact ends: one day
// from kNow is 1'800'086'400, and 15 days are 1'801'296'000.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kNow = 1'800'000'000;

TEST(CircleStoreBans, BanLengthsLiftingAndTheLongerBanKept) {
  CircleStore store;
  struct Case {
    int days;
    bool banned;
    std::int64_t ends;
  };
  // Zero days is not a ban: ban() returns false and no end is stored.
  for (const Case& c : {Case{1, true, kNow + kDay}, Case{15, true, kNow + 15 * kDay}, Case{0, false, 0}}) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(store.ban("305", "802", c.days, kNow), c.banned);
    const auto until = store.bannedUntil("305", "802", kNow);
    EXPECT_EQ(until.has_value(), c.banned);
    if (c.banned) {
      EXPECT_EQ(*until, c.ends);
    }
    // Each case has to start without a ban. Left in place, the 15-day ban would still be found in
    // the case of zero days.
    store.liftBan("305", "802", kNow);
  }
  // A ban runs out on its end.
  ASSERT_TRUE(store.ban("305", "802", 1, kNow));
  // The end itself is outside the ban: one second before it the user is still banned, at the end
  // no longer, and the list drops the ban at the same moment.
  EXPECT_TRUE(store.bannedUntil("305", "802", kNow + kDay - 1));
  EXPECT_FALSE(store.bannedUntil("305", "802", kNow + kDay));
  EXPECT_TRUE(store.bans("802", kNow + kDay).empty());
  // A shorter ban made later keeps the longer end.
  ASSERT_TRUE(store.ban("306", "802", 15, kNow));
  // The second ban would end at kNow + 86460, well before the first one's kNow + 1296000, so the
  // first end stands.
  ASSERT_TRUE(store.ban("306", "802", 1, kNow + 60));
  EXPECT_EQ(store.bannedUntil("306", "802", kNow + 60), kNow + 15 * kDay);
  std::size_t bansOf306 = 0;
  // Each comparison adds 0 or 1. The total of one shows that the second ban was merged into the
  // first and not listed beside it.
  for (const auto& ban : store.bans("802", kNow + 60)) bansOf306 += ban.userid == "306";
  EXPECT_EQ(bansOf306, 1u);
  // Only the circle where the ban was made; an unknown circle bans nobody.
  EXPECT_FALSE(store.bannedUntil("306", "801", kNow));
  EXPECT_FALSE(store.ban("306", "999", 1, kNow));
  // liftBan() tells whether there was a ban to lift, so the repeated call returns false.
  EXPECT_TRUE(store.liftBan("306", "802", kNow + 60));
  EXPECT_FALSE(store.liftBan("306", "802", kNow + 60));
  EXPECT_FALSE(store.bannedUntil("306", "802", kNow + 60));
}

// Sends the moderation requests over HTTP as the app would. The helpers that change something or
// read the banned list go through signedPost(), while posts and comments are read with plain get()
// calls.
class CircleModerationRequestsTest : public DevServerFixture {
 protected:
  // Takes the parameters by value because it adds to them. The two ui fields must be in before the
  // signature is computed, as it covers them, and emplace keeps a value the caller already gave.
  Answer signedPost(const std::string& controller, const std::string& action,
                    std::map<std::string, std::string> parameters) {
    parameters.emplace("ui", "0");
    parameters.emplace("ui_id", "0");
    httplib::MultipartFormDataItems items;
    const std::string sign =
        devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable);
    for (const auto& [key, value] : parameters) items.push_back({key, value, "", ""});
    // The signature is added to the form only, after the map has been signed, so it is not part of
    // what it signs.
    items.push_back({"sign", sign, "", ""});
    return post("/rilo_app/app/?c=" + controller + "&a=" + action, items);
  }
  // A type of "0" names a post as the target and "1" a comment. The day is how long the author is
  // banned, sent as text.
  Answer prohibit(const std::string& userid, const std::string& type, const std::string& target, const std::string& day) {
    return signedPost("Plaza_2_9/PlazaReport", "add_prohibit",
                      {{"userid", userid}, {"target_type", type}, {"target_id", target}, {"day", day}});
  }
  // A start of "0" asks for the first page.
  Answer silenceList(const std::string& userid, const std::string& circleID, const std::string& start = "0") {
    return signedPost("Plaza_2_9/PlazaHitRankings", "get_circle_silence_list",
                      {{"userid", userid}, {"plazaid", circleID}, {"starttime", start}});
  }
  // Asks as the master, since members are refused the list, and keeps the server's order. Just the
  // first page is read, which is enough for the few bans made here. The check is an EXPECT because
  // an ASSERT cannot be used in a function that returns a value.
  std::vector<std::string> bannedIn(const std::string& circleID) {
    std::vector<std::string> users;
    const Answer list = silenceList(CircleStore::kMasterUser, circleID);
    EXPECT_EQ(list.code(), 0) << list.body;
    for (const Value& item : foundation::arrayValue(list.data(), "data")) {
      users.push_back(foundation::stringValue(item, "userid"));
    }
    return users;
  }
  // A post of circle 801 by someone other than the master.
  Value othersPost() {
    const Value page =
        get("/rilo_app/app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&userid=101&thid=801&type=works_list_type&start=0")
            .data();
    for (const Value& post : foundation::arrayValue(page, "data")) {
      const std::string author = foundation::stringValue(post, "userid");
      // Users 303 and 304 are banned in this circle from the start, so their posts are passed
      // over: a ban made by a test would otherwise meet an existing one.
      if (author != CircleStore::kMasterUser && author != "303" && author != "304") return post;
    }
    // Nothing suitable was found; a caller can tell by testing is_object().
    return Value();
  }
  Answer writeComment(const std::string& userid, const std::string& workID) {
    return signedPost("Plaza_2_9/PlazaComment", "write_comment",
                      {{"userid", userid}, {"work_id", workID}, {"content", "路过"}});
  }
};

// The ban of 304 is the newer and comes first.
TEST_F(CircleModerationRequestsTest, TheFixtureBansListNewestFirstWithTheirTimes) {
  const Answer list = silenceList(CircleStore::kMasterUser, "801");
  ASSERT_EQ(list.code(), 0);
  const Value& items = foundation::arrayValue(list.data(), "data");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(foundation::stringValue(items[0], "userid"), "304");
  EXPECT_EQ(foundation::stringValue(items[0], "nickname"), "圈友304");
  EXPECT_EQ(foundation::stringValue(items[0], "cid"), "801");
  // The length is taken as the end less the time of the ban, so the test does not depend on the
  // server's present time: one day for the first entry, 15 for the second.
  EXPECT_EQ(foundation::integerValue(items[0], "prohibittime") - foundation::integerValue(items[0], "prohibit_creattiem"),
            kDay);
  EXPECT_EQ(foundation::integerValue(items[1], "prohibittime") - foundation::integerValue(items[1], "prohibit_creattiem"),
            15 * kDay);
  // An end time of 0 says that no further page follows.
  EXPECT_EQ(foundation::integerValue(list.data(), "endtime"), 0);
  // Assistants see the list of their circle; members and strangers do not.
  EXPECT_EQ(silenceList(CircleStore::kMasterUser, "802").code(), 0);
  // The member and the user "0" get the same refusal, with the same message.
  for (const char* user : {CircleStore::kMemberUser, "0"}) {
    const Answer refused = silenceList(user, "801");
    EXPECT_NE(refused.code(), 0);
    EXPECT_EQ(refused.msg(), "没有管理权限");
  }
}

// The refused attempts come before the successful one, so that the post can be seen to survive
// them.
TEST_F(CircleModerationRequestsTest, ModeratorsDeleteAndBanWhileMembersAreRefused) {
  const Value post = othersPost();
  ASSERT_TRUE(post.is_object());
  const std::string postID = foundation::stringValue(post, "id");
  const std::string author = foundation::stringValue(post, "userid");

  // A plain member of the circle may not.
  const Answer refused = prohibit(CircleStore::kMemberUser, "0", postID, "15");
  EXPECT_NE(refused.code(), 0);
  EXPECT_EQ(refused.msg(), "没有管理权限");
  // Pinning a post as a notice is kept from plain members as well.
  EXPECT_EQ(signedPost("Plaza_2_9/PlazaNotice", "set_notice",
                       {{"userid", CircleStore::kMemberUser}, {"cid", "801"}, {"tid", postID}})
                .code() == 0,
            false);
  // The post can still be read, so the refused call deleted nothing.
  EXPECT_EQ(get("/rilo_app/app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_work_info&userid=101&works_id=" + postID).code(), 0);
  // A day outside 0, 1 and 15 is refused.
  EXPECT_NE(prohibit(CircleStore::kMasterUser, "0", postID, "7").code(), 0);

  // The master deletes it and bans its author for 15 days.
  const Answer done = prohibit(CircleStore::kMasterUser, "0", postID, "15");
  // Success here also shows that the refused day above left the post in place.
  ASSERT_EQ(done.code(), 0);
  EXPECT_NE(get("/rilo_app/app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_work_info&userid=101&works_id=" + postID).code(), 0);
  const auto banned = bannedIn("801");
  ASSERT_FALSE(banned.empty());
  // The list runs from the newest ban, so the author just banned is at its front, ahead of the two
  // bans of the fixture.
  EXPECT_EQ(banned.front(), author);
  // Deleting it again finds nothing.
  EXPECT_EQ(prohibit(CircleStore::kMasterUser, "0", postID, "0").code(), 50);

  // A comment of another post: deleted, its writer banned for a day.
  // Post 60013 of circle 801 has comments by others.
  const std::string secondID = "60013";
  const Value comments =
      get("/rilo_app/app/?c=Plaza_2_9/PlazaComment&a=get_comment_list&userid=101&work_id=" + secondID + "&start=0&type=1")
          .data();
  // Stops the test when there are no comments, because the next line takes the first one.
  ASSERT_FALSE(foundation::arrayValue(comments, "data").empty());
  const Value comment = foundation::arrayValue(comments, "data")[0];
  // The member's attempt must leave the comment there, as the master's deletion right after it has
  // to find it.
  EXPECT_EQ(prohibit(CircleStore::kMemberUser, "1", foundation::stringValue(comment, "id"), "1").msg(), "没有管理权限");
  ASSERT_EQ(prohibit(CircleStore::kMasterUser, "1", foundation::stringValue(comment, "id"), "1").code(), 0);
  const auto nowBanned = bannedIn("801");
  // Looks through the whole list and not only at its front: two bans made in quick succession can
  // share a second, so this one's place is not certain.
  EXPECT_NE(std::find(nowBanned.begin(), nowBanned.end(), foundation::stringValue(comment, "userid")), nowBanned.end());
}

TEST_F(CircleModerationRequestsTest, ABannedUserMayNotPostOrCommentThereUntilLifted) {
  const Value post = othersPost();
  const std::string postID = foundation::stringValue(post, "id");
  // "303" is banned in 801 by the fixture, and is a member there.
  const Answer comment = writeComment("303", postID);
  EXPECT_NE(comment.code(), 0);
  // The message for a banned user is a different one from the message for a missing right to
  // moderate.
  EXPECT_EQ(comment.msg(), "你已被禁言，暂时不能评论");

  // A member cannot lift a ban. The master's call below still finds it, so this attempt changed
  // nothing.
  const Answer member = signedPost("Plaza_2_9/PlazaHitRankings", "del_user_silence",
                                   {{"userid", CircleStore::kMemberUser}, {"to_userid", "303"}, {"plazaid", "801"}});
  EXPECT_EQ(member.msg(), "没有管理权限");
  const Answer lifted = signedPost("Plaza_2_9/PlazaHitRankings", "del_user_silence",
                                   {{"userid", CircleStore::kMasterUser}, {"to_userid", "303"}, {"plazaid", "801"}});
  ASSERT_EQ(lifted.code(), 0);
  // Exactly one name is left: lifting the ban of 303 does not touch that of 304.
  EXPECT_EQ(bannedIn("801"), std::vector<std::string>{"304"});
  // The same comment by the same user now goes through, so it was the ban that stopped it.
  EXPECT_EQ(writeComment("303", postID).code(), 0);
  // Lifting again finds no ban.
  EXPECT_NE(signedPost("Plaza_2_9/PlazaHitRankings", "del_user_silence",
                       {{"userid", CircleStore::kMasterUser}, {"to_userid", "303"}, {"plazaid", "801"}})
                .code(),
            0);
}

// Users 400 to 411 are banned one second apart, and 500 to 502 all ten seconds before them. Sorted
// from the newest, the list runs from 411 down to 400 and ends with those three.
TEST(CircleStoreBans, BansPageByBanTimeKeepingOneSecondTogether) {
  CircleStore store;
  // Twelve bans a second apart, then three more in one second.
  for (int n = 0; n < 12; ++n) store.ban(std::to_string(400 + n), "802", 1, kNow + n);
  for (int n = 0; n < 3; ++n) store.ban(std::to_string(500 + n), "802", 15, kNow - 10);
  // Late enough for every ban to have been made and too early for a one-day ban to have run out,
  // so all 15 are listed.
  const std::int64_t later = kNow + 20;
  std::vector<std::string> seen;
  std::vector<std::size_t> sizes;
  std::int64_t start = 0;
  // Each page gives the start of the next, and 0 marks the last. The limit of five pages ends the
  // loop should 0 never come.
  do {
    const devserver::CircleBanPage page = store.banPage("802", later, start, 10);
    sizes.push_back(page.bans.size());
    for (const auto& ban : page.bans) seen.push_back(ban.userid);
    start = page.next;
  } while (start != 0 && sizes.size() < 5);
  // The first page holds 411 to 402. The second holds 401, 400 and the three bans of one second.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 5}));
  ASSERT_EQ(seen.size(), 15u);
  EXPECT_EQ(seen.front(), "411");
  // Index 11 is the last of the twelve spaced bans. The order among the three that share a time is
  // not checked.
  EXPECT_EQ(seen[11], "400");
  // A page that would split the three bans of one second takes them all.
  const devserver::CircleBanPage split = store.banPage("802", later, 0, 13);
  // Thirteen would end the page after the first of the three. A following page starts from a time
  // and could not resume inside that second, so the page grows to 15 and nothing is left.
  EXPECT_EQ(split.bans.size(), 15u);
  EXPECT_EQ(split.next, 0);
}

// Follows the pages of user 301's circles to the end before checking the rows.
TEST_F(CircleModerationRequestsTest, JoinedCirclesCarryTheirPlaceAndGap) {
  std::vector<Value> rows;
  std::string start = "0";
  do {
    const std::map<std::string, std::string> parameters{{"userid", "301"}, {"start", start}, {"ui", "0"}, {"ui_id", "0"}};
    // The start is among the signed parameters, so each page needs a signature of its own. The
    // values signed must equal those written into the address below.
    const std::string sign = devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable);
    const Value page = get("/rilo_app/app/?c=Plaza_2_9/PlazaHitRankings&a=get_join_circle_list&userid=301&ui=0&ui_id=0&start=" +
                           start + "&sign=" + sign)
                           .data();
    for (const Value& row : foundation::arrayValue(page, "data")) rows.push_back(row);
    // The page's end is the next start; "0" or nothing ends the loop, and 20 rows bound it if
    // neither comes.
    start = foundation::stringValue(page, "end");
  } while (start != "0" && !start.empty() && rows.size() < 20);
  ASSERT_EQ(rows.size(), 6u);
  for (const Value& row : rows) {
    const std::string place = foundation::stringValue(row, "rank_num");
    // The circle in first place has no gap to close and carries "0". At a lower place the gap has
    // to be above zero.
    if (place == "1") {
      EXPECT_EQ(foundation::stringValue(row, "count"), "0");
    } else {
      EXPECT_GT(foundation::integerValue(row, "count"), 0);
    }
  }
}

}  // namespace circle_moderation_test
