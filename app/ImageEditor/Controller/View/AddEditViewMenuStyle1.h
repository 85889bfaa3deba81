// The add menu of a picture panel: comic-page materials (tag 0), the camera
// (tag 1) and the photo album (tag 2).
#pragma once

#include <memory>

#include "app/General/Views/BaseMenuView.h"

class AddEditViewMenuStyle1 : public BaseMenuView {
 public:
  static std::shared_ptr<AddEditViewMenuStyle1> create(const ui::Rect& frame);

 protected:
  explicit AddEditViewMenuStyle1(const ui::Rect& frame) : BaseMenuView(frame) {}
  void configButton() override;
};
