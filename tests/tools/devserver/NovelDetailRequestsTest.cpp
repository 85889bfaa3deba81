// The stand-in's novel detail requests: the book record, illustrations with
// their pictures in both sizes, the novel reward list behind the comic
// reward route, the coin ranking and the comment lists.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"

namespace {

using foundation::Value;

// The queries passed to novel() name controller and action themselves, since the tests move
// between book details and comments. Picture files and the comic reward route lie outside that
// path and are fetched with get().
class NovelDetailRequestsTest : public DevServerFixture {
 protected:
  Answer novel(const std::string& query) { return get("/novel/app/?" + query); }
};

TEST_F(NovelDetailRequestsTest, TheBookRecordCarriesWhatTheInfoBlockShows) {
  const Answer answer = novel("c=BookDetail&a=get_book_info&id=5001&userid=0&ui=NVDetailVC&ui_id=0");
  ASSERT_EQ(answer.code(), 0);
  // The record lies under a second "data" inside the answer's data.
  const Value& record = foundation::dictValue(answer.data(), "data");
  EXPECT_EQ(foundation::stringValue(record, "title"), server().fixtures().novel("5001")->title);
  EXPECT_FALSE(foundation::stringValue(record, "thumb_big").empty());
  EXPECT_EQ(foundation::stringValue(record, "get_coin"), "1");
  EXPECT_EQ(foundation::arrayValue(record, "labeltwo").size(), 2u);
  // The counterpart to 5001: this book answers "0", so the value has to come from the book and
  // cannot be fixed.
  EXPECT_EQ(foundation::stringValue(foundation::dictValue(novel("c=BookDetail&a=get_book_info&id=5004").data(), "data"),
                                    "get_coin"),
            "0");
  EXPECT_NE(novel("c=BookDetail&a=get_book_info&id=1001").code(), 0) << "a comic is no novel";
}

TEST_F(NovelDetailRequestsTest, IllustrationsAreServedLargeAndSmall) {
  const Answer answer = novel("c=BookDetail&a=get_book_pic&id=5001&start=0");
  ASSERT_EQ(answer.code(), 0);
  const Value& pictures = foundation::arrayValue(answer.data(), "data");
  ASSERT_EQ(pictures.size(), 12u);
  const std::string url = foundation::stringValue(pictures[0], "url");
  // Pictures are numbered from 1 and their urls are relative to "/novel/". With twelve of them
  // 12.jpg is the last, so 13.jpg below has to be a 404. The small size adds "_s" before the
  // extension.
  EXPECT_EQ(url, "chatu/5001/1.jpg");
  EXPECT_EQ(get("/novel/" + url).status, 200);
  EXPECT_EQ(get("/novel/chatu/5001/1_s.jpg").status, 200);
  EXPECT_EQ(get("/novel/chatu/5001/13.jpg").status, 404);
  // A novel without illustrations has an empty list.
  EXPECT_TRUE(foundation::arrayValue(novel("c=BookDetail&a=get_book_pic&id=5002").data(), "data").empty());
}

TEST_F(NovelDetailRequestsTest, TheRewardRouteAnswersForNovelsWithBookTypeOne) {
  // This route belongs to the comic server; book_type=1 makes it take the id as a novel's.
  const Answer rewards = get("/rilo_app/app/?c=Pay&a=get_pay_user_cartoon_give&bookid=5001&book_type=1&start=0&home=1");
  ASSERT_EQ(rewards.code(), 0);
  EXPECT_FALSE(foundation::arrayValue(rewards.data(), "data").empty());
  EXPECT_GT(foundation::integerValue(rewards.data(), "contribute"), 0);
  const Answer rank = novel("c=BookDetail&a=get_book_coin_rank&book_id=5001&start=0");
  ASSERT_EQ(rank.code(), 0);
  // The ranking has one row per fixture user, so the expected size follows the fixtures when users
  // are added.
  EXPECT_EQ(foundation::arrayValue(rank.data(), "rank").size(), server().fixtures().users().size());
}

TEST_F(NovelDetailRequestsTest, CommentsAndTheAuthorZoneAnswerByBook) {
  const Answer comments = novel("c=BookComment&a=get_comment&bid=5002&start=0&type=0&commentid=0");
  ASSERT_EQ(comments.code(), 0);
  const Value& items = foundation::arrayValue(comments.data(), "data");
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(foundation::stringValue(comments.data(), "comment_num"), std::to_string(items.size()));
  const Answer zone = novel("c=BookComment&a=get_author_comment&bid=5002&start=0");
  ASSERT_EQ(zone.code(), 0);
  const Value& entries = foundation::arrayValue(zone.data(), "data");
  ASSERT_EQ(entries.size(), 2u);
  // An author zone entry names the comment it belongs to by "reply". The first entry must go with
  // the first comment, so the order of both lists matters here.
  EXPECT_EQ(foundation::stringValue(entries[0], "reply"), foundation::stringValue(items[0], "id"));
  // Asks for a single comment with type=1, using an id from the list above so that it is known to
  // exist.
  const Answer one = novel("c=BookComment&a=get_comment&bid=5002&type=1&commentid=" +
                           foundation::stringValue(items[0], "id"));
  EXPECT_EQ(one.code(), 0);
}

}  // namespace
