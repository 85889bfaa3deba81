// The attributes of a run of attributed text. Unset attributes take the
// platform's defaults when text is laid out: the 12-point system font, black,
// no underline or stroke, the default paragraph style.
#pragma once

#include <memory>
#include <optional>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"

namespace graphics {

class TextAttachment;

enum class UnderlineStyle { none, single };

struct TextAttributes {
  std::optional<Font> font;
  std::optional<Color> foregroundColor;
  std::optional<UnderlineStyle> underlineStyle;
  std::optional<Color> strokeColor;  // the foreground colour when unset
  // Percent of the font size. Positive: outline only; negative: filled and
  // outlined; 0: filled only.
  std::optional<double> strokeWidth;
  std::optional<double> kern;  // extra space between characters, points (none at a line end)
  std::optional<ParagraphStyle> paragraphStyle;
  // Only on a U+FFFC character.
  std::shared_ptr<const TextAttachment> attachment;

  // Sets every attribute that other sets.
  void merge(const TextAttributes& other);

  // Copies with one attribute set, to chain:
  // TextAttributes().withFont(font).withForegroundColor(color).
  TextAttributes withFont(const Font& value) const;
  TextAttributes withForegroundColor(const Color& value) const;
  TextAttributes withUnderlineStyle(UnderlineStyle value) const;
  TextAttributes withStroke(const Color& color, double width) const;
  TextAttributes withKern(double value) const;
  TextAttributes withParagraphStyle(const ParagraphStyle& value) const;

  Font effectiveFont() const { return font.value_or(Font()); }
  Color effectiveForegroundColor() const { return foregroundColor.value_or(Color::black()); }
  ParagraphStyle effectiveParagraphStyle() const { return paragraphStyle.value_or(ParagraphStyle()); }

  bool operator==(const TextAttributes&) const = default;
};

}  // namespace graphics
