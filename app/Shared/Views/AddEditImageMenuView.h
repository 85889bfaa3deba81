// The menu that asks where a new picture comes from: a white box with a
// camera button (tag 1) and a photo album button (tag 2).
#pragma once

#include <memory>

#include "app/General/Views/BaseMenuView.h"

class AddEditImageMenuView : public BaseMenuView {
 public:
  static constexpr long kCameraTag = 1;
  static constexpr long kPhotoTag = 2;

  // frame: the bounds of the host view.
  static std::shared_ptr<AddEditImageMenuView> create(const ui::Rect& frame);

 protected:
  explicit AddEditImageMenuView(const ui::Rect& frame) : BaseMenuView(frame) {}
  void configButton() override;
};
