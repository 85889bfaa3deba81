// What the rank, class and search rows share: the screen width they are
// sized from, plain labels, the book badge, the value line whose last word
// is drawn grey, the age of a book's last update, and the pull-to-refresh
// of a rank list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"

namespace ui {
class ScrollView;
}  // namespace ui

class RankingRows {
 public:
  static double screenWidth();
  static double screenHeight();

  // A left-aligned label in the system font.
  static std::shared_ptr<ui::Label> label(double fontSize, std::string_view color, std::string text = {});

  // The update-rhythm badge of gx_type 1...10 while the book runs
  // (status_bz "1"), else the serial badge of status_bz ("icon_lianzaizhong"
  // when there is none).
  static std::string badgeImageName(const std::string& status_bz, const foundation::Value& gx_type,
                                    bool hasStatus = true);
  static std::shared_ptr<const graphics::Image> badgeImage(const std::string& status_bz,
                                                           const foundation::Value& gx_type, bool hasStatus = true);

  // format ("%@人气") filled with value; the word after the value keeps
  // wordColor, the value the line's own colour.
  static graphics::AttributedString valueLine(const std::string& value, std::string_view word,
                                              const graphics::Font& font, std::string_view valueColor,
                                              std::string_view wordColor = "939393");

  // "刚刚" under 600 seconds (and for a time ahead), "%ld分钟前" under an hour,
  // else the time as "MM-dd HH:mm" in Asia/Shanghai.
  static std::string updateAgeText(const foundation::Value& updatetime, std::int64_t now);
  // The same against the clock.
  static std::string updateAgeText(const foundation::Value& updatetime);

  // A reply's "data" → "end" as the reply gave it (null when absent).
  static foundation::Value replyEnd(const foundation::Value& reply);
  // A reply's "data" → "data" when it is a list, else an empty list.
  static foundation::Value replyItems(const foundation::Value& reply);

  // Pulling table down runs refresh, pulling it up runs more; the footer is
  // hidden until a page shows it.
  static void addRefreshing(ui::ScrollView& table, std::function<void()> refresh, std::function<void()> more);
  // The list's footer after a page: its end when "end" says no page
  // follows, else ready for more.
  static void showEndOrMore(ui::ScrollView& table, const foundation::Value& end, bool hasRows);
};
