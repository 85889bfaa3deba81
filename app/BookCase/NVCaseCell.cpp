/*
 * Fills one grid cell from a novel record and finds its cover. The views are built once in build
 * and placed in layoutSubviews, and setCaseModel then runs for each book the cell shows. It stores
 * the record before calling loadCover, which reads it back from _caseModel. A cover file on disk
 * wins; otherwise the picture is fetched and, when the record names an allowed path, written there
 * for the next time.
 */
#include "app/BookCase/NVCaseCell.h"

#include <cmath>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/SafePath.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

using foundation::Value;

namespace {

// Cover height divided by width: a cell 331 wide gets a cover 197 high.
constexpr double kNVCaseCoverRatio = 197.0 / 331.0;
constexpr double kNVCaseTickSize = 15;
constexpr double kNVCaseDotSize = 8;

// A kept book's cover is read only inside the novels' download folder.
std::optional<std::filesystem::path> nvCaseCoverFile(const Value& thumbPath) {
  // An empty result means there is no file to read and none to write, so the cover comes from the
  // network alone.
  if (!thumbPath.is_string()) return std::nullopt;
  const std::filesystem::path path(thumbPath.get<std::string>());
  if (!path.is_absolute()) return std::nullopt;
  if (!foundation::SafePath::isInside(foundation::Sandbox::documentsDirectory() / "NVNovel", path)) return std::nullopt;
  return path;
}

}  // namespace

std::shared_ptr<NVCaseCell> NVCaseCell::create(const ui::Rect& frame) {
  std::shared_ptr<NVCaseCell> cell(new NVCaseCell(frame));
  cell->build();
  return cell;
}

NVCaseCell::NVCaseCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

void NVCaseCell::build() {
  _thumbImageView = ui::ImageView::create();
  _thumbImageView->setContentMode(ui::ContentMode::scaleAspectFill);
  _thumbImageView->setClipsToBounds(true);
  contentView()->addSubview(_thumbImageView);
  _titleLabel = ui::Label::create();
  _titleLabel->setFont(graphics::Font::systemFont(12));
  _titleLabel->setTextAlignment(graphics::TextAlignment::left);
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("1e1e1e"));
  contentView()->addSubview(_titleLabel);
  _pushImageView = ui::ImageView::create();
  _pushImageView->setHidden(true);
  contentView()->addSubview(_pushImageView);
  _updateImageView = ui::View::create();
  _updateImageView->setBackgroundColor(graphics::Color::hex(0xff0000));
  _updateImageView->layer()->setCornerRadius(kNVCaseDotSize / 2);
  _updateImageView->setHidden(true);
  _updateImageView->setAccessibilityIdentifier("novelUpdateMark");
  contentView()->addSubview(_updateImageView);
  _checkImageView = ui::ImageView::create(graphics::Image::named(kUntickedImage));
  _checkImageView->setHidden(true);
  // The tick is added to the cell itself, unlike the other views, which sit in contentView.
  addSubview(_checkImageView);
}

void NVCaseCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const ui::Rect bounds = this->bounds();
  const double coverHeight = bounds.width() * kNVCaseCoverRatio;
  _thumbImageView->setFrame(ui::Rect{0, 0, bounds.width(), coverHeight});
  // The title takes what is left under the cover. In a cell 100 wide and 90 high the cover is
  // about 59.5 high and the title about 30.5; a cell shorter than its cover gives the title height
  // 0 instead of a negative one.
  _titleLabel->setFrame(ui::Rect{0, coverHeight, bounds.width(), std::max(0.0, bounds.height() - coverHeight)});
  _checkImageView->setFrame(
      ui::Rect{bounds.width() - 17, coverHeight - 17, kNVCaseTickSize, kNVCaseTickSize});
  _pushImageView->setFrame(ui::Rect{2, 2, 22, 22});
  // Half the dot's size is taken off on both axes, so its centre lies exactly on the top-right
  // corner and half of it reaches past each edge.
  _updateImageView->setFrame(
      ui::Rect{bounds.width() - kNVCaseDotSize / 2, -kNVCaseDotSize / 2, kNVCaseDotSize, kNVCaseDotSize});
}

void NVCaseCell::setCaseModel(const std::shared_ptr<NVCaseModel>& model) {
  _caseModel = model;
  // A null record leaves the previous book's cover, title and marks on the cell.
  if (!model) return;
  loadCover();
  _titleLabel->setText(foundation::stringValue(model->title));
  // State 0 is outside edit mode and hides both icons; 1 is unticked and 2 is ticked.
  const unsigned state = model->editeState;
  _checkImageView->setHidden(state == 0);
  _pushImageView->setHidden(state == 0);
  if (state == 1 || state == 2) _checkImageView->setImage(graphics::Image::named(state == 2 ? kTickedImage : kUntickedImage));
  // Must follow the state check above, because a record without a push setting hides the icon even
  // in edit mode.
  if (model->bpush.is_null()) {
    _pushImageView->setHidden(true);
  } else {
    _pushImageView->setImage(graphics::Image::named(
        foundation::intValue(model->bpush) == 1 ? "icon_collect_edit_push_y" : "icon_collect_edit_push_n"));
  }
  const bool loggedIn = foundation::intValue(Value(UserManager::userid())) > 0;
  // Both times must be present, and equal times do not count: hit_time 100 with updatetime 101
  // shows the dot, 101 with 101 does not.
  setIsUpdate(loggedIn && !model->updatetime.is_null() && !model->hit_time.is_null() &&
              foundation::intValue(model->hit_time) < foundation::intValue(model->updatetime));
}

void NVCaseCell::setIsUpdate(bool isUpdate) { _updateImageView->setHidden(!isUpdate); }

void NVCaseCell::loadCover() {
  const auto coverFile = nvCaseCoverFile(_caseModel->thumbPath);
  const ui::Rect bounds = this->bounds();
  const foundation::Size size{bounds.width(), bounds.width() * kNVCaseCoverRatio};
  if (coverFile) {
    // Decoded for the cover it shows in, as the cell lays it out.
    const double scale = ui::Screen::mainScreen().scale();
    // Points are turned into pixels and rounded up: a cell 100 wide at scale 3 asks for 300 by
    // 179, from a height of about 178.55. A file that does not decode falls through to the
    // download below.
    const auto picture = graphics::Image::fromFile(*coverFile, static_cast<int>(std::ceil(size.width * scale)),
                                                   static_cast<int>(std::ceil(size.height * scale)));
    if (picture && picture->pixelWidth() > 0) {
      // A cover still on its way for the book shown before must not land here.
      net::ImageViewLoader::cancelImageDownloadTask(*_thumbImageView);
      // Drops the address kept on the view for an earlier book, since the picture set next comes
      // from disk.
      _thumbImageView->setAssociatedObject(UIImageViewWebImageClip::kUrlKey, nullptr);
      _thumbImageView->setImage(picture);
      return;
    }
  }
  // The reply may come after the cell shows another book: the picture is
  // kept for the book it was asked for, and set only while the cell still
  // shows that book.
  std::weak_ptr<NVCaseCell> weakSelf = std::static_pointer_cast<NVCaseCell>(sharedView());
  const auto model = _caseModel;
  UIImageViewWebImageClip::setImageWithURLStr(
      *_thumbImageView, foundation::stringValue(model->thumb), graphics::Image::named(kPlaceholderImage), 4, 0.5,
      UIColorUtilitys::changeColorToRGB("d5d4d7"), size,
      [weakSelf, model, coverFile](const net::Request*, const net::Response*, UIImageViewWebImageClip::ImagePtr image) {
        if (!image) return;
        // Comparing the record pointers tells whether the cell has been given another book since
        // the request; the weak reference lets the cell go away while the reply is pending.
        if (auto self = weakSelf.lock(); self && self->_caseModel == model) self->_thumbImageView->setImage(image);
        // Saving does not depend on the cell: even when it is gone or shows another book, the
        // picture goes to the path worked out for the requested record. It is stored as JPEG at
        // quality 0.5.
        if (!coverFile) return;
        if (auto jpeg = image->jpegData(0.5)) {
          foundation::FileManager::writeAtomically(
              *coverFile, std::string_view(reinterpret_cast<const char*>(jpeg->data()), jpeg->size()));
        }
      },
      nullptr);
}
