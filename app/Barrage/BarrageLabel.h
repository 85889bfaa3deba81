// A label that draws its text outlined in black, then filled in its text
// colour (white when "key_DanmuColor" holds "0").
#pragma once

#include <memory>

#include "platform/ui/Label.h"

class BarrageLabel : public ui::Label {
 public:
  static constexpr const char* kDanmuColorKey = "key_DanmuColor";

  static std::shared_ptr<BarrageLabel> create(const foundation::Rect& frame = {});

  // The colour the text is filled with.
  graphics::Color fillColor() const;
  void drawTextInRect(graphics::DrawingContext& context, const foundation::Rect& rect) const override;

 protected:
  explicit BarrageLabel(const foundation::Rect& frame) : ui::Label(frame) {}
};
