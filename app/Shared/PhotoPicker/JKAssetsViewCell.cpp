/*
 * Builds one grid square and turns its touches into delegate calls. A cell comes from create(),
 * which constructs the view and then adds its subviews; setAsset() then shows either the photo or
 * the camera button by hiding the other. A touch on the tick mark changes nothing here: it goes to
 * the delegate, and the new state comes back through setIsSelected().
 */
#include "app/Shared/PhotoPicker/JKAssetsViewCell.h"

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The size of the tick pictures.
constexpr double kCheckSide = 15;

// A picture that is missing or empty gives way to a plain 15-point square of the fallback colour,
// so the button still shows something.
std::shared_ptr<const graphics::Image> cellPicture(const char* name, graphics::Color fallback) {
  if (auto image = graphics::Image::named(name); image && !image->isEmpty()) return image;
  return graphics::Image::solidColor(fallback, {kCheckSide, kCheckSide});
}

}  // namespace

std::shared_ptr<JKAssetsViewCell> JKAssetsViewCell::create(const ui::Rect& frame) {
  auto cell = std::shared_ptr<JKAssetsViewCell>(new JKAssetsViewCell(frame));
  // build() calls shared_from_this(), which needs a shared_ptr that already owns the cell, so this
  // step cannot move into the constructor.
  cell->build();
  return cell;
}

JKAssetsViewCell::JKAssetsViewCell(const ui::Rect& frame) : ui::View(frame) {}

void JKAssetsViewCell::build() {
  setBackgroundColor(graphics::Color::clear());
  const auto side = bounds().size;
  _imageView = ui::ImageView::create(ui::Rect{0, 0, side.width, side.height});
  _imageView->setContentMode(ui::ContentMode::scaleAspectFill);
  _imageView->setClipsToBounds(true);
  // The image view carries both the tap recognizer and the tick button, so it has to accept
  // touches.
  _imageView->setUserInteractionEnabled(true);
  _imageView->setBackgroundColor(graphics::Color::hex(0xeeeeee));
  // The cell owns the views that store these closures; a strong pointer in them would keep the
  // cell alive forever.
  auto weak = std::weak_ptr<JKAssetsViewCell>(std::static_pointer_cast<JKAssetsViewCell>(shared_from_this()));
  _imageView->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    auto self = weak.lock();
    if (!self) return;
    if (auto target = self->delegate.lock()) target->didTapItemAssetsViewCell(*self);
  }));
  addSubview(_imageView);

  // In a cell 100 points wide the mark starts at 100 - 15 - 2 = 83 and ends 2 points from the
  // right edge.
  _checkButton = ui::Button::create(ui::Rect{side.width - kCheckSide - 2, 2, kCheckSide, kCheckSide});
  _checkButton->setBackgroundImage(cellPicture("icon_collect_edit_nomal", graphics::Color::white(1, 0.6)));
  _checkButton->setBackgroundImage(cellPicture("icon_collect_edit_selected", graphics::Color::hex(0xffc107)),
                                   ui::ControlState::selected);
  _checkButton->setExclusiveTouch(true);
  // A small mark: its touch area reaches 20 points down and to the left.
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*_checkButton, 2, 2, 20, 20);
  _checkButton->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->photoDidChecked();
  };
  // As a child of the image view, the tick mark disappears together with it when setAsset() turns
  // the cell into the camera cell.
  _imageView->addSubview(_checkButton);
}

void JKAssetsViewCell::setAsset(std::shared_ptr<sdk::PhotoAsset> asset) {
  _asset = std::move(asset);
  if (_asset) {
    _imageView->setHidden(false);
    if (_photoButton) _photoButton->setHidden(true);
    return;
  }
  // The camera button is made on the first null asset and kept, so later switches only hide or
  // show it.
  if (!_photoButton) {
    _photoButton = ui::Button::create(bounds());
    _photoButton->setBackgroundImage(cellPicture("compose_photograph_background", graphics::Color::hex(0x3c3c3c)));
    _photoButton->setImage(graphics::Image::named("icon_find_compose_photograph"));
    _photoButton->setAccessibilityIdentifier("picker.camera");
    auto weak = std::weak_ptr<JKAssetsViewCell>(std::static_pointer_cast<JKAssetsViewCell>(shared_from_this()));
    _photoButton->onClick = [weak](ui::Control&) {
      if (auto self = weak.lock()) self->photo();
    };
    addSubview(_photoButton);
  }
  _photoButton->setHidden(false);
  _imageView->setHidden(true);
}

void JKAssetsViewCell::setIsSelected(bool selected) {
  _isSelected = selected;
  _checkButton->setSelected(selected);
}

void JKAssetsViewCell::photo() {
  // The delegate may drop the last owner of the cell during the call; this keeps the object valid
  // until the method returns.
  auto protector = shared_from_this();
  if (auto target = delegate.lock()) target->startPhotoAssetsViewCell(*this);
}

void JKAssetsViewCell::photoDidChecked() {
  auto protector = shared_from_this();
  auto target = delegate.lock();
  if (!target) return;
  // The button still holds the state from before the touch, so a ticked cell asks to be
  // deselected. If the delegate declines, the mark stays as it was.
  if (_checkButton->isSelected()) {
    target->didDeselectItemAssetsViewCell(*this);
  } else {
    target->didSelectItemAssetsViewCell(*this);
  }
}
