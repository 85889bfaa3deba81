/*
 * Shows the picked pictures in a horizontal collection view and tells two callbacks about changes.
 * Picks travel from the photo picker through a listener to takePickedAssets and on to
 * pickPictures, while deletions come from the cells' buttons. Each change updates the lists, then
 * reloads the row and caption, then reports. _assetsArray holds the photos behind _pictures in the
 * same order, so that the picker can open with the earlier picks ticked; it is empty when pictures
 * came straight through pickPictures.
 */
#include "app/Shared/CommentKit/AddCommentImageView.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/Shared/CommentKit/AddCommentImageLayout.h"
#include "app/Shared/CommentKit/PhotoCell.h"
#include "app/Shared/PhotoPicker/JKImagePickerController.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

std::shared_ptr<AddCommentImageView> AddCommentImageView::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<AddCommentImageView> strip(new AddCommentImageView(frame));
  // build runs only once a shared_ptr owns the strip, because createCollectionView takes a shared
  // pointer to it through sharedView().
  strip->build();
  return strip;
}

AddCommentImageView::AddCommentImageView(const ui::Rect& frame) : ui::View(frame) {}

void AddCommentImageView::build() {
  addSubview(UIViewLineView::createLineViewWithXYWidth(0, 0, ui::Screen::mainScreen().bounds().width()));
  createCollectionView();
  createBottomView();
  // Comes last because it uses both the collection view and the caption made above.
  reloadRow();
}

void AddCommentImageView::createCollectionView() {
  const double width = ui::Screen::mainScreen().bounds().width();
  const AddCommentImageLayout sizes = AddCommentImageLayout::current();
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::horizontal);
  layout->setMinimumLineSpacing(sizes.lineSpacing);
  layout->setMinimumInteritemSpacing(0);
  layout->setSectionInset({0, sizes.margin, 0, sizes.margin});
  layout->setItemSize({sizes.itemSide, sizes.itemSide});
  _collectionView = ui::CollectionView::create({0, sizes.margin, width, sizes.stripHeight}, layout);
  _collectionView->setBackgroundColor(graphics::Color::clear());
  _collectionView->setShowsHorizontalScrollIndicator(false);
  _collectionView->setShowsVerticalScrollIndicator(false);
  _collectionView->registerClass<PhotoCell>(PhotoCell::kReuseIdentifier);
  auto self = std::static_pointer_cast<AddCommentImageView>(sharedView());
  _collectionView->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
  _collectionView->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));
  _collectionView->setAccessibilityIdentifier("commentPictures");
  addSubview(_collectionView);
}

void AddCommentImageView::createBottomView() {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double height = AddCommentImageLayout::current().bottomHeight;
  // Placed against the bottom edge using the strip's height at this moment, so the frame given to
  // initWithFrame must already have its final height.
  _caption = ui::Label::create({0, bounds().height() - height, width, height});
  _caption->setBackgroundColor(graphics::Color::whiteColor());
  _caption->setTextColor(UIColorUtilitys::changeColorToRGB("3dc0fd"));
  _caption->setFont(graphics::Font::systemFont(15));
  _caption->setTextAlignment(graphics::TextAlignment::center);
  addSubview(_caption);
}

void AddCommentImageView::reloadRow() {
  _collectionView->reloadData();
  // With 3 pictures the caption offers 6 more; with 9 it shows 0.
  const long free = kMaxPictures - static_cast<long>(_pictures->size());
  _caption->setText(foundation::StringFormat::format("还可上传%ld张", {free}));
}

long AddCommentImageView::numberOfItemsInSection(ui::CollectionView&, long) {
  // The extra item is the add cell, and the cap removes it when the strip is full: 0 pictures give
  // 1 item, 8 give 9, and 9 still give 9.
  return std::min(kMaxPictures, static_cast<long>(_pictures->size()) + 1);
}

std::shared_ptr<ui::CollectionViewCell> AddCommentImageView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                                    const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<PhotoCell>(collectionView.dequeueReusableCell(PhotoCell::kReuseIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.item());
  const bool addCell = index >= _pictures->size();
  cell->imageView()->setImage(addCell ? graphics::Image::named("addCommentPic") : (*_pictures)[index]);
  cell->setAccessibilityIdentifier(addCell ? "addCommentPicture" : "commentPicture" + std::to_string(index));
  // Cells are reused, so every property is set for both kinds of cell; otherwise a cell that once
  // was the add cell would keep its delete button hidden.
  cell->deleteButton()->setHidden(addCell);
  cell->deleteButton()->setAccessibilityIdentifier(addCell ? "" : "deleteCommentPicture" + std::to_string(index));
  // The strip owns the collection view and, through it, the cells that hold this block, so a
  // strong pointer here would form a cycle. The captured index stays right because each deletion
  // reloads the row, which sets up the cells again with their new positions.
  std::weak_ptr<AddCommentImageView> weak = std::static_pointer_cast<AddCommentImageView>(sharedView());
  cell->deletePicButtonBlock = [weak, index](ui::Button&) {
    if (auto self = weak.lock()) self->deletePictureAtIndex(index);
  };
  return cell;
}

void AddCommentImageView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  foundation::debugLog(foundation::StringFormat::format("%ld", {static_cast<long>(indexPath.item())}));
  // The add cell's index equals the picture count. With nine pictures there is no item 9, so a tap
  // cannot open the picker.
  if (static_cast<std::size_t>(indexPath.item()) == _pictures->size()) composePicAdd();
}

void AddCommentImageView::report(long count) {
  // Keeps the strip alive through both callbacks, since the first may release the last outside
  // reference to it. The count is reported before the list.
  auto protector = sharedView();
  if (_changeAddCountBlock) _changeAddCountBlock(count);
  if (_selectImageBlock) _selectImageBlock(_pictures);
}

namespace {

// Hears the photo picker for the strip, which it holds weakly.
class CommentStripPickerListener : public JKImagePickerControllerDelegate {
 public:
  // The strip owns this listener through _pickerListener, so a strong pointer back would keep both
  // alive for good.
  explicit CommentStripPickerListener(std::weak_ptr<AddCommentImageView> strip) : _strip(std::move(strip)) {}
  void imagePickerControllerDidSelectAssets(JKImagePickerController&, const Assets& assets, bool) override {
    if (auto strip = _strip.lock()) strip->takePickedAssets(assets);
  }
  void imagePickerControllerDidCancel(JKImagePickerController& picker) override {
    // The picker sits inside the navigation controller made in composePicAdd, so the controller
    // that presented that one has to dismiss it. Cancelling leaves the pictures alone and reports
    // nothing.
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
  // Without an owning view controller there is nothing to present from, so the call does nothing.
  if (!owner) return;
  // The listener is made at the first opening and used again for later ones.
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
  // The picker received a copy of the asset list above, so ticking photos there leaves
  // _assetsArray unchanged until the listener hands over a selection.
  owner->presentViewController(ui::NavigationController::create(picker), true);
}

void AddCommentImageView::takePickedAssets(const std::vector<std::shared_ptr<sdk::PhotoAsset>>& assets) {
  Pictures pictures;
  std::vector<std::shared_ptr<sdk::PhotoAsset>> kept;
  for (const auto& asset : assets) {
    auto preview = asset ? asset->previewImage() : nullptr;
    // A null asset or one without a preview is left out of both lists, so that equal positions
    // still mean the same photo.
    if (!preview) continue;
    pictures.push_back(preview);
    kept.push_back(asset);
  }
  // This has to come before _assetsArray is set, because pickPictures clears that list.
  pickPictures(pictures);
  // Cuts the assets to the pictures that were kept: 11 usable photos leave 9 pictures, and so 9
  // assets.
  kept.resize(std::min(kept.size(), _pictures->size()));
  _assetsArray = std::move(kept);
}

// Replaces the whole list, so an empty selection empties the strip and reports 0. The selection
// must not be the strip's own list, which is cleared before the selection is read.
void AddCommentImageView::pickPictures(const Pictures& selection) {
  _assetsArray.clear();
  // The list is emptied and refilled in place, not replaced, so whoever holds the pointer from
  // pictures() or the select block sees the current pictures. A holder that needs a fixed snapshot
  // must copy it.
  _pictures->clear();
  for (const auto& picture : selection) {
    if (static_cast<long>(_pictures->size()) >= kMaxPictures) break;
    _pictures->push_back(picture);
  }
  reloadRow();
  report(static_cast<long>(_pictures->size()));
}

void AddCommentImageView::deletePictureAtIndex(std::size_t index) {
  // An index past the end changes nothing and sends no report.
  if (index >= _pictures->size()) return;
  _pictures->erase(_pictures->begin() + static_cast<std::ptrdiff_t>(index));
  // Has its own bounds check because _assetsArray may be empty while there are pictures.
  if (index < _assetsArray.size()) _assetsArray.erase(_assetsArray.begin() + static_cast<std::ptrdiff_t>(index));
  reloadRow();
  report(static_cast<long>(_pictures->size()));
}

// Reports even when the strip was already empty.
void AddCommentImageView::refreshCollectionView() {
  _assetsArray.clear();
  _pictures->clear();
  reloadRow();
  report(0);
}
