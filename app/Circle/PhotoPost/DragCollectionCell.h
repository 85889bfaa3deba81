// One thumbnail of the composer's photo strip, with its delete button in
// the top-right corner.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class DragCollectionCell : public ui::View {
 public:
  static std::shared_ptr<DragCollectionCell> create(const ui::Rect& frame);

  const std::shared_ptr<ui::ImageView>& imageView() const { return _imageView; }
  const std::shared_ptr<ui::Button>& delBtn() const { return _delBtn; }
  // The identity of the asset the thumbnail shows ("imgID").
  std::string imgID;

 protected:
  explicit DragCollectionCell(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void build();

  std::shared_ptr<ui::ImageView> _imageView;
  std::shared_ptr<ui::Button> _delBtn;
};
