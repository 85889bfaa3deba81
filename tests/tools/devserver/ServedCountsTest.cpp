// Every count the stand-in servers send agrees with what they serve: a
// comment's reply count with its thread, the hot list with the all list, a
// chapter's comment count with its list, an author-zone entry with the
// thread it opens, a chapter's sizes with the bytes of its pages, the My
// page's post count with the user's post list, a home page's collections
// with the collection screen's, a star's work count with the star's works;
// a person has one name on every list, and one nickname, picture and level
// in every reply that names them, changed once and kept across logins; a
// fans total is the sum of its ranking and counts every gift listed; every
// picture a circle, a board or an account names is served, an uploaded
// circle photo as it was uploaded; new accounts take ids no fixture person
// holds; list ends come as numbers on some lists and as text on others;
// each board has one order, the head of which its short form shows; and a
// daily task pays once a day.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "platform/graphics/ImageCodec.h"
#include "tools/devserver/FixtureData.h"
#include "platform/foundation/Crypto.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerSecrets.h"
#include "tools/devserver/TaskRewards.h"
#include "tools/devserver/areas/AccountRequests.h"
#include "tools/devserver/areas/CircleStore.h"

namespace {

using foundation::Value;

// Compares what the servers say about their data with the data itself, asking for both through
// requests. The base class holds the shared steps: wholeList pages a list to its end, signedPost
// and chapterList add a sign, and picture fetches an address that a reply gave out. OnePersonTest
// builds on it by gathering the rows that name a user into one vector of Named, and
// PersonWorksTest by setting the counts of a person's works beside the lists of them. Tests that
// change something read the value first, make the change through a request or the server's
// context, and then read again.
class ServedCountsTest : public DevServerFixture {
 protected:
  Answer comic(const std::string& query) { return get("/rilo_app/app/?" + query); }

  // Every item of a paged list, following "end" until it is 0.
  std::vector<Value> wholeList(const std::string& query, const char* key = "data") {
    // The "end" of one page is the "start" of the next, and a missing end stops the loop just as 0
    // does. The bound of 50 pages keeps a list whose end never reaches 0 from hanging the test.
    // Callers leave start out of their query, since it is added here.
    std::vector<Value> items;
    std::string start = "0";
    for (int page = 0; page < 50; ++page) {
      const Answer answer = comic(query + "&start=" + start);
      EXPECT_EQ(answer.code(), 0) << query;
      for (const Value& item : foundation::arrayValue(answer.data(), key)) items.push_back(item);
      start = foundation::stringValue(answer.data(), "end");
      if (start.empty() || start == "0") break;
    }
    return items;
  }
  std::vector<Value> replies(const std::string& commentId) {
    // type=1 pages a thread from its beginning. The author-zone test uses type=3 instead, where
    // start is the id of a reply.
    return wholeList("c=Comment&a=get_comment_reply&type=1&id=" + commentId);
  }
  std::vector<Value> bookList(const std::string& bookId, const std::string& chapterId = "0") {
    // Chapter "0" stands for the whole book and asks with type 0; a real chapter id asks with type
    // 2.
    const std::string type = chapterId == "0" ? "0" : "2";
    return wholeList("c=Comment&a=get_comment_list230&bid=" + bookId + "&type=" + type + "&chapterid=" + chapterId +
                     "&userid=0");
  }
  Value chapterList(const std::string& bookId) {
    // This request is signed with its own action as the closing word, so the sign is built here
    // and not by signedPost, which signs without a word. The map must hold the same id and userid
    // as the address below.
    const std::map<std::string, std::string> parameters{{"id", bookId}, {"userid", "0"}};
    const std::string sign = devserver::RequestSignature::compute(parameters, "get_chapter_list240",
                                                                  devserver::ServerSecrets().exchangeTable);
    const Answer answer = comic("c=BookDetail&a=get_chapter_list240&id=" + bookId + "&userid=0&sign=" + sign);
    EXPECT_EQ(answer.code(), 0);
    return foundation::arrayValue(answer.data(), "data");
  }
  static std::string idOf(const Value& item) { return foundation::stringValue(item, "id"); }
  // A POST signed as the app signs it.
  Answer signedPost(const std::string& path, const std::map<std::string, std::string>& parameters,
                    const httplib::MultipartFormDataItems& unsignedItems = {}) {
    // The unsigned items travel in the same form but stay out of the sign; the circle posts below
    // send their content this way.
    httplib::MultipartFormDataItems items = unsignedItems;
    for (const auto& [key, value] : parameters) items.push_back({key, value, "", ""});
    items.push_back(
        {"sign", devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable), "", ""});
    return post(path, items);
  }
  // The picture at an address the servers gave out.
  Answer picture(const std::string& url) {
    // Cuts a full address down to its path from /images/ on, because get asks the test server
    // itself. A bare name without that part is put under /images/.
    const auto images = url.find("/images/");
    return get(images == std::string::npos ? "/images/" + url : url.substr(images));
  }
  // Shows that a body is a readable picture, which a status of 200 alone does not.
  static bool decodes(const std::string& body) {
    const std::vector<std::uint8_t> bytes(body.begin(), body.end());
    return graphics::ImageCodec::decode(bytes) != nullptr;
  }
};

TEST_F(ServedCountsTest, EveryCommentsReplyCountIsTheLengthOfItsThread) {
  // Keyed by comment id, so a comment met in the book's list and again in a chapter's list is
  // checked once, with the count from the list read last.
  std::map<std::string, long> counted;
  for (const char* bookId : {"1001", "1002", "1003", "1007"}) {
    for (const Value& item : bookList(bookId)) counted[idOf(item)] = foundation::intValue(item, "reply_count");
    const auto& chapters = server().fixtures().comic(bookId)->chapters;
    // The first and last chapter stand for the rest. In a book of one chapter both are the same,
    // and the map absorbs the repeat.
    for (const auto& chapter : {chapters.front(), chapters.back()}) {
      for (const Value& item : bookList(bookId, chapter.id)) counted[idOf(item)] = foundation::intValue(item, "reply_count");
    }
  }
  // The two comments whose counts once disagreed with their threads.
  ASSERT_TRUE(counted.contains("90030") && counted.contains("90032"));
  long withReplies = 0;
  for (const auto& [id, count] : counted) {
    EXPECT_EQ(static_cast<long>(replies(id).size()), count) << id;
    if (count > 0) ++withReplies;
  }
  // Without comments that have replies, the loop above could pass with zero on both sides
  // throughout.
  EXPECT_GT(withReplies, 5);
}

TEST_F(ServedCountsTest, AWrittenOrDeletedReplyMovesTheCountWithTheThread) {
  const std::string id = "90032";
  // -1 marks a comment that is missing from the list, so it cannot be taken for a comment without
  // replies.
  const auto countInList = [&]() -> long {
    for (const Value& item : bookList("1007")) {
      if (idOf(item) == id) return foundation::intValue(item, "reply_count");
    }
    return -1L;
  };
  const long before = countInList();
  const Answer written = post("/rilo_app/app/?c=Comment&a=write_reply", {{"userid", "103", "", ""},
                                                                          {"cid", id, "", ""},
                                                                          {"mid", id, "", ""},
                                                                          {"content", "我也来说两句", "", ""}});
  ASSERT_EQ(written.code(), 0);
  const std::string replyId = idOf(written.data());
  EXPECT_EQ(countInList(), before + 1);
  const std::vector<Value> thread = replies(id);
  // Fatal, because the next line reads the last element of the thread.
  ASSERT_EQ(static_cast<long>(thread.size()), before + 1);
  // A new reply goes to the end of its thread.
  EXPECT_EQ(idOf(thread.back()), replyId);
  // The request for a single comment gives a count of its own, which has to move together with the
  // one in the list.
  const Answer one = comic("c=Comment&a=get_comment230&commentid=" + id);
  EXPECT_EQ(foundation::intValue(foundation::arrayValue(one.data(), "data")[0], "reply_count"), before + 1);

  // The deletion names the reply's own id, not that of the comment it answers, so the thread
  // shrinks by one and the comment stays.
  ASSERT_EQ(post("/rilo_app/app/?c=Comment&a=del_comment", {{"userid", "103", "", ""}, {"commentid", replyId, "", ""}})
                .code(),
            0);
  EXPECT_EQ(countInList(), before);
  EXPECT_EQ(static_cast<long>(replies(id).size()), before);
}

// A fixture reply and an author's answer, deleted, leave the thread and the
// count alike.
TEST_F(ServedCountsTest, ADeletedFixtureReplyOrAuthorAnswerMovesTheCountWithTheThread) {
  // An entry of the author zone is also a reply in a comment's thread: its "reply" field names the
  // comment it answers.
  const std::vector<Value> zone = wholeList("c=Comment&a=get_author_comment&userid=0&bid=1001");
  const std::vector<Value> thread = replies("90032");
  ASSERT_FALSE(zone.empty());
  ASSERT_FALSE(thread.empty());
  struct Case {
    std::string bookId;
    std::string commentId;
    std::string replyId;
  };
  // The first case is a fixture reply to comment 90032 of book 1007, the second the first author's
  // answer of book 1001 with the comment it answers. All ids are read before anything is deleted.
  const Case cases[] = {{"1007", "90032", idOf(thread.front())},
                        {"1001", foundation::stringValue(zone.front(), "reply"), idOf(zone.front())}};
  for (const Case& deleted : cases) {
    const auto countInList = [&]() -> long {
      for (const Value& item : bookList(deleted.bookId)) {
        if (idOf(item) == deleted.commentId) return foundation::intValue(item, "reply_count");
      }
      return -1L;
    };
    const long before = countInList();
    // The count needs something to lose: from 0 the expected value would be -1, which is also the
    // mark for a comment missing from the list.
    ASSERT_GT(before, 0) << deleted.commentId;
    ASSERT_EQ(post("/rilo_app/app/?c=Comment&a=del_comment",
                   {{"userid", "103", "", ""}, {"commentid", deleted.replyId, "", ""}})
                  .code(),
              0);
    EXPECT_EQ(countInList(), before - 1) << deleted.replyId;
    EXPECT_EQ(static_cast<long>(replies(deleted.commentId).size()), before - 1) << deleted.replyId;
  }
}

TEST_F(ServedCountsTest, AHotCommentIsTheSameItemInTheHotAndTheAllTabs) {
  for (const char* bookId : {"1001", "1002", "1003"}) {
    std::map<std::string, Value> all;
    // Keeps the whole item and not just its id, since the hot list is compared field by field
    // below.
    for (const Value& item : bookList(bookId)) all[idOf(item)] = item;
    const std::vector<Value> hot = wholeList(std::string("c=Comment&a=get_hot_comment_list260&bid=") + bookId);
    ASSERT_FALSE(hot.empty()) << bookId;
    // The count request gives its number as text, hence the to_string.
    EXPECT_EQ(foundation::stringValue(comic(std::string("c=Comment&a=get_hot_comment_num&bid=") + bookId).data(),
                                      "hot_num"),
              std::to_string(hot.size()));
    for (const Value& item : hot) {
      // Checked first because operator[] would otherwise add an empty item for the unknown id and
      // the failure would look like a difference in fields.
      ASSERT_TRUE(all.contains(idOf(item))) << idOf(item);
      // Compares the full JSON items, so a field that one of the two lists fills differently fails
      // here, not just a different count.
      EXPECT_EQ(item, all[idOf(item)]) << idOf(item);
      // 10 is the least support a comment in the hot list may have.
      EXPECT_GE(foundation::intValue(item, "support"), 10);
    }
  }
}

TEST_F(ServedCountsTest, AChaptersCommentCountIsTheLengthOfItsList) {
  // 1001 is a paged comic, 1004 a vertical one whose chapter list names counts.
  for (const char* bookId : {"1001", "1004"}) {
    const Value chapters = chapterList(bookId);
    ASSERT_FALSE(chapters.empty());
    // Counts the chapters that have comments; if none had any, the comparisons would all be
    // between zeros.
    long nonEmpty = 0;
    for (const Value& chapter : chapters) {
      const std::string chapterId = foundation::stringValue(chapter, "cid");
      const std::vector<Value> listed = bookList(bookId, chapterId);
      // A chapter's list may hold only its own comments; otherwise the count and the list could
      // agree on the wrong set.
      for (const Value& item : listed) EXPECT_EQ(foundation::stringValue(item, "chapterid"), chapterId);
      const Answer badge = comic("c=Comment&a=get_chapter_comment_num&bookid=" + std::string(bookId) +
                                 "&chapterid=" + chapterId + "&userid=0");
      ASSERT_EQ(badge.code(), 0);
      EXPECT_EQ(foundation::stringValue(badge.data(), "comment_num"), std::to_string(listed.size())) << chapterId;
      EXPECT_EQ(foundation::stringValue(badge.data(), "chapterid"), chapterId);
      // The chapter list of a comic need not carry comment_nums, so the field is compared where
      // present and not demanded.
      if (foundation::find(chapter, "comment_nums")) {
        EXPECT_EQ(foundation::stringValue(chapter, "comment_nums"), std::to_string(listed.size())) << chapterId;
      }
      if (!listed.empty()) ++nonEmpty;
    }
    EXPECT_GT(nonEmpty, 0) << bookId;
  }
  // A comment written to a chapter counts there at once.
  const std::string chapterId = server().fixtures().comic("1004")->chapters.front().id;
  // Asked by chapterid alone this time, without the bookid and userid that the loop above sends.
  const std::string before =
      foundation::stringValue(comic("c=Comment&a=get_chapter_comment_num&chapterid=" + chapterId).data(), "comment_num");
  ASSERT_EQ(post("/rilo_app/app/?c=Comment&a=write_comment", {{"userid", "102", "", ""},
                                                             {"bid", "1004", "", ""},
                                                             {"chapterid", chapterId, "", ""},
                                                             {"content", "这一话真好看", "", ""}})
                .code(),
            0);
  // The count is text in both replies, so it is turned into a number to add the one new comment
  // and back again to compare.
  EXPECT_EQ(foundation::stringValue(comic("c=Comment&a=get_chapter_comment_num&chapterid=" + chapterId).data(),
                                    "comment_num"),
            std::to_string(std::stoi(before) + 1));
}

TEST_F(ServedCountsTest, AnAuthorAnswerOpensTheThreadThatHoldsIt) {
  for (const char* bookId : {"1001", "1002", "1005"}) {
    const std::vector<Value> zone = wholeList(std::string("c=Comment&a=get_author_comment&userid=0&bid=") + bookId);
    ASSERT_FALSE(zone.empty()) << bookId;
    // The first entry of each zone stands for the rest.
    const Value& answer = zone.front();
    ASSERT_EQ(foundation::stringValue(answer, "mes_id"), "1");
    // What the zone's row asks for: the answered comment, then the page of
    // its thread that holds the answer.
    const std::string answered = foundation::stringValue(answer, "reply");
    const Answer comment = comic("c=Comment&a=get_comment&type=1&bid=" + std::string(bookId) + "&commentid=" + answered);
    ASSERT_EQ(comment.code(), 0) << bookId;
    const Value& main = foundation::arrayValue(comment.data(), "data")[0];
    // With type=3 the start is a reply's id and the server picks the page that holds it, so no
    // offset into the thread has to be known.
    const Answer page = comic("c=Comment&a=get_comment_reply&type=3&id=" + answered + "&start=" + idOf(answer));
    std::vector<std::string> ids;
    for (const Value& reply : foundation::arrayValue(page.data(), "data")) ids.push_back(idOf(reply));
    EXPECT_NE(std::find(ids.begin(), ids.end(), idOf(answer)), ids.end()) << bookId;
    const long threadLength = static_cast<long>(replies(answered).size());
    EXPECT_EQ(foundation::intValue(main, "reply_count"), threadLength);
    // The row carries a copy of the answered comment in reply_data, whose count must agree with
    // the comment itself and with the thread.
    EXPECT_EQ(foundation::intValue(foundation::dictValue(answer, "reply_data"), "reply_count"), threadLength);
  }
}

TEST_F(ServedCountsTest, AChaptersSizesAreTheBytesOfItsPages) {
  // 1001 names JPEG pages, 1007 WebP pages; 1004 is a vertical comic, whose
  // picker counts "n_size".
  struct Case {
    // key is the chapter's size field and suffix what its page names carry before the extension:
    // for n_size of comic 1001, page 1 is fetched as 1_n.jpg.
    std::string bookId;
    std::string key;
    std::string suffix;
  };
  const std::vector<Case> cases{{"1001", "size", ""},  {"1001", "n_size", "_n"}, {"1001", "l_size", "_l"},
                                {"1007", "size", ""},  {"1004", "n_size", "_n"}};
  for (const Case& c : cases) {
    const Value chapters = chapterList(c.bookId);
    ASSERT_FALSE(chapters.empty());
    const Value& chapter = chapters[0];
    const std::string chapterId = foundation::stringValue(chapter, "cid");
    // The number of pages comes from the fixtures, so the sum below covers the whole chapter
    // without relying on a page count from a reply.
    const int pages = server().fixtures().chapter(chapterId)->pageCount;
    // A wrong extension would ask for a name that the book's chapter does not use.
    const std::string extension = devserver::FixturePictures::namesWebpPages(c.bookId) ? ".webp" : ".jpg";
    std::size_t served = 0;
    for (int number = 1; number <= pages; ++number) {
      const Answer picture = get("/images/page/" + chapterId + "/" + std::to_string(number) + c.suffix + extension);
      ASSERT_EQ(picture.status, 200);
      // Adds up the bytes really sent, so the size field must match the total to the byte.
      served += picture.body.size();
      const std::vector<std::uint8_t> bytes(picture.body.begin(), picture.body.end());
      EXPECT_TRUE(graphics::ImageCodec::decode(bytes) != nullptr) << chapterId << " page " << number << c.suffix;
    }
    EXPECT_EQ(foundation::stringValue(chapter, c.key), std::to_string(served)) << c.bookId << " " << c.key;
  }
}

TEST_F(ServedCountsTest, PaddingGrowsAPictureToTheExactSizeAndKeepsItReadable) {
  // One page named .jpg and one named .webp, so that padding is tried on both formats.
  const auto cover = server().context().pictures().picture("page/1001001/1.jpg");
  ASSERT_TRUE(cover);
  const auto webp = server().context().pictures().picture("page/1007001/1.webp");
  ASSERT_TRUE(webp);
  for (const std::string& bytes : {cover->bytes, webp->bytes}) {
    // 8 bytes leave room for no more than the header of a WebP (RIFF) chunk. 70000 and 200000 lie
    // beyond 65535, the most that the 16-bit length of one JPEG segment can state, so padding made
    // of segments needs more than one.
    for (std::size_t grow : {std::size_t{8}, std::size_t{1000}, std::size_t{70000}, std::size_t{200000}}) {
      // The second argument is the total size wanted, not the number of bytes to add.
      const std::string padded = devserver::FixturePictures::paddedPicture(bytes, bytes.size() + grow);
      EXPECT_EQ(padded.size(), bytes.size() + grow);
      const std::vector<std::uint8_t> paddedBytes(padded.begin(), padded.end());
      EXPECT_TRUE(graphics::ImageCodec::decode(paddedBytes) != nullptr);
    }
    // Never cut.
    EXPECT_EQ(devserver::FixturePictures::paddedPicture(bytes, 10), bytes);
  }
}

TEST_F(ServedCountsTest, APersonHasOneNameOnEveryList) {
  // Reader 101 posts in the circles, owns plaza work 1 and writes its
  // every third floor; member 301 writes floor 1 and posts in the circles.
  const std::map<std::string, std::string> names{{"101", server().fixtures().user("101")->nickname},
                                                 {"301", "圈友301"}};
  // Collects the names shown per user id. The sources call the field author in posts and works and
  // username in floors, while the home page checked at the end calls it nickname.
  std::map<std::string, std::vector<std::string>> shown;
  for (const Value& post : wholeList("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&type=hot_works_list&userid=0")) {
    shown[foundation::stringValue(post, "userid")].push_back(foundation::stringValue(post, "author"));
  }
  const Value info =
      foundation::dictValue(comic("c=Plaza/PlazaWork&a=get_plaza_work_info&works_id=1&userid=0").data(), "work_info");
  shown[foundation::stringValue(info, "userid")].push_back(foundation::stringValue(info, "author"));
  const Value floors = comic("c=Plaza/PlazaComment&a=plaza_get_comment&bid=1&sort=1&start=0&userid=0").data();
  for (const Value& floor : foundation::arrayValue(floors, "data")) {
    shown[foundation::stringValue(floor, "userid")].push_back(foundation::stringValue(floor, "username"));
  }
  for (const auto& [userid, name] : names) {
    // One sighting would agree with itself, so at least two are needed. An id that was not seen at
    // all gets an empty list from operator[] and fails here.
    ASSERT_GE(shown[userid].size(), 2u) << userid;
    for (const std::string& seen : shown[userid]) EXPECT_EQ(seen, name) << userid;
    const Answer home = comic("c=BookDetail&a=getTaHomepage&target_id=" + userid + "&userid=102");
    EXPECT_EQ(foundation::stringValue(home.data(), "nickname"), name);
  }
}

TEST_F(ServedCountsTest, TheMyPagesPostCountIsTheLengthOfTheUsersPostList) {
  for (const char* userid : {"101", "102", "103"}) {
    const std::string query = std::string("userid=") + userid;
    const std::vector<Value> posts = wholeList("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&type=user_works_list&" + query);
    // Each row must belong to the user asked for; otherwise a list of someone else's posts could
    // match the count by chance.
    for (const Value& post : posts) EXPECT_EQ(foundation::stringValue(post, "userid"), userid);
    const Answer count = comic("c=Plaza_2_9/PlazaWorks&a=get_user_works_num&" + query);
    ASSERT_EQ(count.code(), 0) << userid;
    EXPECT_EQ(foundation::intValue(count.data(), "counts"), static_cast<long>(posts.size())) << userid;
  }
  // Empty lists and counts of 0 would satisfy the loop above, so one reader must really have
  // posts.
  EXPECT_FALSE(wholeList("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&type=user_works_list&userid=101").empty());
}

TEST_F(ServedCountsTest, AHomePagesCollectionsAreTheCollectionScreensLists) {
  // Returns the ids in the order served, without sorting, so the home page must also keep the
  // order of the collection screen. Items carry their id under bid or bookid, and bid is taken
  // where both exist.
  const auto ids = [](const Value& books) {
    std::vector<std::string> found;
    for (const Value& book : books) {
      found.push_back(foundation::stringValue(book, foundation::hasKey(book, "bid") ? "bid" : "bookid"));
    }
    return found;
  };
  // Reader 101 starts with an empty collection and collects one of each.
  ASSERT_EQ(post("/rilo_app/add_collect.php", {{"userid", "101", "", ""}, {"bid", "1005", "", ""}}).code(), 0);
  ASSERT_EQ(post("/novel/app/?c=BookShelf&a=add_collect", {{"userid", "101", "", ""}, {"bid", "5003", "", ""}}).code(), 0);
  for (const char* userid : {"101", "103"}) {
    // target_id says whose collection is meant and userid who is asking, so reader 102 looks at
    // someone else's books here.
    const std::string target = std::string("target_id=") + userid + "&userid=102";
    const Value home = comic("c=BookDetail&a=getTaHomepage&" + target).data();
    const Value comics = foundation::arrayValue(comic("c=BookDetail&a=get_collect&" + target).data(), "data");
    const Value novels = foundation::arrayValue(get("/novel/app/?c=BookShelf&a=get_collect&" + target).data(), "data");
    // Two empty collections would be equal as well, so both kinds must hold something before they
    // are compared.
    EXPECT_FALSE(comics.empty()) << userid;
    EXPECT_FALSE(novels.empty()) << userid;
    EXPECT_EQ(ids(foundation::arrayValue(home, "favoriteG")), ids(comics)) << userid;
    EXPECT_EQ(ids(foundation::arrayValue(home, "favoriteF")), ids(novels)) << userid;
  }
}

TEST_F(ServedCountsTest, ListEndsComeAsTextOnSomeListsAndAsNumbersOnOthers) {
  // Returns the JSON value itself and not its text, because the checks below have to tell "6" from
  // 6.
  const auto endOf = [&](const std::string& query) {
    const Answer answer = get("/novel/app/?" + query);
    EXPECT_EQ(answer.code(), 0) << query << " " << answer.body;
    return foundation::find(answer.data(), "end") ? *foundation::find(answer.data(), "end") : Value();
  };
  // From start 0 the next page begins at "6", and from start 24 the answer is "0", the end of the
  // list, both as text. The label ranking gives its 6 as a number.
  EXPECT_EQ(endOf("c=MainRecommend&a=get_main_recommend&type=1&start=0"), Value("6"));
  EXPECT_EQ(endOf("c=MainRecommend&a=get_main_recommend&type=1&start=24"), Value("0"));
  EXPECT_EQ(endOf("c=MainRank&a=get_label_rank&start=0"), Value(6));
}

// A board a home shows in short and pages through in full from its "更多".
struct ShortAndFullList {
  const char* name;
  std::string shortForm;  // path and query of the home's request
  std::string fullList;   // path and query of the full list, without its start
  const char* startKey;   // where the full list's pages start
};

TEST_F(ServedCountsTest, EachBoardHasOneOrderAndItsShortFormIsTheHeadOfItsFullList) {
  const auto idsOf = [](const Value& items) {
    std::vector<std::string> ids;
    for (const Value& item : items) ids.push_back(foundation::stringValue(item, "bookid"));
    return ids;
  };
  // Pages like wholeList, but takes the full address from the board and the name of the start
  // parameter too: the comic updates page by beginId, the other boards by start.
  const auto wholeOf = [&](const ShortAndFullList& board) {
    std::vector<std::string> ids;
    std::string start = "0";
    for (int page = 0; page < 50; ++page) {
      const Answer answer = get(board.fullList + "&" + board.startKey + "=" + start);
      EXPECT_EQ(answer.code(), 0) << board.name << " " << answer.body;
      for (const std::string& id : idsOf(foundation::arrayValue(answer.data(), "data"))) ids.push_back(id);
      start = foundation::stringValue(answer.data(), "end");
      if (start.empty() || start == "0") break;
    }
    return ids;
  };
  // The novel home's "更多" of the rank strip opens the first board of the
  // board list, at its first period.
  const Value novelBoards =
      foundation::arrayValue(get("/novel/app/?c=MainRank&a=get_label_rank_pic&userid=0&type=0").data(), "data");
  ASSERT_FALSE(novelBoards.empty());
  // The id is read from the board list, so the test follows whichever board stands first there.
  const std::string firstNovelBoard = foundation::stringValue(novelBoards[0], "rank_id");
  const std::string novel = "/novel/app/?userid=0&ui=0&ui_id=0&";
  const std::string comic = "/rilo_app/app/?userid=0&ui=0&ui_id=0&";
  std::vector<ShortAndFullList> boards{
      {"novel one-week popularity", novel + "c=MainRank&a=get_label_rank&label=0&get_type=0&home=1&start=0",
       novel + "c=MainRank&a=get_label_rank&label=" + firstNovelBoard + "&get_type=0&home=0", "start"},
      {"novel recent updates", novel + "c=MainRecommend&a=get_main_recommend&type=18&start=0",
       novel + "c=MainRecommend&a=get_main_update", "start"},
      {"comic recent updates", "/rilo_app/get_main_update.php?userid=0&beginId=0&isall=0",
       "/rilo_app/get_main_update.php?userid=0&isall=0", "beginId"},
      {"comic topic", comic + "c=MainRecommend&a=get_topic_info&type=1&start=0",
       comic + "c=MainRecommend&a=get_topic_info&type=1", "start"},
  };
  // The novel zones and the type their "更多" lists ask for.
  for (const auto& [zone, more] : std::vector<std::pair<std::string, std::string>>{
           {"1", "19"}, {"21", "24"}, {"22", "25"}, {"23", "26"}, {"27", "29"}}) {
    // A zone and its full list have different types: zone 1 is compared with type 19, zone 21 with
    // type 24.
    boards.push_back({"novel zone", novel + "c=MainRecommend&a=get_main_recommend&type=" + zone + "&start=0",
                      novel + "c=MainRecommend&a=get_main_recommend&type=" + more, "start"});
  }
  for (const char* section : {"1", "2", "3"}) {
    // A comic section asks for both forms with the same type, so its short form is the first page
    // of the full list.
    boards.push_back({"comic section", comic + "c=MainRecommend&a=get_main_recommend&type=" + section + "&start=0",
                      comic + "c=MainRecommend&a=get_main_recommend&type=" + section, "start"});
  }
  for (const ShortAndFullList& board : boards) {
    SCOPED_TRACE(std::string(board.name) + ": " + board.shortForm);
    const Answer shortForm = get(board.shortForm);
    ASSERT_EQ(shortForm.code(), 0) << shortForm.body;
    const std::vector<std::string> head = idsOf(foundation::arrayValue(shortForm.data(), "data"));
    const std::vector<std::string> whole = wholeOf(board);
    ASSERT_FALSE(head.empty());
    // The comparison below copies head.size() ids from the beginning of whole, which would run
    // past its end if whole were shorter.
    ASSERT_GE(whole.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
    // The full list holds each book once.
    std::vector<std::string> sorted = whole;
    std::sort(sorted.begin(), sorted.end());
    // adjacent_find sees only equal neighbours, hence the sorted copy; whole itself keeps the
    // served order that the head was compared with.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  }
}

TEST_F(ServedCountsTest, ADailyTaskPaysOnceADayAndTheTaskListShowsItDone) {
  const std::string user = "104";
  // Reads the balance from its own request, so that what a reply claims to have paid can be
  // checked against what was credited.
  const auto points = [&] {
    const Answer balances = comic("c=BookDetail&a=get_recharge_or_task_points&type=2&userid=" + user);
    return foundation::intValue(foundation::dictValue(balances.data(), "data"), "total_score");
  };
  const auto doneTasks = [&] {
    std::vector<std::string> done;
    const Answer listed = comic("c=Pay&a=get_member_task_info&userid=" + user);
    for (const Value& task : foundation::arrayValue(listed.data(), "data")) {
      // A status other than 0 is taken as done; the ids keep the order of the task list.
      if (foundation::intValue(task, "status") != 0) done.push_back(foundation::stringValue(task, "id"));
    }
    return done;
  };
  // What each request paid: the points of its "get_score", 0 for none.
  const auto paid = [&](const std::string& path, const std::map<std::string, std::string>& parameters) {
    const Answer answer = signedPost(path, parameters);
    EXPECT_EQ(answer.code(), 0) << path << " " << answer.body;
    return foundation::intValue(foundation::dictValue(answer.data(), "get_score"), "add_score");
  };
  struct Task {
    const char* id;
    std::string path;  // the comic's request, then the novel's
    std::map<std::string, std::string> parameters;
    std::string otherPath;
    std::map<std::string, std::string> otherParameters;
  };
  // The comic and the novel request of a row belong to one task, so once the comic's has paid, the
  // novel's must pay nothing on the same day.
  const std::vector<Task> tasks{
      {"4", "/rilo_app/app/?c=BookDetail&a=view_book", {{"userid", user}, {"bid", "1001"}},
       "/novel/app/?c=BookDetail&a=view_book", {{"userid", user}, {"bid", "5001"}}},
      {"2", "/rilo_app/app/?c=BookDetail&a=share_success", {{"userid", user}, {"bid", "1001"}},
       "/novel/app/?c=BookDetail&a=share_success", {{"userid", user}, {"bid", "5001"}}},
  };
  // The day's first praise of a plaza work pays; each work takes one praise.
  const auto praised = [&](const std::string& work) {
    const Answer answer = post("/rilo_app/app/?c=Plaza/PlazaWork&a=add_plaza_works_praise",
                               {{"userid", user, "", ""}, {"works_id", work, "", ""}});
    EXPECT_EQ(answer.code(), 0) << work << " " << answer.body;
    return foundation::intValue(foundation::dictValue(answer.data(), "get_score"), "add_score");
  };
  // Runs on across both days, so no work is praised twice: 5001 and 5002 on the first day, 5003
  // and 5004 on the second.
  int work = 5001;
  for (const char* day : {"20270301", "20270302"}) {
    SCOPED_TRACE(day);
    // Sets the day that the server goes by, so the second pass of the loop is a new day without
    // any waiting.
    server().context().setSetting("today", day);
    // On the second pass this shows that the tasks done the day before no longer count as done.
    EXPECT_EQ(doneTasks(), std::vector<std::string>{});
    EXPECT_GT(praised(std::to_string(work++)), 0);
    // A different work, so the zero comes from the daily limit and not from praising the same work
    // again.
    EXPECT_EQ(praised(std::to_string(work++)), 0);
    for (const Task& task : tasks) {
      SCOPED_TRACE(task.path);
      const long before = points();
      const long reward = paid(task.path, task.parameters);
      EXPECT_GT(reward, 0);
      EXPECT_EQ(paid(task.otherPath, task.otherParameters), 0);
      EXPECT_EQ(paid(task.path, task.parameters), 0);
      // Three requests were sent and the first one paid, so the balance may have risen by one
      // reward and no more.
      EXPECT_EQ(points(), before + reward);
    }
    const long before = points();
    const Answer signedIn = post("/rilo_app/app/?c=LogicCommon&a=sign_in", {{"userid", user, "", ""}});
    ASSERT_EQ(signedIn.code(), 0) << signedIn.body;
    // A second sign-in on the same day is refused with code 2, unlike a repeated reading or share,
    // which answers 0 and pays nothing.
    EXPECT_EQ(post("/rilo_app/app/?c=LogicCommon&a=sign_in", {{"userid", user, "", ""}}).code(), 2);
    EXPECT_EQ(points(), before + foundation::intValue(foundation::dictValue(signedIn.data(), "get_score"), "add_score"));
    // 2 and 4 are the ids of the two rows above; 1 and 5 come from the praise and the sign-in.
    EXPECT_EQ(doneTasks(), (std::vector<std::string>{"1", "2", "4", "5"}));
  }
}

}  // namespace

namespace {

TEST_F(ServedCountsTest, EveryPictureACircleABoardOrAnAccountNamesIsServed) {
  std::map<std::string, std::string> named;  // address -> where it was named
  for (int circle = 801; circle <= 806; ++circle) {
    const std::string cid = std::to_string(circle);
    const Value info = comic("c=Plaza_2_9/PlazaCircle&a=get_circle_info&userid=0&cid=" + cid).data();
    // The picture's address comes in two parts, the host under "cdn" and the rest under "head",
    // and has to be joined before it can be fetched.
    named[foundation::stringValue(info, "cdn") +
          foundation::stringValue(foundation::dictValue(foundation::dictValue(info, "data"), "circle_info"), "head")] =
        "circle " + cid;
    const Value posts =
        comic("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&userid=0&type=works_list_type&start=0&thid=" + cid).data();
    for (const Value& post : foundation::arrayValue(posts, "data")) {
      // A post gives its poster's picture as a full address, with nothing to put in front.
      named[foundation::stringValue(post, "head")] = "poster " + foundation::stringValue(post, "userid");
    }
  }
  const Value ranked = comic("c=Plaza_2_9/PlazaHitRankings&a=get_circle_rank&userid=0&start=0").data();
  for (const Value& row : foundation::arrayValue(ranked, "data")) {
    named[foundation::stringValue(ranked, "cdn") + foundation::stringValue(row, "head_url")] = "circle ranking";
  }
  const Value boards = comic("c=MainRank&a=get_label_rank_pic").data();
  for (const Value& board : foundation::arrayValue(boards, "data")) {
    // The board list calls the host part src_host, where the circle replies call it cdn.
    named[foundation::stringValue(boards, "src_host") + foundation::stringValue(board, "pic_url2")] =
        "board " + foundation::stringValue(board, "rank_id");
  }
  const Answer login = signedPost("/rilo_app/login.php", {{"username", "reader1@brimel.test"},
                                                          {"pwd", foundation::Crypto::md5Hex("123456")}});
  ASSERT_EQ(login.code(), 0) << login.body;
  const std::string loginHead = foundation::stringValue(login.data(), "head");
  const std::string userid = foundation::stringValue(login.data(), "userid");
  const Value home = comic("c=BookDetail&a=getTaHomepage&target_id=" + userid + "&userid=102").data();
  EXPECT_EQ(foundation::stringValue(home, "head"), loginHead) << "one picture for the account";
  named[loginHead] = "login of " + userid;

  // The map folds repeated addresses, so this asks for 12 different pictures and not for 12
  // mentions of the same few.
  EXPECT_GE(named.size(), 6u + 4u + 2u);
  for (const auto& [url, where] : named) {
    // picture would turn an empty address into /images/ itself, so it is stopped here together
    // with the place that named it.
    ASSERT_FALSE(url.empty()) << where;
    const Answer served = picture(url);
    EXPECT_EQ(served.status, 200) << where << " " << url;
    EXPECT_TRUE(decodes(served.body)) << where << " " << url;
  }
}

TEST_F(ServedCountsTest, AStarsWorkCountIsTheLengthOfTheStarsWorksAndASearchPagesEveryStarOnce) {
  const Value all = comic("c=Plaza/EditorPlaza&a=get_plaza_hot_user_list&userid=0&start=0").data();
  // In this reply the data is the list itself and not an object with a "data" field.
  ASSERT_GT(all.size(), 10u) << "enough stars to page a search";
  long withWorks = 0;
  for (const Value& star : all) {
    const std::string userid = foundation::stringValue(star, "userid");
    const std::vector<Value> works = wholeList("c=Plaza/PlazaWork&a=get_plaza_ds_works&userid=0&dsid=" + userid);
    EXPECT_EQ(foundation::stringValue(star, "work_num"), std::to_string(works.size())) << userid;
    // Works of another person in the list could bring its length to the right number, so the owner
    // of each is checked.
    for (const Value& work : works) EXPECT_EQ(foundation::stringValue(work, "userid"), userid);
    if (!works.empty()) ++withWorks;
    const Answer home = comic("c=BookDetail&a=getTaHomepage&target_id=" + userid + "&userid=102");
    EXPECT_EQ(foundation::stringValue(home.data(), "nickname"), foundation::stringValue(star, "nickname")) << userid;
  }
  // At least one star must have works, as counts of zero beside empty lists would prove little.
  EXPECT_GT(withWorks, 0);

  // A search pages from the rows shown, ten at a time, to the last star found.
  const std::string word = "圈友";
  // The expected result is picked from the full list by the same word that the request below
  // carries percent-encoded, and it keeps the order of that list.
  std::vector<std::string> found;
  for (const Value& star : all) {
    if (foundation::stringValue(star, "nickname").find(word) != std::string::npos) {
      found.push_back(foundation::stringValue(star, "userid"));
    }
  }
  // With ten or fewer finds a single page could hold them all and the paging would go untested.
  ASSERT_GT(found.size(), 10u);
  std::vector<std::string> paged;
  for (int page = 0; page < 10; ++page) {
    // start is the number of rows collected so far, so the second request begins at 10 and the
    // third at 20.
    const Answer answer =
        comic("c=Plaza/EditorPlaza&a=get_plaza_hot_user_list&userid=0&content=%E5%9C%88%E5%8F%8B&start=" +
              std::to_string(paged.size()));
    ASSERT_TRUE(answer.data().is_array()) << answer.body;
    for (const Value& star : answer.data()) paged.push_back(foundation::stringValue(star, "userid"));
    // A page of fewer than ten rows ends the search. If the finds are a multiple of ten, this is
    // an empty page: 20 finds give pages of 10, 10 and 0.
    if (answer.data().size() < 10) break;
  }
  // Equal vectors mean that no star is missing, repeated or out of order between the pages.
  EXPECT_EQ(paged, found);
}

TEST_F(ServedCountsTest, AnUploadedCirclePhotoIsServedBackAsItWasUploaded) {
  const std::string poster = devserver::CircleStore::kMemberUser;
  // The steps build on each other: the announcement gives the post's id, the token request gives
  // what the upload must present, and the upload names its file by that id.
  const Answer announced =
      signedPost("/rilo_app/app/index.php?c=Plaza_2_9/PlazaWorks&a=prepare_plaza_works",
                 {{"time", "1700000000"}, {"userid", poster}, {"page_count", "1"}, {"thid", "801"}, {"ui", "0"},
                  {"ui_id", "0"}},
                 {{"content", "刚拍的照片", "", ""}});
  ASSERT_EQ(announced.code(), 0) << announced.body;
  const std::string postID = foundation::stringValue(announced.data(), "works_id");
  const devserver::ServerSecrets secrets;
  // Here stsSignKey takes the place of the action word at the end of the signed text. time, ui and
  // ui_id must be the same values as in the address below.
  const std::string stsSign = devserver::RequestSignature::compute({{"time", "1700000000"}, {"ui", "0"}, {"ui_id", "0"}},
                                                                   secrets.stsSignKey, secrets.exchangeTable);
  const std::string token = foundation::stringValue(
      comic("c=Plaza_2_9/PlazaWorks&a=get_oss_sts&time=1700000000&ui=0&ui_id=0&sign=" + stsSign).data(),
      "SecurityToken");
  ASSERT_FALSE(token.empty());

  // The photo picked: a picture no fixture draws.
  const auto photo = devserver::FixturePictures::badge("picked photo", "拍");
  ASSERT_TRUE(photo);
  // Decoded here to learn the picture's real width and height for the checks at the end.
  const auto decoded = graphics::ImageCodec::decode(std::vector<std::uint8_t>(photo->bytes.begin(), photo->bytes.end()));
  ASSERT_TRUE(decoded);
  // The key joins the post's id and the page number, and the same key has to appear in the
  // address, in the callback's "object" and as the file name.
  const std::string key = "circle/photo/" + postID + "_1.jpg";
  const Value body = {{"object", key}, {"width", "1.000000"}, {"height", "1.000000"}, {"work_id", std::stoll(postID)},
                      {"page", "1"},    {"status", "1"}};
  // The callback is JSON within JSON: body.dump() becomes a text under callbackBody, which is
  // itself an entry of the dumped outer object.
  const Answer stored = post("/upload/oss/brimel-circle/" + key,
                             {{"x-oss-security-token", token, "", ""},
                              {"callback", Value{{"callbackBody", body.dump()}}.dump(), "", ""},
                              {"x:status", "1", "", ""},
                              {"file", photo->bytes, key, "application/octet-stream"}});
  // The upload answers with a "Status" of its own, so this check does not use code() like the
  // others.
  ASSERT_EQ(foundation::intValue(stored.json, "Status"), 200) << stored.body;

  const Value info =
      comic("c=Plaza_2_9/PlazaWorks&a=get_plaza_work_info&userid=0&works_id=" + postID).data()["work_info"];
  const Value& pictures = foundation::arrayValue(info, "works_pic");
  // Fatal, because the checks below read the first picture.
  ASSERT_EQ(pictures.size(), 1u);
  // Its size is the photo's own, not what the callback claimed.
  EXPECT_EQ(foundation::intValue(pictures[0], "w"), static_cast<long>(decoded->size().width));
  EXPECT_EQ(foundation::intValue(pictures[0], "h"), static_cast<long>(decoded->size().height));
  const Answer served =
      picture(foundation::stringValue(info, "works_pic_head") + foundation::stringValue(pictures[0], "thumb"));
  EXPECT_EQ(served.status, 200);
  // Compares the bytes, so a photo that was decoded and encoded again would fail even if it looked
  // the same.
  EXPECT_EQ(served.body, photo->bytes) << "the photo picked, not a drawn one";
  // The type follows neither the key, which ends in .jpg, nor the application/octet-stream that
  // the upload declared.
  EXPECT_EQ(served.contentType, "image/png");
}

}  // namespace

namespace {

// Every row of the replies that name a user, as (where, name, head, level).
struct Named {
  // The first word names the area, and the nickname test cuts it off at the first space: "comment
  // of 1001" counts as "comment".
  std::string where;
  std::string name;
  std::string head;
  std::string level;  // empty where the row names none
};

class OnePersonTest : public ServedCountsTest {
 protected:
  static constexpr const char* kReader = "101";

  // The path must already have a query, because every pair is joined to it with '&'. Values are
  // not escaped, so they must not need it.
  Answer signedGet(const std::string& path, const std::map<std::string, std::string>& parameters) {
    std::string query;
    for (const auto& [key, value] : parameters) query += "&" + key + "=" + value;
    const std::string sign =
        devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable);
    return get(path + query + "&sign=" + sign);
  }
  Answer login(const std::string& name) {
    // pwd is the MD5 hex of the password and not the password itself, as in the registration
    // below.
    return signedPost("/rilo_app/login.php", {{"username", name}, {"pwd", foundation::Crypto::md5Hex("123456")}});
  }
  // Asks for the level by the request made for it, as a value to hold against the levels shown
  // beside names in other replies.
  std::string levelRequest(const std::string& userid) {
    const Answer level = signedGet("/rilo_app/app/?c=Pay&a=get_member_socre_read", {{"userid", userid}});
    EXPECT_EQ(level.code(), 0) << level.body;
    return foundation::stringValue(foundation::arrayValue(level.data(), "data")[0], "exp_lv_id");
  }
  static std::string levelOf(const Value& item) {
    return foundation::stringValue(foundation::dictValue(item, "user_lv_title"), "exp_lv_id");
  }
  // Drops rows of other users, so callers can pass whole lists. nameKey is a parameter because
  // lists differ in what they call the name, and the level stays empty for a row without
  // user_lv_title.
  static void add(std::vector<Named>& rows, const std::string& where, const std::string& userid, const Value& item,
                  const char* nameKey) {
    if (foundation::stringValue(item, "userid") != userid) return;
    rows.push_back({where, foundation::stringValue(item, nameKey), foundation::stringValue(item, "head"),
                    foundation::hasKey(item, "user_lv_title") ? levelOf(item) : std::string()});
  }

  // Every row that names userid across the areas: posts, comments, replies,
  // plaza works and floors, the personal page, follows and fans, rankings.
  std::vector<Named> rowsNaming(const std::string& userid) {
    std::vector<Named> rows;
    for (const Value& post : wholeList("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&type=hot_works_list&userid=0")) {
      add(rows, "hot post", userid, post, "author");
    }
    for (const Value& post :
         wholeList("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&type=user_works_list&userid=" + userid)) {
      add(rows, "own post", userid, post, "author");
    }
    for (const Value& work : wholeList("c=Plaza/EditorPlaza&a=get_plaza_host_works&userid=0")) {
      add(rows, "plaza work", userid, work, "author");
    }
    const Value info =
        foundation::dictValue(comic("c=Plaza/PlazaWork&a=get_plaza_work_info&works_id=1&userid=0").data(), "work_info");
    add(rows, "plaza work info", userid, info, "author");
    for (const Value& floor : wholeList("c=Plaza/PlazaComment&a=plaza_get_comment&bid=1&sort=1&userid=0")) {
      add(rows, "plaza floor", userid, floor, "username");
    }
    for (const char* bookId : {"1001", "1002", "1003", "1004"}) {
      for (const Value& item : bookList(bookId)) {
        add(rows, std::string("comment of ") + bookId, userid, item, "username");
        // A comment that counts no replies is skipped, which saves a request for its thread.
        if (foundation::intValue(item, "reply_count") == 0) continue;
        for (const Value& reply : replies(idOf(item))) add(rows, "reply to " + idOf(item), userid, reply, "username");
      }
    }
    const Value home = comic("c=BookDetail&a=getTaHomepage&target_id=" + userid + "&userid=0").data();
    // Added directly and not through add: the page was requested by target_id, so there is no
    // userid filter to pass.
    rows.push_back({"personal page", foundation::stringValue(home, "nickname"), foundation::stringValue(home, "head"),
                    levelOf(home)});
    // Looks into the lists of other readers, where the user appears as a row of theirs. Their own
    // place in "where" keeps a failure traceable to one reader's list.
    for (const char* other : {"102", "103", "104", "105", "106"}) {
      for (const Value& row : wholeList(std::string("c=Plaza_2_9/PlazaHitRankings&a=get_my_concern_list&userid=") + other)) {
        add(rows, std::string("following of ") + other, userid, row, "nickname");
      }
      for (const Value& row : wholeList(std::string("c=BookDetail&a=getMineFans_290&userid=") + other)) {
        add(rows, std::string("fans of ") + other, userid, row, "nickname");
      }
    }
    // The ranking keeps its rows under "rank", so wholeList is told to read that field instead of
    // "data".
    for (const Value& row : wholeList("c=BookDetail&a=get_book_coin_rank&book_id=1008&userid=0", "rank")) {
      add(rows, "fans ranking", userid, row, "nickname");
    }
    return rows;
  }
};

TEST_F(OnePersonTest, AChangedNicknameAndAvatarShowInEveryReplyThatNamesTheUserAndAfterANewLogin) {
  // A comment and a reply written before the change are the user's too.
  ASSERT_EQ(post("/rilo_app/app/?c=Comment&a=write_comment", {{"userid", kReader, "", ""},
                                                             {"bid", "1002", "", ""},
                                                             {"content", "改名之前写的", "", ""}})
                .code(),
            0);
  ASSERT_EQ(post("/rilo_app/app/?c=Comment&a=write_reply", {{"userid", kReader, "", ""},
                                                           {"cid", "90032", "", ""},
                                                           {"mid", "90032", "", ""},
                                                           {"content", "也是改名之前", "", ""}})
                .code(),
            0);
  const std::string name = "改名的小明";
  ASSERT_EQ(post("/rilo_app/change_nick.php", {{"userid", kReader, "", ""}, {"nickname", name, "", ""}}).code(), 0);
  // The first four bytes are those a JPEG file may begin with, and the rest is filler. The picture
  // is compared and not decoded, so it only has to come back as it was sent.
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(60, 'j');
  const Answer saved = post("/upload/rilo_app/save_head_up.php",
                            {{"userid", kReader, "", ""}, {"userhead", jpeg, "head.jpg", "image/jpeg"}});
  ASSERT_EQ(saved.code(), 0) << saved.body;
  // The upload gives the new picture back under "name"; the rows below must show exactly this text
  // as their head.
  const std::string head = foundation::stringValue(saved.data(), "name");
  ASSERT_EQ(picture(head).body, jpeg);

  // Gathered after both changes, so a reply that had stored the name or picture when the comment
  // was written would show the old one here.
  std::vector<Named> rows = rowsNaming(kReader);
  const Answer again = login("reader1@brimel.test");
  ASSERT_EQ(again.code(), 0);
  rows.push_back({"login", foundation::stringValue(again.data(), "username"), foundation::stringValue(again.data(), "head"), ""});
  std::set<std::string> areas;
  for (const Named& row : rows) {
    EXPECT_EQ(row.name, name) << row.where;
    EXPECT_EQ(row.head, head) << row.where;
    // Reduces a place to its area: "hot post" gives "hot", and "plaza work" and "plaza floor" both
    // give "plaza".
    areas.insert(row.where.substr(0, row.where.find(' ')));
  }
  // An area that no longer named the user would add no rows and so pass the loop above without
  // being checked; each must therefore have appeared.
  for (const char* area : {"hot", "own", "plaza", "comment", "reply", "personal", "fans", "following", "login"}) {
    EXPECT_TRUE(areas.contains(area)) << area;
  }
  // Who answered the user names the new nickname too.
  long answering = 0;
  for (const Value& reply : replies("90032")) {
    // A reply names two people, its writer and the one it answers; the second is checked here, in
    // fields that rowsNaming does not look at.
    if (foundation::stringValue(reply, "target_userid") != kReader) continue;
    EXPECT_EQ(foundation::stringValue(reply, "target_username"), name);
    ++answering;
  }
  EXPECT_GT(answering, 0);
}

TEST_F(OnePersonTest, APersonHasOneLevelInEveryReplyAndItRisesEverywhereAtOnce) {
  const auto levels = [&](const std::string& userid) {
    // Grouping by level makes agreement easy to test: one key means that all places show the same
    // level, and a second key comes with the places that differ.
    std::map<std::string, std::set<std::string>> seen;  // level -> where
    for (const Named& row : rowsNaming(userid)) {
      if (!row.level.empty()) seen[row.level].insert(row.where);
    }
    // This level is added without the check for an empty text, so a level request that gave
    // nothing would stand out as a key of its own.
    seen[levelRequest(userid)].insert("level request");
    return seen;
  };
  for (const char* userid : {"101", "103"}) {
    const auto seen = levels(userid);
    // Fatal, since the checks after it speak of one common level. The message names the lowest and
    // highest key in text order and one place that shows the latter.
    ASSERT_EQ(seen.size(), 1u) << userid << ": " << seen.begin()->first << " and " << seen.rbegin()->first << " in "
                               << *seen.rbegin()->second.begin();
    // One level proves something only if several places showed it, so at least four are required.
    EXPECT_GE(seen.begin()->second.size(), 4u) << userid;
  }
  const Answer first = login("reader1@brimel.test");
  EXPECT_EQ(foundation::stringValue(first.data(), "exp_lv_id"), levelRequest(kReader));
  EXPECT_EQ(levelRequest(kReader), "5") << "the level the My page and the tasks show";

  // Six days of signing in (sixty points of experience) lift reader 101 to
  // level 6 in every reply.
  for (int day = 1; day <= 6; ++day) {
    // Goes to the task rewards directly with six different days, because on any one day a sign-in
    // pays just once.
    server().context().taskRewards().complete(kReader, devserver::TaskRewards::kSignIn, "签到",
                                              "2026010" + std::to_string(day), server().context().chapterShop());
  }
  const auto raised = levels(kReader);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised.begin()->first, "6");
  // The login names the level too and is not part of rowsNaming, so it is asked separately.
  EXPECT_EQ(foundation::stringValue(login("reader1@brimel.test").data(), "exp_lv_id"), "6");
}

TEST_F(OnePersonTest, AnAuthorsAnswerCarriesTheAuthorsOwnPicture) {
  const devserver::FixtureBook* book = server().fixtures().comic("1001");
  // Pins the author's id, because the requests below name 201 directly.
  ASSERT_EQ(book->authorId, "201");
  const Value home = comic("c=BookDetail&a=getTaHomepage&target_id=201&userid=0").data();
  const std::string authorHead = foundation::stringValue(home, "head");
  ASSERT_FALSE(authorHead.empty());
  // Rules out one shared picture for everybody, with which the comparisons below would pass as
  // well.
  EXPECT_NE(authorHead, foundation::stringValue(comic("c=BookDetail&a=getTaHomepage&target_id=101&userid=0").data(), "head"));
  long seen = 0;
  for (const Value& entry : wholeList("c=Comment&a=get_author_comment&userid=0&bid=1001")) {
    EXPECT_EQ(foundation::stringValue(entry, "head"), authorHead);
    EXPECT_EQ(foundation::stringValue(entry, "username"), foundation::stringValue(home, "nickname"));
    ++seen;
    const std::string answered = foundation::stringValue(entry, "reply");
    // An entry that names no comment has no thread to look into.
    if (answered.empty() || answered == "0") continue;
    for (const Value& reply : replies(answered)) {
      // The thread also holds replies by others, whose picture and level are their own.
      if (foundation::stringValue(reply, "userid") != "201") continue;
      EXPECT_EQ(foundation::stringValue(reply, "head"), authorHead) << "reply in the thread of " << answered;
      EXPECT_EQ(levelOf(reply), levelOf(home));
      ++seen;
    }
  }
  // Counts the zone's entries and the author's replies in the threads together, so the checks in
  // both loops are known to have run.
  EXPECT_GE(seen, 3);
}

TEST_F(OnePersonTest, ANewAccountTakesAnIdNoFixturePersonHoldsWithItsOwnPicture) {
  const std::string mobile = "13912345678";
  // The text code is requested for the number first, and the registration then presents the fixed
  // code of the fixtures.
  ASSERT_EQ(signedPost("/rilo_app/phone_msg.php", {{"mobile", mobile}, {"area", "86"}, {"type", "1"}}).code(), 0);
  const Answer opened = signedPost("/rilo_app/regist.php", {{"account", mobile},
                                                            {"password", foundation::Crypto::md5Hex("654321")},
                                                            {"p_code", devserver::AccountFixtures::kTextCode}});
  ASSERT_EQ(opened.code(), 0) << opened.body;
  const std::string id = foundation::stringValue(opened.data(), "userid");
  // An id shared with a fixture person would give the new account that person's name and works;
  // the loop below checks the authors of the comics by their ids as well.
  EXPECT_FALSE(server().fixtures().person(id).has_value()) << id;
  for (const devserver::FixtureBook& book : server().fixtures().comics()) EXPECT_NE(book.authorId, id);
  const std::string head = foundation::stringValue(opened.data(), "head");
  // 201 is the author of comic 1001, as the test above pins down, so the new account must not show
  // that picture.
  EXPECT_NE(head, foundation::stringValue(comic("c=BookDetail&a=getTaHomepage&target_id=201&userid=0").data(), "head"));
  const Answer drawn = picture(head);
  EXPECT_EQ(drawn.status, 200) << head;
  EXPECT_TRUE(decodes(drawn.body));

  const Value home = comic("c=BookDetail&a=getTaHomepage&target_id=" + id + "&userid=0").data();
  EXPECT_EQ(foundation::stringValue(home, "nickname"), foundation::stringValue(opened.data(), "username"));
  EXPECT_EQ(foundation::stringValue(home, "head"), head);
  // The registration gives the level as a plain field and the home page inside user_lv_title; both
  // must agree with each other and with the level request.
  EXPECT_EQ(levelOf(home), foundation::stringValue(opened.data(), "exp_lv_id"));
  EXPECT_EQ(levelRequest(id), foundation::stringValue(opened.data(), "exp_lv_id"));
  // Logs in with the number and the same password hash as in the registration, which must lead
  // back to the same account and not open another.
  const Answer back = signedPost("/rilo_app/login.php", {{"username", mobile}, {"pwd", foundation::Crypto::md5Hex("654321")}});
  EXPECT_EQ(foundation::stringValue(back.data(), "userid"), id);
  EXPECT_EQ(foundation::stringValue(back.data(), "head"), head);

  // A second account takes the next free id.
  const std::string second = "13912345679";
  ASSERT_EQ(signedPost("/rilo_app/phone_msg.php", {{"mobile", second}, {"area", "86"}, {"type", "1"}}).code(), 0);
  const Answer next = signedPost("/rilo_app/regist.php", {{"account", second},
                                                          {"password", foundation::Crypto::md5Hex("654321")},
                                                          {"p_code", devserver::AccountFixtures::kTextCode}});
  EXPECT_NE(foundation::stringValue(next.data(), "userid"), id);
  // Besides differing from the first account, the second id must again skip the fixture people.
  EXPECT_FALSE(server().fixtures().person(foundation::stringValue(next.data(), "userid")).has_value());
}

TEST_F(OnePersonTest, TheFansTotalIsTheSumOfTheRankingAndCountsEveryGiftListed) {
  struct Book {
    std::string path;  // of the fans ranking: "/rilo_app" or "/novel"
    std::string id;
    std::string type;
  };
  std::vector<Book> books;
  // The comics 1001 to 1024 go with book_type 0 and the novels 5001 to 5008 with 1. Both ask the
  // same comic route for their gifts, but each has its own path for the ranking.
  for (int i = 0; i < 24; ++i) books.push_back({"/rilo_app", std::to_string(1001 + i), "0"});
  for (int i = 0; i < 8; ++i) books.push_back({"/novel", std::to_string(5001 + i), "1"});
  // Compares one book's gift list with its fans ranking and returns the ranking's sum, so that the
  // calls below can measure what a new gift adds.
  const auto check = [&](const Book& book) {
    SCOPED_TRACE(book.id);
    // Only the total under "contribute" is used from this first page; the loop below reads the
    // gifts again from the start.
    const Answer listed = get("/rilo_app/app/?c=Pay&a=get_pay_user_cartoon_give&bookid=" + book.id +
                              "&book_type=" + book.type + "&start=0");
    std::vector<Value> records;
    std::string start = "0";
    for (int page = 0; page < 20; ++page) {
      const Answer answer = get("/rilo_app/app/?c=Pay&a=get_pay_user_cartoon_give&bookid=" + book.id +
                                "&book_type=" + book.type + "&start=" + start);
      for (const Value& record : foundation::arrayValue(answer.data(), "data")) records.push_back(record);
      start = foundation::stringValue(answer.data(), "end");
      if (start.empty() || start == "0") break;
    }
    std::vector<Value> rank;
    start = "0";
    for (int page = 0; page < 20; ++page) {
      const Answer answer = get(book.path + "/app/?c=BookDetail&a=get_book_coin_rank&book_id=" + book.id + "&start=" + start);
      for (const Value& row : foundation::arrayValue(answer.data(), "rank")) rank.push_back(row);
      start = foundation::stringValue(answer.data(), "end");
      if (start.empty() || start == "0") break;
    }
    // Summed over all pages of the ranking, since the first page alone could fall short of the
    // total for a book with many fans.
    long total = 0;
    std::set<std::string> fans;
    for (const Value& row : rank) {
      total += static_cast<long>(foundation::integerValue(row, "contribute"));
      fans.insert(foundation::stringValue(row, "userid"));
    }
    EXPECT_EQ(foundation::integerValue(listed.data(), "contribute"), total);
    // Whoever gave something must have a place in the ranking; a giver left out would also be
    // missing from the sum.
    for (const Value& record : records) EXPECT_TRUE(fans.contains(foundation::stringValue(record, "userid")));
    if (!records.empty()) {
      EXPECT_GT(total, 0);
    }
    return total;
  };
  for (const Book& book : books) check(book);

  // A gift to a book with no earlier fans: the total is the gift's.
  devserver::ChapterShop::Reward gift;
  gift.userId = "106";
  gift.bookId = "1014";
  gift.bookType = "0";
  gift.goodsId = "2";
  gift.goodsName = "咖啡";
  gift.count = 1;
  const long before = check({"/rilo_app", "1014", "0"});
  // The gift goes straight to the shop. The result "spent" confirms that it was paid for, without
  // which the expected rise below would mean nothing.
  ASSERT_EQ(server().context().chapterShop().reward(gift, 50, false), devserver::ChapterShop::Spend::spent);
  // The price of 50 counts tenfold, so the total rises by 500.
  EXPECT_EQ(check({"/rilo_app", "1014", "0"}), before + 50 * 10);
  // The same gift is used again with just the book and its type changed, which moves it to the
  // novel side with the same expected rise.
  gift.bookId = "5001";
  gift.bookType = "1";
  const long novelBefore = check({"/novel", "5001", "1"});
  ASSERT_EQ(server().context().chapterShop().reward(gift, 50, false), devserver::ChapterShop::Spend::spent);
  EXPECT_EQ(check({"/novel", "5001", "1"}), novelBefore + 50 * 10);
}


// A person's works are his plaza works and his circle posts: every count of
// them is the length of the lists that show them.
class PersonWorksTest : public ServedCountsTest {
 protected:
  struct Counted {
    std::string what;
    long count = -1;  // -1: not served for this person
  };

  // Sorted, so that two lists can be compared whatever order each is served in. Repeats stay, so a
  // work listed twice still shows. binary_search below relies on the sorting as well.
  static std::vector<std::string> ids(const std::vector<Value>& rows) {
    std::vector<std::string> found;
    for (const Value& row : rows) found.push_back(idOf(row));
    std::sort(found.begin(), found.end());
    return found;
  }
  // The works as others see them on the person's page, asked by dsid with userid 0.
  std::vector<Value> pageOf(const std::string& userid) {
    return wholeList("c=Plaza/PlazaWork&a=get_plaza_ds_works&userid=0&dsid=" + userid);
  }
  // The works as the person sees them in the user's own list, served by a different route than
  // pageOf.
  std::vector<Value> ownList(const std::string& userid) {
    return wholeList("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&type=user_works_list&userid=" + userid);
  }
  // Every count of the person's works the servers send, where they send one.
  std::vector<Counted> countsOf(const std::string& userid) {
    std::vector<Counted> counts;
    // Adds a count only if the list has the person, so the number of counts differs from person to
    // person; the test sets a least number for each.
    const auto starCount = [&](const Value& stars, const std::string& what) {
      for (const Value& star : stars) {
        if (foundation::stringValue(star, "userid") == userid) {
          counts.push_back({what, foundation::intValue(star, "work_num")});
        }
      }
    };
    starCount(comic("c=Plaza/EditorPlaza&a=get_plaza_hot_user_list&userid=0&start=0").data(), "全部大神");
    starCount(comic("c=Plaza/EditorPlaza&a=get_plaza_user_recommend&userid=0").data(), "recommended stars");
    // This one is asked for by id and added for everybody, whether or not the person is on any
    // list.
    counts.push_back({"My page", foundation::intValue(
                                     comic("c=Plaza_2_9/PlazaWorks&a=get_user_works_num&userid=" + userid).data(),
                                     "counts")});
    // A follow or fan row carries the person's work count too, so the lists of six readers are
    // searched for the person.
    for (const char* other : {"101", "102", "103", "104", "105", "106"}) {
      for (const Value& row : wholeList(std::string("c=Plaza_2_9/PlazaHitRankings&a=get_my_concern_list&userid=") + other)) {
        if (foundation::stringValue(row, "userid") == userid) {
          counts.push_back({std::string("following of ") + other, foundation::intValue(row, "work_num")});
        }
      }
      for (const Value& row : wholeList(std::string("c=BookDetail&a=getMineFans_290&userid=") + other)) {
        if (foundation::stringValue(row, "userid") == userid) {
          counts.push_back({std::string("fans of ") + other, foundation::intValue(row, "work_num")});
        }
      }
    }
    return counts;
  }
  // The person's page and own list hold the same works, and every count of
  // them is their number; returns that number.
  long checkOneStory(const std::string& userid) {
    SCOPED_TRACE(userid);
    const std::vector<Value> page = pageOf(userid);
    for (const Value& row : page) EXPECT_EQ(foundation::stringValue(row, "userid"), userid);
    // Comparing ids and not just lengths catches two lists that hold the same number of different
    // works.
    EXPECT_EQ(ids(page), ids(ownList(userid))) << "the personal page and the user's own list";
    for (const Counted& counted : countsOf(userid)) {
      EXPECT_EQ(counted.count, static_cast<long>(page.size())) << counted.what;
    }
    return static_cast<long>(page.size());
  }
  void follow(const std::string& follower, const std::string& followee) {
    // A failed ASSERT leaves this helper and not the test that called it; the test then goes on
    // without the follow.
    ASSERT_EQ(post("/rilo_app/app/?c=Plaza/PlazaWorkCollect&a=add_my_plaza_concern",
                   {{"userid", follower, "", ""}, {"id", followee, "", ""}, {"type", "1", "", ""}})
                  .code(),
              0);
  }
  std::string newCirclePost(const std::string& userid, const std::string& circle) {
    const Answer announced =
        signedPost("/rilo_app/app/index.php?c=Plaza_2_9/PlazaWorks&a=prepare_plaza_works",
                   {{"time", "1700000000"}, {"userid", userid}, {"page_count", "0"}, {"thid", circle}, {"ui", "0"},
                    {"ui_id", "0"}},
                   {{"content", "一条新帖", "", ""}});
    EXPECT_EQ(announced.code(), 0) << announced.body;
    return foundation::stringValue(announced.data(), "works_id");
  }
  std::string newPlazaWork(const std::string& userid) {
    const Value prepared = post("/rilo_app/app/?c=Plaza/CartoonEditor&a=prepare_upload",
                                {{"userid", userid, "", ""}, {"page_count", "1", "", ""}, {"thid", "301", "", ""},
                                 {"content", "一幅新作", "", ""}, {"last_id", "0", "", ""}})
                               .data();
    const std::string worksID = foundation::stringValue(prepared, "works_id");
    // The upload key is the MD5 hex of user, work, page number and suffix, joined without
    // separators. The "1" must be the page sent in the form below, or the key would belong to
    // another page.
    const std::string key = foundation::Crypto::md5Hex(userid + worksID + "1" + devserver::ServerSecrets().uploadKeySuffix);
    const Answer uploaded = post("/upload/plaza_work/", {{"userid", userid, "", ""},
                                                         {"works_id", worksID, "", ""},
                                                         {"page", "1", "", ""},
                                                         {"key", key, "", ""},
                                                         {"test", foundation::stringValue(prepared, "test"), "", ""},
                                                         {"userhead", "not a picture", "p.png", "text/plain"}});
    EXPECT_EQ(foundation::intValue(uploaded.data(), "status"), 2) << uploaded.body;
    return worksID;
  }
};

TEST_F(PersonWorksTest, EveryCountOfAPersonsWorksIsTheLengthOfHisListsBeforeAndAfterANewPostOrWork) {
  // Reader 102 follows member 301, so 301 shows in a following list too;
  // reader 101's fans (105 and 106) show in his fans list.
  follow("102", "301");
  struct Person {
    std::string userid;
    std::size_t leastCounts;  // the counts served for the person at least
    bool hasWorks;
  };
  // 601 is the case without works: the counts must still be served for such a person, and be 0.
  const std::vector<Person> people{
      {"101", 4, true}, {"102", 4, true}, {"105", 3, true}, {"301", 2, true}, {"601", 2, false}};
  // Holds each person's number of works before the changes, from which the later checks expect a
  // rise of one and then two.
  std::map<std::string, long> before;
  for (const Person& person : people) {
    before[person.userid] = checkOneStory(person.userid);
    EXPECT_GE(countsOf(person.userid).size(), person.leastCounts) << person.userid;
    // Ties the number to whether the person should have works at all, as counts and lists that
    // were all empty would agree too.
    EXPECT_EQ(before[person.userid] > 0, person.hasWorks) << person.userid;
  }
  // Reader 101 has plaza works and circle posts: both are his.
  const std::vector<Value> page = pageOf("101");
  // Ids tell the two kinds apart here: a plaza work is found by its four characters, as in 5001,
  // and a circle post by its beginning, as in 60024.
  EXPECT_TRUE(std::any_of(page.begin(), page.end(), [](const Value& row) { return idOf(row).size() == 4; }));
  EXPECT_TRUE(std::any_of(page.begin(), page.end(), [](const Value& row) { return idOf(row).starts_with("60"); }));

  // A new circle post, then a new plaza work: each raises every count and
  // shows in the person's lists.
  const std::string postID = newCirclePost("101", "801");
  ASSERT_FALSE(postID.empty());
  EXPECT_EQ(checkOneStory("101"), before["101"] + 1);
  // The newest work stands first on the personal page.
  EXPECT_EQ(idOf(pageOf("101").front()), postID);
  const std::string workID = newPlazaWork("101");
  // Still counted from the first reading, so the circle post and the plaza work must both be
  // there.
  EXPECT_EQ(checkOneStory("101"), before["101"] + 2);
  const std::vector<std::string> own = ids(ownList("101"));
  EXPECT_TRUE(std::binary_search(own.begin(), own.end(), workID));
  // Another reader's works must not move when reader 101 adds some.
  EXPECT_EQ(checkOneStory("102"), before["102"]);
}

TEST_F(PersonWorksTest, AMembersPersonalPageListsHisHotPostsAndEachOpens) {
  // The ids come from the circles' hot list and are then looked for on the member's personal page,
  // which is served by another route.
  std::vector<std::string> hot;
  for (const Value& row : wholeList("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&type=hot_works_list&userid=0")) {
    if (foundation::stringValue(row, "userid") == "301") hot.push_back(idOf(row));
  }
  ASSERT_FALSE(hot.empty());
  std::map<std::string, Value> listed;
  for (const Value& row : pageOf("301")) listed[idOf(row)] = row;
  for (const std::string& id : hot) {
    // Fatal, because operator[] below would add an empty row for an id that the page does not
    // list.
    ASSERT_TRUE(listed.contains(id)) << id;
    const Value& row = listed[id];
    EXPECT_EQ(foundation::stringValue(row, "author"), "圈友301");
    // The personal page opens a work's detail: the post opens with the
    // counts its row showed and the pictures it listed, each served.
    const Answer opened = comic("c=Plaza/PlazaWork&a=get_plaza_work_info&userid=0&works_id=" + id);
    ASSERT_EQ(opened.code(), 0) << id;
    const Value& info = foundation::dictValue(opened.data(), "work_info");
    // Compared as numbers with intValue, so a count sent as text in one reply is not by itself a
    // difference.
    for (const char* key : {"comment_num", "praise", "share_count", "page_count"}) {
      EXPECT_EQ(foundation::intValue(info, key), foundation::intValue(row, key)) << id << " " << key;
    }
    // Its comments are the post's circle comments, as many as the row says.
    const std::vector<Value> floors = wholeList("c=Plaza/PlazaComment&a=plaza_get_comment&sort=1&userid=0&bid=" + id);
    EXPECT_EQ(static_cast<long>(floors.size()), foundation::intValue(row, "comment_num")) << id;
    const std::vector<Value> circleComments =
        wholeList("c=Plaza_2_9/PlazaComment&a=get_comment_list&type=1&userid=0&work_id=" + id);
    ASSERT_EQ(floors.size(), circleComments.size()) << id;
    // Index by index, so the two routes must also give the comments in the same order; the size
    // check above keeps both indexes in range.
    for (std::size_t n = 0; n < floors.size(); ++n) EXPECT_EQ(idOf(floors[n]), idOf(circleComments[n])) << id;
    // Every praise has its praiser.
    EXPECT_EQ(static_cast<long>(foundation::arrayValue(opened.data(), "work_praise").size()),
              foundation::intValue(row, "praise"))
        << id;
    const Value& pictures = foundation::arrayValue(row, "work_pic");
    EXPECT_EQ(pictures.size(), foundation::arrayValue(opened.data(), "work_pic").size());
    for (const Value& listedPicture : pictures) {
      // These pictures are addressed in two parts, the row's src_server_id and the picture's
      // thumb, and are fetched under /cdn/ and not under /images/.
      const Answer served = get("/cdn/" + foundation::stringValue(row, "src_server_id") + "/" +
                                foundation::stringValue(listedPicture, "thumb"));
      EXPECT_EQ(served.status, 200) << foundation::stringValue(listedPicture, "thumb");
      EXPECT_TRUE(decodes(served.body));
    }
  }
  // A plaza work in the user's own post list opens there too.
  const std::vector<Value> own = ownList("101");
  // Picks a plaza work by its four-character id, since the own list mixes plaza works and circle
  // posts.
  const auto work = std::find_if(own.begin(), own.end(), [](const Value& row) { return idOf(row).size() == 4; });
  ASSERT_NE(work, own.end());
  const Answer opened = comic("c=Plaza_2_9/PlazaWorks&a=get_plaza_work_info&userid=101&works_id=" + idOf(*work));
  ASSERT_EQ(opened.code(), 0);
  // Reader 101 asks for a work from his own list, so the reply has to mark it as his.
  EXPECT_EQ(foundation::stringValue(opened.data(), "mine"), "1");
  EXPECT_EQ(foundation::stringValue(foundation::dictValue(opened.data(), "work_info"), "comment_num"),
            foundation::stringValue(*work, "comment_num"));
  // Its comments are the work's floors.
  const std::vector<Value> comments =
      wholeList("c=Plaza_2_9/PlazaComment&a=get_comment_list&type=1&userid=101&work_id=" + idOf(*work));
  const std::vector<Value> floors =
      wholeList("c=Plaza/PlazaComment&a=plaza_get_comment&sort=1&userid=0&bid=" + idOf(*work));
  // Three numbers must agree: the comments of the circle route, the count in the list's row and
  // the floors of the plaza route.
  EXPECT_EQ(static_cast<long>(comments.size()), foundation::intValue(*work, "comment_num"));
  ASSERT_EQ(comments.size(), floors.size());
  for (std::size_t n = 0; n < floors.size(); ++n) EXPECT_EQ(idOf(comments[n]), idOf(floors[n]));
}

// A joined circle's count of new posts counts the circle's posts the user
// has not seen: at most the posts it lists, none once the user looked at
// its newest posts, one more for each post after that.
TEST_F(PersonWorksTest, AJoinedCirclesNewPostsAreThePostsAfterTheUsersLastLook) {
  const std::string reader = devserver::CircleStore::kMasterUser;
  // Reads the count of new posts for each joined circle, keyed by circle id and left as text. The
  // sign covers userid and start, which must match the address.
  const auto unseen = [&]() {
    std::map<std::string, std::string> shown;
    const std::string sign = devserver::RequestSignature::compute({{"userid", reader}, {"start", "0"}}, "",
                                                                  devserver::ServerSecrets().exchangeTable);
    const Value joined = comic("c=Plaza_2_9/PlazaCircle&a=get_circle_user&userid=" + reader + "&start=0&sign=" + sign).data();
    for (const Value& circle : foundation::arrayValue(joined, "data")) {
      shown[foundation::stringValue(circle, "cid")] = foundation::stringValue(circle, "up_num");
    }
    return shown;
  };
  const auto circlePosts = [&](const std::string& circle) {
    // Asks with userid 0, so reading a circle's length does not count as a look by the reader
    // under test.
    return wholeList("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&type=works_list_type&userid=0&thid=" + circle);
  };
  const std::map<std::string, std::string> before = unseen();
  ASSERT_EQ(before.size(), 3u);
  for (const auto& [circle, count] : before) {
    SCOPED_TRACE(circle);
    ASSERT_FALSE(count.empty());
    // Checked before stol, which throws on text that does not begin with a number; a minus sign is
    // refused here too.
    ASSERT_TRUE(std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; })) << count;
    EXPECT_LE(std::stol(count), static_cast<long>(circlePosts(circle).size()));
  }
  // Circle 801 must start with unseen posts, otherwise its fall to 0 below would show nothing.
  EXPECT_GT(std::stol(before.at("801")), 0);

  // The user opens circle 801: its posts are seen; a member's new post is new.
  comic("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&type=works_list_type&start=0&userid=" + reader + "&thid=801");
  EXPECT_EQ(unseen().at("801"), "0");
  // A look at one circle must leave the count of the others as it was.
  EXPECT_EQ(unseen().at("802"), before.at("802"));
  ASSERT_FALSE(newCirclePost(devserver::CircleStore::kMemberUser, "801").empty());
  // The count starts again from the last look: 0 after it, and 1 after one post by someone else.
  EXPECT_EQ(unseen().at("801"), "1");
}

}  // namespace
