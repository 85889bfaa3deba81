// The book-detail reply cache and its freshness, and the home's section
// cache, against a real comic database in a temporary sandbox.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Database.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/ResultSet.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Value;

// The database is shared by the whole process, so it is closed before and after each test to make
// the next use open the file of the current sandbox. The sandbox is a member: it exists before the
// constructor body runs and outlives the destructor body, so the closing happens while its files
// are still there.
class KPHomeParsingTest : public MainLoopFixture {
 protected:
  KPHomeParsingTest() {
    foundation::DebugLog::setSilenced(true);
    DataBase::sharedDataBase().closeDataBase();
    MHXfrSettings::resetToDefaults();
    // A fixed base makes the complete section URLs predictable. The test that really sends a
    // request replaces it with its local server.
    MHXfrSettings::shared().setComicBase("http://comic.test/rilo_app/");
  }
  ~KPHomeParsingTest() override {
    DataBase::sharedDataBase().closeDataBase();
    MHXfrSettings::resetToDefaults();
    foundation::DebugLog::setSilenced(false);
  }

  static Value reply(int code, const std::string& title) {
    return Value{{"code", code}, {"data", {{"title", title}, {"chapters", Value::array({"1", "2"})}}}, {"msg", ""}};
  }

  testsupport::TemporarySandbox sandbox;
};

TEST_F(KPHomeParsingTest, StoredReplyComesBackWithItsStoreTime) {
  // The store time comes from this clock, not from an argument. A quarter second has an exact
  // binary form, so the text with six decimals is certain.
  clock().setNow(1'700'000'123.25);
  KPHomeParsing::addResponseWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0", reply(0, "Sky"));

  const Value stored = KPHomeParsing::toRequestWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0");
  EXPECT_EQ(foundation::stringValue(stored["data"], "title"), "Sky");
  EXPECT_EQ(stored["data"]["chapters"], Value::array({"1", "2"}));
  EXPECT_EQ(foundation::stringValue(stored, "time"), "1700000123.250000");
  // The row is written as pretty-printed JSON.
  const Value row =
      DataBase::sharedDataBase().selectBookDetailCacheWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0");
  // The row is read from the database directly, because a parsed reply no longer shows how its
  // text was laid out.
  EXPECT_NE(foundation::stringValue(row, "response").find("\n"), std::string::npos);
}

// Book, type and version together are the key. The second write to the same key replaces the
// first, while the write with another type leaves it alone.
TEST_F(KPHomeParsingTest, EachBookTypeAndVersionKeepsOneRow) {
  KPHomeParsing::addResponseWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0", reply(0, "old"));
  KPHomeParsing::addResponseWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0", reply(0, "new"));
  KPHomeParsing::addResponseWithBookid("1001", KPHomeParsing::kChapterInfoCacheType, "2.6.0", reply(0, "chapters"));

  auto title = [](const std::string& book, const char* type, const std::string& version) {
    return foundation::stringValue(KPHomeParsing::toRequestWithBookid(book, type, version)["data"], "title");
  };
  EXPECT_EQ(title("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0"), "new");
  EXPECT_EQ(title("1001", KPHomeParsing::kChapterInfoCacheType, "2.6.0"), "chapters");
  // Another app version or book finds nothing.
  EXPECT_TRUE(KPHomeParsing::toRequestWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.5.0").is_null());
  EXPECT_TRUE(KPHomeParsing::toRequestWithBookid("1002", KPHomeParsing::kBookInfoCacheType, "2.6.0").is_null());
}

TEST_F(KPHomeParsingTest, ARowThatIsNotJSONReadsAsNothing) {
  // Written past the cache's own method, which turns a value into JSON and so could not store
  // broken text.
  DataBase::sharedDataBase().addBookDetailCacheWithBookid("1001", KPHomeParsing::kSameWorksCacheType, "2.6.0",
                                                         "{not json", "1700000000.000000");
  EXPECT_TRUE(KPHomeParsing::toRequestWithBookid("1001", KPHomeParsing::kSameWorksCacheType, "2.6.0").is_null());
}

TEST_F(KPHomeParsingTest, AReplyIsFreshForLessThan181WholeSeconds) {
  // The fraction .9 separates whole seconds from exact ones. At 1700000181.0 only 180.1 seconds
  // have passed, but the whole seconds differ by 181, so the reply is stale. At 1700000000.0 the
  // exact difference is negative, yet the whole one is 0 and the reply is fresh.
  const Value stored{{"code", 0}, {"time", "1700000000.900000"}};
  struct Case {
    double now;
    bool fresh;
  };
  // Both times count in whole seconds: 1700000180.99 is 180 seconds on.
  const Case cases[] = {
      {1'700'000'000.0, true},   {1'700'000'180.99, true}, {1'700'000'181.0, false},
      {1'700'000'500.0, false},  {1'699'999'999.0, false},  // the clock went back: not fresh
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KPHomeParsing::isFreshResponse(stored, c.now), c.fresh) << std::to_string(c.now);
  }
  // A missing row or a reply without a store time counts as stale, so both lead to a new request.
  EXPECT_FALSE(KPHomeParsing::isFreshResponse(Value(), 1'700'000'000.0));
  EXPECT_FALSE(KPHomeParsing::isFreshResponse(Value{{"code", 0}}, 1'700'000'000.0));
}

TEST_F(KPHomeParsingTest, AFreshReplyAnswersWithoutARequestAndAStaleOneIsFetchedAgain) {
  int sends = 0;
  std::string answered;
  // Answers at once instead of over the network, and numbers its replies, so the title tells which
  // request an answer came from. The reply is a named variable because the callback's parameter is
  // not const.
  auto send = [&](KPHomeParsing::Answer onReply) {
    ++sends;
    Value fetched = reply(0, "fetched " + std::to_string(sends));
    onReply(fetched);
  };
  auto answer = [&](Value& got) { answered = foundation::stringValue(got["data"], "title"); };

  KPHomeParsing::loadResponseWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0", send, answer);
  EXPECT_EQ(sends, 1);
  EXPECT_EQ(answered, "fetched 1");

  advance(180);
  KPHomeParsing::loadResponseWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0", send, answer);
  // The first reply is used although its age is right at the limit.
  EXPECT_EQ(sends, 1) << "a reply 180 seconds old is used as it is";
  EXPECT_EQ(answered, "fetched 1");

  // One second more makes 181. This also shows that reading a stored reply does not renew its
  // time; otherwise it would be one second old here and no second request would follow.
  advance(1);
  KPHomeParsing::loadResponseWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0", send, answer);
  EXPECT_EQ(sends, 2);
  EXPECT_EQ(answered, "fetched 2");
  // The new reply has taken the place of the stale one in the cache as well.
  EXPECT_EQ(foundation::stringValue(
                KPHomeParsing::toRequestWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0")["data"], "title"),
            "fetched 2");
}

TEST_F(KPHomeParsingTest, ARefusedReplyIsHandedOnButNotStored) {
  KPHomeParsing::addResponseWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0", reply(0, "kept"));
  // Refusals: another code, as a number or text, and no code that reads as 0.
  std::vector<Value> refusals = {reply(7, "refused"), reply(0, "text code"), reply(0, "no code"),
                                 reply(0, "null code"), reply(0, "word code")};
  refusals[1]["code"] = "7";
  refusals[2].erase("code");
  refusals[3]["code"] = nullptr;
  refusals[4]["code"] = "busy";
  for (const Value& refusal : refusals) {
    SCOPED_TRACE(foundation::writeJSON(refusal));
    // The kept row has to be stale, or the cache would answer and the refusal would never be
    // fetched. As no refusal replaces it, it stays stale in every round.
    advance(200);
    int answers = 0;
    KPHomeParsing::loadResponseWithBookid(
        "1001", KPHomeParsing::kBookInfoCacheType, "2.6.0",
        [&](KPHomeParsing::Answer onReply) {
          // Copied so that the callback gets something it may change, while the original stays
          // intact for the comparison.
          Value refused = refusal;
          onReply(refused);
        },
        [&](Value& got) {
          ++answers;
          EXPECT_EQ(got, refusal);
        });
    // Exactly one answer: the refusal is handed on, and the stale row is not given as a second
    // answer.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(foundation::stringValue(
                  KPHomeParsing::toRequestWithBookid("1001", KPHomeParsing::kBookInfoCacheType, "2.6.0")["data"],
                  "title"),
              "kept");
  }
}

TEST_F(KPHomeParsingTest, SectionURLsCarryTheirQueryAndAnEscapedUser) {
  const auto& sections = KPHomeParsing::recommendSections();
  ASSERT_FALSE(sections.empty());
  EXPECT_EQ(KPHomeParsing::sectionURL(sections.front(), "77"),
            "http://comic.test/rilo_app/app/?c=MainRecommend&a=get_main_recommend&userid=77&type=1&start=0&ui=0&ui_id=0");
  // Unescaped, the user "a&b=c" would end at the "&" and add a parameter b to the query.
  EXPECT_EQ(KPHomeParsing::sectionURL(KPHomeParsing::verticalSection(), "a&b=c"),
            "http://comic.test/rilo_app/app/?c=MainRecommend&a=get_tiaoman_recommend&userid=a%26b%3Dc&start=0&ui=0"
            "&ui_id=0");
  // Every section has its own URL.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // Two sections with the same URL would send the same request and so show the same content.
    for (std::size_t j = i + 1; j < sections.size(); ++j) {
      EXPECT_NE(KPHomeParsing::sectionURL(sections[i], "0"), KPHomeParsing::sectionURL(sections[j], "0"));
    }
  }
}

TEST_F(KPHomeParsingTest, ListRepliesGiveTheirBooksAndTheNextStart) {
  const Value page{{"code", 0},
                   {"data", {{"data", Value::array({Value{{"bookid", "1"}}, "junk", Value{{"bookid", "2"}}})},
                             {"start", "0"},
                             {"end", "10"}}}};
  // The text between the two dictionaries is skipped, so index 1 is the book "2". The next start
  // is taken from "end", not from "start".
  const auto books = KPHomeParsing::booksInReply(page);
  ASSERT_EQ(books.size(), 2u);
  EXPECT_EQ(foundation::stringValue(books[1], "bookid"), "2");
  EXPECT_EQ(KPHomeParsing::nextStartInReply(page), "10");

  const Value last{{"code", 0}, {"data", {{"data", Value::array()}, {"end", "0"}}}};
  EXPECT_TRUE(KPHomeParsing::booksInReply(last).empty());
  // An "end" of 0 becomes an empty text, which tells the caller that no further page follows.
  EXPECT_EQ(KPHomeParsing::nextStartInReply(last), "");
  EXPECT_TRUE(KPHomeParsing::booksInReply(Value{{"code", 0}, {"data", "oops"}}).empty());
}

TEST_F(KPHomeParsingTest, ASectionIsStoredAsTheServerSentItWithItsStoreTimeLast) {
  testsupport::LocalServer server;
  MHXfrSettings::shared().setComicBase(server.url("/rilo_app/"));
  // Drops the shared handler, so the request is made by one created after the base was changed to
  // the local server.
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  // The uneven spacing, the line break and the server's own "time" are there on purpose: JSON that
  // was parsed and written again would not keep them.
  const std::string body = "{\"code\":0, \"time\":\"server\",\n \"data\":{\"data\":[{\"bookid\":\"7\"}]}}\n";
  server.reply("/rilo_app/app/", testsupport::ScriptedReply::html(body));
  const KPHomeParsing::Section& section = KPHomeParsing::recommendSections().front();

  bool answered = false;
  // Only a successful answer ends the wait; a failed request fails the assertion below.
  KPHomeParsing::requestSection(section, "5", [&](bool ok, const Value&) { answered = ok; });
  ASSERT_TRUE(runUntil([&] { return answered; }));

  const Value cached = KPHomeParsing::cachedSection(section, "5");
  // The stored text holds "time" twice, the server's first and the store time after it. The later
  // one wins when it is parsed, so the position at the end matters.
  const std::string time = foundation::stringValue(cached, "time");
  EXPECT_NE(time, "server") << "the store time wins";
  EXPECT_NE(time.find('.'), std::string::npos) << time;
  Value expected = *foundation::parseJSON(body);
  expected["time"] = time;
  EXPECT_EQ(cached, expected);
  // A second connection to the same file reads the raw column, which cachedSection gives only in
  // parsed form.
  foundation::Database stored(DataBase::defaultPath());
  ASSERT_TRUE(stored.open());
  auto rows = stored.executeQuery("SELECT response FROM KPCURLCache");
  ASSERT_TRUE(rows && rows->next());
  const std::vector<std::uint8_t> bytes = rows->dataForColumn("response");
  // rfind with position 0 tests for a beginning. Only the start is compared, because the store
  // time is added towards the end.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).rfind("{\"code\":0, \"time\":\"server\",\n", 0), 0u)
      << "the bytes as they came";
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
}

}  // namespace
