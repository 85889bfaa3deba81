#include "app/Shared/CommentKit/AddCommentImageView.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/Shared/PhotoPicker/JKImagePickerController.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

double addCommentCellSide() { return ui::Screen::mainScreen().bounds().width() * 218 / 720; }
double deleteBadgeSide() { return ui::Screen::mainScreen().bounds().width() * 45 / 720; }

}  // namespace

std::shared_ptr<AddCommentImageView> AddCommentImageView::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<AddCommentImageView> strip(new AddCommentImageView(frame));
  strip->build();
  return strip;
}

AddCommentImageView::AddCommentImageView(const ui::Rect& frame) : ui::View(frame) {}

void AddCommentImageView::build() {
  const double width = bounds().width();
  const double side = addCommentCellSide();
  addSubview(UIViewLineView::createLineViewWithXYWidth(0, 0, width));
  _row = ui::ScrollView::create({0, 10, width, side});
  _row->setShowsHorizontalScrollIndicator(false);
  addSubview(_row);
  _caption = ui::Label::create({0, 10 + side + 10, width, 20});
  _caption->setTextColor(UIColorUtilitys::changeColorToRGB("3dc0fd"));
  _caption->setFont(graphics::Font::systemFont(15));
  _caption->setTextAlignment(graphics::TextAlignment::center);
  addSubview(_caption);
  _addButton = ui::Button::create({0, 0, side, side});
  _addButton->setImage(graphics::Image::named("addCommentPic"));
  _addButton->setAccessibilityIdentifier("addCommentPicture");
  std::weak_ptr<AddCommentImageView> weak = std::static_pointer_cast<AddCommentImageView>(sharedView());
  _addButton->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    auto self = weak.lock();
    if (!self) return;
    if (self->onAddTapped) {
      self->onAddTapped();
    } else {
      self->composePicAdd();
    }
  });
  reloadRow();
}

void AddCommentImageView::reloadRow() {
  while (!_row->subviews().empty()) {
    auto last = _row->subviews().back();
    last->removeFromSuperview();
  }
  const double side = addCommentCellSide();
  std::weak_ptr<AddCommentImageView> weak = std::static_pointer_cast<AddCommentImageView>(sharedView());
  double x = 0;
  for (std::size_t index = 0; index < _pictures->size(); ++index) {
    auto cell = ui::ImageView::create((*_pictures)[index]);
    cell->setFrame({x, 0, side, side});
    cell->setContentMode(ui::ContentMode::scaleAspectFill);
    cell->setClipsToBounds(true);
    cell->setUserInteractionEnabled(true);
    const double badge = deleteBadgeSide();
    auto remove = ui::Button::create({side - badge - 3, 3, badge, badge});
    remove->setBackgroundImage(graphics::Image::named("deletePic"));
    remove->setAccessibilityIdentifier("deleteCommentPicture" + std::to_string(index));
    remove->addTarget(ui::ControlEvents::touchUpInside, [weak, index](ui::Control&) {
      if (auto self = weak.lock()) self->deletePictureAtIndex(index);
    });
    cell->addSubview(remove);
    _row->addSubview(cell);
    x += side + 5;
  }
  // With nine pictures the strip ends without its add cell.
  const bool full = static_cast<long>(_pictures->size()) >= kMaxPictures;
  _addButton->setFrame({x, 0, side, side});
  _addButton->setHidden(full);
  _row->addSubview(_addButton);
  _row->setContentSize({full ? x - 5 : x + side, side});
  const long free = kMaxPictures - static_cast<long>(_pictures->size());
  _caption->setText(foundation::StringFormat::format("还可上传%ld张", {free}));
}

void AddCommentImageView::report(long count) {
  auto protector = sharedView();
  if (_changeAddCountBlock) _changeAddCountBlock(count);
  if (_selectImageBlock) _selectImageBlock(_pictures);
}

namespace {

// Hears the photo picker for the strip, which it holds weakly.
class CommentStripPickerListener : public JKImagePickerControllerDelegate {
 public:
  explicit CommentStripPickerListener(std::weak_ptr<AddCommentImageView> strip) : _strip(std::move(strip)) {}
  void imagePickerControllerDidSelectAssets(JKImagePickerController&, const Assets& assets, bool) override {
    if (auto strip = _strip.lock()) strip->takePickedAssets(assets);
  }
  void imagePickerControllerDidCancel(JKImagePickerController& picker) override {
    if (auto presenter = picker.navigationController() ? picker.navigationController()->presentingViewController()
                                                        : nullptr) {
      presenter->dismissViewController(true);
    }
  }

 private:
  std::weak_ptr<AddCommentImageView> _strip;
};

}  // namespace

void AddCommentImageView::composePicAdd() {
  auto owner = UIViewViewController::getVC(*this);
  if (!owner) return;
  if (!_pickerListener) {
    _pickerListener = std::make_shared<CommentStripPickerListener>(
        std::static_pointer_cast<AddCommentImageView>(sharedView()));
  }
  auto picker = JKImagePickerController::create();
  picker->delegate = _pickerListener;
  picker->showsCancelButton = true;
  picker->allowsMultipleSelection = true;
  picker->minimumNumberOfSelection = 1;
  picker->maximumNumberOfSelection = static_cast<unsigned long>(kMaxPictures);
  *picker->selectedAssetArray = _assetsArray;
  owner->presentViewController(ui::NavigationController::create(picker), true);
}

void AddCommentImageView::takePickedAssets(const std::vector<std::shared_ptr<sdk::PhotoAsset>>& assets) {
  Pictures pictures;
  std::vector<std::shared_ptr<sdk::PhotoAsset>> kept;
  for (const auto& asset : assets) {
    auto preview = asset ? asset->previewImage() : nullptr;
    if (!preview) continue;
    pictures.push_back(preview);
    kept.push_back(asset);
  }
  pickPictures(pictures);
  kept.resize(std::min(kept.size(), _pictures->size()));
  _assetsArray = std::move(kept);
}

void AddCommentImageView::pickPictures(const Pictures& selection) {
  _assetsArray.clear();
  _pictures->clear();
  for (const auto& picture : selection) {
    if (static_cast<long>(_pictures->size()) >= kMaxPictures) break;
    _pictures->push_back(picture);
  }
  reloadRow();
  report(static_cast<long>(_pictures->size()));
}

void AddCommentImageView::deletePictureAtIndex(std::size_t index) {
  if (index >= _pictures->size()) return;
  _pictures->erase(_pictures->begin() + static_cast<std::ptrdiff_t>(index));
  if (index < _assetsArray.size()) _assetsArray.erase(_assetsArray.begin() + static_cast<std::ptrdiff_t>(index));
  reloadRow();
  report(static_cast<long>(_pictures->size()));
}

void AddCommentImageView::refreshCollectionView() {
  _assetsArray.clear();
  _pictures->clear();
  reloadRow();
  report(0);
}
