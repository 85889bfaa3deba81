/*
 * Shows a work's pictures with ten image views that are made once and then only hidden, shown and
 * refilled as the row is reused. Remote pictures come in through setImageWithUrlArray(), which
 * also stores the addresses and records the viewer needs; local ones come from setLoctionPicArr()
 * followed by showImageWithImageArr(). Both paths end in the same tap handler, where the flag from
 * setIsFromLoction() decides between a message and the viewer. Neither path changes that flag, so
 * the caller must set it to suit the pictures shown.
 */
#include "app/Shared/Plaza/View/PlazaTableCellImageView.h"

#include "app/General/Categorys/NSStringUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/PlazaNavigation.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

double thumbnailSide() { return ui::Screen::mainScreen().bounds().width() / 3.272727272727273; }

}  // namespace

std::shared_ptr<PlazaTableCellImageView> PlazaTableCellImageView::create(const ui::Rect& frame) {
  // The image views are made after construction because their tap handlers use weak_from_this(),
  // which has no owner to refer to while the constructor runs.
  std::shared_ptr<PlazaTableCellImageView> view(new PlazaTableCellImageView(frame));
  view->createImageViewWithCount();
  return view;
}

PlazaTableCellImageView::PlazaTableCellImageView(const ui::Rect& frame) : ui::View(frame) {}

void PlazaTableCellImageView::createImageViewWithCount() {
  auto makePicture = [this] {
    auto picture = ui::ImageView::create(ui::Rect{});
    picture->setContentMode(ui::ContentMode::scaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setUserInteractionEnabled(true);
    picture->setHidden(true);
    // The picture owns its recognizer, and the recognizer owns this closure; a shared pointer here
    // would close the circle and keep the picture alive for good.
    std::weak_ptr<ui::ImageView> weakPicture = picture;
    picture->addGestureRecognizer(
        ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this, weakPicture](ui::GestureRecognizer&) {
          if (auto tapped = weakPicture.lock()) setMaxImage(*tapped);
        })));
    addSubview(picture);
    return picture;
  };
  _bigImageView = makePicture();
  for (auto& image : _images) image = makePicture();
}

void PlazaTableCellImageView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  _bigImageView->setFrame(bounds());
  const double side = thumbnailSide();
  // Whatever three sides leave of the width is split into two gaps, used across and down alike.
  // With a width of 345 and a side of 110 the gap is 7.5, so index 4 (column 1, row 1) lands at
  // 117.5, 117.5.
  const double gap = (width - 3 * side) / 2;
  for (std::size_t index = 0; index < kThumbnailCount; ++index) {
    const double column = static_cast<double>(index % 3);
    const double row = static_cast<double>(index / 3);
    _images[index]->setFrame({column * (side + gap), row * (side + gap), side, side});
  }
}

void PlazaTableCellImageView::setImageWithUrlArray(const std::shared_ptr<PlazaTableCellFrame>& frameModel) {
  // Held weakly, so whoever made the frame model must keep it alive for taps to work.
  _frameModel = frameModel;
  _bigPicArray.clear();
  _picModelArr = foundation::Value::array();
  _bigImageView->setHidden(true);
  if (!frameModel || !frameModel->workModel()) return;
  const PlazaModelDashen& work = *frameModel->workModel();
  const std::size_t count = work.work_pic.size();
  // Named like the row's other controls, by the work they show.
  const std::string name = "plazaRow_" + work.ID;
  _bigImageView->setAccessibilityIdentifier(name + "_bigPicture");
  for (std::size_t index = 0; index < kThumbnailCount; ++index) {
    _images[index]->setHidden(true);
    _images[index]->setAccessibilityIdentifier(name + "_picture" + std::to_string(index));
    // The view is already hidden at this point, which clears what a reused row showed before.
    // Pictures past the ninth are never reached, so they are missing from the viewer's lists too.
    if (index >= count) continue;
    const foundation::Value& picture = work.work_pic[index];
    const std::string thumb = foundation::stringValue(picture, "thumb");
    if (count == 1) {
      _bigImageView->setHidden(false);
      net::ImageViewLoader::setImageWithURL(_bigImageView, work.cdn + thumb,
                                            graphics::Image::named("icon_plaza_new_oneimage"));
      // The record travels with the view, so a tap can tell which page and work it belongs to.
      _bigImageView->userInfo() = picture;
    } else {
      _images[index]->setHidden(false);
      // A thumbnail loads the small variant of the address, while the list for the viewer below
      // gets the unchanged one.
      net::ImageViewLoader::setImageWithURL(_images[index],
                                            work.cdn + NSStringUtilitys::getSmallPicUrlWithUrlStr(thumb, "s"),
                                            graphics::Image::named("icon_plaza_new_moreimage"));
    }
    // Both lists grow together, so one index means the same picture in each.
    _picModelArr.push_back(picture);
    _bigPicArray.push_back(work.cdn + thumb);
    _images[index]->userInfo() = picture;
  }
}

void PlazaTableCellImageView::showImageWithImageArr() {
  _bigImageView->setHidden(true);
  for (std::size_t index = 0; index < kThumbnailCount; ++index) {
    _images[index]->setHidden(true);
    // With a single picture this branch is taken on every pass, so no thumbnail is shown beside
    // the large view. An empty list leaves everything hidden.
    if (_loctionPicArr.size() == 1) {
      _bigImageView->setHidden(false);
      _bigImageView->setImage(_loctionPicArr.front());
    } else if (index < _loctionPicArr.size()) {
      _images[index]->setHidden(false);
      _images[index]->setImage(_loctionPicArr[index]);
    }
  }
}

void PlazaTableCellImageView::setMaxImage(const ui::View& tapped) {
  auto screen = PlazaNavigation::owningScreen(*this);
  // This comes before the frame model is looked at, so the message appears even when no work has
  // been set.
  if (_isFromLoction) {
    if (screen) UIViewControllerKP_helper::showMessage(*screen, "作品正在上传中");
    return;
  }
  auto frameModel = _frameModel.lock();
  if (!frameModel || !frameModel->workModel()) return;
  const foundation::Value& picture = tapped.userInfo();
  // Pages count from one and the viewer's position from zero: page 3 is passed as 2.
  PlazaNavigation::openPictureViewer(screen, frameModel->workModel()->author, _bigPicArray, _picModelArr,
                                     foundation::intValue(picture, "page") - 1,
                                     foundation::stringValue(picture, "work_id"));
}
