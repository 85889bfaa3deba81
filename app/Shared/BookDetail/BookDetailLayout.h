// The arithmetic and texts of the paged comic detail page, apart from its
// views: section sizes at a screen width, the frames of the chapter grid, the
// tag row and the works grid, the fans section by what it holds, and the
// words and short numbers the sections show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/foundation/Geometry.h"

class BookDetailLayout {
 public:
  // --- Header ---
  static double coverWidth(double screenWidth) { return screenWidth / 3.5; }
  static double coverHeight(double screenWidth) { return coverWidth(screenWidth) / 0.75; }
  static double headerHeight(double screenWidth) { return coverHeight(screenWidth) + 58; }
  // The gap between the three lines under the title.
  static double headerLineGap(double screenWidth) { return (coverHeight(screenWidth) - 20 - 45 - 17 - 10) / 6; }

  // --- Introduction and chapter grid ---
  static constexpr std::size_t kGridColumns = 4;
  static constexpr double kCollapsedDescriptionHeight = 43;
  // Rows of the grid: 1 for 1 to 4 chapters, else 2 (also for none).
  static std::size_t chapterRows(std::size_t chapterCount);
  static double chapterRowUnit(double screenWidth) { return screenWidth * 7 / 64; }
  // 50 more when the "查看全部章节" button shows (9 chapters or more).
  static double chapterExtra(std::size_t chapterCount) { return chapterCount >= 9 ? 50 : 0; }
  static bool showsAllChaptersButton(std::size_t chapterCount) { return chapterCount >= 9; }
  // The introduction section, collapsed.
  static double infoHeight(double screenWidth, std::size_t chapterCount);
  // The chapter part under the description, collapsed.
  static double chapterAreaHeight(double screenWidth, std::size_t chapterCount);
  // Button i of the grid (i = column + 4 * row).
  static foundation::Rect chapterButtonFrame(double screenWidth, std::size_t index);
  static foundation::Rect allChaptersButtonFrame(double screenWidth, std::size_t chapterCount);
  // The first 5 characters and "..." for a name of 6 characters or more.
  static std::string chapterButtonTitle(const std::string& name);

  // --- Tags ---
  static constexpr double kTagWidth = 75;
  static constexpr double kTagHeight = 25;
  // Tag j of k: at x 25 + pitch * j, y 45; with two tags the second is centred.
  static foundation::Rect tagFrame(double screenWidth, std::size_t index, std::size_t count);

  // --- Fans section ---
  static double fansAvatarSide(double screenWidth) { return (screenWidth - 30 - 105) / 6; }
  // The section's height by what it holds (0 when it shows nothing).
  static double fansSectionHeight(double screenWidth, bool hasFans, bool hasRewards);
  // The avatar row and the strip, in the section.
  static foundation::Rect fansAvatarRowFrame(double screenWidth);
  static foundation::Rect rewardStripFrame(double screenWidth, bool hasFans);
  // A nickname of 6 characters or more is cut to 6 and "...".
  static std::string rewardNickname(const std::string& nickname);
  // "刚刚", "%ld分钟前", "%d小时前" or the date "yy-MM-dd" (Asia/Shanghai) of
  // a reward given at createtime, seen at now (whole seconds).
  static std::string rewardTimeText(std::int64_t createtime, std::int64_t now);

  // --- Comment block and lower sections ---
  static constexpr double kCommentBlockFixedHeight = 122;
  static double advertisementHeight(double screenWidth) { return (screenWidth - 24) * 180 / 672; }
  static double workCoverWidth(double screenWidth) { return (screenWidth - 110) / 3; }
  static std::size_t workRows(std::size_t count) { return count / 3 + (count % 3 ? 1 : 0); }
  // The similar-works section with its title (0 without works).
  static double worksSectionHeight(double screenWidth, std::size_t count);
  static double worksGridHeight(double screenWidth, std::size_t count);
  static foundation::Rect workCoverFrame(double screenWidth, std::size_t index);

  // --- Words and numbers ---
  // "status_bz" "1": the update frequency of "gx_type" 1 to 10, else "连载中";
  // "2": "已停载"; anything else "已完结".
  static std::string serialStateWord(const std::string& statusBz, const std::string& gxType);
  // Counts above 9999 read as a single-precision number: "%.1f万" below 99999,
  // "%.0f万" from there; others stay as sent.
  static std::string shortCount(const std::string& count);
};
