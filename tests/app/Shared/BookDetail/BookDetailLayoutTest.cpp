// The arithmetic and words of the paged comic detail page at the 375-point
// screen: section heights by chapter count, grid and tag frames, the fans
// section by what it holds, reward ages, short counts and serial states.
#include <gtest/gtest.h>

#include <string>

#include "app/Shared/BookDetail/BookDetailLayout.h"
#include "tools/devserver/FixtureData.h"

namespace {

// The expected frames are written as fractions of this width, so they show the rule and not just
// the result.
constexpr double kWidth = 375;

TEST(BookDetailLayoutTest, TheIntroductionGrowsWithTheRowsOfChapters) {
  // One row of chapters adds 375 * 7 / 64 = 41.015625 points.
  const double unit = kWidth * 7 / 64;
  struct Case {
    std::size_t chapters;
    std::size_t rows;
    double height;
    bool allButton;
  } cases[] = {
      {0, 2, 2 * unit + 90, false},  // no chapters keep two rows' height
      {1, 1, unit + 90, false},      {3, 1, unit + 90, false},     {4, 1, unit + 90, false},
      {5, 2, 2 * unit + 90, false},  {8, 2, 2 * unit + 90, false}, {9, 2, 2 * unit + 140, true},
      {40, 2, 2 * unit + 140, true},
  };
  // Rows are chapters divided by four, rounded up and held at two: 5 gives 2, and so does 40. From
  // 9 chapters on, the button for all of them adds 50, so the height is 2 * 41.015625 + 140 =
  // 222.03125 instead of 172.03125.
  for (const auto& c : cases) {
    EXPECT_EQ(BookDetailLayout::chapterRows(c.chapters), c.rows) << c.chapters;
    EXPECT_DOUBLE_EQ(BookDetailLayout::infoHeight(kWidth, c.chapters), c.height) << c.chapters;
    EXPECT_EQ(BookDetailLayout::showsAllChaptersButton(c.chapters), c.allButton) << c.chapters;
  }
}

TEST(BookDetailLayoutTest, ChapterButtonsFillFourColumnsNewestFirst) {
  const double margin = kWidth / 32;
  // Four buttons share what five margins leave: 375 / 6.4 = 58.59375 is 5 * 11.71875, so each
  // button is 79.1015625 wide.
  const double width = (kWidth - kWidth / 6.4) / 4;
  const auto first = BookDetailLayout::chapterButtonFrame(kWidth, 0);
  EXPECT_DOUBLE_EQ(first.x(), margin);
  EXPECT_DOUBLE_EQ(first.y(), margin + 10);
  EXPECT_DOUBLE_EQ(first.width(), width);
  EXPECT_DOUBLE_EQ(first.height(), kWidth * 3 / 32);
  // Indexes count from 0, so index 5 is column 1 of row 1 (5 % 4 and 5 / 4). One row down is a
  // button height plus a margin, 35.15625 + 11.71875 = 46.875, which is the 375 / 8 below.
  const auto fifth = BookDetailLayout::chapterButtonFrame(kWidth, 5);
  EXPECT_DOUBLE_EQ(fifth.x(), margin + (margin + width));
  EXPECT_DOUBLE_EQ(fifth.y(), margin + kWidth / 8 + 10);
  // The last column ends one margin from the right edge.
  EXPECT_NEAR(BookDetailLayout::chapterButtonFrame(kWidth, 3).maxX(), kWidth - margin, 1e-9);
}

// The length is counted in characters, not bytes: five characters with Chinese among them take
// more than five bytes, and a cut by bytes could split one. The space counts too, so "第12话 相遇"
// keeps nothing after it.
TEST(BookDetailLayoutTest, LongChapterNamesKeepTheirFirstFiveCharacters) {
  EXPECT_EQ(BookDetailLayout::chapterButtonTitle("第1话 雨"), "第1话 雨");       // 5 characters
  EXPECT_EQ(BookDetailLayout::chapterButtonTitle("第1话 启程"), "第1话 启...");  // 6
  EXPECT_EQ(BookDetailLayout::chapterButtonTitle("第12话 相遇"), "第12话 ...");
  EXPECT_EQ(BookDetailLayout::chapterButtonTitle(""), "");
}

// The arguments are the width, the tag's index and the number of tags. With two tags the second
// starts at (375 - 75) / 2 = 150, which centres a tag 75 wide.
TEST(BookDetailLayoutTest, TagsSpreadOverTheWidthAndTwoTagsCentreTheSecond) {
  EXPECT_DOUBLE_EQ(BookDetailLayout::tagFrame(kWidth, 0, 1).x(), 25);
  EXPECT_DOUBLE_EQ(BookDetailLayout::tagFrame(kWidth, 0, 2).x(), 25);
  EXPECT_DOUBLE_EQ(BookDetailLayout::tagFrame(kWidth, 1, 2).x(), (kWidth - 75) / 2);
  // Three tags: the last ends 25 from the right edge.
  EXPECT_DOUBLE_EQ(BookDetailLayout::tagFrame(kWidth, 2, 3).maxX(), kWidth - 25);
  EXPECT_DOUBLE_EQ(BookDetailLayout::tagFrame(kWidth, 1, 3).y(), 45);
}

TEST(BookDetailLayoutTest, TheFansSectionIsAsHighAsWhatItHolds) {
  // Six squares share 375 - 30 - 105 = 240 points, so one side is 40. The heights below are then
  // 200 with both parts, 90 with the first, 140 with the second and 0 with none.
  const double side = (kWidth - 30 - 105) / 6;
  EXPECT_DOUBLE_EQ(BookDetailLayout::fansSectionHeight(kWidth, true, true), side + 160);
  EXPECT_DOUBLE_EQ(BookDetailLayout::fansSectionHeight(kWidth, true, false), side + 50);
  EXPECT_DOUBLE_EQ(BookDetailLayout::fansSectionHeight(kWidth, false, true), 140);
  EXPECT_DOUBLE_EQ(BookDetailLayout::fansSectionHeight(kWidth, false, false), 0);
  EXPECT_DOUBLE_EQ(BookDetailLayout::rewardStripFrame(kWidth, false).y(), 35);
}

TEST(BookDetailLayoutTest, RewardAgesReadAsMomentsMinutesHoursOrADate) {
  // A fixed time is passed in as now, so the results do not depend on the day the test runs.
  const std::int64_t now = devserver::FixtureData::kReferenceTime;
  struct Case {
    std::int64_t age;
    const char* text;
  } cases[] = {
      {0, "刚刚"},       {299, "刚刚"},     {300, "5分钟前"},  {3599, "59分钟前"},
      {3600, "1小时前"}, {5399, "1小时前"}, {5400, "2小时前"}, {215999, "60小时前"},
  };
  // Minutes are cut but hours are rounded: 3599 seconds are 59 minutes, while 5400 are 1.5 hours
  // and read as 2. That is also why 215999 seconds already read as 60 hours.
  for (const auto& c : cases) EXPECT_EQ(BookDetailLayout::rewardTimeText(now - c.age, now), c.text) << c.age;
  // From 216000 seconds: the calendar year in two digits (2023-11-12 in Shanghai).
  EXPECT_EQ(BookDetailLayout::rewardTimeText(now - 216000, now), "23-11-12");
  // Around new year the calendar year and the week-based year differ: a
  // reward of 31 December is of that year, one of 1 January of the new one.
  EXPECT_EQ(BookDetailLayout::rewardTimeText(1735617600, 1800000000), "24-12-31");
  // With a week-based year this one would read 20 and the one above 25, so the pair catches the
  // wrong year in both directions.
  EXPECT_EQ(BookDetailLayout::rewardTimeText(1609473600, 1800000000), "21-01-01");
}

TEST(BookDetailLayoutTest, NicknamesOfSixCharactersOrMoreAreCut) {
  EXPECT_EQ(BookDetailLayout::rewardNickname("读者小明"), "读者小明");
  EXPECT_EQ(BookDetailLayout::rewardNickname("一二三四五"), "一二三四五");
  // Exactly six characters lose nothing but still get the dots. Chapter titles differ: those at
  // their limit of five stay as they are.
  EXPECT_EQ(BookDetailLayout::rewardNickname("一二三四五六"), "一二三四五六...");
  EXPECT_EQ(BookDetailLayout::rewardNickname("一二三四五六七"), "一二三四五六...");
}

TEST(BookDetailLayoutTest, LargeCountsAreShownInTenThousands) {
  EXPECT_EQ(BookDetailLayout::shortCount("9999"), "9999");
  EXPECT_EQ(BookDetailLayout::shortCount("10000"), "1.0万");
  EXPECT_EQ(BookDetailLayout::shortCount("12345"), "1.2万");
  // The one decimal is rounded, not cut, so 9.9998 becomes 10.0. The larger 123456 is shown
  // without a decimal, as 12.
  EXPECT_EQ(BookDetailLayout::shortCount("99998"), "10.0万");
  EXPECT_EQ(BookDetailLayout::shortCount("123456"), "12万");
  EXPECT_EQ(BookDetailLayout::shortCount(""), "");
}

// The second argument counts only while the first is "1"; a frequency without a word of its own,
// such as "11" or "0", falls back to "连载中". An empty state reads as finished.
TEST(BookDetailLayoutTest, TheSerialStateNamesTheUpdateFrequency) {
  EXPECT_EQ(BookDetailLayout::serialStateWord("1", "1"), "每周更新");
  EXPECT_EQ(BookDetailLayout::serialStateWord("1", "10"), "一日双更");
  EXPECT_EQ(BookDetailLayout::serialStateWord("1", "11"), "连载中");
  EXPECT_EQ(BookDetailLayout::serialStateWord("1", "0"), "连载中");
  EXPECT_EQ(BookDetailLayout::serialStateWord("2", "3"), "已停载");
  EXPECT_EQ(BookDetailLayout::serialStateWord("3", "3"), "已完结");
  EXPECT_EQ(BookDetailLayout::serialStateWord("", ""), "已完结");
}

TEST(BookDetailLayoutTest, SimilarWorksTakeThreeInARow) {
  const double cover = (kWidth - 110) / 3;
  EXPECT_DOUBLE_EQ(BookDetailLayout::worksSectionHeight(kWidth, 0), 0);
  EXPECT_DOUBLE_EQ(BookDetailLayout::worksSectionHeight(kWidth, 3), cover / 0.75 + 45 + 55);
  // Seven works need three rows, as the last one stands alone. A cover is 88.33 wide and 117.78
  // high, so the section is 3 * 162.78 + 55, about 543.33.
  EXPECT_DOUBLE_EQ(BookDetailLayout::worksSectionHeight(kWidth, 7), 3 * (cover / 0.75 + 45) + 55);
  // Index 6 is the first column of the third row, hence the left margin of 15 and two row steps
  // down.
  const auto seventh = BookDetailLayout::workCoverFrame(kWidth, 6);
  EXPECT_DOUBLE_EQ(seventh.x(), 15);
  EXPECT_DOUBLE_EQ(seventh.y(), 2 * (cover / 0.75 + 50) + 5);
}

}  // namespace
