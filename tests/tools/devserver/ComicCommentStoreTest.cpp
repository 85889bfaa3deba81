// One store behind the stand-in's comic comment routes: a comment written
// from the reader footer shows in every list and block of its book, a
// deletion leaves all of them, and praises reach the lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "tools/devserver/FixtureData.h"

namespace {

using foundation::Value;

// Exercises the comic comment routes for one book and one user, always comparing several replies
// about the same comment. Each test takes a count or an id first, then writes, deletes or praises
// by POST, and finally reads the lists, the detail-page block or the thread again. Expected counts
// are worked out from the number read earlier, so they don't rely on how many comments the
// fixtures hold. The last test also starts a second server to show that kept comments belong to
// one server instance.
constexpr const char* kBook = "1003";
// Also the asker in listQuery, so is_praise in those replies speaks for this user.
constexpr const char* kWriter = "105";

class ComicCommentStoreTest : public DevServerFixture {
 protected:
  Answer comic(const std::string& query) { return get("/rilo_app/app/?" + query); }
  Answer comicPost(const std::string& action, const httplib::MultipartFormDataItems& items) {
    return post("/rilo_app/app/?c=Comment&a=" + action, items);
  }
  // Returns the answer unchecked, so that the refused writes can go through the same helper as the
  // accepted ones.
  Answer write(const std::string& userId, const std::string& chapterId, const std::string& content) {
    return comicPost("write_comment", {{"userid", userId, "", ""},
                                       {"bid", kBook, "", ""},
                                       {"chapterid", chapterId, "", ""},
                                       {"content", content, "", ""}});
  }
  // The index counts from 0, and at() throws when the book has fewer chapters instead of reading
  // past them.
  std::string chapterOf(std::size_t index) { return server().fixtures().comic(kBook)->chapters.at(index).id; }

  // Keeps the order of the reply, which lets the tests use front() as the first row shown. The key
  // is "data" for the lists and "comment_data" for the detail-page block.
  static std::vector<std::string> idsOf(const Answer& answer, const char* key = "data") {
    std::vector<std::string> ids;
    for (const Value& item : foundation::arrayValue(answer.data(), key)) ids.push_back(foundation::stringValue(item, "id"));
    return ids;
  }
  static bool holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  // Always asks for the first page. Type "0" covers the whole book and goes with chapter "0"; type
  // "2" narrows the list to the given chapter.
  std::string listQuery(const std::string& action, const std::string& type, const std::string& chapterId = "0") {
    return "c=Comment&a=" + action + "&bid=" + kBook + "&start=0&type=" + type + "&chapterid=" + chapterId +
           "&userid=" + kWriter;
  }
};

TEST_F(ComicCommentStoreTest, AWrittenCommentShowsFirstInEveryListOfItsBook) {
  const Answer before = comic(listQuery("get_comment_list230", "0"));
  // Counts travel as strings, so the checks convert this one, add 1 and turn it back into a string
  // for the comparison.
  const std::string countBefore = foundation::stringValue(before.data(), "comment_num");

  const Answer written = write(kWriter, chapterOf(1), "追更中[微笑]");
  ASSERT_EQ(written.code(), 0);
  const std::string id = foundation::stringValue(written.data(), "id");
  ASSERT_FALSE(id.empty());

  // The all-comments lists of both generations: newest first, one more.
  for (const char* action : {"get_comment_list230", "get_comment_list270", "get_comment"}) {
    const Answer list = comic(listQuery(action, "0"));
    ASSERT_EQ(list.code(), 0) << action;
    // Guards the front() below, which needs at least one id.
    ASSERT_FALSE(idsOf(list).empty()) << action;
    EXPECT_EQ(idsOf(list).front(), id) << action;
    EXPECT_EQ(foundation::stringValue(list.data(), "comment_num"), std::to_string(std::stoi(countBefore) + 1)) << action;
  }
  const Value item = foundation::arrayValue(comic(listQuery("get_comment_list230", "0")).data(), "data")[0];
  EXPECT_EQ(foundation::stringValue(item, "content"), "追更中[微笑]");
  EXPECT_EQ(foundation::stringValue(item, "userid"), kWriter);
  EXPECT_EQ(foundation::stringValue(item, "chapterid"), chapterOf(1));
  EXPECT_FALSE(foundation::stringValue(item, "username").empty());
  EXPECT_EQ(foundation::stringValue(item, "support"), "0");
  EXPECT_EQ(foundation::stringValue(item, "reply_count"), "0");

  // Its chapter's list holds it; another chapter's does not.
  EXPECT_TRUE(holds(idsOf(comic(listQuery("get_comment_list230", "2", chapterOf(1)))), id));
  // The comment was written to the chapter at index 1, so asking for index 0 shows that type "2"
  // really filters.
  EXPECT_FALSE(holds(idsOf(comic(listQuery("get_comment_list230", "2", chapterOf(0)))), id));

  // The detail-page block and the chapter count.
  const Answer summary = comic("c=Comment&a=get_comment_simple&bookid=" + std::string(kBook) + "&userid=0");
  // The block has to lead with the new comment, just as the lists do, though its rows come under
  // another key.
  EXPECT_EQ(idsOf(summary, "comment_data").front(), id);
  EXPECT_EQ(foundation::stringValue(summary.data(), "comment_num"), std::to_string(std::stoi(countBefore) + 1));

  // The thread: the comment by its id, without replies yet.
  const Answer one = comic("c=Comment&a=get_comment230&commentid=" + id + "&userid=0");
  ASSERT_EQ(one.code(), 0);
  EXPECT_EQ(idsOf(one).front(), id);
  // Paired with the lookup by id above: the comment is known to exist, so the empty list means no
  // replies and not a missing thread.
  EXPECT_TRUE(idsOf(comic("c=Comment&a=get_comment_reply&id=" + id + "&start=0&type=1")).empty());
}

TEST_F(ComicCommentStoreTest, ADeletionLeavesEveryListAndTheThread) {
  const std::string id = foundation::stringValue(write(kWriter, chapterOf(0), "删掉我").data(), "id");
  ASSERT_FALSE(id.empty());
  // Taken after the write, so it includes the new comment and one less is expected once it is
  // deleted.
  const std::string countWith = foundation::stringValue(comic(listQuery("get_comment_list230", "0")).data(), "comment_num");
  ASSERT_EQ(comicPost("del_comment", {{"userid", kWriter, "", ""}, {"commentid", id, "", ""}}).code(), 0);

  for (const char* action : {"get_comment_list230", "get_comment_list270"}) {
    const Answer list = comic(listQuery(action, "0"));
    EXPECT_FALSE(holds(idsOf(list), id)) << action;
    EXPECT_EQ(foundation::stringValue(list.data(), "comment_num"), std::to_string(std::stoi(countWith) - 1)) << action;
  }
  EXPECT_FALSE(holds(idsOf(comic(listQuery("get_comment_list230", "2", chapterOf(0)))), id));
  EXPECT_FALSE(
      holds(idsOf(comic("c=Comment&a=get_comment_simple&bookid=" + std::string(kBook)), "comment_data"), id));
  // Asking for the comment by its id must fail as well; leaving the lists alone would not be
  // enough.
  EXPECT_NE(comic("c=Comment&a=get_comment230&commentid=" + id).code(), 0);
}

TEST_F(ComicCommentStoreTest, ADeletedHotCommentLeavesTheHotListAndItsCount) {
  const std::string hotQuery = "c=Comment&a=get_hot_comment_list260&bid=" + std::string(kBook) + "&start=0";
  const Answer hot = comic(hotQuery);
  ASSERT_EQ(hot.code(), 0);
  const std::vector<std::string> ids = idsOf(hot);
  // Without a hot comment there is nothing to delete, so the test is skipped and not failed.
  if (ids.empty()) GTEST_SKIP() << "the fixture book has no hot comment";
  // The count comes from a request of its own, so the list and the number are checked separately
  // after the deletion.
  const std::string count = foundation::stringValue(
      comic("c=Comment&a=get_hot_comment_num&bid=" + std::string(kBook)).data(), "hot_num");

  ASSERT_EQ(comicPost("del_comment", {{"userid", kWriter, "", ""}, {"commentid", ids.front(), "", ""}}).code(), 0);
  EXPECT_FALSE(holds(idsOf(comic(hotQuery)), ids.front()));
  EXPECT_EQ(foundation::stringValue(comic("c=Comment&a=get_hot_comment_num&bid=" + std::string(kBook)).data(), "hot_num"),
            std::to_string(std::stoi(count) - 1));
}

TEST_F(ComicCommentStoreTest, APraiseReachesTheBookListsForItsUser) {
  const Value first = foundation::arrayValue(comic(listQuery("get_comment_list230", "0")).data(), "data")[0];
  const std::string id = foundation::stringValue(first, "id");
  // The comment may already have praises, so the check below expects this number plus one.
  const long support = foundation::intValue(first, "support");
  ASSERT_EQ(comicPost("give_comment_praise",
                      {{"userid", kWriter, "", ""}, {"commentid", id, "", ""}, {"type", "1", "", ""}})
                .code(),
            0);
  const Value after = foundation::arrayValue(comic(listQuery("get_comment_list230", "0")).data(), "data")[0];
  // The row is picked by position both times. This makes sure it is still the same comment before
  // its numbers are compared.
  EXPECT_EQ(foundation::stringValue(after, "id"), id);
  EXPECT_EQ(foundation::intValue(after, "support"), support + 1);
  EXPECT_EQ(foundation::stringValue(after, "is_praise"), "1");
  // Asks as user 101, who didn't praise: the support count belongs to the comment, but is_praise
  // depends on who asks.
  const Value other =
      foundation::arrayValue(comic("c=Comment&a=get_comment_list230&bid=" + std::string(kBook) + "&userid=101").data(),
                             "data")[0];
  EXPECT_EQ(foundation::stringValue(other, "is_praise"), "0");
}

TEST_F(ComicCommentStoreTest, RefusedWritesKeepNothingAndEachServerStartsFromTheFixtures) {
  // Read before any write is kept, so it is the fixtures' own count and can be compared with the
  // second server at the end.
  const std::string countBefore =
      foundation::stringValue(comic(listQuery("get_comment_list230", "0")).data(), "comment_num");
  EXPECT_NE(write("0", chapterOf(0), "没登录").code(), 0);
  // Spaces and a line break alone don't count as content.
  EXPECT_NE(write(kWriter, chapterOf(0), " \n ").code(), 0);
  EXPECT_EQ(foundation::stringValue(comic(listQuery("get_comment_list230", "0")).data(), "comment_num"), countBefore);

  // What one server kept is not in another's lists.
  ASSERT_EQ(write(kWriter, chapterOf(0), "只在这里").code(), 0);
  devserver::DevServer::Options options;
  // An empty callback keeps the second server's log lines out of the test output.
  options.log = [](std::string_view) {};
  auto other = devserver::DevServer::create(options);
  ASSERT_TRUE(other->start());
  // The client is made after start() and takes the port from the running server, so it talks to
  // this one and not to the fixture's.
  httplib::Client client("127.0.0.1", other->port());
  const auto reply = client.Get(("/rilo_app/app/?" + listQuery("get_comment_list230", "0")).c_str());
  ASSERT_TRUE(reply);
  const Value json = foundation::parseJSON(reply->body).value_or(Value());
  // The first server now holds one comment more than countBefore. An equal count here shows that
  // the write didn't reach the second one.
  EXPECT_EQ(foundation::stringValue(json["data"], "comment_num"), countBefore);
}

}  // namespace
