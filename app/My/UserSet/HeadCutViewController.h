// A screen that shows one picture over its whole view, for cutting an
// avatar out of it.
#pragma once

#include <memory>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/graphics/Forward.h"

namespace ui {
class ImageView;
}

class HeadCutViewController : public FatherViewController {
 public:
  static std::shared_ptr<HeadCutViewController> create();

  const std::shared_ptr<const graphics::Image>& picImage() const { return _picImage; }
  void setPicImage(std::shared_ptr<const graphics::Image> image) { _picImage = std::move(image); }

  void viewDidLoad() override;

 protected:
  HeadCutViewController() = default;

 private:
  std::shared_ptr<const graphics::Image> _picImage;
};
