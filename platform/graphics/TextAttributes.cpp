/*
 * Combines sets of optional text attributes: merge() lays one set over another in place, while the
 * with methods change a copy and leave the original as it was, so calls can be chained.
 */
#include "platform/graphics/TextAttributes.h"

namespace graphics {

// Presence decides, not value: a kern of 0 or UnderlineStyle::none in other still replaces what is
// here. An attribute unset in other is kept, so merge() cannot clear one.
void TextAttributes::merge(const TextAttributes& other) {
  if (other.font) font = other.font;
  if (other.foregroundColor) foregroundColor = other.foregroundColor;
  if (other.underlineStyle) underlineStyle = other.underlineStyle;
  if (other.strokeColor) strokeColor = other.strokeColor;
  if (other.strokeWidth) strokeWidth = other.strokeWidth;
  if (other.kern) kern = other.kern;
  if (other.paragraphStyle) paragraphStyle = other.paragraphStyle;
  if (other.attachment) attachment = other.attachment;
}

TextAttributes TextAttributes::withFont(const Font& value) const {
  TextAttributes copy = *this;
  copy.font = value;
  return copy;
}

TextAttributes TextAttributes::withForegroundColor(const Color& value) const {
  TextAttributes copy = *this;
  copy.foregroundColor = value;
  return copy;
}

TextAttributes TextAttributes::withUnderlineStyle(UnderlineStyle value) const {
  TextAttributes copy = *this;
  copy.underlineStyle = value;
  return copy;
}

// Sets colour and width together, replacing both earlier values.
TextAttributes TextAttributes::withStroke(const Color& color, double width) const {
  TextAttributes copy = *this;
  copy.strokeColor = color;
  copy.strokeWidth = width;
  return copy;
}

TextAttributes TextAttributes::withKern(double value) const {
  TextAttributes copy = *this;
  copy.kern = value;
  return copy;
}

TextAttributes TextAttributes::withParagraphStyle(const ParagraphStyle& value) const {
  TextAttributes copy = *this;
  copy.paragraphStyle = value;
  return copy;
}

}  // namespace graphics
