// The texts of the hit list and the rank detail: the gap to the place
// above, the week's tickets with their grey caption, the user's tickets.
#pragma once

#include <string>
#include <string_view>

#include "platform/graphics/AttributedString.h"

class PlazaHitTexts {
 public:
  static constexpr const char* kFirstPlaceText = "暂为本周第一";
  static constexpr const char* kNoTicketsText = "Zibb票不足";
  static constexpr const char* kTicketColor = "ffc107";

  // "暂为本周第一" for a gap of "0", else "离上一名差 %@ Zibb票" (spaced) or
  // "离上一名差%@Zibb票".
  enum class Spacing { spaced, tight };
  static std::string gapText(const std::string& count, Spacing spacing);
  // "<caption> <tickets>": the caption in "999999", the number in "ffc107".
  static graphics::AttributedString ticketLine(const std::string& caption, const std::string& tickets,
                                               double fontSize);
  // The opaque colour of a bare hex text ("ffc107").
  static graphics::Color color(std::string_view hex);
  // "* %@" beside the use button.
  static std::string heldTicketsText(const std::string& userTicket);
  // The toast after a use: "使用成功,Zibb票+%@".
  static std::string usedText(const std::string& spent);
};
