// A view that shows read-only text: plain text with the label's font, colour
// and alignment, or attributed text (attributes it leaves unset take the
// label's). Text is measured and drawn by the graphics layer (Pango), so sizes
// are those of the real glyphs. The text is centred vertically in the bounds
// and cut to numberOfLines rows (0: as many as fit), the last one truncated
// by the line break mode. A setter given the value the label has already
// keeps its laid-out text and its kept drawing.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/View.h"

namespace ui {

class Label : public View {
 public:
  static std::shared_ptr<Label> create(const Rect& frame = {});
  static std::shared_ptr<Label> withText(std::string text);

  const std::string& text() const;
  // Replaces any attributed text.
  void setText(std::string text);
  const std::optional<graphics::AttributedString>& attributedText() const { return _attributedText; }
  void setAttributedText(std::optional<graphics::AttributedString> text);

  // The system font at 17 points by default.
  const graphics::Font& font() const { return _font; }
  void setFont(const graphics::Font& font);
  const graphics::Color& textColor() const { return _textColor; }
  void setTextColor(const graphics::Color& color);
  graphics::TextAlignment textAlignment() const { return _textAlignment; }
  void setTextAlignment(graphics::TextAlignment alignment);
  graphics::LineBreakMode lineBreakMode() const { return _lineBreakMode; }
  // Setting the mode is the app's own choice: a label given a truncating
  // mode (truncateHead, truncateTail, truncateMiddle) here cuts long text on
  // purpose, as a title of any length that ends in "..." is meant to.
  void setLineBreakMode(graphics::LineBreakMode mode);
  // Whether the app chose a truncating mode with setLineBreakMode. The
  // default truncateTail, and the mode a button gives its title, do not
  // count: screen checks report text cut in such a label as a fault.
  bool truncatesOnPurpose() const;
  // 1 by default; 0 means no limit.
  int numberOfLines() const { return _numberOfLines; }
  void setNumberOfLines(int lines);
  // Shrinks a one-line text that is too wide, down to minimumScaleFactor of
  // the font size.
  bool adjustsFontSizeToFitWidth() const { return _adjustsFontSize; }
  void setAdjustsFontSizeToFitWidth(bool adjusts);
  double minimumScaleFactor() const { return _minimumScaleFactor; }
  void setMinimumScaleFactor(double factor);
  bool isEnabled() const { return _enabled; }
  void setEnabled(bool enabled);
  bool isHighlighted() const { return _highlighted; }
  void setHighlighted(bool highlighted);
  const std::optional<graphics::Color>& highlightedTextColor() const { return _highlightedTextColor; }
  void setHighlightedTextColor(std::optional<graphics::Color> color);
  const std::optional<graphics::Color>& shadowColor() const { return _shadowColor; }
  void setShadowColor(std::optional<graphics::Color> color) { _shadowColor = color; }
  Size shadowOffset() const { return _shadowOffset; }
  void setShadowOffset(Size offset) { _shadowOffset = offset; }
  // The wrapping width for the intrinsic size of a multi-line label.
  double preferredMaxLayoutWidth() const { return _preferredMaxLayoutWidth; }
  void setPreferredMaxLayoutWidth(double width);

  // What is drawn: the attributed text with the label's attributes filling
  // what it leaves unset (the font shrunk when it is adjusted to fit).
  graphics::AttributedString displayedText() const;
  // The font size drawn after shrinking to fit the current width.
  double displayedFontSize() const;

  // What drawTextInRect(bounds) draws, worked out without drawing: the rows
  // kept, placed as drawn in bounds coordinates, and whether text was left
  // out. known is false for a subclass that draws its text without
  // Label::drawTextInRect.
  struct DrawnRow {
    Rect rect;  // the line's box: its advance by ascent, descent and leading
    double baseline = 0;
    double ascent = 0;
    double descent = 0;
  };
  struct DrawnText {
    bool known = false;
    std::vector<DrawnRow> rows;
    // The rows the whole text takes at this width (more than rows when cut).
    std::size_t rowsNeeded = 0;
    // Rows or height ran out before the text did.
    bool cut = false;
    double fontScale = 1;
  };
  DrawnText drawnText() const;

  // The text drawTextInRect(bounds) would lay out now and has not yet: the
  // text with its attributes, the width and the rows. Nothing for no text or
  // width, or a font shrunk to fit (its size is found by laying out).
  struct TextToLayOut {
    graphics::AttributedString text;
    double width = 0;
    std::size_t rows = 0;
  };
  std::optional<TextToLayOut> textToLayOut() const;

  // Where the text goes in bounds: at bounds' origin, as large as the text
  // needs within bounds, with at most numberOfLines rows.
  virtual Rect textRectForBounds(const Rect& bounds, int numberOfLines) const;
  // Draws the text centred vertically in rect.
  virtual void drawTextInRect(graphics::DrawingContext& context, const Rect& rect) const;

  // A one-line label's whole text, however narrow size is; more lines wrap
  // at size's width (0: unbounded).
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  std::string visibleText() const override;
  void renderContent(graphics::RenderNode& node) const override;
  bool keepsDrawing() const override { return true; }

 protected:
  void boundsSizeDidChange(Size oldSize) override;
  void didMoveToWindow() override;

 protected:
  explicit Label(const Rect& frame = {});

 private:
  friend class Button;
  // A mode of the platform's own (a button's title), not the app's choice.
  void setDefaultLineBreakMode(graphics::LineBreakMode mode);

  // A layout of the text kept until the text or an attribute changes.
  struct KeptLayout {
    double fontScale = 1;
    double width = 0;
    std::size_t rows = 0;
    std::shared_ptr<const graphics::TextLayout> layout;
  };

  graphics::AttributedString attributed(double fontScale) const;
  double fontScaleForWidth(double width) const;
  // The text at fontScale laid out at width (0: unbounded) in at most rows rows.
  std::shared_ptr<const graphics::TextLayout> textLayout(double fontScale, double width, std::size_t rows) const;
  // The text's size as measured for a width (0: unbounded).
  Size measuredSize(double fontScale, double width, std::size_t rows) const;
  void textDidChange();
  // Something drawn changed: kept layouts and the kept drawing go.
  void appearanceDidChange();

  std::string _text;
  std::optional<graphics::AttributedString> _attributedText;
  graphics::Font _font = graphics::Font::systemFont(17);
  graphics::Color _textColor = graphics::Color::black();
  graphics::TextAlignment _textAlignment = graphics::TextAlignment::natural;
  graphics::LineBreakMode _lineBreakMode = graphics::LineBreakMode::truncateTail;
  int _numberOfLines = 1;
  bool _adjustsFontSize = false;
  double _minimumScaleFactor = 0;
  bool _enabled = true;
  bool _highlighted = false;
  std::optional<graphics::Color> _highlightedTextColor;
  std::optional<graphics::Color> _shadowColor;
  Size _shadowOffset{0, -1};
  double _preferredMaxLayoutWidth = 0;
  bool _lineBreakModeChosen = false;
  mutable std::vector<KeptLayout> _layouts;  // oldest first
};

}  // namespace ui
