// A label that draws its text outlined in black, then filled in its text
// colour (white when "key_DanmuColor" holds "0").
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"

class BarrageLabel : public ui::Label {
 public:
  static constexpr const char* kDanmuColorKey = "key_DanmuColor";

  static std::shared_ptr<BarrageLabel> create(const foundation::Rect& frame = {});

  // The colour the text is filled with.
  graphics::Color fillColor() const;
  void drawTextInRect(graphics::DrawingContext& context, const foundation::Rect& rect) const override;
  // Has the label's drawing drawn off the main thread from its text, font and
  // colour now, for the frame that shows it to copy (ui::KeptDrawingAhead).
  void drawAhead() const;

 protected:
  explicit BarrageLabel(const foundation::Rect& frame) : ui::Label(frame) {}

 private:
  static void drawOutlinedText(graphics::DrawingContext& context, const foundation::Rect& rect, const std::string& text,
                               const graphics::Font& font, const graphics::Color& fill);
};
