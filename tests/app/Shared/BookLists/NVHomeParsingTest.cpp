// The novel reply parser by type code, the home models it makes and the
// novel detail cache.
#include "app/Shared/BookLists/NVHomeParsing.h"

#include <gtest/gtest.h>

#include "app/Shared/NovelReading/NVDataBase.h"
#include "platform/foundation/RunLoop.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Value;

// A reply carrying one item both as "data" (a list) and as "data" -> "data".
Value replyWithItem(const Value& item) {
  // The outer "data" is an object here, so a type that looks for its list directly under "data"
  // finds no items. The host sits beside the inner list, not inside the item.
  return Value{{"code", 0}, {"data", Value{{"data", Value::array({item})}, {"src_host", "http://img/"}}}};
}

// The flat counterpart of replyWithItem: "data" is itself the list, the place that types 0 and 9
// read.
Value listReply(const Value& item) { return Value{{"code", 0}, {"data", Value::array({item})}}; }

// Each type is parsed twice, once with the item where that type reads it and once with the item in
// the other place. A known type gives a filled optional both times, holding one model and then an
// empty list. Only an unknown type gives no value at all.
TEST(NVHomeParsingTest, EachTypeMakesItsModelFromItsItemList) {
  struct Case {
    std::int32_t type;
    bool innerList;  // items in "data" -> "data" rather than "data"
    // Position of the expected list within the returned variant. Types 1 to 8 all give index 1
    // because the book sections share one model.
    std::size_t variantIndex;
  };
  // The rows cover each type from 0 to 12 once, so a new type needs a row here and a new upper
  // bound in the loop over unknown types.
  const Case cases[] = {
      {0, false, 0}, {1, true, 1},  {2, true, 1},  {3, true, 1},  {4, true, 1},  {5, true, 1}, {6, true, 1},
      {7, true, 1},  {8, true, 1},  {9, false, 2}, {10, true, 3}, {11, true, 4}, {12, true, 5},
  };
  // One item carries keys of several models, so the same item can feed every type. Keys a model
  // does not use must not stop it from being made.
  const Value item{{"bookid", "5001"}, {"title", "长夜余火"}, {"name", "精品推荐"}, {"rank_id", "3"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.type);
    const auto parsed = NVHomeParsing::parsingDataWithResponse(test.innerList ? replyWithItem(item) : listReply(item),
                                                               test.type);
    // This must stop the test on failure, because the lines below dereference the optional.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->index(), test.variantIndex);
    // The element type differs between the variant's alternatives, so a generic lambda checks the
    // size whichever list is held.
    std::visit([](const auto& list) { EXPECT_EQ(list.size(), 1u); }, *parsed);
    // The other place holds no items for this type.
    const auto other = NVHomeParsing::parsingDataWithResponse(test.innerList ? listReply(item) : replyWithItem(item),
                                                              test.type);
    // Items in the wrong place still count as a parsed reply. Callers can tell "no items" (an
    // empty list) from "unknown type" (no value).
    ASSERT_TRUE(other.has_value());
    std::visit([](const auto& list) { EXPECT_TRUE(list.empty()); }, *other);
  }
  // These are the neighbours of the valid range 0 to 12. The reply itself is well formed, so the
  // type alone causes the refusal.
  for (std::int32_t type : {-1, 13}) {
    EXPECT_FALSE(NVHomeParsing::parsingDataWithResponse(replyWithItem(item), type).has_value()) << type;
  }
}

TEST(NVHomeParsingTest, BannersAndTopicsComeInReplyOrder) {
  const Value reply{{"code", 0},
                    {"data", Value::array({Value{{"advertise_type", "3"}, {"cover", "a.jpg"}, {"man_id", "5001"},
                                                 {"title", "甲"}, {"type", 0}, {"type_str", "专题"}},
                                           Value{{"man_id", "http://x/"}, {"type", "1"}}})}};
  // The As variant returns the list of the named model directly instead of an optional variant, so
  // the result can be indexed without a visit.
  const auto banners = NVHomeParsing::parsingDataWithResponseAs<NVHomeLunBoModel>(reply, 0);
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[0]->advertise_type, "3");
  EXPECT_EQ(banners[0]->cover, "a.jpg");
  EXPECT_EQ(banners[0]->type, "0") << "a number is kept as its text";
  EXPECT_EQ(banners[1]->man_id, "http://x/");
  EXPECT_EQ(banners[1]->title, "") << "a missing key leaves the field empty";
  EXPECT_TRUE(NVHomeParsing::parsingDataWithResponseAs<NVHomeLunBoModel>(Value{{"data", Value::array()}}, 0).empty());
  // Type 0 produces banners, so asking for NVHomeModel yields an empty list rather than an
  // exception from the variant.
  EXPECT_TRUE(NVHomeParsing::parsingDataWithResponseAs<NVHomeModel>(reply, 0).empty()) << "another model's list";
}

// The label is the second element of the first pair: [["1","都市"],["2","言情"]] gives "都市", and the
// second pair is ignored. When the key is present but yields no usable text, the label falls back
// to "小说".
TEST(NVHomeParsingTest, SectionLabelsComeFromTheFirstPair) {
  struct Case {
    const char* name;
    // Held as a Value so that a list, JSON text and null can all pass through the same table.
    Value showLabel;
    const char* expected;
  };
  const Case cases[] = {
      {"a list of pairs", Value::array({Value::array({"1", "都市"}), Value::array({"2", "言情"})}), "都市"},
      {"the same list as JSON text", Value(R"([["1","都市"],["2","言情"]])"), "都市"},
      {"an empty label", Value::array({Value::array({"1", ""})}), "小说"},
      {"null", Value(), "小说"},
      {"an empty list", Value::array(), "小说"},
      {"a pair of one", Value::array({Value::array({"1"})}), "小说"},
      {"text that is not JSON", Value("都市"), "小说"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The "show_label" key is present in every row, even the null one. That matters because a
    // reply without the key is treated differently and gets no fallback.
    const auto books = NVHomeParsing::parsingDataWithResponseAs<NVHomeModel>(
        replyWithItem(Value{{"bookid", "1"}, {"show_label", test.showLabel}}), NVHomeParsing::kJingPinType);
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0]->show_label, test.expected);
  }
}

// Two reply keys change name on the way in: "description" fills descriptionStr and "typeid" fills
// typeidStr. Numbers become text, so 5001 reads back as "5001".
TEST(NVHomeParsingTest, SectionBooksTakeEveryField) {
  const auto books = NVHomeParsing::parsingDataWithResponseAs<NVHomeModel>(
      replyWithItem(Value{{"bookid", 5001}, {"description", "简介"}, {"typeid", "2"}, {"thumb_big", "big.jpg"},
                          {"recommend_des", "推荐语"}, {"views", 12345}, {"gx_type", "3"}}),
      NVHomeParsing::kZuiJinType);
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0]->bookid, "5001");
  EXPECT_EQ(books[0]->descriptionStr, "简介");
  EXPECT_EQ(books[0]->typeidStr, "2");
  EXPECT_EQ(books[0]->thumb_big, "big.jpg");
  EXPECT_EQ(books[0]->recommend_des, "推荐语");
  EXPECT_EQ(books[0]->views, "12345");
  // The fallback label belongs to a key that is present without a usable label. With "show_label"
  // null the field would read "小说"; with the key absent, as here, it stays empty.
  EXPECT_EQ(books[0]->show_label, "") << "no label key, no label";
}

// The rank model stores "typeid" in typeID, whereas the section and strip models use typeidStr. An
// unknown key is skipped without losing the book or its other fields.
TEST(NVHomeParsingTest, RankListItemsMapTheirRenamedKeysAndIgnoreUnknownOnes) {
  const auto books = NVHomeParsing::parsingDataWithResponseAs<NVRankModel>(
      replyWithItem(Value{{"typeid", "4"}, {"description", "简介"}, {"contribute", 88}, {"no_such_field", "x"},
                          {"end", "10"}}),
      NVHomeParsing::kRankListType);
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0]->typeID, "4");
  EXPECT_EQ(books[0]->descriptionStr, "简介");
  EXPECT_EQ(books[0]->contribute, "88");
  EXPECT_EQ(books[0]->end, "10");
}

// The host is taken from the object around the list and set on every board. It replaces the first
// item's own "other" and fills the second item, which has none.
TEST(NVHomeParsingTest, EveryRankBoardCarriesTheRepliesPictureHost) {
  const Value reply{{"code", 0},
                    {"data", Value{{"src_host", "http://img/"},
                                   {"data", Value::array({Value{{"rank_id", "1"}, {"pic_url", "rank/1.jpg"},
                                                                {"rank_name", "人气榜"}, {"src_host", "other"}},
                                                          Value{{"rank_id", "5"}, {"pic_url", "rank/5.jpg"}}})}}}};
  const auto boards = NVHomeParsing::parsingDataWithResponseAs<NVHomeRankModel>(reply, NVHomeParsing::kHomeRankType);
  ASSERT_EQ(boards.size(), 2u);
  for (const auto& board : boards) EXPECT_EQ(board->src_host, "http://img/");
  // The address is the host followed directly by pic_url. The slash between them comes from the
  // end of the host.
  EXPECT_EQ(boards[0]->pictureURL(), "http://img/rank/1.jpg");
  EXPECT_EQ(boards[1]->rank_id, NVHomeRankModel::kCoinRankId);
}

TEST(NVHomeParsingTest, RankStripAndZoneTitlesReadTheirKeys) {
  const auto strip = NVHomeParsing::parsingDataWithResponseAs<NVZheBenModel>(
      replyWithItem(Value{{"bookid", "5002"}, {"description", "简介"}, {"typeid", "1"}, {"author", "白夜"}}),
      NVHomeParsing::kZheBenType);
  ASSERT_EQ(strip.size(), 1u);
  EXPECT_EQ(strip[0]->descriptionStr, "简介");
  EXPECT_EQ(strip[0]->typeidStr, "1");
  // The author is read back through dictionary(), which keeps it under the same key as the reply.
  EXPECT_EQ(foundation::stringValue(strip[0]->dictionary(), "author"), "白夜");

  // Zone titles use the flat reply, unlike the rank strip above, whose list is nested. Their
  // "name" key is stored as homeTitleName.
  const auto titles = NVHomeParsing::parsingDataWithResponseAs<NVHomeTitleModel>(
      listReply(Value{{"name", "后宫向"}, {"posid", 21}, {"thumb", "t.jpg"}}), NVHomeParsing::kHomeTitleType);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0]->homeTitleName, "后宫向");
  EXPECT_EQ(titles[0]->posid, "21");
}

// Gives each cache test its own database files. NVDataBase is one shared object for the whole
// process, so it has to be closed around every test or it could go on using the files of an
// earlier sandbox.
class NVHomeDetailCacheTest : public MainLoopFixture {
 protected:
  // Members are built before this body runs, so the new sandbox is already in place when the old
  // database is closed.
  NVHomeDetailCacheTest() { NVDataBase::dataBase().closeDataBase(); }
  // This body runs before _sandbox is destroyed, so the database is closed while its folder still
  // exists.
  ~NVHomeDetailCacheTest() override { NVDataBase::dataBase().closeDataBase(); }

  testsupport::TemporarySandbox _sandbox;
};

// A stored reply is found by book id, cache type and version together. toRequestWithBookid adds
// the store time under "time", while parseDataWithBookid returns the reply without it.
TEST_F(NVHomeDetailCacheTest, AStoredReplyComesBackWithItsStoreTimeForItsVersionOnly) {
  const Value reply{{"code", 0}, {"data", Value{{"title", "长夜余火"}}}};
  NVHomeParsing::addResponseWithBookid("5001", NVHomeParsing::kBookInfoCacheType, "2.0", reply);
  const double storedAt = foundation::RunLoop::main().now();
  // Moving the clock 30 seconds separates the store time from the read time. A "time" taken at the
  // read would miss the 1e-3 tolerance by far.
  advance(30);

  const Value cached = NVHomeParsing::toRequestWithBookid("5001", NVHomeParsing::kBookInfoCacheType, "2.0");
  ASSERT_TRUE(cached.is_object());
  EXPECT_EQ(foundation::stringValue(cached["data"], "title"), "长夜余火");
  EXPECT_NEAR(foundation::doubleValue(cached, "time"), storedAt, 1e-3);
  EXPECT_FALSE(foundation::hasKey(NVHomeParsing::parseDataWithBookid("5001", NVHomeParsing::kBookInfoCacheType, "2.0"),
                                  "time"));

  // Each of these three lookups changes exactly one part of the key: the version, the cache type,
  // then the book id.
  EXPECT_TRUE(NVHomeParsing::toRequestWithBookid("5001", NVHomeParsing::kBookInfoCacheType, "2.1").is_null());
  EXPECT_TRUE(NVHomeParsing::toRequestWithBookid("5001", NVHomeParsing::kChapterInfoCacheType, "2.0").is_null());
  EXPECT_TRUE(NVHomeParsing::toRequestWithBookid("5002", NVHomeParsing::kBookInfoCacheType, "2.0").is_null());
}

TEST_F(NVHomeDetailCacheTest, AStoredTextThatIsNotJSONReadsAsNothing) {
  // The row is written straight to the table because addResponseWithBookid takes a Value and so
  // cannot be given broken JSON text.
  NVDataBase::dataBase().addNVBookDetailCacheWithBookid("5001", NVHomeParsing::kSameWorksCacheType, "{not json", "1.0",
                                                        "2.0");
  EXPECT_TRUE(NVHomeParsing::toRequestWithBookid("5001", NVHomeParsing::kSameWorksCacheType, "2.0").is_null());
  EXPECT_TRUE(NVHomeParsing::parseDataWithBookid("5001", NVHomeParsing::kSameWorksCacheType, "2.0").is_null());
}

}  // namespace
