// The message centre's requests: counts that fall as pages are served and
// rise when another user replies to or praises the user's comment, pages
// that end with an empty page and "end" 0, and the works list that ends
// where "end" meets "start"; the plaza messages open what the work pages
// hold, and the comment messages of both servers tell what the comment
// lists and threads tell.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DevServerFixture.h"

namespace {

using foundation::Value;

// Adds the comic route and list walking to the shared server fixture. The tests fetch messages,
// then look up the ids these name through the ordinary comment requests, so both sides of each
// comparison come from the running server.
class MessageRequestsTest : public DevServerFixture {
 protected:
  Answer comic(const std::string& query) { return get("/rilo_app/app/?" + query); }
  // The comment, praise and plaza count actions used here all answer in "new_num", so one reader
  // serves them.
  std::int64_t count(const std::string& query) { return foundation::integerValue(comic(query).data(), "new_num"); }

  // Every item of a paged list, following "end" until it is 0 or a page is empty.
  std::vector<Value> wholeList(const std::string& pathAndQuery) {
    std::vector<Value> items;
    std::string start = "0";
    // The bound stops a list whose "end" never reaches 0 from being followed forever.
    for (int page = 0; page < 100; ++page) {
      // The start is appended with "&", so pathAndQuery has to contain a "?" and at least one
      // parameter already.
      const Answer answer = get(pathAndQuery + "&start=" + start);
      EXPECT_EQ(answer.code(), 0) << pathAndQuery;
      const Value& list = foundation::arrayValue(answer.data(), "data");
      for (const Value& item : list) items.push_back(item);
      start = foundation::stringValue(answer.data(), "end");
      // Checked after the rows are added, so a last page that carries rows together with "end" 0
      // is kept. This lets one walk serve both ways a list may end.
      if (list.empty() || start.empty() || start == "0") break;
    }
    return items;
  }
  // emplace keeps the first item seen for an id, so if an id came twice the earlier row of the
  // list would be the one compared.
  static std::map<std::string, Value> byId(const std::vector<Value>& items) {
    std::map<std::string, Value> found;
    for (const Value& item : items) found.emplace(foundation::stringValue(item, "id"), item);
    return found;
  }
};

// One server's comment messages and the lists they name.
struct CommentSide {
  const char* name;
  std::string messages;  // "PATH?c=...&a=" up to the action
  std::string thread;    // the reply thread of "&id="
  std::string bookList;  // a book's comment list of "&bid="
};

TEST_F(MessageRequestsTest, ServedPagesAreReadAndAnotherUsersReplyRaisesTheCount) {
  const std::string replies = "c=Comment&a=get_comment_reply_user&userid=101&ui=0&ui_id=0&start=";
  const std::string state = "c=Comment&a=get_comment_new_state&userid=101&ui=0&ui_id=0";
  // Taken before any page is fetched, because serving a page marks its items read. More than ten
  // are needed for a full first page with something still unread behind it.
  const std::int64_t unread = count(state);
  ASSERT_GT(unread, 10);
  const Answer first = comic(replies + "0");
  ASSERT_EQ(first.code(), 0);
  const Value& items = foundation::arrayValue(first.data(), "data");
  ASSERT_EQ(items.size(), 10u);
  // A page shows the state its items had before it was served: they still say "0" here, and only
  // the second fetch of the same page below says "1".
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
  // Fetching the first page a second time took nothing off the count, as its items were read
  // already. With 25 unread at the start, for example, 15 are left after the page and 16 after the
  // new reply.
  EXPECT_EQ(count(state), unread - 10 + 1);

  // Past the last item: an empty page with "end" 0.
  const Answer past = comic(replies + "100000");
  EXPECT_TRUE(foundation::arrayValue(past.data(), "data").empty());
  EXPECT_EQ(foundation::integerValue(past.data(), "end"), 0);
}

TEST_F(MessageRequestsTest, APraiseRaisesThePraiseCountAndNobodyElseHasMessages) {
  const std::string state = "c=Comment&a=get_comment_prais_new_state&userid=101";
  const std::int64_t before = count(state);
  // The test counts on the first fixture comment being written by 101. If another user's comment
  // came first, the praise would raise that user's count and not this one.
  const std::string comment = server().fixtures().comments().front().id;
  ASSERT_EQ(post("/rilo_app/app/?c=Comment&a=give_comment_praise",
                 {{"userid", "104", "", ""}, {"commentid", comment, "", ""}, {"type", "1", "", ""}})
                .code(),
            0);
  EXPECT_EQ(count(state), before + 1);
  // User 0 is nobody: the count is 0 and the list below is empty, even right after a praise was
  // given.
  EXPECT_EQ(count("c=Comment&a=get_comment_prais_new_state&userid=0"), 0);
  EXPECT_TRUE(foundation::arrayValue(comic("c=Comment&a=get_comment_user&userid=0&start=0").data(), "data").empty());
}

TEST_F(MessageRequestsTest, ThePlazaWorksListEndsWhereEndMeetsStart) {
  const Answer first = comic("c=Plaza/PlazaComment&a=plaza_get_comment_user&userid=101&start=0");
  const std::size_t served = foundation::arrayValue(first.data(), "data").size();
  ASSERT_GT(served, 0u);
  // Here "end" is the next start even when nothing follows, so a first page of six rows answers
  // "6" and not "0". The request from 6 then answers "end" equal to "start", which is the sign to
  // stop.
  EXPECT_EQ(foundation::stringValue(first.data(), "end"), std::to_string(served));
  const Answer next = comic("c=Plaza/PlazaComment&a=plaza_get_comment_user&userid=101&start=" + std::to_string(served));
  EXPECT_EQ(foundation::stringValue(next.data(), "end"), foundation::stringValue(next.data(), "start"));
  // Fetching the works list twice has not touched the replies: all three reply messages still
  // count as unread.
  EXPECT_EQ(count("c=Plaza_2_9/PlazaComment&a=get_comment_new_state&userid=101"), 3) << "the replies are unread";
}

TEST_F(MessageRequestsTest, PlazaMessagesNameCommentsAndRepliesTheWorkPagesHold) {
  // Each of the users 101 to 106 must have six work messages and three replies, so a change to the
  // plaza fixtures has to keep these totals for all of them.
  for (int n = 101; n <= 106; ++n) {
    const std::string user = std::to_string(n);
    // Held by value, because the answer it is read from is a temporary that ends with this
    // statement.
    const Value works = foundation::arrayValue(
        comic("c=Plaza/PlazaComment&a=plaza_get_comment_user&userid=" + user + "&start=0").data(), "data");
    EXPECT_EQ(works.size(), 6u) << user;
    for (const Value& item : works) {
      const std::string id = foundation::stringValue(item, "id");
      // With type=1 and a commentid the request opens at that comment, so it is expected as the
      // first row. The message's "bookid" is passed as the work to look in.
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
      // The thread is named by "reply", the comment answered, and the message's own id is given as
      // the start. With type=2 the page begins at that reply, which is why row 0 must carry the
      // same id.
      const Answer thread = comic("c=Plaza/PlazaComment&a=plaza_get_comment_reply&type=2&id=" +
                                  foundation::stringValue(item, "reply") + "&start=" + id + "&userid=" + user);
      ASSERT_EQ(thread.code(), 0) << user << " " << id;
      EXPECT_EQ(foundation::stringValue(foundation::arrayValue(thread.data(), "data")[0], "id"), id);
    }
  }
}

// Each reply message of either server is a reply its thread holds, as the
// thread lists it (floor, words, writer, time), under the user's comment it
// answers as its book's list gives it; the list is newest first. Each praise
// names a comment of the user's as its book's list holds it, by a praiser
// praising it once, newest first.
TEST_F(MessageRequestsTest, CommentMessagesTellWhatTheListsAndThreadsTell) {
  // Each string ends open, at "a=", "id=" or "bid=", because the checks append the action or id
  // and wholeList then appends the start. Another parameter has to go before that last one.
  const std::vector<CommentSide> sides = {
      {"comic", "/rilo_app/app/?c=Comment&a=", "/rilo_app/app/?c=Comment&a=get_comment_reply&type=1&id=",
       "/rilo_app/app/?c=Comment&a=get_comment_list230&type=0&chapterid=0&userid=0&bid="},
      {"novel", "/novel/app/?c=BookComment&a=", "/novel/app/?c=BookComment&a=get_comment_reply&type=1&id=",
       "/novel/app/?c=BookComment&a=get_comment&userid=0&bid="},
  };
  for (const CommentSide& side : sides) {
    // Counted over all six users, since a single user may have no messages. The totals checked at
    // the end keep the loops from passing with nothing compared.
    std::size_t replyCount = 0;
    std::size_t praiseCount = 0;
    for (int n = 101; n <= 106; ++n) {
      const std::string user = std::to_string(n);
      SCOPED_TRACE(std::string(side.name) + " " + user);
      std::map<std::string, std::map<std::string, Value>> books;  // book id -> its comments by id
      // Fetches a book's whole comment list the first time the book is named and answers later
      // lookups from the map; try_emplace tells through made whether the fetch is still due. The
      // returned pointer stays valid while books lives, as std::map does not move its entries when
      // others are added.
      const auto bookComment = [&](const std::string& bookId, const std::string& id) -> const Value* {
        auto [list, made] = books.try_emplace(bookId);
        if (made) list->second = byId(wholeList(side.bookList + bookId));
        const auto found = list->second.find(id);
        return found == list->second.end() ? nullptr : &found->second;
      };

      const std::vector<Value> replies = wholeList(side.messages + "get_comment_reply_user&userid=" + user);
      replyCount += replies.size();
      // The largest value lets the first item pass whatever its time. Equal times pass too, so
      // messages of the same second may stand in either order.
      std::int64_t previous = INT64_MAX;
      for (const Value& item : replies) {
        const std::string id = foundation::stringValue(item, "id");
        const std::int64_t time = foundation::integerValue(item, "creat_at");
        EXPECT_LE(time, previous) << id << ": newest first";
        previous = time;
        EXPECT_NE(foundation::stringValue(item, "userid"), user) << id;
        // The whole thread is fetched, as the reply may stand on any of its pages.
        const std::map<std::string, Value> thread = byId(wholeList(side.thread + foundation::stringValue(item, "reply")));
        const auto listed = thread.find(id);
        // Fatal, because listed is dereferenced in the loop below.
        ASSERT_NE(listed, thread.end()) << id << " is in no thread";
        for (const char* key : {"floor_id", "content", "userid", "creat_at"}) {
          EXPECT_EQ(foundation::stringValue(item, key), foundation::stringValue(listed->second, key)) << id << " " << key;
        }
        EXPECT_GT(foundation::integerValue(item, "floor_id"), 0) << id;
        // The message carries a copy of the comment it answers. Its id is checked against the
        // message's "reply" and its floor against the book's own list, so the three places have to
        // agree.
        const Value& answered = foundation::dictValue(item, "reply_data");
        EXPECT_EQ(foundation::stringValue(answered, "id"), foundation::stringValue(item, "reply")) << id;
        const Value* comment = bookComment(foundation::stringValue(item, "bookid"), foundation::stringValue(item, "reply"));
        ASSERT_NE(comment, nullptr) << id << " answers no comment of its book";
        EXPECT_EQ(foundation::stringValue(*comment, "userid"), user) << id;
        EXPECT_EQ(foundation::stringValue(answered, "floor_id"), foundation::stringValue(*comment, "floor_id")) << id;
      }

      const std::vector<Value> praises = wholeList(side.messages + "get_comment_praise_list&userid=" + user);
      praiseCount += praises.size();
      std::set<std::pair<std::string, std::string>> given;
      // Praises are a list of their own. Without this reset the time of the last, oldest reply
      // would limit the first praise.
      previous = INT64_MAX;
      for (const Value& item : praises) {
        const std::string id = foundation::stringValue(item, "id");
        const std::string praiser = foundation::stringValue(item, "userid");
        // In a praise message "id" is the comment praised, not the praise, so it may repeat with
        // different praisers. Only the pair of comment and praiser has to be unique.
        EXPECT_TRUE(given.emplace(id, praiser).second) << praiser << " praises " << id << " twice";
        EXPECT_NE(praiser, user) << id;
        const std::int64_t time = foundation::integerValue(item, "event_time");
        EXPECT_LE(time, previous) << id << ": newest first";
        previous = time;
        const Value* comment = bookComment(foundation::stringValue(item, "bookid"), id);
        ASSERT_NE(comment, nullptr) << id << " is not a comment of book " << foundation::stringValue(item, "bookid");
        EXPECT_EQ(foundation::stringValue(*comment, "userid"), user) << id;
        EXPECT_EQ(foundation::stringValue(item, "content"), foundation::stringValue(*comment, "content")) << id;
        EXPECT_GE(time, foundation::integerValue(*comment, "creat_at")) << id << ": praised before it was written";
      }
    }
    EXPECT_GT(replyCount, 0u) << side.name;
    EXPECT_GT(praiseCount, 0u) << side.name;
  }
}

}  // namespace
