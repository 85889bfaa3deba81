/*
 * Lays pictures side by side in a paging scroll view, each scaled to fit its page, and updates a
 * "n/m" label when a swipe comes to rest. The views are built once from the pictures given at
 * creation.
 */
#include "app/Shared/PhotoPicker/PhotosView.h"

#include <cmath>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<PhotosView> PhotosView::create(const ui::Rect& frame, const Pictures& pictures) {
  auto view = std::shared_ptr<PhotosView>(new PhotosView(frame, pictures));
  view->build();
  return view;
}

void PhotosView::build() {
  const double width = bounds().width();
  const double height = bounds().height();
  const auto screen = ui::Screen::mainScreen().bounds();
  _imageScrollView = ui::ScrollView::create(bounds());
  _imageScrollView->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  _imageScrollView->setPagingEnabled(true);
  _imageScrollView->setShowsHorizontalScrollIndicator(false);
  // The content is measured by the screen while the pages below use the view's own width, so the
  // two agree when the frame fills the screen.
  _imageScrollView->setContentSize({screen.width() * static_cast<double>(_picArr.size()), screen.height()});
  addSubview(_imageScrollView);
  for (std::size_t index = 0; index < _picArr.size(); ++index) {
    const auto& picture = _picArr[index];
    // A null picture leaves its page blank but keeps its index, so positions in _pictureViews can
    // differ from page numbers.
    if (!picture) continue;
    const double w = picture->size().width;
    const double h = picture->size().height;
    // Compares the picture's shape with the page's. On a 320 x 568 page, 640 x 480 gives about
    // 2.37, so it fills the width as 320 x 240; 300 x 600 gives about 0.89, so it fills the height
    // as 284 x 568.
    const bool wider = w / h * height / width > 1;
    const ui::Size size = wider ? ui::Size{width, width * h / w} : ui::Size{height * w / h, height};
    auto imageView = ui::ImageView::create(picture);
    imageView->setFrame({static_cast<double>(index) * width + width / 2 - size.width / 2, height / 2 - size.height / 2,
                         size.width, size.height});
    imageView->setUserInteractionEnabled(true);
    imageView->setAccessibilityIdentifier("photosView.photo." + std::to_string(index));
    _imageScrollView->addSubview(imageView);
    _pictureViews.push_back(imageView);
  }
  _countLabel = ui::Label::create(ui::Rect{(screen.width() - 100) / 2, screen.height() - 50, 100, 30});
  _countLabel->setTextAlignment(graphics::TextAlignment::center);
  _countLabel->setFont(graphics::Font::systemFont(15));
  _countLabel->setTextColor(graphics::Color::white(2 / 3.0));
  _countLabel->setText("1/" + std::to_string(_picArr.size()));
  addSubview(_countLabel);
}

void PhotosView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  const double x = scrollView.contentOffset().x;
  const double w = scrollView.bounds().width();
  if (w <= 0) return;
  // Rounds to the nearest page and counts from one: at width 320, offset 0 gives -1 + 2 = 1 and
  // offset 320 gives 0 + 2 = 2.
  const int page = static_cast<int>(std::floor((x - w / 2) / w)) + 2;
  _countLabel->setText(std::to_string(page) + "/" + std::to_string(_picArr.size()));
}
