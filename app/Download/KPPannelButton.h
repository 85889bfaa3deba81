// A button whose picture, an 8-point gap and its title sit side by side as
// one group centred across the button: the buttons of the download panel.
#pragma once

#include <memory>

#include "platform/ui/Button.h"

class KPPannelButton : public ui::Button {
 public:
  static constexpr double kImageTitleGap = 8;

  // A button of the type with its title in the system font of 15.
  static std::shared_ptr<KPPannelButton> buttonWithType(ui::ButtonType type);

  void layoutSubviews() override;

 protected:
  explicit KPPannelButton(ui::ButtonType type) : ui::Button(ui::Rect{}, type) {}
};
