/*
 * Builds the ticket texts straight from the reply's count texts, without parsing them as numbers,
 * and turns hex texts into colours.
 */
#include "app/Circle/CircleManage/PlazaHitTexts.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"

std::string PlazaHitTexts::gapText(const std::string& count, Spacing spacing) {
  // Only the exact text "0" counts as first place; an empty text goes on to the format.
  if (count == "0") return kFirstPlaceText;
  const char* format = spacing == Spacing::spaced ? "离上一名差 %@ Zibb票" : "离上一名差%@Zibb票";
  return foundation::StringFormat::format(format, {foundation::Value(count)});
}

graphics::AttributedString PlazaHitTexts::ticketLine(const std::string& caption, const std::string& tickets,
                                                     double fontSize) {
  graphics::TextAttributes attributes;
  attributes.font = graphics::Font::systemFont(fontSize);
  attributes.foregroundColor = color(kTicketColor);
  graphics::AttributedString line(caption + " " + tickets, attributes);
  // The whole line starts in the ticket colour and the caption is then recoloured. The range
  // counts UTF-16 units: the caption "ab" gives {0, 2}, so the space and the number keep the
  // ticket colour.
  line.setForegroundColor({0, foundation::text::utf16Length(caption)}, color("999999"));
  return line;
}

graphics::Color PlazaHitTexts::color(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

std::string PlazaHitTexts::heldTicketsText(const std::string& userTicket) { return "* " + userTicket; }

std::string PlazaHitTexts::usedText(const std::string& spent) { return "使用成功,Zibb票+" + spent; }
