/*
 * Works out the frames, heights and short texts of a book's detail page from the screen width,
 * item counts and server values. It keeps no state, so each result depends on its arguments alone.
 * Heights and frames are computed separately but share their constants: a changed row pitch or
 * margin must be changed in both, or content no longer fits its section.
 */
#include "app/Shared/BookDetail/BookDetailLayout.h"
#include "app/General/Categorys/NSDateUility.h"

#include <array>
#include <cmath>

#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace {

// The position is the meaning: gxType "1" is the first word, "10" the last. The words are not in
// order of frequency, so do not sort them.
constexpr std::array<const char*, 10> kUpdateFrequencyWords = {"每周更新", "一周两更", "一周三更", "隔日更新",
                                                               "工作日更", "每日更新", "一周五更", "一周六更",
                                                               "一周四更", "一日双更"};

// The first count characters and "..." when the text has at least limit characters.
std::string detailShortened(const std::string& text, std::size_t limit, std::size_t count) {
  // Counted in UTF-16 units: a common Chinese character is one, most emoji are two.
  if (foundation::text::utf16Length(text) < limit) return text;
  return foundation::text::prefix(text, count) + "...";
}

}  // namespace

std::size_t BookDetailLayout::chapterRows(std::size_t chapterCount) {
  // No chapters also gives two rows, the same as five or more.
  return chapterCount >= 1 && chapterCount <= 4 ? 1 : 2;
}

double BookDetailLayout::infoHeight(double screenWidth, std::size_t chapterCount) {
  return chapterExtra(chapterCount) + static_cast<double>(chapterRows(chapterCount)) * chapterRowUnit(screenWidth) + 90;
}

double BookDetailLayout::chapterAreaHeight(double screenWidth, std::size_t chapterCount) {
  return chapterExtra(chapterCount) + static_cast<double>(chapterRows(chapterCount)) * chapterRowUnit(screenWidth) + 40;
}

foundation::Rect BookDetailLayout::chapterButtonFrame(double screenWidth, std::size_t index) {
  const double margin = screenWidth / 32;
  // The 1/6.4 of the width is five margins of 1/32: four buttons, the gaps between them and both
  // edges. At 320 wide the margin is 10, a button 67.5 by 30, and rows are 40 apart.
  const double width = (screenWidth - screenWidth / 6.4) / 4;
  const double height = screenWidth * 3 / 32;
  const auto column = static_cast<double>(index % kGridColumns);
  const auto row = static_cast<double>(index / kGridColumns);
  return {margin + (margin + width) * column, margin + (screenWidth / 8) * row + 10, width, height};
}

foundation::Rect BookDetailLayout::allChaptersButtonFrame(double screenWidth, std::size_t chapterCount) {
  const double margin = screenWidth / 32;
  const double height = screenWidth * 3 / 32;
  const auto rows = static_cast<double>(chapterRows(chapterCount));
  // Ends up 15 below the last chapter row: at 320 wide with two rows that row ends at 90 and this
  // button starts at 105.
  return {10, margin + (rows - 1) * screenWidth / 8 + height + 25, screenWidth - 20, 39};
}

std::string BookDetailLayout::chapterButtonTitle(const std::string& name) { return detailShortened(name, 6, 5); }

foundation::Rect BookDetailLayout::tagFrame(double screenWidth, std::size_t index, std::size_t count) {
  // Spreads the tags from 25 at the left to 25 at the right edge. One tag has no gap to share out,
  // and the case also avoids dividing by zero.
  const double pitch =
      count <= 1
          ? kTagWidth
          : (screenWidth - 50 - kTagWidth * static_cast<double>(count)) / static_cast<double>(count - 1) + kTagWidth;
  double x = 25 + pitch * static_cast<double>(index);
  // The second of two tags goes to the centre, where the middle one of three would be, not to the
  // right edge.
  if (count == 2 && index == 1) x = (screenWidth - kTagWidth) / 2;
  return {x, 45, kTagWidth, kTagHeight};
}

double BookDetailLayout::fansSectionHeight(double screenWidth, bool hasFans, bool hasRewards) {
  const double side = fansAvatarSide(screenWidth);
  // Matches rewardStripFrame: with fans the strip starts at side + 60 and is 100 high.
  if (hasFans && hasRewards) return side + 160;
  if (hasFans) return side + 50;
  if (hasRewards) return 140;
  return 0;
}

foundation::Rect BookDetailLayout::fansAvatarRowFrame(double screenWidth) {
  return {0, 35, screenWidth, fansAvatarSide(screenWidth) + 45};
}

foundation::Rect BookDetailLayout::rewardStripFrame(double screenWidth, bool hasFans) {
  // With fans the strip stays where it was built, under the avatar row as first laid out.
  if (hasFans) return {0, 40 + fansAvatarSide(screenWidth) + 20, screenWidth, 100};
  return {0, 35, screenWidth, 100};
}

std::string BookDetailLayout::rewardNickname(const std::string& nickname) { return detailShortened(nickname, 6, 6); }

std::string BookDetailLayout::rewardTimeText(std::int64_t createtime, std::int64_t now) {
  const std::int64_t age = now - createtime;
  // A createtime ahead of now gives a negative age and lands here too.
  if (age <= 299) return "刚刚";
  if (age <= 3599) return foundation::StringFormat::format("%ld分钟前", {age / 60});
  if (age <= 215999) {
    // Whole minutes first, then rounded to the nearest hour: 5400 seconds are 90 minutes, 1.5
    // hours, shown as 2. The limit is just under 60 hours.
    const double hours = static_cast<double>(age / 60) / 60.0;
    return foundation::StringFormat::format("%d小时前", {static_cast<std::int64_t>(std::round(hours))});
  }
  return NSDateUility::serverTimeString(static_cast<double>(createtime), "yy-MM-dd");
}

double BookDetailLayout::worksSectionHeight(double screenWidth, std::size_t count) {
  if (count == 0) return 0;
  return static_cast<double>(workRows(count)) * (workCoverWidth(screenWidth) / 0.75 + 45) + 55;
}

double BookDetailLayout::worksGridHeight(double screenWidth, std::size_t count) {
  // The same row pitch as in workCoverFrame, cover height plus 50, so the two must change
  // together.
  return static_cast<double>(workRows(count)) * (workCoverWidth(screenWidth) / 0.75 + 50);
}

foundation::Rect BookDetailLayout::workCoverFrame(double screenWidth, std::size_t index) {
  const double cover = workCoverWidth(screenWidth);
  const auto column = static_cast<double>(index % 3);
  const auto row = static_cast<double>(index / 3);
  return {column * (cover + 40) + 15, row * (cover / 0.75 + 50) + 5, cover, cover / 0.75};
}

std::string BookDetailLayout::serialStateWord(const std::string& statusBz, const std::string& gxType) {
  if (statusBz == "1") {
    // "4" gives "隔日更新"; a value outside 1 to 10 falls through to the general word.
    const int frequency = foundation::intValue(foundation::Value(gxType));
    if (frequency >= 1 && frequency <= static_cast<int>(kUpdateFrequencyWords.size())) {
      return kUpdateFrequencyWords[static_cast<std::size_t>(frequency - 1)];
    }
    return "连载中";
  }
  if (statusBz == "2") return "已停载";
  // Every other status, an empty one included, counts as finished.
  return "已完结";
}

std::string BookDetailLayout::shortCount(const std::string& count) {
  const float value = foundation::floatValue(foundation::Value(count));
  if (value <= 9999) return count;
  const double tenThousands = static_cast<double>(value / 10000);
  // 12345 becomes "1.2万", 123456 becomes "12万"; from 99999 on the decimal is dropped, so that
  // value reads "10万".
  return foundation::StringFormat::format(value < 99999 ? "%.1f万" : "%.0f万", {tenThousands});
}
