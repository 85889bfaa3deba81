/*
 * Styles one text in two ranges that meet at the title's length: the title gets its own style
 * here, the rest gets the body attributes of stringAttrWithFont.
 */
#include "app/General/Categorys/NSMutableAttributedStringTitle.h"

#include <algorithm>

#include "app/General/Categorys/NSDictionaryAttributedStringDic.h"
#include "platform/foundation/Text.h"

graphics::AttributedString NSMutableAttributedStringTitle::titleStringAttrTitle(std::string_view title,
                                                                                std::string_view content,
                                                                                unsigned fontSize,
                                                                                const graphics::Color& fontColor) {
  graphics::AttributedString result(content);
  // Only the title's length is used; its text is never compared with the content. It is counted in
  // UTF-16 units and capped so that the range stays inside the result.
  const std::size_t titleLength = std::min(foundation::text::utf16Length(title), result.length());

  // For fontSize 16 the title is 20 points, with line spacing 10 and paragraph spacing 20.
  const graphics::Font titleFont = graphics::Font::systemFont(fontSize * 1.25);
  graphics::ParagraphStyle titleStyle;
  titleStyle.alignment = graphics::TextAlignment::center;
  titleStyle.lineSpacing = titleFont.pointSize() / 2;
  titleStyle.paragraphSpacing = titleFont.pointSize();
  result.addAttributes(
      {0, titleLength},
      graphics::TextAttributes().withFont(titleFont).withParagraphStyle(titleStyle).withForegroundColor(fontColor));

  // With a title of 4 units and a content of 10 the body range is {4, 6}; when the title covers
  // everything there is no body to style.
  if (result.length() > titleLength) {
    result.addAttributes({titleLength, result.length() - titleLength},
                         NSDictionaryAttributedStringDic::stringAttrWithFont(
                             fontSize, graphics::TextAlignment::justified, fontColor));
  }
  return result;
}
