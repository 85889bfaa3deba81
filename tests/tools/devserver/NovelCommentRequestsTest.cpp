// The stand-in's novel comments: the lists, the hot list and its count, the
// replies of a comment in both directions, and the writes kept per book.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"

namespace {

using foundation::Value;

// Sends the novel comment reads as queries and the writes as form posts. Nothing is cached: each
// helper call asks the server again, so it shows the writes made before it in the same test.
class NovelCommentRequestsTest : public DevServerFixture {
 protected:
  static constexpr const char* kWriter = "101";

  Answer novel(const std::string& query) { return get("/novel/app/?c=BookComment&" + query); }
  Answer write(const std::string& action, const httplib::MultipartFormDataItems& items) {
    return post("/novel/app/?c=BookComment&a=" + action, items);
  }
  // The first page of book 5002 as userid sees it. The user matters because "is_praise" is
  // answered for whoever asks; 0 asks as nobody.
  Value comments(const std::string& userid = "0") {
    return foundation::arrayValue(novel("a=get_comment&bid=5002&start=0&type=0&commentid=0&userid=" + userid).data(),
                                  "data");
  }
  // The type picks the direction: "1" goes on to later replies, "0" back to earlier ones, and "3"
  // gives the replies around the one named by start. The whole data is returned, as the tests need
  // its "start" and "end" besides the rows.
  Value replies(const std::string& id, const std::string& start, const std::string& type) {
    return novel("a=get_comment_reply&id=" + id + "&start=" + start + "&type=" + type).data();
  }
};

TEST_F(NovelCommentRequestsTest, HotListHoldsTheMostPraisedCommentsAndItsCount) {
  const Answer hot = novel("a=get_hot_comment&bid=5002&start=0");
  ASSERT_EQ(hot.code(), 0);
  const Value& items = foundation::arrayValue(hot.data(), "data");
  ASSERT_FALSE(items.empty());
  // Ten praises are the least a comment needs to be accepted in the hot list; equal counts may
  // stand in either order below.
  for (const Value& item : items) EXPECT_GE(foundation::intValue(item, "support"), 10);
  for (std::size_t i = 1; i < items.size(); ++i) {
    EXPECT_GE(foundation::intValue(items[i - 1], "support"), foundation::intValue(items[i], "support"));
  }
  const Answer count = novel("a=get_hot_comment_num&bookid=5002");
  // Compares the count with the rows of a single answer, so that answer has to hold the book's
  // whole hot list. The count names the book by "bookid", the list by "bid".
  EXPECT_EQ(foundation::stringValue(count.data(), "hot_num"), std::to_string(items.size()));
}

TEST_F(NovelCommentRequestsTest, WritingNeedsAUserAndPutsTheCommentOnTop) {
  // Code 3 is the answer when the user is 0; deleting and reporting without a user give the same
  // code further down.
  EXPECT_EQ(write("write_comment", {{"userid", "0", "", ""}, {"bid", "5002", "", ""}, {"content", "好看", "", ""}})
                .code(),
            3);
  const Answer written =
      write("write_comment", {{"userid", kWriter, "", ""}, {"bid", "5002", "", ""}, {"content", "好看[微笑]", "", ""}});
  ASSERT_EQ(written.code(), 0);
  const Value list = comments();
  ASSERT_FALSE(list.empty());
  // The new comment is looked for at index 0, so this checks its place as well as its presence.
  EXPECT_EQ(foundation::stringValue(list[0], "id"), foundation::stringValue(written.data(), "id"));
  EXPECT_EQ(foundation::stringValue(list[0], "content"), "好看[微笑]");
  EXPECT_EQ(foundation::stringValue(list[0], "userid"), kWriter);
}

TEST_F(NovelCommentRequestsTest, PraisesCountOncePerUserAndCanBeWithdrawn) {
  const std::string id = foundation::stringValue(comments()[0], "id");
  // Read from the server and not written as a number, so the test holds whatever count the
  // fixtures give this comment.
  const long before = foundation::intValue(comments()[0], "support");
  const httplib::MultipartFormDataItems praise = {
      {"userid", kWriter, "", ""}, {"commentid", id, "", ""}, {"type", "1", "", ""}};
  EXPECT_EQ(write("give_comment_praise", praise).code(), 0);
  // The refused praise must leave the count alone: the next line expects one more than before, not
  // two.
  EXPECT_NE(write("give_comment_praise", praise).code(), 0) << "a second praise of one user";
  EXPECT_EQ(foundation::intValue(comments(kWriter)[0], "support"), before + 1);
  EXPECT_EQ(foundation::stringValue(comments(kWriter)[0], "is_praise"), "1");
  // The same comment reads "1" for the user who praised it and "0" for another, so the mark
  // belongs to the asking user and not to the comment.
  EXPECT_EQ(foundation::stringValue(comments("102")[0], "is_praise"), "0");
  // Type 0 takes back what type 1 gave, after which the count is at its first value again.
  EXPECT_EQ(write("give_comment_praise", {{"userid", kWriter, "", ""}, {"commentid", id, "", ""}, {"type", "0", "", ""}})
                .code(),
            0);
  EXPECT_EQ(foundation::intValue(comments(kWriter)[0], "support"), before);
  EXPECT_NE(write("give_comment_praise", {{"userid", "0", "", ""}, {"commentid", id, "", ""}, {"type", "1", "", ""}})
                .code(),
            0);
}

TEST_F(NovelCommentRequestsTest, OnlyTheWriterDeletesAComment) {
  // The test writes the comment itself so that its writer is known. The two refused deletions come
  // first, because they have to leave the comment in place for the one that succeeds.
  const Answer written =
      write("write_comment", {{"userid", kWriter, "", ""}, {"bid", "5002", "", ""}, {"content", "删掉我", "", ""}});
  const std::string id = foundation::stringValue(written.data(), "id");
  EXPECT_EQ(write("del_comment", {{"userid", "0", "", ""}, {"commentid", id, "", ""}}).code(), 3);
  // A user who is not the writer gets 6, apart from the 3 for no user at all.
  EXPECT_EQ(write("del_comment", {{"userid", "102", "", ""}, {"commentid", id, "", ""}}).code(), 6);
  const Answer removed = write("del_comment", {{"userid", kWriter, "", ""}, {"commentid", id, "", ""}});
  ASSERT_EQ(removed.code(), 0);
  // "reply" tells what was deleted: "0" for a comment, "1" for a reply, as at the end of the next
  // test.
  EXPECT_EQ(foundation::stringValue(removed.data(), "reply"), "0");
  // The deleted comment was the newest and stood on top, so another id there shows that it is
  // gone.
  EXPECT_NE(foundation::stringValue(comments()[0], "id"), id);
}

TEST_F(NovelCommentRequestsTest, RepliesPageLaterEarlierAndAroundAnEntry) {
  const std::string id = foundation::stringValue(comments()[0], "id");
  // At ten replies a page, twelve fill the first page and leave at least two for the second. The
  // second has to be the last, so this comment may have only a few fixture replies of its own.
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(write("write_reply", {{"userid", kWriter, "", ""},
                                    {"cid", id, "", ""},
                                    {"mid", id, "", ""},
                                    {"content", "回复" + std::to_string(i), "", ""}})
                  .code(),
              0);
  }
  const Value first = replies(id, "0", "1");
  ASSERT_EQ(foundation::arrayValue(first, "data").size(), 10u);
  const std::string end = foundation::stringValue(first, "end");
  ASSERT_NE(end, "0");
  // The "end" of one page is passed on unchanged as the start of the next.
  const Value later = replies(id, end, "1");
  EXPECT_FALSE(foundation::arrayValue(later, "data").empty());
  EXPECT_EQ(foundation::stringValue(later, "end"), "0");
  const Value top = replies(id, "0", "0");
  EXPECT_EQ(foundation::stringValue(top, "end"), "0") << "nothing above the first reply";
  const Value earlier = replies(id, foundation::stringValue(later, "start"), "0");
  EXPECT_NE(foundation::stringValue(earlier, "end"), "0");

  const std::string last = foundation::stringValue(foundation::arrayValue(later, "data").back(), "id");
  const Value around = replies(id, last, "3");
  bool found = false;
  // Type 3 is only expected to include the entry somewhere on its page, hence the search and not a
  // fixed index.
  for (const Value& reply : foundation::arrayValue(around, "data")) found |= foundation::stringValue(reply, "id") == last;
  EXPECT_TRUE(found);

  // Replies are deleted by the same action as comments, with the reply's id sent as "commentid".
  const Answer removed = write("del_comment", {{"userid", kWriter, "", ""}, {"commentid", last, "", ""}});
  ASSERT_EQ(removed.code(), 0);
  EXPECT_EQ(foundation::stringValue(removed.data(), "reply"), "1");
}

TEST_F(NovelCommentRequestsTest, RepliesNameWhomTheyAnswer) {
  // The third fixture comment has two fixture replies, both to its writer.
  const Value comment = comments()[2];
  const std::string id = foundation::stringValue(comment, "id");
  const Value fixture = foundation::arrayValue(replies(id, "0", "1"), "data");
  // Fatal, because the second reply is read by index below and the final count of four builds on
  // these two.
  ASSERT_EQ(fixture.size(), 2u);
  for (const Value& reply : fixture) {
    EXPECT_EQ(foundation::stringValue(reply, "target_username"), foundation::stringValue(comment, "username"));
    EXPECT_EQ(foundation::stringValue(reply, "target_userid"), foundation::stringValue(comment, "userid"));
  }
  const std::string answered = foundation::stringValue(fixture[1], "id");
  // "cid" names the entry answered and "mid" the comment its thread belongs to. Here "cid" is the
  // second fixture reply, so the target is that reply's writer. In the next write both are the
  // comment, so the target is the comment's writer.
  const Answer toReply = write("write_reply", {{"userid", kWriter, "", ""},
                                               {"cid", answered, "", ""},
                                               {"mid", id, "", ""},
                                               {"content", "回你", "", ""}});
  ASSERT_EQ(toReply.code(), 0);
  EXPECT_EQ(foundation::stringValue(toReply.data(), "target_username"), foundation::stringValue(fixture[1], "username"));
  const Answer toComment = write("write_reply", {{"userid", kWriter, "", ""},
                                                 {"cid", id, "", ""},
                                                 {"mid", id, "", ""},
                                                 {"content", "回楼主", "", ""}});
  EXPECT_EQ(foundation::stringValue(toComment.data(), "target_username"), foundation::stringValue(comment, "username"));
  // Two fixture replies and the two written here: an answer to a reply joins the same thread and
  // does not open one of its own.
  EXPECT_EQ(foundation::arrayValue(replies(id, "0", "1"), "data").size(), 4u);
}

TEST_F(NovelCommentRequestsTest, ReportsNeedAUserAndAComment) {
  // Both reports differ only in the user, so the code 3 comes from the missing user and not from
  // the comment.
  EXPECT_EQ(write("report_comment", {{"userid", "0", "", ""}, {"commentid", "750020", "", ""}, {"type", "2", "", ""}})
                .code(),
            3);
  EXPECT_EQ(
      write("report_comment", {{"userid", kWriter, "", ""}, {"commentid", "750020", "", ""}, {"type", "2", "", ""}})
          .code(),
      0);
}

}  // namespace
