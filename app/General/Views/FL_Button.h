// A button that moves image and title after each layout by an alignment
// status: 1 left, 2 centre, 3 right, 4 image on top, 5 image below the
// title; any other status keeps the platform's arrangement.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Button.h"

class FL_Button : public ui::Button {
 public:
  static std::shared_ptr<FL_Button> fl_shareButton();
  static std::shared_ptr<FL_Button> initWithAlignmentStatus(std::int32_t status);

  std::int32_t status() const { return _status; }
  void setStatus(std::int32_t status) {
    _status = status;
    setNeedsLayout();
  }

  void alignmentLeft();
  void alignmentCenter();
  void alignmentRight();
  void alignmentTop();
  void alignmentBottom();

  // Image over title (4) or title over image (5): the size that holds both
  // where the arrangement puts them; otherwise the platform's size.
  ui::Size sizeThatFits(ui::Size size) const override;
  void layoutSubviews() override;

 protected:
  FL_Button() : ui::Button(ui::Rect{}, ui::ButtonType::custom) {}

 private:
  double titleTextWidth();

  std::int32_t _status = 0;
};
