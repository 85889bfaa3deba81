/*
 * Measures and draws a label's text through one small store of layouts, keyed by font scale, width
 * and row limit, so that sizing, drawing and drawnText() agree and share work. attributed() builds
 * the text for a layout from the label's settings. Setters therefore end in appearanceDidChange(),
 * which empties the store and asks for a redraw, or in textDidChange(), which also invalidates the
 * intrinsic size. Changes of text, size or window also hand the label to TextAhead, for which
 * textToLayOut() names the layout that drawing would need next.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Device.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/RenderNode.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/TextAhead.h"

namespace ui {

namespace {

// Layouts kept per label: the measured and the drawn ones at a couple of widths.
constexpr std::size_t kLabelKeptLayouts = 6;

bool isLabelWidthLimit(double width) { return width > 0 && width < graphics::TextMeasure::kUnbounded; }

// Set while drawnText() runs drawTextInRect: the drawing is recorded here
// instead of made.
thread_local Label::DrawnText* tDrawnTextProbe = nullptr;

bool isTruncating(graphics::LineBreakMode mode) {
  return mode == graphics::LineBreakMode::truncateHead || mode == graphics::LineBreakMode::truncateTail ||
         mode == graphics::LineBreakMode::truncateMiddle;
}

// Up to the next whole pixel, as the platform reports text sizes.
double ceilToPixel(double value) {
  double scale = std::max(1.0, foundation::Device::current().screenScale());
  // The small subtraction keeps rounding noise from adding a pixel to a size that is already
  // whole. At scale 2, 10.2 becomes 20.4 pixels, then 21, so 10.5.
  return std::ceil(value * scale - 1e-9) / scale;
}

}  // namespace

std::shared_ptr<Label> Label::create(const Rect& frame) { return std::shared_ptr<Label>(new Label(frame)); }

std::shared_ptr<Label> Label::withText(std::string text) {
  auto label = create(Rect());
  label->setText(std::move(text));
  return label;
}

Label::Label(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
  setContentMode(ContentMode::redraw);
}

// For changes that can alter the size at full font scale, such as text, font or row limit. Colour,
// alignment and shrinking to fit do not, so their setters call appearanceDidChange() directly.
void Label::textDidChange() {
  invalidateIntrinsicContentSize();
  appearanceDidChange();
}

void Label::appearanceDidChange() {
  // Layouts are built from text that carries its colours and paragraph style, so even a new colour
  // makes them stale.
  _layouts.clear();
  setNeedsDisplay();
  TextAhead::schedule(*this);
}

// Kept layouts survive a resize: the width is part of their key, so one made for another width is
// not picked up by mistake.
void Label::boundsSizeDidChange(Size oldSize) {
  View::boundsSizeDidChange(oldSize);
  TextAhead::schedule(*this);
}

void Label::didMoveToWindow() {
  View::didMoveToWindow();
  TextAhead::schedule(*this);
}

std::optional<Label::TextToLayOut> Label::textToLayOut() const {
  const double width = bounds().width();
  if (text().empty() || !(width > 0) || (_adjustsFontSize && _numberOfLines == 1)) return std::nullopt;
  const auto rows = static_cast<std::size_t>(_numberOfLines);
  for (const KeptLayout& kept : _layouts) {
    // The same key that drawTextInRect() looks up for the bounds when the font is not shrunk; a
    // match means there is nothing left to prepare.
    if (kept.fontScale == 1 && kept.width == width && kept.rows == rows) return std::nullopt;
  }
  return TextToLayOut{attributed(1), width, rows};
}

std::shared_ptr<const graphics::TextLayout> Label::textLayout(double fontScale, double width, std::size_t rows) const {
  for (const KeptLayout& kept : _layouts) {
    if (kept.fontScale == fontScale && kept.width == width && kept.rows == rows) return kept.layout;
  }
  auto layout = graphics::TextLayout::create(attributed(fontScale), width, rows);
  // The oldest entry goes, even if it was used recently: a hit does not move an entry.
  if (_layouts.size() >= kLabelKeptLayouts) _layouts.erase(_layouts.begin());
  _layouts.push_back({fontScale, width, rows, layout});
  return layout;
}

Size Label::measuredSize(double fontScale, double width, std::size_t rows) const {
  // As TextMeasure::labelSize measures.
  const bool limited = isLabelWidthLimit(width);
  // No limit is laid out as width 0, so an unbounded request and a request for 0 share one kept
  // layout.
  Size size = textLayout(fontScale, limited ? width : 0, rows)->size();
  if (limited) size.width = std::min(size.width, width);
  return size;
}

const std::string& Label::text() const { return _attributedText ? _attributedText->string() : _text; }

void Label::setText(std::string text) {
  // With attributed text set, an equal string still goes through, because the call must drop the
  // attributes.
  if (!_attributedText && text == _text) return;
  _attributedText.reset();
  _text = std::move(text);
  textDidChange();
}

void Label::setAttributedText(std::optional<graphics::AttributedString> text) {
  if (text && text == _attributedText) return;
  _attributedText = std::move(text);
  // nullopt empties the label; the plain text from before the attributed one does not come back.
  _text = _attributedText ? _attributedText->string() : std::string();
  textDidChange();
}

void Label::setFont(const graphics::Font& font) {
  // An attributed text may hold other fonts that the call replaces.
  if (!_attributedText && font == _font) return;
  _font = font;
  // Written into the runs themselves, so the text that attributedText() returns changes too.
  if (_attributedText) _attributedText->setFont(_attributedText->fullRange(), font);
  textDidChange();
}

void Label::setTextColor(const graphics::Color& color) {
  // An attributed text may hold other colours that the call paints over.
  if (!_attributedText && color == _textColor) return;
  _textColor = color;
  if (_attributedText) _attributedText->setForegroundColor(_attributedText->fullRange(), color);
  appearanceDidChange();
}

void Label::setTextAlignment(graphics::TextAlignment alignment) {
  if (alignment == _textAlignment) return;
  _textAlignment = alignment;
  appearanceDidChange();
}

void Label::setLineBreakMode(graphics::LineBreakMode mode) {
  setDefaultLineBreakMode(mode);
  // Must come after the call above, which clears the flag.
  _lineBreakModeChosen = true;
}

void Label::setDefaultLineBreakMode(graphics::LineBreakMode mode) {
  _lineBreakMode = mode;
  _lineBreakModeChosen = false;
  textDidChange();
}

bool Label::truncatesOnPurpose() const { return _lineBreakModeChosen && isTruncating(_lineBreakMode); }

void Label::setNumberOfLines(int lines) {
  // Compared after clamping, so -1 on a label without a limit changes nothing.
  if (std::max(0, lines) == _numberOfLines) return;
  _numberOfLines = std::max(0, lines);
  textDidChange();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
  if (adjusts == _adjustsFontSize) return;
  _adjustsFontSize = adjusts;
  appearanceDidChange();
}

void Label::setMinimumScaleFactor(double factor) {
  if (std::clamp(factor, 0.0, 1.0) == _minimumScaleFactor) return;
  _minimumScaleFactor = std::clamp(factor, 0.0, 1.0);
  appearanceDidChange();
}

void Label::setEnabled(bool enabled) {
  if (enabled == _enabled) return;
  _enabled = enabled;
  appearanceDidChange();
}

void Label::setHighlighted(bool highlighted) {
  if (highlighted == _highlighted) return;
  _highlighted = highlighted;
  appearanceDidChange();
}

void Label::setHighlightedTextColor(std::optional<graphics::Color> color) {
  if (color == _highlightedTextColor) return;
  _highlightedTextColor = color;
  appearanceDidChange();
}

void Label::setPreferredMaxLayoutWidth(double width) {
  _preferredMaxLayoutWidth = width;
  invalidateIntrinsicContentSize();
}

graphics::AttributedString Label::attributed(double fontScale) const {
  graphics::Color color = _textColor;
  // Disabled grey wins over the highlighted colour, which wins over the text colour. In attributed
  // text, a run with its own colour keeps it while highlighted but turns grey when disabled.
  if (_highlighted && _highlightedTextColor) color = *_highlightedTextColor;
  if (!_enabled) color = graphics::Color::white(0.56);
  graphics::ParagraphStyle style;
  style.alignment = _textAlignment;
  style.lineBreakMode = _lineBreakMode;
  graphics::Font font = fontScale == 1 ? _font : _font.withSize(_font.pointSize() * fontScale);

  if (!_attributedText) {
    return graphics::AttributedString(
        _text, graphics::TextAttributes().withFont(font).withForegroundColor(color).withParagraphStyle(style));
  }
  graphics::AttributedString result = *_attributedText;
  // A copy of the runs, since result is changed inside the loop. Each fill holds only what its run
  // lacks or must have replaced.
  std::vector<graphics::AttributedString::Run> runs = result.runs();
  for (const auto& run : runs) {
    graphics::TextAttributes fill;
    if (!run.attributes.font) {
      fill.font = font;
    } else if (fontScale != 1) {
      fill.font = run.attributes.font->withSize(run.attributes.font->pointSize() * fontScale);
    }
    if (!run.attributes.foregroundColor || !_enabled) fill.foregroundColor = color;
    if (!run.attributes.paragraphStyle) fill.paragraphStyle = style;
    result.addAttributes(run.range, fill);
  }
  return result;
}

// The factor that makes a one-line text fit width, or 1 when it fits or shrinking is off. A 17
// point text 200 wide in 150 gives 0.75, or 12.75 points, stepped down to 12.5, so about 0.735.
// The minimum is applied again at the end because the step down can pass below it; text that is
// still too wide is then left to the line break mode.
double Label::fontScaleForWidth(double width) const {
  if (!_adjustsFontSize || _numberOfLines != 1 || width <= 0) return 1;
  double natural = measuredSize(1, 0, 1).width;
  if (natural <= width) return 1;
  double minimum = _minimumScaleFactor > 0 ? _minimumScaleFactor : 0;
  double scale = std::max(minimum, width / natural);
  // Whole half points, as fonts are usually stepped.
  double size = std::floor(_font.pointSize() * scale * 2) / 2;
  return std::max(minimum, size / _font.pointSize());
}

graphics::AttributedString Label::displayedText() const { return attributed(fontScaleForWidth(bounds().width())); }

// The size of the label's own font; runs with fonts of their own are scaled by the same factor
// from their own sizes.
double Label::displayedFontSize() const { return _font.pointSize() * fontScaleForWidth(bounds().width()); }

Size Label::sizeThatFits(Size size) const {
  if (text().empty()) return {0, 0};
  // One line is measured whole: the width asked for only wraps several lines.
  double width = _numberOfLines != 1 && size.width > 0 ? size.width : 0;
  // Measured at full scale even when the font may shrink, so the label asks for the room its
  // unshrunk text needs. Sizes round up, since a frame narrower than the text would wrap or cut
  // it.
  Size measured = measuredSize(1, width, static_cast<std::size_t>(_numberOfLines));
  return {ceilToPixel(measured.width), ceilToPixel(measured.height)};
}

Size Label::intrinsicContentSize() const {
  double width = _numberOfLines != 1 && _preferredMaxLayoutWidth > 0 ? _preferredMaxLayoutWidth : 0;
  return sizeThatFits({width, 0});
}

Rect Label::textRectForBounds(const Rect& bounds, int numberOfLines) const {
  if (text().empty()) return Rect(bounds.origin, {0, 0});
  const double fontScale = fontScaleForWidth(bounds.width());
  const auto rows = static_cast<std::size_t>(std::max(0, numberOfLines));
  Size measured = measuredSize(fontScale, bounds.width(), rows);
  // Only whole rows that fit the height.
  auto layout = textLayout(fontScale, bounds.width(), rows);
  double height = measured.height;
  if (height > bounds.height() && layout) {
    height = 0;
    for (const auto& line : layout->lines()) {
      // The half point forgives rounding, and the height test keeps the first row however low the
      // bounds are. Rows 20 tall in bounds of 50 end at 20, 40 and 60, so the height is 40; in
      // bounds of 10 it is 20, more than the bounds.
      if (line.rect.maxY() > bounds.height() + 0.5 && height > 0) break;
      height = line.rect.maxY();
    }
  }
  return Rect(bounds.origin, {std::min(ceilToPixel(measured.width), bounds.width()), ceilToPixel(height)});
}

// Lays the text out up to twice: first to count the rows that fit rect, then with that count as
// the limit, so that the last row drawn shows the truncation. Five rows of 20 in a height of 50
// are laid out again as two.
void Label::drawTextInRect(graphics::DrawingContext& context, const Rect& rect) const {
  if (text().empty()) return;
  const double fontScale = fontScaleForWidth(rect.width());
  auto full = textLayout(fontScale, rect.width(), static_cast<std::size_t>(_numberOfLines));
  if (!full) return;
  // Keep the rows that fit the rectangle; the last kept row is truncated.
  std::size_t rows = 0;
  for (const auto& line : full->lines()) {
    // Keeps at least one row, also because a limit of 0 would mean no limit in the second layout.
    if (rows > 0 && line.rect.maxY() > rect.height() + 0.5) break;
    ++rows;
  }
  auto layout = rows < full->rowCount() ? textLayout(fontScale, rect.width(), rows) : full;
  if (!layout) return;
  // Two rows of 20 in a height of 50 start 5 below the top. A row taller than rect gets a negative
  // offset and spills equally above and below.
  double y = rect.y() + (rect.height() - layout->size().height) / 2;
  if (DrawnText* probe = tDrawnTextProbe) {
    probe->known = true;
    probe->fontScale = fontScale;
    probe->cut = layout->isTruncated();
    // Cut text is laid out once more without a row limit to learn how many rows all of it takes,
    // such as five where two are drawn.
    probe->rowsNeeded = probe->cut ? textLayout(fontScale, rect.width(), 0)->rowCount() : layout->rowCount();
    for (const auto& line : layout->lines()) {
      probe->rows.push_back({line.rect.offsetBy(rect.x(), y), line.baseline + y, line.ascent, line.descent});
    }
    return;
  }
  layout->draw(context.native(), {rect.x(), y});
}

// Runs the virtual drawTextInRect() with the probe set, so a subclass that shifts the rectangle
// before calling Label's version is recorded at the shifted place. Empty text leaves known false.
Label::DrawnText Label::drawnText() const {
  DrawnText drawn;
  if (text().empty()) return drawn;
  // A one-pixel picture, reused by later calls on the same thread, that serves only as the context
  // the call requires.
  thread_local std::unique_ptr<graphics::BitmapContext> nowhere = graphics::BitmapContext::begin({1, 1});
  if (!nowhere) return drawn;
  tDrawnTextProbe = &drawn;
  drawTextInRect(nowhere->context(), bounds());
  // Must be cleared before returning: drawn is a local, and later drawing on this thread would be
  // recorded instead of made.
  tDrawnTextProbe = nullptr;
  return drawn;
}

std::string Label::visibleText() const { return text(); }

void Label::renderContent(graphics::RenderNode& node) const {
  // The node's closure shares ownership, so the label lives as long as the node can draw it.
  // Custom content goes first and lies under the text.
  std::shared_ptr<const Label> self = std::static_pointer_cast<const Label>(sharedView());
  node.draw = [self](graphics::DrawingContext& context, const Rect& bounds) {
    self->drawCustomContent(context, bounds);
    self->drawTextInRect(context, bounds);
  };
  // Plain text stays near the bounds: a row taller than them is centred
  // over them (rows are at most 1.6 font sizes tall), and glyphs overhang a
  // little.
  if (_attributedText) return;
  // The base class fills a throwaway node to show whether it has drawing of its own; if so, no
  // reach is set, as the estimate covers text only.
  graphics::RenderNode probe;
  View::renderContent(probe);
  const double size = _font.pointSize();
  // A quarter of the font size for overhang, plus half the excess height because the row is
  // centred. At 17 points in bounds 20 tall: 4.25 + (27.2 - 20) / 2 = 7.85.
  if (!probe.draw) node.drawReach = size / 4 + std::max(0.0, 1.6 * size - bounds().height()) / 2;
}

}  // namespace ui
