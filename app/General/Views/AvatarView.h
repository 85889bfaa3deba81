// A round picture inside a 2-point ring of half-transparent white, for the
// headers of the personal home page and the My page. Pictures set on it
// (also by the image loader) show in the inner circle.
#pragma once

#include <memory>

#include "platform/ui/ImageView.h"

class AvatarView : public ui::ImageView {
 public:
  static std::shared_ptr<AvatarView> create(const ui::Rect& frame);

  const std::shared_ptr<ui::Layer>& innerLayer() const { return _innerLayer; }

 protected:
  explicit AvatarView(const ui::Rect& frame) : ui::ImageView(frame) {}
  void showImage(ImagePtr image) override;

 private:
  void layoutSublayers();

  std::shared_ptr<ui::Layer> _innerLayer;
};
