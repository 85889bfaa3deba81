/*
 * Builds a page that is its own scroll delegate. Building fits the image view to the record's
 * size, starts the picture load and attaches both tap recognizers. Zooming then comes back through
 * the delegate methods, which name the view to zoom, recentre it and note the final scale in
 * _currentScale. That scale decides which way the next double tap goes.
 */
#include "app/NVWorksDetail/FullScreen/PhotoScrollView.h"

#include "app/Shared/Plaza/Model/WorkRecordText.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Color.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<PhotoScrollView> PhotoScrollView::initWithFrame(
    const ui::Rect& frame, long currentIndex, const std::vector<std::string>& photoArr,
    const std::vector<std::shared_ptr<WorkPicModel>>& photoModelArr) {
  // Built in two steps because weak_from_this() is still empty inside the constructor; build needs
  // a page already owned by a shared_ptr.
  auto page = std::shared_ptr<PhotoScrollView>(new PhotoScrollView(frame));
  page->build(currentIndex, photoArr, photoModelArr);
  return page;
}

PhotoScrollView::PhotoScrollView(const ui::Rect& frame) : ui::ScrollView(frame) {}

ui::Rect PhotoScrollView::pictureFrame(double pageWidth, double pageHeight, const std::string& picWidth,
                                       const std::string& picHeight) {
  double w = static_cast<double>(workrecord::integer(picWidth));
  double h = static_cast<double>(workrecord::integer(picHeight));
  if (w <= 0 || h <= 0) {
    // No usable size: a square as wide as the page.
    w = 1;
    h = 1;
  }
  // t is the picture's height at full page width. On a 320 × 480 page, a 100 × 200 picture gives t
  // = 640, too tall, so g = 240 and 40 stays free at each side. A 200 × 100 picture gives t = 160
  // and starts at y = 160.
  const double t = h * pageWidth / w;
  if (t > pageHeight) {
    const double g = w * pageHeight / h;
    return {(pageWidth - g) / 2, 0, g, pageHeight};
  }
  return {0, pageHeight / 2 - t / 2, pageWidth, t};
}

void PhotoScrollView::build(long index, const std::vector<std::string>& photos,
                            const std::vector<std::shared_ptr<WorkPicModel>>& models) {
  setBackgroundColor(graphics::Color::black());
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  setMinimumZoomScale(1);
  setMaximumZoomScale(kMaximumZoomScale);
  // Handed over as a weak pointer, so the page does not keep itself alive.
  setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<PhotoScrollView>(sharedView())));

  const auto slot = static_cast<std::size_t>(index);
  // A negative index turns into a huge slot, hence the sign test first. Records and URLs are
  // bounds-checked separately, so a page may have one without the other.
  const WorkPicModel* model = index >= 0 && slot < models.size() ? models[slot].get() : nullptr;
  const double pageWidth = bounds().width();
  const double pageHeight = bounds().height();
  const ui::Rect frame =
      pictureFrame(pageWidth, pageHeight, model ? model->picWidth : "", model ? model->picHeight : "");
  if (models.size() == 1) setContentSize({pageWidth, frame.height() < pageHeight ? frame.height() : pageHeight});

  _photoImageView = ui::ImageView::create();
  _photoImageView->setFrame(frame);
  _photoImageView->setAccessibilityIdentifier("fullScreenPhoto");
  _photoImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  // Both recognizers sit on the image view, so it has to accept touches.
  _photoImageView->setUserInteractionEnabled(true);
  if (index >= 0 && slot < photos.size()) net::ImageViewLoader::setImageWithURL(_photoImageView, photos[slot]);

  _singleTap = ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
    if (auto delegate = photoDelegate()) delegate->tapBtnActionClicked();
  }));
  _doubleTap = ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { doubleTapped(); }));
  _doubleTap->setNumberOfTapsRequired(2);
  // Without this the first tap of a double tap would also slide the top bar.
  _singleTap->requireGestureRecognizerToFail(_doubleTap);
  _photoImageView->addGestureRecognizer(_singleTap);
  _photoImageView->addGestureRecognizer(_doubleTap);
  addSubview(_photoImageView);
}

void PhotoScrollView::doubleTapped() {
  // The scale starts at 0, so the first double tap zooms in; after a pinch to 1.3 it zooms out. It
  // is stored before the animation, so another double tap meanwhile already sees the target.
  if (_currentScale > 1) {
    _currentScale = 1;
    setZoomScale(1, true);
  } else {
    _currentScale = 2;
    setZoomScale(2, true);
  }
}

void PhotoScrollView::centrePicture() {
  // build sets the delegate before it creates the image view, so there may be no picture yet.
  if (!_photoImageView) return;
  const ui::Size content = contentSize();
  const ui::Size page = bounds().size;
  // Each axis is decided alone: content 640 wide on a 320 page centres at x = 320, while content
  // 300 high on a 480 page centres at y = 240.
  const double x = content.width > page.width ? content.width / 2 : page.width / 2;
  const double y = content.height > page.height ? content.height / 2 : page.height / 2;
  _photoImageView->setCenter({x, y});
}

std::shared_ptr<ui::View> PhotoScrollView::viewForZoomingInScrollView(ui::ScrollView&) { return _photoImageView; }

void PhotoScrollView::scrollViewDidZoom(ui::ScrollView&) { centrePicture(); }

void PhotoScrollView::scrollViewDidEndZooming(ui::ScrollView&, ui::View*, double scale) {
  _currentScale = scale;
  centrePicture();
}
