// A label that puts its text at the top, the middle or the bottom of its bounds.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Label.h"

class CustomLabel : public ui::Label {
 public:
  // 0 top, 1 middle, 2 bottom; any other value acts as middle.
  static std::shared_ptr<CustomLabel> create(const ui::Rect& frame = {});

  std::int32_t verticalAlignment() const { return _verticalAlignment; }
  void setVerticalAlignment(std::int32_t alignment);

  ui::Rect textRectForBounds(const ui::Rect& bounds, int numberOfLines) const override;
  void drawTextInRect(graphics::DrawingContext& context, const ui::Rect& rect) const override;

 protected:
  explicit CustomLabel(const ui::Rect& frame) : ui::Label(frame) {}

 private:
  std::int32_t _verticalAlignment = 1;
};
