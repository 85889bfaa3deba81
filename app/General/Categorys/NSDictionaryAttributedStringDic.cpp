/*
 * Builds one paragraph style from the font's own point size and joins it with the font and colour
 * in a single attribute set.
 */
#include "app/General/Categorys/NSDictionaryAttributedStringDic.h"

graphics::TextAttributes NSDictionaryAttributedStringDic::stringAttrWithFont(unsigned fontSize,
                                                                            graphics::TextAlignment alignment,
                                                                            const graphics::Color& fontColor) {
  const graphics::Font font = graphics::Font::systemFont(fontSize);
  graphics::ParagraphStyle style;
  // For a 16-point font both spacings are 8, and a justified paragraph starts 32 in; other
  // alignments keep the style's default indent.
  style.lineSpacing = font.pointSize() / 2;
  style.paragraphSpacing = font.pointSize() / 2;
  style.alignment = alignment;
  if (alignment == graphics::TextAlignment::justified) style.firstLineHeadIndent = 2.0 * fontSize;
  return graphics::TextAttributes().withParagraphStyle(style).withFont(font).withForegroundColor(fontColor);
}
