/*
 * Shows one picture in a zooming scroll view that acts as its own delegate. create builds the page
 * in two steps, build fits the picture's view to the page from the model's size texts, and each
 * zoom step then moves that view back to the middle. Taps go out through a weakly held delegate.
 */
#include "app/nvDetail/ChatuScrollView.h"

#include <cstdlib>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "platform/foundation/Guard.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Reads the leading whole number; empty or non-numeric text gives 0, which pictureFrame takes as
// an unknown size.
long long chatuInteger(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

std::shared_ptr<ChatuScrollView> ChatuScrollView::create(const ui::Rect& frame, long index,
                                                         const std::vector<std::string>& photos,
                                                         const std::vector<std::shared_ptr<WorkPicModel>>& models) {
  auto page = std::shared_ptr<ChatuScrollView>(new ChatuScrollView(frame));
  // Runs after the constructor because build needs a shared_ptr to the page, for the delegate and
  // the tap handler.
  page->build(index, photos, models);
  return page;
}

ChatuScrollView::ChatuScrollView(const ui::Rect& frame) : ui::ScrollView(frame) {}

ui::Rect ChatuScrollView::pictureFrame(double pageWidth, double pageHeight, const std::string& picWidth,
                                       const std::string& picHeight) {
  // The width is filled first: 800x1200 on a 400x800 page gives height 600 and the frame {0, 100,
  // 400, 600}. A picture that comes out too tall is fitted to the height instead: 400x1600 would
  // be 1600 high, so it becomes {100, 0, 200, 800}. A width of 0 gives the full page.
  const long long width = chatuInteger(picWidth);
  const double height = width != 0 ? std::strtod(picHeight.c_str(), nullptr) * pageWidth / std::strtod(picWidth.c_str(), nullptr)
                                   : pageHeight;
  if (height > pageHeight) {
    const long long pictureHeight = chatuInteger(picHeight);
    const double fitted = pictureHeight != 0 ? static_cast<double>(width) * pageHeight / static_cast<double>(pictureHeight)
                                             : pageWidth;
    return {(pageWidth - fitted) / 2, 0, fitted, pageHeight};
  }
  return {0, pageHeight / 2 - height / 2, pageWidth, height};
}

void ChatuScrollView::build(long index, const std::vector<std::string>& photos,
                            const std::vector<std::shared_ptr<WorkPicModel>>& models) {
  setBackgroundColor(UIColorUtilitys::changeColorToRGB("252525"));
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  setMinimumZoomScale(1);
  setMaximumZoomScale(kMaximumZoomScale);
  setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<ChatuScrollView>(sharedView())));

  const auto slot = static_cast<std::size_t>(index);
  // The sign is tested first, since a negative index turns into a huge slot. With no model the
  // size texts are empty and the picture view fills the page.
  const WorkPicModel* model = index >= 0 && slot < models.size() ? models[slot].get() : nullptr;
  const double pageWidth = bounds().width();
  const double pageHeight = bounds().height();
  const ui::Rect frame = pictureFrame(pageWidth, pageHeight, model ? model->picWidth : "", model ? model->picHeight : "");
  _photoImageView = ui::ImageView::create(frame);
  _photoImageView->setAccessibilityIdentifier("chatuPhoto");
  _photoImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _photoImageView->setUserInteractionEnabled(true);
  if (models.size() == 1) setContentSize({pageWidth, frame.height() < pageHeight ? frame.height() : pageHeight});
  if (index >= 0 && slot < photos.size()) net::ImageViewLoader::setImageWithURL(_photoImageView, photos[slot]);
  // The guard holds the page weakly, so the recognizer does not keep it alive in a cycle.
  _photoImageView->addGestureRecognizer(
      ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        if (auto delegate = chatuDelegate()) delegate->chatuScrollViewTapBtnActionClicked();
      })));
  addSubview(_photoImageView);
}

void ChatuScrollView::centrePicture() {
  if (!_photoImageView) return;
  const ui::Size content = contentSize();
  const ui::Size page = bounds().size;
  // On each axis the picture sits in the middle of the larger of content and page: on a 400x800
  // page a content of 800x600 puts the centre at {400, 400}.
  const double x = content.width > page.width ? content.width / 2 : page.width / 2;
  const double y = content.height > page.height ? content.height / 2 : page.height / 2;
  _photoImageView->setCenter({x, y});
}

std::shared_ptr<ui::View> ChatuScrollView::viewForZoomingInScrollView(ui::ScrollView&) { return _photoImageView; }

void ChatuScrollView::scrollViewWillBeginZooming(ui::ScrollView&, ui::View*) { _zoomScaleAtBegin = zoomScale(); }

void ChatuScrollView::scrollViewDidZoom(ui::ScrollView&) { centrePicture(); }

void ChatuScrollView::scrollViewDidEndZooming(ui::ScrollView&, ui::View*, double scale) { _zoomScaleAtEnd = scale; }
