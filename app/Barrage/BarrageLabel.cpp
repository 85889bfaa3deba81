/*
 * Paints text in two passes, a black outline and then the fill. Both the direct drawing and the
 * one made ahead go through drawOutlinedText(), which takes its inputs as arguments and reads
 * nothing from the label.
 */
#include "app/Barrage/BarrageLabel.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/KeptDrawingAhead.h"

std::shared_ptr<BarrageLabel> BarrageLabel::create(const foundation::Rect& frame) {
  return std::shared_ptr<BarrageLabel>(new BarrageLabel(frame));
}

graphics::Color BarrageLabel::fillColor() const {
  if (foundation::UserDefaults::standardUserDefaults().stringForKey(kDanmuColorKey) == "0") {
    return graphics::Color::whiteColor();
  }
  return textColor();
}

void BarrageLabel::drawTextInRect(graphics::DrawingContext& context, const foundation::Rect& rect) const {
  drawOutlinedText(context, rect, text(), font(), fillColor());
}

void BarrageLabel::drawAhead() const {
  if (text().empty()) return;
  // Text, font and fill are captured by value, so the drawing does not read the label's state from
  // another thread.
  ui::KeptDrawingAhead::draw(*this, [text = text(), font = font(), fill = fillColor()](
                                        graphics::DrawingContext& context, const foundation::Rect& rect) {
    drawOutlinedText(context, rect, text, font, fill);
  });
}

void BarrageLabel::drawOutlinedText(graphics::DrawingContext& context, const foundation::Rect& rect,
                                    const std::string& text, const graphics::Font& font, const graphics::Color& fill) {
  if (text.empty()) return;
  // A 1-point outline in black under the filled text.
  const double strokePercent = font.pointSize() > 0 ? 100.0 / font.pointSize() : 0;
  const auto base = graphics::TextAttributes().withFont(font);
  // The stroke is a percentage of the font size: at 20 points it is 100 / 20 = 5 percent, which is
  // 1 point.
  const graphics::AttributedString outline(text, base.withForegroundColor(graphics::Color::black())
                                                     .withStroke(graphics::Color::black(), strokePercent));
  const graphics::AttributedString filled(text, base.withForegroundColor(fill));
  // The outline goes first, so the fill covers the part of the stroke that falls inside the
  // letters.
  for (const auto* layer : {&outline, &filled}) {
    auto layout = graphics::TextLayout::create(*layer, 0, 1);
    if (!layout) continue;
    // Centres the line vertically: 20 points of text in a height of 30 start 5 points down.
    const double y = rect.y() + (rect.height() - layout->size().height) / 2;
    layout->draw(context.native(), {rect.x(), y});
  }
}
