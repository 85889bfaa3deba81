/*
 * Checks the requests for comments, replies, scores and notices. A single test walks the whole
 * table of expected requests. Further tests cover the conversion of the star count, the two ways a
 * nil argument is treated, the log line of the praised list, and the caller's blocks. Some
 * requests drop the key of a nil value and still go out, while others refuse to send and report a
 * failure, so the nil tests show which rule a method follows.
 */
#include "app/XFR/MHXfrComicCommentRequests.h"

#include <gtest/gtest.h>

#include "tests/app/XFR/MHXfrCatalogueRows.h"

namespace {

using catalogue::CatalogueCase;
using catalogue::CatalogueUrl;
using catalogue::Signature;
using foundation::Value;
using ComicCommentAPI = MHXfrComicCommentRequests;
using M = MHXfrMethod;
using S = MHXfrSuccessBlock;
using F = MHXfrFailureBlock;

// The rows of the comment requests.
std::span<const CatalogueCase> comicCommentCases() {
  // The rows are static because the function returns a span, which owns nothing and would dangle
  // over a local array. Rows with a fixed URL call methods that have no URL parameter, so their
  // lambdas ignore the one they are given. In the BookAuthorInfo row ui and ui_id are not
  // arguments either; both are expected as "0".
  static constinit const CatalogueCase rows[] = {
    {"GiveCommentPraise", CatalogueUrl::fixed, "app/?c=Comment&a=give_comment_praise", M::POST,
     {{"userid", "userid"}, {"commentid", "commentid"}, {"type", "type"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       ComicCommentAPI::postGive_comment_praiseByUserid("userid", "commentid", "type", "ui", "ui_id", s, f, true);
     }},
    {"PraisedList", CatalogueUrl::caller, "", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       ComicCommentAPI::getPraisedAboutFictionAndComicByUserid("userid", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"PraisedCountComic", CatalogueUrl::caller, "", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       // The comic and the fiction count build the same parameters, and the caller chooses the
       // URL, so nothing in these two rows except the method name tells them apart.
       ComicCommentAPI::getPraisedCountAboutComicByUserid("userid", "ui", "ui_id", url, s, f, true);
     }},
    {"PraisedCountFiction", CatalogueUrl::caller, "", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       ComicCommentAPI::getPraisedCountAboutFictionByUserid("userid", "ui", "ui_id", url, s, f, true);
     }},
    {"HotComment", CatalogueUrl::defaultUrl, "app/?c=Comment&a=get_hot_comment", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}, {"bid", "bid"}, {"chapterid", "chapterid"},
      {"start", "start"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       // The start offset is the second argument here but the fourth in
       // getHotCommentList260ByUserid, after bid and chapterid.
       ComicCommentAPI::getHotCommentByUserid("userid", "start", "bid", "chapterid", "ui", "ui_id", url, s, f, true);
     }},
    {"HotCommentNum260", CatalogueUrl::defaultUrl, "app/?c=Comment&a=get_hot_comment_num", M::GET,
     {{"bookid", "bookid"}, {"userid", "userid"}, {"chapterid", "chapterid"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       // The book travels under bookid here, while the two hot comment lists use bid for it.
       ComicCommentAPI::getHotCommentNum260ByUserid("userid", "bookid", "chapterid", "ui", "ui_id", url, s, f, true);
     }},
    {"HotCommentList260", CatalogueUrl::defaultUrl, "app/?c=Comment&a=get_hot_comment_list260", M::GET,
     {{"bid", "bid"}, {"userid", "userid"}, {"start", "start"}, {"chapterid", "chapterid"}, {"ui", "ui"},
      {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       ComicCommentAPI::getHotCommentList260ByUserid("userid", "bid", "chapterid", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"WriteReply", CatalogueUrl::fixed, "app/?c=Comment&a=write_reply", M::POST,
     {{"userid", "userid"}, {"cid", "cid"}, {"content", "content"}, {"city", "city"}, {"mid", "mid"},
      {"device", "device"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) {
       ComicCommentAPI::writeReplybyUserid("userid", "cid", "content", "city", "mid", "device", "ui", "ui_id", s, f, true);
     }},
    {"BookScore", CatalogueUrl::fixed, "get_book_score.php", M::GET,
     {{"bid", "bid"}, {"userid", "userid"}, {"device", "device"}}, Signature::none(),
     [](const std::string&, S s, F f) { ComicCommentAPI::getBookScoreByUserid("userid", "bid", "device", s, f, true); }},
    {"MyScore", CatalogueUrl::fixed, "get_self_book_score.php", M::GET,
     {{"bid", "bid"}, {"userid", "userid"}, {"device", "device"}}, Signature::none(),
     [](const std::string&, S s, F f) { ComicCommentAPI::getMyScoreByUserid("userid", "bid", "device", s, f, true); }},
    {"PostMyScore", CatalogueUrl::fixed, "grade_book.php", M::POST,
     {{"bid", "bid"}, {"userid", "userid"}, {"device", "device"}, {"star", "4"}}, Signature::none(),
     [](const std::string&, S s, F f) { ComicCommentAPI::postMyScore(4, "userid", "bid", "device", s, f, true); }},
    {"BookAuthorInfo", CatalogueUrl::fixed, "app/?c=BookDetail&a=get_book_author", M::GET,
     {{"bid", "bookID"}, {"userid", "userID"}, {"ui", "0"}, {"ui_id", "0"}}, Signature::none(),
     [](const std::string&, S s, F f) { ComicCommentAPI::getBookAuthorInfoByBookID("bookID", "userID", s, f, true); }},
    {"AdviceReplyNew", CatalogueUrl::caller, "", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"targetid", "targetid"}, {"type", "type"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       // Neither this request nor writeAdviceByUserId sends ui or ui_id; the whole parameter
       // object is the four keys shown.
       ComicCommentAPI::getAdviceReplyNewByUserId("userid", "start", "targetid", "type", url, s, f, true);
     }},
    {"WriteAdvice", CatalogueUrl::caller, "", M::POST,
     {{"userid", "userid"}, {"content", "content"}, {"targetid", "targetid"}, {"device", "device"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       ComicCommentAPI::writeAdviceByUserId("userid", "content", "targetid", "device", url, s, f, true);
     }},
    {"SystemNotice", CatalogueUrl::caller, "", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui_id", "ui_id"}, {"ui", "ui"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       // This method takes ui_id before ui, unlike the other methods in the table that take both.
       ComicCommentAPI::getSystemNoticeByUserid("userid", "start", "ui_id", "ui", url, s, f, true);
     }},
  };
  return rows;
}

class MHXfrComicCommentCatalogueTest : public catalogue::CatalogueFixture {};

// All rows share one test, so a failure is reported under this name and not under the name of a
// row.
TEST_F(MHXfrComicCommentCatalogueTest, BuildsTheRequestOfEveryRow) { walkAll(comicCommentCases(), kComicBase); }

class MHXfrComicCommentRequestsTest : public catalogue::CatalogueFixture {
 protected:
  // As a fixture member it is already capturing when the test body starts, and gtest builds a new
  // fixture for each test, so lines from one test do not leak into the next.
  foundation::DebugLog::Capture _log;
};

// The count is an unsigned number in the call but text in the request. Zero is tried on purpose:
// it must be sent as "0" and not be left out like a missing value.
TEST_F(MHXfrComicCommentRequestsTest, AStarCountTravelsAsDecimalText) {
  for (unsigned long stars : {0ul, 5ul}) {
    calls().clear();
    ComicCommentAPI::postMyScore(stars, "7", "12", "dev", nullptr, MHXfrFailureBlock::nothingWaits(), false);
    EXPECT_EQ(onlyCall().params["star"], std::to_string(stars));
  }
}

// Only the nil start disappears. The bid that follows it in the argument list still arrives under
// its own key, so no value moves up into the gap.
TEST_F(MHXfrComicCommentRequestsTest, ANilLeavesItsKeyOutWhereValuesAreOptional) {
  ComicCommentAPI::getHotCommentByUserid("7", Value(), "12", "0", "0", "0", "", nullptr,
                                         MHXfrFailureBlock::nothingWaits(), false);
  EXPECT_FALSE(foundation::hasKey(onlyCall().params, "start"));
  EXPECT_EQ(onlyCall().params["bid"], "12");
}

// The footer and 260 requests store every value strictly: a nil there is
// the caller's error, so nothing goes out and the failure block hears of it.
TEST_F(MHXfrComicCommentRequestsTest, ANilIsRefusedWhereEveryValueIsNeeded) {
  // Each entry passes exactly one nil and otherwise complete arguments, so a refusal can only come
  // from that nil. The failure block is a parameter, which lets the loop count failures for each
  // request separately.
  const std::function<void(F)> sends[] = {
      [](F f) { ComicCommentAPI::getHotCommentList260ByUserid("7", "12", "0", Value(), "0", "0", "", nullptr, f, false); },
      [](F f) { ComicCommentAPI::getHotCommentNum260ByUserid("7", "12", Value(), "0", "0", "", nullptr, f, false); },
      [](F f) { ComicCommentAPI::getBookScoreByUserid(Value(), "12", "dev", nullptr, f, false); },
      [](F f) { ComicCommentAPI::getMyScoreByUserid("7", "12", Value(), nullptr, f, false); },
      [](F f) { ComicCommentAPI::postMyScore(3, "7", Value(), "dev", nullptr, f, false); },
      [](F f) { ComicCommentAPI::getBookAuthorInfoByBookID("12", Value(), nullptr, f, false); },
  };
  for (const auto& send : sends) {
    int failures = 0;
    send([&failures](const net::NetError&) { ++failures; });
    // Lets queued work run before the count is read, so a failure that is delivered later rather
    // than inside the call is still seen, and a second one would be too.
    drain();
    EXPECT_EQ(failures, 1);
  }
  // Checked after all six requests, so one that reported its failure but was sent anyway would
  // still be found here.
  EXPECT_TRUE(calls().empty());
}

// This request writes exactly one log line, holding the URL followed by a space and then the
// parameters. The size is asserted first because the next lines read the first entry.
TEST_F(MHXfrComicCommentRequestsTest, ThePraisedListWritesItsUrlAndParametersToTheLog) {
  const std::string url = std::string(kNovelBase) + "/app/?c=BookComment&a=get_comment_praise_list";
  ComicCommentAPI::getPraisedAboutFictionAndComicByUserid("7", "20", "0", "0", url, nullptr,
                                                          MHXfrFailureBlock::nothingWaits(), false);
  EXPECT_EQ(onlyCall().url, url);
  ASSERT_EQ(_log.lines().size(), 1u);
  // Searching for the URL with the space behind it shows that the URL ends there and that nothing
  // was appended to it before it was logged.
  EXPECT_NE(_log.lines()[0].find(url + " "), std::string::npos);
  EXPECT_NE(_log.lines()[0].find("\"start\""), std::string::npos);
}

// The reply has code 3, so the success block adds 3 + 1 = 4. This shows that a non-zero code also
// reaches the caller's success block and is not turned into a failure.
TEST_F(MHXfrComicCommentRequestsTest, BlocksReachTheHandlerUnwrapped) {
  int successes = 0;
  int failures = 0;
  ComicCommentAPI::postGive_comment_praiseByUserid(
      "7", "99", "1", "0", "0", [&successes](Value& reply) { successes += foundation::intValue(reply, "code") + 1; },
      [&failures](const net::NetError&) { ++failures; }, false);
  Value reply = {{"code", 3}, {"data", Value::object()}};
  onlyCall().successBlock(reply);
  onlyCall().fail(net::NetError());
  EXPECT_EQ(successes, 4);
  EXPECT_EQ(failures, 1);
  // The praise request leaves no log line, in contrast to the praised list above.
  EXPECT_TRUE(_log.lines().empty());
}

}  // namespace
