// A button with its icon above a small centred title; setCenterTitle covers
// the icon with a round yellow text badge.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"

class VerticalButton : public ui::Button {
 public:
  static std::shared_ptr<VerticalButton> create(const ui::Rect& frame = {});

  void setCenterTitle(const std::string& text);
  // The image at the top, centred; the title the full width, 5 below it.
  ui::Rect imageRectForContentRect(const ui::Rect& contentRect) const override;
  ui::Rect titleRectForContentRect(const ui::Rect& contentRect) const override;

 protected:
  explicit VerticalButton(const ui::Rect& frame) : ui::Button(frame, ui::ButtonType::custom) {}
};
