/*
 * Runs the picker screen: it loads the albums, draws the chosen one as a grid and keeps the
 * selection. loadAssetsGroups() picks the first album, setSelectAssetsGroup() copies its photos
 * into _assetsArray, and reloadGrid() makes the cells from that array. Ticks from the cells and
 * from the full-screen browser go through addAssetsObject() and removeAssetsObject(), which change
 * selectedAssetArray and the drop-down's counts together. A camera picture is saved to the
 * library, appended to the selection and finishes the picker at once. Finishing hands the
 * selection to the delegate before the screen is dismissed.
 */
#include "app/Shared/PhotoPicker/JKImagePickerController.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Shared/PhotoPicker/JKPromptView.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/ImagePicker.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr double kToolbarHeight = 44;
// Used just for the grid's first height, before layout: on a screen 667 points high, 667 - 64 - 44
// = 559. viewDidLayoutSubviews() later works from the real view bounds.
constexpr double kBarsHeight = 64;
constexpr double kFooterHeight = 46;

// Fills up to two "%ld" marks from left to right. The second search can start from the beginning
// because the first mark is already replaced by digits. A negative second number, the default,
// leaves a second mark untouched.
std::string pickerFilled(std::string text, long first, long second = -1) {
  const auto at = text.find("%ld");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(first));
  const auto next = text.find("%ld");
  if (next != std::string::npos && second >= 0) text.replace(next, 3, std::to_string(second));
  return text;
}

// The texts of the strings table "JKImagePickerController".
std::string pickerString(const std::string& key) {
  static const std::map<std::string, std::string> table = {
      {"format_photo", "%ld张照片"},
      {"format_photos", "%ld张照片"},
      {"format_video", "%ld个视频"},
      {"format_videos", "%ld个视频"},
      {"format_photo_and_video", "%ld张照片，%ld个视频"},
      {"format_photo_and_videos", "%ld张照片，%ld个视频"},
      {"format_photos_and_video", "%ld张照片，%ld个视频"},
      {"format_photos_and_videos", "%ld张照片，%ld个视频"},
  };
  const auto found = table.find(key);
  // An unknown key comes back as its own text instead of failing.
  return found == table.end() ? key : found->second;
}

}  // namespace

std::shared_ptr<JKImagePickerController> JKImagePickerController::create() {
  return std::shared_ptr<JKImagePickerController>(new JKImagePickerController());
}

std::shared_ptr<JKImagePickerController> JKImagePickerController::self() {
  return std::static_pointer_cast<JKImagePickerController>(sharedController());
}

// Filter 0 names photos and videos, 1 photos alone, 2 videos alone; other values give an empty
// text. With filter 0, one photo and no videos, the key becomes "format_photo_and_videos" and the
// result "1张照片，0个视频".
std::string JKImagePickerController::footerText(unsigned filterType, long photos, long videos) {
  switch (filterType) {
    case 0: {
      const std::string key = std::string("format_") + (photos == 1 ? "photo" : "photos") + "_and_" +
                              (videos == 1 ? "video" : "videos");
      return pickerFilled(pickerString(key), photos, videos);
    }
    case 1:
      return pickerFilled(pickerString(photos == 1 ? "format_photo" : "format_photos"), photos);
    case 2:
      return pickerFilled(pickerString(videos == 1 ? "format_video" : "format_videos"), videos);
    default:
      return {};
  }
}

void JKImagePickerController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const auto root = view();
  root->setBackgroundColor(graphics::Color::whiteColor());
  setEdgesForExtendedLayout(ui::RectEdge::none);
  const auto screen = ui::Screen::mainScreen().bounds();
  const double width = screen.width();

  _titleButton = ui::Button::create(ui::Rect{0, 0, 120, 30});
  _titleButton->setAccessibilityIdentifier("picker.title");
  _titleLabel = ui::Label::create();
  _titleLabel->setFont(graphics::Font::systemFont(16));
  _titleButton->addSubview(_titleLabel);
  // The picker owns the buttons that store these closures, so they hold it weakly to avoid a
  // cycle.
  auto weak = std::weak_ptr<JKImagePickerController>(self());
  // The title works as a switch: _showsAssetsGroupSelection tells whether this touch opens or
  // closes the album drop-down.
  _titleButton->onClick = [weak](ui::Control&) {
    if (auto picker = weak.lock()) {
      if (picker->_showsAssetsGroupSelection) {
        picker->assetsGroupsDidDeselected();
      } else {
        picker->assetsGroupDidSelected();
      }
    }
  };
  navigationItem()->setTitleView(_titleButton);
  if (showsCancelButton) {
    auto cancel = ui::Button::create(ui::Rect{0, 0, 40, 30});
    cancel->setTitle(std::string("取消"));
    cancel->titleLabel()->setFont(graphics::Font::systemFont(13));
    cancel->setTitleColor(graphics::Color::hex(0x666666));
    cancel->setAccessibilityIdentifier("picker.cancel");
    cancel->onClick = [weak](ui::Control&) {
      if (auto picker = weak.lock()) picker->cancelEventDidTouched();
    };
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(cancel));
  }

  _collectionView = ui::ScrollView::create(ui::Rect{0, 0, width, screen.height() - kBarsHeight - kToolbarHeight});
  _collectionView->setBackgroundColor(graphics::Color::clear());
  _collectionView->setShowsVerticalScrollIndicator(false);
  root->addSubview(_collectionView);
  _footerLabel = ui::Label::create();
  _footerLabel->setFont(graphics::Font::systemFont(17));
  _footerLabel->setTextAlignment(graphics::TextAlignment::center);
  _collectionView->addSubview(_footerLabel);
  // No album is loaded yet, so this draws the camera cell and the footer alone. They stay on
  // screen if access to the photos is denied.
  reloadGrid();

  // An undecided permission also passes this check, so the toolbar and a first attempt at loading
  // can come before the user has answered.
  if (judgeImagePickerAuthorizationStatus()) {
    makeToolbar();
    loadAssetsGroups();
  }
  auto& library = sdk::PhotoLibrary::shared();
  // Permission is requested only when the attempt above chose no album and the user has not
  // decided yet. Once access is granted, the same two steps run again; makeToolbar() returns early
  // the second time because the toolbar exists.
  if (!_selectAssetsGroup && library.authorizationStatus() == sdk::PhotoAuthorizationStatus::notDetermined) {
    library.requestAuthorization([weak](sdk::PhotoAuthorizationStatus) {
      auto picker = weak.lock();
      if (!picker || !picker->judgeImagePickerAuthorizationStatus()) return;
      picker->makeToolbar();
      picker->loadAssetsGroups();
    });
  }
}

void JKImagePickerController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  // The grid and the toolbar follow the view's bottom edge.
  const auto bounds = view()->bounds();
  _collectionView->setFrame({0, 0, bounds.width(), bounds.height() - kToolbarHeight});
  // Layout can run before makeToolbar(), or without it when access is denied, so the toolbar and
  // its children may still be null.
  if (!_toolbar) return;
  _toolbar->setFrame({0, bounds.height() - kToolbarHeight, bounds.width(), kToolbarHeight});
  // Places the button 12 points from the right edge and the count 8 points to its left. For a
  // width of 375 the button starts at 313 and the count at 287, the same sums as in makeToolbar(),
  // so change both together.
  _finishButton->setFrame({bounds.width() - 12 - 50, (kToolbarHeight - 25) / 2, 50, 25});
  _finishLabel->setFrame({bounds.width() - 12 - 50 - 8 - 18, (kToolbarHeight - 18) / 2, 18, 18});
}

// Restricted and denied show the message and return false. Every other status returns true,
// including one the user has not decided yet.
bool JKImagePickerController::judgeImagePickerAuthorizationStatus() {
  const auto status = sdk::PhotoLibrary::shared().authorizationStatus();
  if (status == sdk::PhotoAuthorizationStatus::restricted || status == sdk::PhotoAuthorizationStatus::denied) {
    UIViewControllerKP_helper::showMessage(*this, kAlbumDeniedText);
    return false;
  }
  return true;
}

// Follows the same rule as the album check: an undecided camera permission counts as a yes, and
// only restricted or denied stops the caller with a message.
bool JKImagePickerController::judgeCameraAuthorizationStatus() {
  const auto status = sdk::ImagePicker::authorizationStatus(sdk::ImagePickerSource::camera);
  if (status == sdk::MediaAuthorizationStatus::restricted || status == sdk::MediaAuthorizationStatus::denied) {
    UIViewControllerKP_helper::showMessage(*this, kCameraDeniedText);
    return false;
  }
  return true;
}

void JKImagePickerController::makeToolbar() {
  // viewDidLoad() and the permission callback may both get here; without this check a second
  // toolbar would be laid over the first.
  if (_toolbar) return;
  const auto root = view();
  const double width = root->bounds().width();
  _toolbar = ui::View::create(ui::Rect{0, root->bounds().height() - kToolbarHeight, width, kToolbarHeight});
  _toolbar->setBackgroundColor(graphics::Color::hex(0xf5f7fa));
  root->addSubview(_toolbar);
  _finishButton = ui::Button::create(ui::Rect{width - 12 - 50, (kToolbarHeight - 25) / 2, 50, 25});
  _finishButton->setTitle(std::string("完成"));
  _finishButton->setTitleColor(graphics::Color::whiteColor());
  _finishButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  _finishButton->setBackgroundColor(graphics::Color::hex(0xffc107));
  _finishButton->layer()->setCornerRadius(5);
  // The button and the count stay hidden until resetFinishFrame() shows them, which first happens
  // once albums are loaded.
  _finishButton->setHidden(true);
  _finishButton->setAccessibilityIdentifier("picker.finish");
  auto weak = std::weak_ptr<JKImagePickerController>(self());
  _finishButton->onClick = [weak](ui::Control&) {
    if (auto picker = weak.lock()) picker->finishPhotoDidSelected();
  };
  _toolbar->addSubview(_finishButton);
  _finishLabel = ui::Label::create(ui::Rect{width - 12 - 50 - 8 - 18, (kToolbarHeight - 18) / 2, 18, 18});
  _finishLabel->setText("0");
  _finishLabel->setTextColor(graphics::Color::hex(0xffc107));
  _finishLabel->setFont(graphics::Font::systemFont(12));
  _finishLabel->setTextAlignment(graphics::TextAlignment::center);
  _finishLabel->layer()->setCornerRadius(9);
  _finishLabel->layer()->setBorderWidth(1);
  _finishLabel->layer()->setBorderColor(graphics::Color::hex(0xffc107));
  _finishLabel->setHidden(true);
  _finishLabel->setAccessibilityIdentifier("picker.count");
  _toolbar->addSubview(_finishLabel);
}

void JKImagePickerController::loadAssetsGroups() {
  // Zero means that no content type was set, and it is treated as type 1 before the cast.
  if (contentType == 0) contentType = 1;
  const auto groups = sdk::PhotoLibrary::shared().assetsGroups(static_cast<sdk::PhotoMediaType>(contentType));
  if (groups.empty()) {
    // Without albums there is no drop-down to open, so the title is switched off and the grid is
    // left as it is.
    _titleButton->setEnabled(false);
    return;
  }
  _titleButton->setEnabled(true);
  // The drop-down and its dimming view are made once and reused on later loads. The overlay is
  // added first so that the list lies above it, and the list starts one full height above the
  // view, out of sight, until showAssetsGroupView() slides it in.
  if (!_assetsGroupsView) {
    const auto bounds = view()->bounds();
    _overlayView = ui::View::create(bounds);
    _overlayView->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.85));
    _overlayView->setAlpha(0);
    _overlayView->setHidden(true);
    view()->addSubview(_overlayView);
    _assetsGroupsView = JKAssetsGroupsView::create(ui::Rect{0, -bounds.height(), bounds.width(), bounds.height()});
    _assetsGroupsView->delegate = std::weak_ptr<JKAssetsGroupsViewDelegate>(self());
    view()->addSubview(_assetsGroupsView);
  }
  setSelectAssetsGroup(groups.front());
  _assetsGroupsView->setAssetsGroups(groups);
  // Rebuilds the counts per album from the selection the picker already holds. Two photos from
  // album A and one from B give A = 2 and B = 1; photos without a group name are left out.
  std::map<std::string, long> counts;
  for (const auto& asset : *selectedAssetArray) {
    if (!asset->groupName.empty()) ++counts[asset->groupName];
  }
  _assetsGroupsView->setSelectedAssetCount(counts);
  resetFinishFrame();
}

void JKImagePickerController::setSelectAssetsGroup(const std::shared_ptr<sdk::PhotoAssetsGroup>& group) {
  // Choosing the album already shown ends here, so the cells are not rebuilt and their thumbnails
  // are not requested again.
  if (!group || group == _selectAssetsGroup) return;
  _selectAssetsGroup = group;
  _titleLabel->setText(group->name());
  // The label must take its natural size first, because the button's width is worked out from it.
  _titleLabel->sizeToFit();
  const double labelWidth = _titleLabel->frame().width();
  const double arrowWidth = 10;
  // Leaves equal room on both sides of the centred text. A label 40 points wide gives 2 * (20 + 2
  // + 10 + 15) = 94, and the label then starts at (94 - 40) / 2 = 27.
  const double buttonWidth = 2 * (labelWidth * 0.5 + 2 + arrowWidth + 15);
  _titleButton->setFrame({0, 0, buttonWidth, 30});
  _titleLabel->setFrame({(buttonWidth - labelWidth) / 2, (30 - _titleLabel->frame().height()) / 2, labelWidth,
                         _titleLabel->frame().height()});
  _assetsArray.clear();
  _numberOfPhotos = 0;
  for (const auto& asset : group->assets()) {
    if (asset->mediaType() == sdk::PhotoMediaType::image) ++_numberOfPhotos;
    // Marks each photo with its album's name, which loadAssetsGroups() later uses to count
    // selected photos per album.
    asset->groupName = group->name();
    _assetsArray.push_back(asset);
  }
  reloadGrid();
}

// Throws away all cells and makes them again from _assetsArray, taking the ticks from
// selectedAssetArray. Any change to either array that does not update a cell directly needs this
// call to become visible.
void JKImagePickerController::reloadGrid() {
  for (const auto& cell : _cells) cell->removeFromSuperview();
  _cells.clear();
  const double width = _collectionView->bounds().width();
  // Four columns leave five gaps of 2 points, hence the 10. A screen 375 points wide gives sides
  // of 91.25, and item 5, the second cell of the second row, lands at x = y = 2 + 93.25 = 95.25.
  const double side = (ui::Screen::mainScreen().bounds().width() - 10) / 4;
  // The extra item is the camera cell at position 0, so item n shows _assetsArray[n - 1].
  const std::size_t items = _assetsArray.size() + 1;
  auto weakSelf = std::weak_ptr<JKImagePickerController>(self());
  for (std::size_t item = 0; item < items; ++item) {
    const double x = 2 + static_cast<double>(item % 4) * (side + 2);
    const double y = 2 + static_cast<double>(item / 4) * (side + 2);
    auto cell = JKAssetsViewCell::create(ui::Rect{x, y, side, side});
    cell->delegate = std::weak_ptr<JKAssetsViewCellDelegate>(self());
    if (item == 0) {
      cell->setAsset(nullptr);
    } else {
      const auto& asset = _assetsArray[item - 1];
      cell->setIsSelected(assetIsSelected(asset->identity()));
      cell->setAsset(asset);
      const std::string identifier = "picker.cell." + std::to_string(item);
      cell->setAccessibilityIdentifier(identifier);
      cell->imageView()->setAccessibilityIdentifier(identifier + ".photo");
      cell->checkButton()->setAccessibilityIdentifier(identifier + ".check");
      auto weakCell = std::weak_ptr<JKAssetsViewCell>(cell);
      // The picture may arrive after the grid was rebuilt, so the closure holds the cell weakly
      // and drops a picture whose cell is gone or shows another asset. The request starts before
      // the cell is added to the grid, which is why a degraded picture is accepted without a
      // superview.
      asset->requestThumbnail({side, side}, [weakCell, weakSelf, asset](auto image, bool degraded) {
        auto shownCell = weakCell.lock();
        if (!shownCell || shownCell->asset() != asset) return;
        // A final picture goes only into a cell the grid still shows.
        if (!degraded && !shownCell->superview()) return;
        shownCell->imageView()->setImage(image);
      });
    }
    _collectionView->addSubview(cell);
    _cells.push_back(cell);
  }
  // Nine photos and the camera make 10 items, so 3 rows. With sides of 91.25 the grid ends at 2 +
  // 3 * 93.25 = 281.75, the footer label starts at 294.25 and the content height is 327.75.
  const double rows = std::ceil(static_cast<double>(items) / 4);
  const double gridHeight = 2 + rows * (side + 2);
  _footerLabel->setFrame({0, gridHeight + (kFooterHeight - 21) / 2, width, 21});
  _footerLabel->setText(footerText(filterType, _numberOfPhotos, 0));
  _collectionView->setContentSize({width, gridHeight + kFooterHeight});
}

// Compares identities, not pointers, so a photo counts as selected even when the library hands out
// a different object for it.
bool JKImagePickerController::assetIsSelected(const std::string& identity) const {
  return std::any_of(selectedAssetArray->begin(), selectedAssetArray->end(),
                     [&](const auto& asset) { return asset->identity() == identity; });
}

// Looks the photo up in the album on show; an identity that is not there is ignored. The limit is
// not checked here, so didSelectItemAssetsViewCell() checks it before calling.
void JKImagePickerController::addAssetsObject(const std::string& identity) {
  const auto found = std::find_if(_assetsArray.begin(), _assetsArray.end(),
                                  [&](const auto& asset) { return asset->identity() == identity; });
  if (found == _assetsArray.end()) return;
  if (_selectAssetsGroup) (*found)->groupName = _selectAssetsGroup->name();
  selectedAssetArray->push_back(*found);
  if (_assetsGroupsView) _assetsGroupsView->addAssetSelected(**found);
}

// Searches the selection, not the album on show, so a photo picked in another album can be removed
// too.
void JKImagePickerController::removeAssetsObject(const std::string& identity) {
  const auto found = std::find_if(selectedAssetArray->begin(), selectedAssetArray->end(),
                                  [&](const auto& asset) { return asset->identity() == identity; });
  if (found == selectedAssetArray->end()) return;
  // The drop-down reads the asset through the iterator, so it must be told before erase() makes
  // that iterator invalid.
  if (_assetsGroupsView) _assetsGroupsView->removeAssetSelected(**found);
  selectedAssetArray->erase(found);
}

// The minimum counts as at least 1, and a maximum below it means that there is no limit. With a
// maximum of 9, a count of 9 passes and 10 fails; with a maximum of 0, any count passes.
bool JKImagePickerController::validateMaximumNumberOfSelections(unsigned long count) const {
  const unsigned long minimum = std::max(minimumNumberOfSelection, 1UL);
  return minimum > maximumNumberOfSelection || count <= maximumNumberOfSelection;
}

// Adds the lower bound to the check above. An empty selection fails here even with a minimum of 0,
// because the minimum is raised to 1.
bool JKImagePickerController::validateNumberOfSelections(unsigned long count) const {
  const unsigned long minimum = std::max(minimumNumberOfSelection, 1UL);
  return count >= minimum && validateMaximumNumberOfSelections(count);
}

// Uses the same idea of a limit as the checks above: with a maximum of 9 the ninth photo makes the
// selection full, while a maximum of 0 leaves it never full.
bool JKImagePickerController::selectionIsFull() const {
  const unsigned long minimum = std::max(minimumNumberOfSelection, 1UL);
  const bool hasLimit = minimum <= maximumNumberOfSelection;
  return hasLimit && selectedAssetArray->size() >= maximumNumberOfSelection;
}

void JKImagePickerController::showFullPrompt() const {
  JKPromptView::showWithImageName("picker_alert_sigh",
                                  "最多选择" + std::to_string(maximumNumberOfSelection) + "张照片");
}

void JKImagePickerController::resetFinishFrame() {
  // The button and the count are made together in makeToolbar(), so testing one covers both. After
  // that they stay visible, even when the count falls back to 0.
  if (!_finishButton) return;
  _finishButton->setHidden(false);
  _finishLabel->setHidden(false);
  _finishLabel->setText(std::to_string(selectedAssetArray->size()));
}

void JKImagePickerController::finishPhotoDidSelected() {
  // The delegate or the dismissal may release the last owner of the picker, so it is held until
  // the end of the method.
  auto protector = self();
  if (auto target = delegate.lock()) target->imagePickerControllerDidSelectAssets(*this, *selectedAssetArray, false);
  // A picker presented by itself is dismissed by its presenter; one inside a navigation controller
  // is dismissed through that controller's presenter, which closes the whole stack.
  if (auto presenter = presentingViewController()) {
    presenter->dismissViewController(true);
  } else if (auto navigation = navigationController(); navigation && navigation->presentingViewController()) {
    navigation->presentingViewController()->dismissViewController(true);
  }
}

// Only reports the cancel. Unlike finishPhotoDidSelected(), it does not dismiss the screen, so
// that is left to the delegate.
void JKImagePickerController::cancelEventDidTouched() {
  auto protector = self();
  if (auto target = delegate.lock()) target->imagePickerControllerDidCancel(*this);
}

void JKImagePickerController::didTapItemAssetsViewCell(JKAssetsViewCell& cell) {
  if (!cell.asset()) return;
  // browerPhotoes() gives the browser this tag, so a second tap while one is in the window does
  // not open another on top.
  if (auto window = view()->window(); window && window->viewWithTag(JKPhotoBrowser::kBrowserTag)) return;
  const auto found = std::find(_assetsArray.begin(), _assetsArray.end(), cell.asset());
  if (found == _assetsArray.end()) return;
  // The position is counted in _assetsArray, which has no camera entry, so the first photo is page
  // 0.
  browerPhotoes(_assetsArray, found - _assetsArray.begin());
}

// The browser receives the same array the grid is made from. The indexes it reports back are
// therefore looked up in _assetsArray by the photoBrowserDid... methods.
void JKImagePickerController::browerPhotoes(const Assets& assets, long page) {
  auto browser = JKPhotoBrowser::create(ui::Screen::mainScreen().bounds());
  browser->delegate = std::weak_ptr<JKPhotoBrowserDelegate>(self());
  browser->pickerController = self();
  browser->setCurrentPage(page);
  browser->setTag(JKPhotoBrowser::kBrowserTag);
  browser->setAssetsArray(assets);
  browser->show(true);
}

void JKImagePickerController::didSelectItemAssetsViewCell(JKAssetsViewCell& cell) {
  // A full selection gets a prompt, and the cell keeps its empty tick. The tick is set only at the
  // end, after the photo has joined the selection and the count is updated.
  if (selectionIsFull()) {
    showFullPrompt();
    return;
  }
  if (!cell.asset() || !validateMaximumNumberOfSelections(selectedAssetArray->size() + 1)) return;
  addAssetsObject(cell.asset()->identity());
  resetFinishFrame();
  cell.setIsSelected(true);
}

void JKImagePickerController::didDeselectItemAssetsViewCell(JKAssetsViewCell& cell) {
  if (!cell.asset()) return;
  removeAssetsObject(cell.asset()->identity());
  resetFinishFrame();
  cell.setIsSelected(false);
}

void JKImagePickerController::photoBrowserDidSelectAtIndex(JKPhotoBrowser& /*browser*/, long index) {
  // The test is made on the signed value, so a negative index is turned away before the cast would
  // make it a huge one.
  if (index < 0 || index >= static_cast<long>(_assetsArray.size())) return;
  addAssetsObject(_assetsArray[static_cast<std::size_t>(index)]->identity());
  resetFinishFrame();
  // The browser reports an index and not a cell, so the whole grid is drawn again to bring its
  // ticks up to date.
  reloadGrid();
}

void JKImagePickerController::photoBrowserDidDeselectAtIndex(JKPhotoBrowser& /*browser*/, long index) {
  if (index < 0 || index >= static_cast<long>(_assetsArray.size())) return;
  removeAssetsObject(_assetsArray[static_cast<std::size_t>(index)]->identity());
  resetFinishFrame();
  reloadGrid();
}

void JKImagePickerController::photoBrowserDidFinish(JKPhotoBrowser& /*browser*/) { finishPhotoDidSelected(); }

void JKImagePickerController::startPhotoAssetsViewCell(JKAssetsViewCell& /*cell*/) {
  // A new picture would join the selection, so a full selection is refused before the camera
  // opens.
  if (selectionIsFull()) {
    showFullPrompt();
    return;
  }
  if (!judgeCameraAuthorizationStatus() || !sdk::ImagePicker::isSourceTypeAvailable(sdk::ImagePickerSource::camera)) {
    return;
  }
  auto weak = std::weak_ptr<JKImagePickerController>(self());
  auto camera = sdk::ImagePicker::create(sdk::ImagePickerSource::camera,
                                         [weak](std::shared_ptr<const graphics::Image> image) {
                                           auto picker = weak.lock();
                                           if (!picker) return;
                                           // The camera is closed in either case, and without
                                           // animation, before the picture is saved. A null image
                                           // ends here with the picker still open and the
                                           // selection unchanged.
                                           picker->dismissViewController(false);
                                           if (image) picker->cameraTookPicture(image);
                                         });
  presentViewController(camera, true);
}

void JKImagePickerController::cameraTookPicture(const std::shared_ptr<const graphics::Image>& image) {
  auto weak = std::weak_ptr<JKImagePickerController>(self());
  // The current album's name is passed on only when it is a user album.
  const std::string album = _selectAssetsGroup && _selectAssetsGroup->isUserAlbum() ? _selectAssetsGroup->name() : "";
  sdk::PhotoLibrary::shared().saveImage(image, album, [weak](std::shared_ptr<sdk::PhotoAsset> asset, const std::string& error) {
    auto picker = weak.lock();
    // If saving fails or the picker is already gone, nothing is added and the picker does not
    // finish.
    if (!picker || !asset || !error.empty()) return;
    if (picker->_selectAssetsGroup) asset->groupName = picker->_selectAssetsGroup->name();
    // The new photo is not in _assetsArray, where addAssetsObject() would look for it, so it is
    // appended directly. The picker then finishes without waiting for the finish button.
    picker->selectedAssetArray->push_back(asset);
    picker->finishPhotoDidSelected();
  });
}

void JKImagePickerController::assetsGroupDidSelected() {
  // Without a loaded album there is no drop-down; returning before the flag is set keeps the title
  // switch in its closed state.
  if (!_assetsGroupsView) return;
  _showsAssetsGroupSelection = true;
  showAssetsGroupView();
}

void JKImagePickerController::showAssetsGroupView() {
  // The overlay must be visible but fully transparent before the animation starts, otherwise there
  // would be no fade to see.
  _overlayView->setHidden(false);
  _overlayView->setAlpha(0);
  // The animation holds the two views themselves and not the picker, so they stay valid until it
  // ends.
  auto groups = _assetsGroupsView;
  auto overlay = _overlayView;
  ui::View::animate(0.3, [groups, overlay] {
    auto frame = groups->frame();
    frame.origin.y = 0;
    groups->setFrame(frame);
    overlay->setAlpha(0.85);
  });
}

void JKImagePickerController::assetsGroupsDidDeselected() {
  _showsAssetsGroupSelection = false;
  hideAssetsGroupView();
}

void JKImagePickerController::hideAssetsGroupView() {
  if (!_assetsGroupsView) return;
  auto groups = _assetsGroupsView;
  auto overlay = _overlayView;
  ui::View::animate(
      0.3,
      [groups, overlay] {
        auto frame = groups->frame();
        // Moves the list up by its own height, back to the place outside the view where it was
        // created.
        frame.origin.y = -frame.height();
        groups->setFrame(frame);
        overlay->setAlpha(0);
      },
      [overlay](bool) { overlay->setHidden(true); });
}

void JKImagePickerController::assetsGroupsViewDidCancel(JKAssetsGroupsView& /*view*/) { assetsGroupsDidDeselected(); }

void JKImagePickerController::assetsGroupsViewDidSelectAssetsGroup(
    JKAssetsGroupsView& /*view*/, const std::shared_ptr<sdk::PhotoAssetsGroup>& group) {
  // The drop-down closes whichever row was chosen, even the current album, for which
  // setSelectAssetsGroup() then does nothing.
  assetsGroupsDidDeselected();
  setSelectAssetsGroup(group);
}
