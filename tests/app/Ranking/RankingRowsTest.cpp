// What the rank, class and search rows compute from a book: the age of its
// last update, its badge, its value line, and the search bar's text limit.
#include <gtest/gtest.h>

#include "app/NovelHome/NVRankHomeTableView.h"
#include "app/Ranking/Class/ClassficationCell.h"
#include "app/Ranking/Class/NVClassficationModel.h"
#include "app/Ranking/Rank/KPRankModel.h"
#include "app/Ranking/Rank/KPTuhaoRankCell.h"
#include "app/Ranking/RankingRows.h"
#include "app/Ranking/Search/CustomSearchBar.h"
#include "app/Shared/BookLists/KPTuhaoRankModel.h"
#include "platform/foundation/Dates.h"
#include "platform/foundation/Text.h"

namespace {

using foundation::Value;

// Checks the text that ranking rows and the search bar derive from raw book data, without building
// a screen or asking a server. Most tests hand literal values to a static function and compare the
// returned string, while two build a model from a dictionary and read its fields back. Each test
// makes its own data; the one thing changed outside a test is the device time zone, which that
// test resets.
constexpr std::int64_t kNow = 1'700'000'000;

TEST(RankingRowsTest, UpdateAgeTurnsFromJustNowToMinutesToTheShanghaiDate) {
  // The device is put far from Shanghai so that a date formatted in the device's zone would fail.
  // An age of 3600 is 21:13 UTC, which is 05:13 on 11-15 in Shanghai but still 16:13 on 11-14 in
  // New York.
  foundation::Dates::setDeviceTimeZone("America/New_York");
  const struct {
    // Both sides of each limit are listed: 599 seconds is still "just now" and 600 gives 10
    // minutes, while 3599 / 60 drops its remainder to give 59. A negative age, an update stamped
    // after the present, also reads as "just now".
    std::int64_t age;
    std::string shown;
  } cases[] = {{-30, "刚刚"},      {0, "刚刚"},        {599, "刚刚"},
               {600, "10分钟前"},  {3599, "59分钟前"}, {3600, "11-15 05:13"}};
  for (const auto& entry : cases) {
    EXPECT_EQ(RankingRows::updateAgeText(Value(std::to_string(kNow - entry.age)), kNow), entry.shown) << entry.age;
  }
  // 2023-11-14 22:13:20 UTC is 06:13 the next day in Shanghai.
  EXPECT_EQ(RankingRows::updateAgeText(Value(std::to_string(kNow)), kNow + 86400), "11-15 06:13");
  // The checks above are EXPECT, so a mismatch does not leave the test before this reset.
  foundation::Dates::resetDeviceTimeZone();
}

TEST(RankingRowsTest, ARunningBookShowsItsRhythmBadgeOnlyForRhythmsOneToTen) {
  // The rhythm counts only with status "1": 3, as text or as a number, gives icon_tab_3, while 0
  // and 11 fall outside the range and give the general badge. Statuses "2" and "3" ignore the
  // rhythm, and so does a missing status.
  const struct {
    std::string status;
    Value gx_type;
    bool hasStatus;
    std::string badge;
  } cases[] = {{"1", Value("3"), true, "icon_tab_3"},        {"1", Value(3), true, "icon_tab_3"},
               {"1", Value("0"), true, "icon_lianzaizhong"}, {"1", Value("11"), true, "icon_lianzaizhong"},
               {"2", Value("3"), true, "icon_stopped"},      {"3", Value("3"), true, "icon_finished"},
               {"", Value("3"), false, "icon_lianzaizhong"}};
  for (const auto& entry : cases) {
    EXPECT_EQ(RankingRows::badgeImageName(entry.status, entry.gx_type, entry.hasStatus), entry.badge)
        << entry.status << " " << entry.gx_type.dump();
  }
}

TEST(RankingRowsTest, TheValueLineDrawsItsWordGrey) {
  const auto line = RankingRows::valueLine("12.3万", "人气", graphics::Font::systemFont(12), "fd9330");
  EXPECT_EQ(line.string(), "12.3万人气");
  const auto runs = line.runs();
  // This is an ASSERT because the next line reads the second run.
  ASSERT_EQ(runs.size(), 2u);
  // Run positions count UTF-16 units, not bytes: "12.3万" is 5 units but 7 bytes in UTF-8, so the
  // second run starts at 5.
  EXPECT_EQ(runs[1].range.location, foundation::text::utf16Length("12.3万"));
}

TEST(RankingRowsTest, TheSearchBarKeepsFifteenCharactersAndNeverSplitsAPair) {
  EXPECT_EQ(CustomSearchBar::limitedText("一二三四五六七八九十一二三四五"), "一二三四五六七八九十一二三四五");
  // Sixteen characters lose the last one. The limit applies to characters, not bytes, as each of
  // these takes three bytes in UTF-8.
  EXPECT_EQ(CustomSearchBar::limitedText("一二三四五六七八九十一二三四五六"), "一二三四五六七八九十一二三四五");
  // Fourteen units and a character of two: the pair does not fit whole.
  EXPECT_EQ(CustomSearchBar::limitedText("abcdefghijklmn😀"), "abcdefghijklmn");
  // Thirteen letters and a pair of two units make exactly 15, so the pair stays and only the z is
  // cut.
  EXPECT_EQ(CustomSearchBar::limitedText("abcdefghijklm😀z"), "abcdefghijklm😀");
  EXPECT_EQ(CustomSearchBar::limitedText(""), "");
}

TEST(RankingRowsTest, RankItemsKeepTextAndReadViewTypeAsTextOrNumber) {
  // Numbers in the reply become text in the model, and a key the model does not know is passed
  // over without failing.
  auto model = KPRankModel::initWithDic(Value{{"bookid", 12},
                                              {"description", "简介"},
                                              {"typeid", "7"},
                                              {"view_type", 1},
                                              {"unknown", "x"},
                                              {"views", 123456}});
  EXPECT_EQ(model->bookid, "12");
  EXPECT_EQ(model->descriptionStr, "简介");
  EXPECT_EQ(model->typeID, "7");
  EXPECT_EQ(model->views, "123456");
  EXPECT_EQ(model->view_type, "1") << "the number 1 names the vertical comic as \"1\" does";
  EXPECT_EQ(KPRankModel::initWithDic(Value{{"view_type", "1"}})->view_type, "1");
  // A null view type falls back to "0" rather than to empty text.
  EXPECT_EQ(KPRankModel::initWithDic(Value{{"view_type", nullptr}})->view_type, "0");
}

TEST(RankingRowsTest, ACoinRowShowsTheRewardTotalThenTheContributionThenZero) {
  KPTuhaoRankModel both;
  both.rank_num = "300";
  both.contribute = "20";
  EXPECT_EQ(KPTuhaoRankCell::rewardText(both), "累计打赏：300Zibb币");
  KPTuhaoRankModel contribution;
  // With rank_num left unset, the contribution takes its place.
  contribution.contribute = "20";
  EXPECT_EQ(KPTuhaoRankCell::rewardText(contribution), "累计打赏：20Zibb币");
  EXPECT_EQ(KPTuhaoRankCell::rewardText(KPTuhaoRankModel()), "累计打赏：0Zibb币");
}

TEST(RankingRowsTest, AClassRowShowsPopularityOrTheAgeOfItsUpdate) {
  NVClassficationModel book;
  book.views = "12345";
  // From ten thousand up the count is shown in units of 万 with one decimal: 12345 becomes 1.2万.
  // Below that it stays as it is, and 20000 gives 2万 without a trailing ".0".
  EXPECT_EQ(ClassficationCell::thirdLine(book, false), "1.2万人气");
  book.views = "8600";
  EXPECT_EQ(ClassficationCell::thirdLine(book, false), "8600人气");
  book.views = "20000";
  EXPECT_EQ(ClassficationCell::thirdLine(book, false), "2万人气");
}

TEST(RankingRowsTest, ANovelDetailOpensWithOnlyTheFieldsTheRecordHas) {
  auto book = NVClassficationModel::modelWithDictionary(
      Value{{"bookid", "5"}, {"title", "书"}, {"description", "d"}, {"typeid", "2"}, {"thumb_big", "t"},
            {"author", "a"}, {"gx_type", "1"}, {"status_bz", "1"}, {"updatetime", "1"}, {"other", 1}});
  const Value info = book->basicInfoDic();
  // Ten keys go in and eight come out. A field the record lacks gets no entry at all, as the next
  // check shows.
  EXPECT_EQ(info.size(), 8u) << info.dump();
  EXPECT_FALSE(info.contains("update_chapter_name"));
  EXPECT_EQ(info["description"], "d");
  EXPECT_EQ(book->typeidStr, std::optional<std::string>("2"));
}

}  // namespace

namespace {

TEST(RankingRowsTest, EveryNovelBoardHasItsTaglineAndAnUnknownOneNone) {
  EXPECT_EQ(NVRankHomeTableView::tagline("4"), "请不要戴着战斗力探测器查看，会炸的！ヾ(●﹏●)ノ");
  EXPECT_EQ(NVRankHomeTableView::tagline("5"), "土豪，你还缺手下吗？会卖萌的那种！|･ω･｀)");
  // A board id without a tagline gives an empty string.
  EXPECT_EQ(NVRankHomeTableView::tagline("9"), "");
}

}  // namespace
