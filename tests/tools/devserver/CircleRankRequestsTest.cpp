// The stand-in's circle ranks: spending tickets lowers the user's holding and
// lifts the circle in the week's rank, the daily tasks follow sign-ins,
// comments and posts, and the contribution rank pages to an "end" of "0"
// with the user's own row.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DevServerFixture.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerSecrets.h"
#include "tools/devserver/areas/CircleStore.h"

namespace {

using foundation::Value;
using devserver::CircleStore;

// Drives the circle rank endpoints over HTTP and compares the state read before an action with the
// state read after it. Changes go out as signed form posts, while the circle rank and the post
// list are plain GETs. The calls build on one another: a newcomer joins a circle before signing in
// or spending there, and a hitState call settles which circle the next contributions call reports
// on.
class CircleRankRequestsTest : public DevServerFixture {
 protected:
  // The map is taken by value so the two ui fields can be added without touching the caller's
  // copy, and emplace keeps a value the caller has already set. Both fields must be in the map
  // before the signature is computed, because it covers them. The controller and action travel in
  // the URL and stay outside the signature.
  Answer signedPost(const std::string& controller, const std::string& action,
                    std::map<std::string, std::string> parameters) {
    parameters.emplace("ui", "0");
    parameters.emplace("ui_id", "0");
    httplib::MultipartFormDataItems items;
    const std::string sign =
        devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable);
    for (const auto& [key, value] : parameters) items.push_back({key, value, "", ""});
    // Goes into the form items rather than the map, since the signature cannot cover itself.
    items.push_back({"sign", sign, "", ""});
    return post("/rilo_app/app/?c=" + controller + "&a=" + action, items);
  }
  // Returns the data even if the code check fails, because EXPECT_EQ does not end the test.
  // Membership is not needed to read this state: several tests call it for users who join the
  // circle later.
  Value hitState(const std::string& userid, const std::string& circle) {
    const Answer answer =
        signedPost("Plaza_2_9/PlazaHitRankings", "do_circle_hit_rank", {{"userid", userid}, {"plazaid", circle}});
    EXPECT_EQ(answer.code(), 0);
    return answer.data();
  }
  // No amount is sent, as one call spends the user's whole holding. The full answer is returned so
  // that tests can check refusal codes too.
  Answer useTickets(const std::string& userid, const std::string& circle) {
    return signedPost("Plaza_2_9/PlazaHitRankings", "circle_use_ticket", {{"userid", userid}, {"plazaid", circle}});
  }
  // Carries no circle id, so a hitState call for the same user has to come first to select the
  // circle. The start value is the "end" of the previous page, or "0" for the first.
  Answer contributions(const std::string& userid, const std::string& mapType, const std::string& start) {
    return signedPost("Plaza_2_9/PlazaHitRankings", "get_contribution_rank",
                      {{"userid", userid}, {"map_type", mapType}, {"start", start}});
  }
  // Reads just the first page and takes the place from the row's id. The result is 0 when the
  // circle is not on that page, which matches none of the places expected here.
  int circlePlace(const std::string& circle) {
    const Value page = get("/rilo_app/app/?c=Plaza_2_9/PlazaHitRankings&a=get_circle_rank&userid=0&map_type=2&start=0")
                           .data();
    for (const Value& row : foundation::arrayValue(page, "data")) {
      if (foundation::stringValue(row, "circle_id") == circle) return foundation::intValue(row, "id");
    }
    return 0;
  }
};

TEST_F(CircleRankRequestsTest, UsingTicketsLowersTheHoldingAndLiftsTheCircle) {
  // User 101 is a member of circle 803, which starts third.
  Value before = hitState(CircleStore::kMasterUser, "803");
  EXPECT_EQ(foundation::stringValue(before, "rank_num"), "3");
  EXPECT_EQ(circlePlace("803"), 3);
  const long long held = foundation::integerValue(before, "user_ticket");
  const long long week = foundation::integerValue(before, "ticket_num");
  // count is the distance to the circle ranked above, so it has to shrink by exactly what is spent
  // as long as the place stays the same.
  const long long gap = foundation::integerValue(before, "count");
  ASSERT_GT(held, 0);
  ASSERT_GT(gap, held);  // the fixture stock alone does not overtake

  const Answer used = useTickets(CircleStore::kMasterUser, "803");
  ASSERT_EQ(used.code(), 0);
  // In this answer user_ticket is the amount just spent. In hitState the same key is what the user
  // still holds, hence "0" there a moment later.
  EXPECT_EQ(foundation::integerValue(used.data(), "user_ticket"), held);
  Value after = hitState(CircleStore::kMasterUser, "803");
  EXPECT_EQ(foundation::stringValue(after, "user_ticket"), "0");
  EXPECT_EQ(foundation::integerValue(after, "ticket_num"), week + held);
  EXPECT_EQ(foundation::integerValue(after, "count"), gap - held);
  // Nothing left to spend.
  EXPECT_EQ(useTickets(CircleStore::kMasterUser, "803").code(), 4);

  // Circle 806 lies four tickets behind 805. A newcomer's sign-in and stock
  // draw level, which is not yet enough; three more tickets lift it.
  const Value low = hitState("105", "806");
  EXPECT_EQ(foundation::stringValue(low, "rank_num"), "6");
  EXPECT_EQ(foundation::stringValue(low, "count"), "4");
  ASSERT_EQ(signedPost("Plaza_2_9/PlazaCircle", "join_circle", {{"userid", "105"}, {"cid", "806"}}).code(), 0);
  ASSERT_EQ(signedPost("Plaza_2_9/PlazaHitRankings", "do_circle_sign", {{"userid", "105"}, {"plazaid", "806"}}).code(), 0);
  // The four tickets spent include the one earned by the sign-in above, which is why the sign-in
  // must come before the spending.
  ASSERT_EQ(foundation::stringValue(useTickets("105", "806").data(), "user_ticket"), "4");
  Value level = hitState("105", "806");
  EXPECT_EQ(foundation::stringValue(level, "rank_num"), "6");
  // On a tie count reads 1, not 0: four behind minus four spent is level, and one more ticket is
  // needed to pass.
  EXPECT_EQ(foundation::stringValue(level, "count"), "1");
  ASSERT_EQ(signedPost("Plaza_2_9/PlazaCircle", "join_circle", {{"userid", "104"}, {"cid", "806"}}).code(), 0);
  // User 104 spends three without signing in, which puts 806 three tickets ahead of 805 and swaps
  // their places.
  ASSERT_EQ(foundation::stringValue(useTickets("104", "806").data(), "user_ticket"), "3");
  EXPECT_EQ(foundation::stringValue(hitState("105", "806"), "rank_num"), "5");
  EXPECT_EQ(circlePlace("806"), 5);
  EXPECT_EQ(circlePlace("805"), 6);
}

TEST_F(CircleRankRequestsTest, SpendingIsRefusedToStrangersAndToAnEmptyHolding) {
  // User 103 holds nothing and has not joined circle 802.
  EXPECT_EQ(useTickets("103", "802").code(), 3);
  // Joining changes the refusal from 3 to 4, which shows that membership is checked before the
  // holding.
  ASSERT_EQ(signedPost("Plaza_2_9/PlazaCircle", "join_circle", {{"userid", "103"}, {"cid", "802"}}).code(), 0);
  EXPECT_EQ(foundation::stringValue(hitState("103", "802"), "user_ticket"), "0");
  const Answer empty = useTickets("103", "802");
  EXPECT_EQ(empty.code(), 4);
  EXPECT_EQ(empty.msg(), "Zibb票不足");
  EXPECT_EQ(useTickets("0", "801").code(), 3);
  EXPECT_EQ(useTickets("103", "899").code(), 2);
}

TEST_F(CircleRankRequestsTest, DailyTasksFollowSignInsCommentsAndPosts) {
  Value state = hitState("103", "801");
  EXPECT_EQ(foundation::stringValue(state, "sign_num"), "0");
  EXPECT_EQ(foundation::stringValue(state, "comment_num"), "0");
  EXPECT_EQ(foundation::stringValue(state, "works_num"), "0");
  ASSERT_EQ(signedPost("Plaza_2_9/PlazaCircle", "join_circle", {{"userid", "103"}, {"cid", "801"}}).code(), 0);
  ASSERT_EQ(signedPost("Plaza_2_9/PlazaHitRankings", "do_circle_sign", {{"userid", "103"}, {"plazaid", "801"}}).code(), 0);
  // Any post of circle 801 will do as the target of the comments, so the first one listed is
  // taken.
  const std::string work =
      foundation::stringValue(get("/rilo_app/app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&userid=103&thid=801"
                                  "&type=works_list_type&start=0")
                                  .data()["data"][0],
                              "id");
  std::vector<std::string> tickets;
  for (int n = 0; n < 3; ++n) {
    const Answer written = signedPost("Plaza_2_9/PlazaComment", "write_comment",
                                      {{"userid", "103"}, {"work_id", work}, {"content", "好看"}});
    ASSERT_EQ(written.code(), 0) << written.msg();
    tickets.push_back(foundation::stringValue(written.data(), "ticket"));
  }
  // The first two comments earn a ticket each and the third earns none, yet it is still accepted
  // with code 0. The counter read below stops at 2 in the same way.
  EXPECT_EQ(tickets, (std::vector<std::string>{"1", "1", "0"}));
  state = hitState("103", "801");
  EXPECT_EQ(foundation::stringValue(state, "sign_num"), "1");
  EXPECT_EQ(foundation::stringValue(state, "comment_num"), "2");
  // One for the sign-in, two for the comments.
  EXPECT_EQ(foundation::stringValue(state, "user_ticket"), "3");
  // Another circle's tasks are its own.
  EXPECT_EQ(foundation::stringValue(hitState("103", "802"), "comment_num"), "0");
  // The fixture's earlier today: user 101 commented once in circle 801.
  EXPECT_EQ(foundation::stringValue(hitState(CircleStore::kMasterUser, "801"), "comment_num"), "1");
}

TEST_F(CircleRankRequestsTest, TheContributionRankPagesToAnEndOfZeroWithTheOwnRow) {
  // The rank is that of the circle the user looked at last.
  hitState(CircleStore::kMemberUser, "801");
  const Answer preview = contributions(CircleStore::kMemberUser, "1", "0");
  ASSERT_EQ(preview.code(), 0);
  // Map type 1 fits in one answer, so its "end" is "0" at once. Type 2, further down, is read page
  // by page.
  EXPECT_EQ(foundation::arrayValue(preview.data(), "all_rank").size(), 7u);
  EXPECT_EQ(foundation::stringValue(preview.data(), "end"), "0");
  const Value own = foundation::dictValue(preview.data(), "self_rank");
  EXPECT_EQ(foundation::stringValue(own, "id"), "5");
  EXPECT_EQ(foundation::stringValue(own, "userid"), CircleStore::kMemberUser);
  EXPECT_EQ(foundation::stringValue(own, "count"), "5");

  std::vector<Value> rows;
  std::string start = "0";
  // "0" is both the first start and the end marker, so it is tested after a page has been read.
  // The limit of ten pages turns an endless sequence into a failed check on start instead of a
  // hang.
  for (int pages = 0; pages < 10; ++pages) {
    const Answer page = contributions(CircleStore::kMemberUser, "2", start);
    ASSERT_EQ(page.code(), 0);
    for (const Value& row : foundation::arrayValue(page.data(), "all_rank")) rows.push_back(row);
    start = foundation::stringValue(page.data(), "end");
    if (start == "0") break;
  }
  EXPECT_EQ(start, "0");
  ASSERT_EQ(rows.size(), 23u);
  long long total = 0;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    // Ids count on across page borders, from 1 to 23, so a row repeated or skipped between two
    // pages shows up here.
    EXPECT_EQ(foundation::integerValue(rows[n], "id"), static_cast<long long>(n + 1));
    if (n > 0) {
      EXPECT_GE(foundation::integerValue(rows[n - 1], "use_ticket"), foundation::integerValue(rows[n], "use_ticket"));
    }
    total += foundation::integerValue(rows[n], "use_ticket");
  }
  // The circle's week is what its contributors gave.
  EXPECT_EQ(foundation::integerValue(hitState(CircleStore::kMemberUser, "801"), "ticket_num"), total);

  // Someone who gave nothing has no own row; after giving, a place.
  hitState("104", "801");
  // The ASSERT on the join below relies on user 104 starting outside the circle's contributors,
  // which the absent own row confirms.
  EXPECT_FALSE(contributions("104", "2", "0").data()["self_rank"].is_object());
  ASSERT_EQ(signedPost("Plaza_2_9/PlazaCircle", "join_circle", {{"userid", "104"}, {"cid", "801"}}).code(), 0);
  ASSERT_EQ(useTickets("104", "801").code(), 0);
  const Value mine = contributions("104", "2", "0").data()["self_rank"];
  ASSERT_TRUE(mine.is_object());
  // There were 23 contributors before, so the newcomer's gift places them last, at 24.
  EXPECT_EQ(foundation::stringValue(mine, "id"), "24");
}

}  // namespace
