// The stand-in's detail-page requests: book information, the comment lists
// and one comment, deleting for the life of the server, the author zone, the
// fans ranking with the asker's own place, rewards and collecting.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"

namespace {

using foundation::Value;

// Asks the detail-page routes about a few fixture books and checks the replies against fixture
// data and fixed row counts. Book and user ids pick the case: 1002 takes rewards and 1006 doesn't,
// 42 is an unknown book, and user "0" is nobody signed in. Paged replies give the next start in
// "end" and "0" on the last page. Most tests only read; the one that deletes a comment reads the
// list before and after, and the collecting test checks reply codes alone.
class ComicDetailRequestsTest : public DevServerFixture {
 protected:
  Answer comic(const std::string& query) { return get("/rilo_app/app/?" + query); }
};

TEST_F(ComicDetailRequestsTest, BookInformationCarriesWhatTheHeaderShows) {
  const Answer answer = comic("c=BookDetail&a=get_book_info&id=1002&userid=0&ui=0&ui_id=0");
  ASSERT_EQ(answer.code(), 0);
  const Value& data = answer.data();
  // Compared with the server's own fixtures, so a changed title there doesn't break the test.
  EXPECT_EQ(foundation::stringValue(data, "title"), server().fixtures().comic("1002")->title);
  EXPECT_EQ(foundation::stringValue(data, "get_coin"), "1");
  EXPECT_EQ(foundation::stringValue(data, "author_userid"), server().fixtures().comic("1002")->authorId);
  ASSERT_EQ(foundation::arrayValue(data, "labeltwo").size(), 2u);
  EXPECT_FALSE(foundation::stringValue(foundation::arrayValue(data, "labeltwo")[0], "label_id").empty());
  // The counterpart of book 1002 above: "0" means no rewards, which is also why this book's fans
  // ranking is empty further down.
  EXPECT_EQ(foundation::stringValue(comic("c=BookDetail&a=get_book_info&id=1006").data(), "get_coin"), "0");
  EXPECT_NE(comic("c=BookDetail&a=get_book_info&id=42").code(), 0);
}

TEST_F(ComicDetailRequestsTest, CommentsComeNewestFirstTenAPage) {
  const Answer first = comic("c=Comment&a=get_comment_list270&bid=1003&start=0&type=0&userid=0");
  ASSERT_EQ(first.code(), 0);
  EXPECT_EQ(foundation::stringValue(first.data(), "comment_num"), "15");
  // The "end" of a page is the start of the next: 15 comments give ten rows and "10", then five
  // rows and "0".
  EXPECT_EQ(foundation::stringValue(first.data(), "end"), "10");
  const Value& items = foundation::arrayValue(first.data(), "data");
  ASSERT_EQ(items.size(), 10u);
  // Equal times are allowed, so two comments of the same second don't fail the order.
  EXPECT_GE(foundation::integerValue(items[0], "creat_at"), foundation::integerValue(items[1], "creat_at"));
  EXPECT_FALSE(foundation::stringValue(items[0], "username").empty());
  const Answer second = comic("c=Comment&a=get_comment_list270&bid=1003&start=10&type=0");
  EXPECT_EQ(foundation::arrayValue(second.data(), "data").size(), 5u);
  EXPECT_EQ(foundation::stringValue(second.data(), "end"), "0");

  // One comment by its id, as the first item.
  const std::string id = foundation::stringValue(items[3], "id");
  const Answer one = get("/rilo_app/app/?c=Comment&a=get_comment&bid=1003&type=1&commentid=" + id);
  ASSERT_EQ(one.code(), 0);
  EXPECT_EQ(foundation::stringValue(foundation::arrayValue(one.data(), "data")[0], "id"), id);
}

TEST_F(ComicDetailRequestsTest, ADeletedCommentStaysDeletedAndNeedsAUser) {
  const Answer list = comic("c=Comment&a=get_comment_list270&bid=1002&start=0");
  const std::string id = foundation::stringValue(foundation::arrayValue(list.data(), "data")[0], "id");
  // The refused deletion comes first and uses the same id, so the accepted one after it also shows
  // that the comment was still there.
  EXPECT_NE(post("/rilo_app/app/?c=Comment&a=del_comment", {{"userid", "0", "", ""}, {"commentid", id, "", ""}}).code(),
            0);
  EXPECT_EQ(
      post("/rilo_app/app/?c=Comment&a=del_comment", {{"userid", "106", "", ""}, {"commentid", id, "", ""}}).code(), 0);
  const Answer after = comic("c=Comment&a=get_comment_list270&bid=1002&start=0");
  // One deletion leaves nine of ten comments, so the refused attempt took nothing away.
  EXPECT_EQ(foundation::stringValue(after.data(), "comment_num"), "9");
  EXPECT_NE(foundation::stringValue(foundation::arrayValue(after.data(), "data")[0], "id"), id);
}

TEST_F(ComicDetailRequestsTest, TheAuthorZoneAnswersTheNewestComment) {
  const Answer comments = comic("c=Comment&a=get_comment_list270&bid=1002&start=0");
  const Answer zone = comic("c=Comment&a=get_author_comment&bid=1002&start=0&userid=0&ui=authorComments");
  ASSERT_EQ(zone.code(), 0);
  const Value& entries = foundation::arrayValue(zone.data(), "data");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(foundation::stringValue(entries[0], "mes_id"), "1");
  // The first entry points at the newest comment of the book by id and carries its content in
  // reply_data. It has mes_id "1", while the entry after it has "0".
  EXPECT_EQ(foundation::stringValue(entries[0], "reply"),
            foundation::stringValue(foundation::arrayValue(comments.data(), "data")[0], "id"));
  EXPECT_FALSE(foundation::stringValue(foundation::dictValue(entries[0], "reply_data"), "content").empty());
  EXPECT_EQ(foundation::stringValue(entries[1], "mes_id"), "0");
}

TEST_F(ComicDetailRequestsTest, TheFansRankingPagesAndNamesTheAskersPlace) {
  const Answer first = comic("c=BookDetail&a=get_book_coin_rank&book_id=1008&start=0&userid=101");
  ASSERT_EQ(first.code(), 0);
  const Value& rank = foundation::arrayValue(first.data(), "rank");
  ASSERT_EQ(rank.size(), 10u);
  EXPECT_EQ(foundation::stringValue(rank[0], "rank_id"), "1");
  EXPECT_GE(foundation::integerValue(rank[0], "coin"), foundation::integerValue(rank[1], "coin"));
  EXPECT_EQ(foundation::stringValue(first.data(), "end"), "10");
  // "self" follows the userid of the request and is separate from the rows of the page. For user
  // "0" it comes back empty, as checked on the last page.
  EXPECT_EQ(foundation::stringValue(foundation::dictValue(first.data(), "self"), "userid"), "101");
  const Answer last = comic("c=BookDetail&a=get_book_coin_rank&book_id=1008&start=10&userid=0");
  // Eighteen fans in all: ten on the first page and the remaining eight from start 10.
  EXPECT_EQ(foundation::arrayValue(last.data(), "rank").size(), 8u);
  EXPECT_EQ(foundation::stringValue(last.data(), "end"), "0");
  EXPECT_TRUE(foundation::dictValue(last.data(), "self").empty());
  // A book that takes no rewards has no fans.
  EXPECT_TRUE(
      foundation::arrayValue(comic("c=BookDetail&a=get_book_coin_rank&book_id=1006&start=0").data(), "rank").empty());
}

TEST_F(ComicDetailRequestsTest, RewardsCarryTheTotalContribution) {
  const Answer rewards = comic("c=Pay&a=get_pay_user_cartoon_give&bookid=1002&book_type=0&start=0&home=1");
  ASSERT_EQ(rewards.code(), 0);
  EXPECT_EQ(foundation::arrayValue(rewards.data(), "data").size(), 3u);
  // The total comes beside the records, so it can be checked without adding up the three rows. It
  // has to reach at least 10000.
  EXPECT_GT(foundation::integerValue(rewards.data(), "contribute"), 9999);
  const Value& record = foundation::arrayValue(rewards.data(), "data")[0];
  for (const char* key : {"head", "nickname", "goods_name", "goods_count", "createtime"}) {
    EXPECT_FALSE(foundation::stringValue(record, key).empty()) << key;
  }
  // A book without rewards still answers with a list, just an empty one.
  EXPECT_TRUE(
      foundation::arrayValue(comic("c=Pay&a=get_pay_user_cartoon_give&bookid=1003&start=0").data(), "data").empty());
}

TEST_F(ComicDetailRequestsTest, CollectingNeedsAKnownUserAndBook) {
  EXPECT_EQ(post("/rilo_app/add_collect.php", {{"userid", "101", "", ""}, {"bid", "1002", "", ""}}).code(), 0);
  // Each refusal changes one thing from the accepted request: here the user, below the book, which
  // is tried on the route that removes a collected book.
  EXPECT_NE(post("/rilo_app/add_collect.php", {{"userid", "0", "", ""}, {"bid", "1002", "", ""}}).code(), 0);
  EXPECT_NE(post("/rilo_app/del_collect.php", {{"userid", "101", "", ""}, {"bid", "42", "", ""}}).code(), 0);
}

}  // namespace
