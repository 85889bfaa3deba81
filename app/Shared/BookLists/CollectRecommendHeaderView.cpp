/*
 * Builds and places the views of a list header: a picture, a tappable hint and a band along the
 * bottom. create sets the header's frame and lets build add the subviews, but these are placed by
 * layoutForRows. That call measures the hint's current text, so it has to run again after the
 * text, the picture or the presence of rows changes.
 */
#include "app/Shared/BookLists/CollectRecommendHeaderView.h"

#include <utility>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIFontSize.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

double collectHeaderScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace

std::shared_ptr<CollectRecommendHeaderView> CollectRecommendHeaderView::create(double width,
                                                                             std::function<void()> hintTapped) {
  // The constructor is protected, so std::make_shared could not reach it.
  std::shared_ptr<CollectRecommendHeaderView> header(new CollectRecommendHeaderView());
  // The height follows the screen, not the width passed in: a 360 wide screen gives 360 * 73 / 144
  // + 6 = 188.5.
  header->setFrame({0, 0, width, collectHeaderScreenWidth() * 73 / 144 + kBandHeight});
  header->build(std::move(hintTapped));
  return header;
}

void CollectRecommendHeaderView::build(std::function<void()> hintTapped) {
  _mascotView = ui::ImageView::create(graphics::Image::named("icon_zibbniang_shouzhi"));
  _tipsLabel = ui::Label::create();
  _tipsLabel->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  _tipsLabel->setFont(UIFontSize::customFontSize(12));
  _tipsLabel->setTextAlignment(graphics::TextAlignment::center);
  _tipsLabel->setUserInteractionEnabled(true);
  _tipsLabel->addGestureRecognizer(ui::TapGestureRecognizer::create(
      [hintTapped = std::move(hintTapped)](ui::GestureRecognizer&) {
        if (hintTapped) hintTapped();
      }));
  _spaceView = ui::View::create();
  addSubview(_mascotView);
  addSubview(_tipsLabel);
  addSubview(_spaceView);
}

void CollectRecommendHeaderView::layoutForRows(bool hasRows) {
  const double width = collectHeaderScreenWidth();
  const ui::Rect header = bounds();
  ui::Size mascotSize{0, 0};
  if (auto image = _mascotView->image()) {
    const ui::Size own = image->size();
    // The picture has its own width on a 375 wide screen and scales in proportion on others. The
    // height keeps the aspect ratio, and a zero width gives height 0 instead of a division by
    // zero.
    const double scaledWidth = own.width * width / 375;
    mascotSize = {scaledWidth, own.width > 0 ? scaledWidth * own.height / own.width : 0};
  }
  _mascotView->setFrame({(header.width() - mascotSize.width) / 2, width / 24, mascotSize.width,
                         mascotSize.height});
  _tipsLabel->sizeToFit();
  const ui::Size tip = _tipsLabel->frame().size;
  // The hint's bottom edge stays width / 24 above the band, so taller text grows upwards.
  _tipsLabel->setFrame({(header.width() - tip.width) / 2, header.height() - width / 24 - kBandHeight - tip.height,
                        tip.width, tip.height});
  _spaceView->setFrame({0, header.height() - kBandHeight, header.width(), kBandHeight});
  _spaceView->setBackgroundColor(hasRows ? graphics::Color::whiteColor() : graphics::Color::clear());
}
