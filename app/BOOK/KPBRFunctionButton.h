// The support bar's button: its icon in a 40 x 40 square at the top, the
// title 12 below it, the button as high as the title's bottom.
// setCenterTitle covers the icon with a round yellow label (the book's
// average grade); each call replaces the label before.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"

class KPBRFunctionButton : public ui::Button {
 public:
  static constexpr double kIconSide = 40;

  static std::shared_ptr<KPBRFunctionButton> create(const ui::Rect& frame = {});

  void setCenterTitle(const std::string& text);
  // The label setCenterTitle put over the icon, if any.
  std::shared_ptr<ui::Label> centerTitleLabel();
  void layoutSubviews() override;

 protected:
  explicit KPBRFunctionButton(const ui::Rect& frame) : ui::Button(frame, ui::ButtonType::custom) {}
};
