/*
 * Builds the header's views once, lays them out top to bottom, and turns taps into navigation or a
 * callback. The owner stores the three lists first and then asks reloadRows to push one of them
 * into its carousel or strip, as storing alone changes nothing on screen. A row can have a failure
 * view laid over it, and layoutSubviews keeps that view in step with the row below. Banner taps go
 * by the advert's type to a theme, a star screen, a work or a web page. The progress bar and the
 * failed-upload row start hidden and are driven from outside through the getters.
 */
#include "app/ComicSquare/View/PlazaCollectionHeader.h"

#include "app/ComicSquare/PlazaStarDetailController.h"
#include "app/ComicSquare/PlazaThemeDetailController.h"
#include "app/ComicSquare/View/PlazaHorizontalView.h"
#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Shared/Plaza/Model/PlazaModelAdvertise.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/PlazaNavigation.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr const char* kReloadTitle = "上传失败";

// An exact match on the model string; the bar height and the two offsets in layoutSubviews all
// rest on it.
bool isPad() { return foundation::Device::current().model() == "iPad"; }

}  // namespace

// Construction takes two steps because build calls shared_from_this and weak_from_this. Both need
// a shared_ptr that already owns the header; inside the constructor shared_from_this would throw.
std::shared_ptr<PlazaCollectionHeader> PlazaCollectionHeader::create(const ui::Rect& frame) {
  std::shared_ptr<PlazaCollectionHeader> header(new PlazaCollectionHeader(frame));
  header->build();
  return header;
}

PlazaCollectionHeader::PlazaCollectionHeader(const ui::Rect& frame) : ui::CollectionReusableView(frame) {}

double PlazaCollectionHeader::sendingBarHeight() { return isPad() ? 16.5 : 11.5; }

void PlazaCollectionHeader::build() {
  setBackgroundColor(graphics::Color::clear());
  _cycleScrollView = ui::BannerCarousel::create({}, graphics::Image::named("icon_cover_home03"));
  _cycleScrollView->setAccessibilityIdentifier("plazaBanner");
  _cycleScrollView->setPageControlAlignment(ui::BannerPageControlAlignment::center);
  _cycleScrollView->setPageControlStyle(ui::BannerPageControlStyle::animated);
  _cycleScrollView->setCurrentPageDotColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _cycleScrollView->setPageDotColor(graphics::Color::whiteColor());
  _cycleScrollView->setAutoScrollTimeInterval(3);
  _cycleScrollView->setDelegate(std::static_pointer_cast<PlazaCollectionHeader>(shared_from_this()));
  addSubview(_cycleScrollView);

  _projectView1 = PlazaHorizontalView::create();
  _projectView1->setAccessibilityIdentifier("plazaThemeStrip");
  _projectView1->titleLabel()->setText("热点圈子(*^__^*)");
  _projectView1->leftImageView()->setImage(graphics::Image::named("icon_plaza_home_hot"));
  _projectView1->setSection(0);
  addSubview(_projectView1);
  _projectView2 = PlazaHorizontalView::create();
  _projectView2->setAccessibilityIdentifier("plazaStarStrip");
  _projectView2->titleLabel()->setText("人气大神b(￣▽￣)d");
  _projectView2->leftImageView()->setImage(graphics::Image::named("icon_plaza_home_ crown"));
  _projectView2->setSection(1);
  addSubview(_projectView2);

  _sendLodingView = ui::View::create(ui::Rect{});
  _sendLodingView->setAccessibilityIdentifier("plazaSendingBar");
  _sendLodingView->setBackgroundColor(graphics::Color::clear());
  _sendLodingView->setHidden(true);
  auto progressPicture = ui::ImageView::create(ui::Rect{});
  progressPicture->setImage(graphics::Image::named("plazaSending_02"));
  // The picture starts with an empty frame and grows with the bar through this mask, so
  // layoutSubviews does not place it.
  progressPicture->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth | ui::AutoresizingMask::flexibleHeight);
  _sendLodingView->addSubview(progressPicture);
  _grayView = ui::View::create(ui::Rect{});
  _grayView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  // Added after the picture, so the grey cover lies on top of it and hides the part it spans.
  _sendLodingView->addSubview(_grayView);
  addSubview(_sendLodingView);

  _reloadView = ui::View::create(ui::Rect{});
  _reloadView->setAccessibilityIdentifier("plazaUploadFailedRow");
  _reloadView->setHidden(true);
  // The handler gets the header as a weak reference; a strong one would make a cycle, since the
  // header owns this row and the row owns the recognizer.
  _reloadView->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { reloadButtonClick(); })));
  _reloadButton = ui::Button::create();
  // The button takes no touches itself, so a tap on the title reaches the row's recognizer like a
  // tap anywhere else in the row.
  _reloadButton->setUserInteractionEnabled(false);
  _reloadButton->setTitle(kReloadTitle);
  _reloadButton->titleLabel()->setFont(graphics::Font::systemFont(15));
  _reloadButton->setTitleColor(graphics::Color::black());
  _reloadButton->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  _reloadView->addSubview(_reloadButton);
  _warningView = ui::ImageView::create(ui::Rect{});
  _warningView->setImage(graphics::Image::named("gantanhao"));
  _warningView->layer()->setCornerRadius(10);
  _warningView->setClipsToBounds(true);
  _reloadView->addSubview(_warningView);
  _failureNum = ui::Label::create(ui::Rect{});
  _failureNum->setAccessibilityIdentifier("plazaFailureNum");
  _failureNum->setBackgroundColor(graphics::Color::rgba(1, 0, 0));
  _failureNum->setTextColor(graphics::Color::black());
  _failureNum->setTextAlignment(graphics::TextAlignment::center);
  _failureNum->layer()->setCornerRadius(10);
  _failureNum->setClipsToBounds(true);
  _reloadView->addSubview(_failureNum);
  addSubview(_reloadView);
}

// Stacks the parts from the top, each one measured from the one above, so the order of the steps
// matters. On a phone with screen and header 375 wide the carousel is 200 high, the first strip
// starts at 206 and is about 133 high, and the second runs from about 345 to 478.
void PlazaCollectionHeader::layoutSubviews() {
  ui::CollectionReusableView::layoutSubviews();
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  const double width = bounds().width();
  _cycleScrollView->setFrame({0, 0, width, screenWidth * 200 / 375});
  _projectView1->setFrame({0, _cycleScrollView->frame().maxY() + 6, width, width / 2.82});
  CALayerShadow::createShadow(*_projectView1->layer());
  _projectView2->setFrame({0, _projectView1->frame().maxY() + 6, width, width / 2.82});
  CALayerShadow::createShadow(*_projectView2->layer());
  const double starBottom = _projectView2->frame().maxY();
  // Failure views are siblings of the rows and not their children, so they have to be moved along
  // once the rows have their new frames. Empty slots are skipped.
  for (int row = advertRow; row <= starRow; ++row) {
    if (const auto& failure = _rowFailures[static_cast<std::size_t>(row)]) failure->setFrame(rowFailureFrame(row));
  }

  const double barHeight = sendingBarHeight();
  // The bar overlaps the foot of the star strip. With the strip ending at 478 on a phone, the bar
  // runs from 472 to 483.5.
  _sendLodingView->setFrame({0, starBottom - (isPad() ? 8 : 6), screenWidth, barHeight});
  // The grey cover is placed by the upload; only its height follows the bar.
  ui::Rect cover = _grayView->frame();
  // No width at x 0 is read as a cover not placed yet, and it gets the whole bar. A cover at x 100
  // with width 275 keeps both values, so a layout pass during an upload does not reset the
  // progress.
  if (cover.width() == 0 && cover.x() == 0) cover = {0, 0, screenWidth, barHeight};
  _grayView->setFrame({cover.x(), 0, cover.width(), barHeight});

  // On a phone this starts exactly where the bar ends (11.5 - 6 = 5.5 below the strip); on an iPad
  // it starts 2 points below the bar (10.5 against 8.5).
  _reloadView->setFrame({0, starBottom + 11.5 - (isPad() ? 1 : 6), screenWidth, 30});
  // The title is measured so that it can be centred with the icon and the count 5 points to either
  // side. A title 60 wide on a 375 screen sits at 157.5, the icon at 132.5 and the count at 222.5.
  const double titleWidth =
      graphics::TextMeasure::boundingSize(kReloadTitle, graphics::Font::systemFont(15), {300, 3000}).width;
  _reloadButton->setFrame({(screenWidth - titleWidth) / 2, 0, titleWidth, 30});
  _warningView->setFrame({_reloadButton->frame().x() - 25, 5, 20, 20});
  _failureNum->setFrame({_reloadButton->frame().maxX() + 5, 5, 20, 20});
}

// Copies one stored list into its view. An empty list returns early, so the view keeps what it
// showed before; an unknown row does nothing. The adverts must not be null, as their thumb is read
// here.
void PlazaCollectionHeader::reloadRows(int row) {
  switch (row) {
    case advertRow: {
      if (_advertArray.empty()) return;
      std::vector<std::string> urls;
      for (const auto& advert : _advertArray) urls.push_back(advert->thumb);
      _cycleScrollView->setImageURLStrings(std::move(urls));
      return;
    }
    case themeRow: {
      if (_themeArray.empty()) return;
      std::vector<PlazaHorizontalView::Entry> entries;
      // An entry has a slot for a theme and one for a star; this strip fills the first and the
      // star strip the second.
      for (const auto& theme : _themeArray) entries.push_back({theme, nullptr});
      _projectView1->setDataArray(entries);
      return;
    }
    case starRow: {
      if (_starArray.empty()) return;
      std::vector<PlazaHorizontalView::Entry> entries;
      for (const auto& star : _starArray) entries.push_back({nullptr, star});
      _projectView2->setDataArray(entries);
      return;
    }
    default:
      return;
  }
}

// The banner is covered whole, a strip only below its title, so the heading stays readable. A
// strip at y 206, 133 high, with a title ending at 30 gives y 236 and height 103. Without a title
// view the whole strip is covered. Values other than advertRow and themeRow fall to the star
// strip, so callers check the range first.
ui::Rect PlazaCollectionHeader::rowFailureFrame(int row) const {
  if (row == advertRow) return _cycleScrollView->frame();
  // Under the strip's title bar.
  const auto& strip = row == themeRow ? _projectView1 : _projectView2;
  const ui::Rect frame = strip->frame();
  const double title = strip->titleView() ? strip->titleView()->frame().maxY() : 0;
  return {frame.x(), frame.y() + title, frame.width(), frame.height() - title};
}

void PlazaCollectionHeader::setRowFailure(int row, const std::optional<std::string>& words,
                                          std::function<void()> retry) {
  // Checked before the cast to size_t, which would turn -1 into a huge index.
  if (row < advertRow || row > starRow) return;
  // Each strip's retry has an id of its own.
  static constexpr const char* kRetryIDs[] = {"plazaBannerRetry", "plazaThemesRetry", "plazaStarsRetry"};
  // The row's slot is passed along with the frame the row has now; later moves are handled by
  // layoutSubviews.
  ReplyStates::placeSectionFailure(_rowFailures[static_cast<std::size_t>(row)], *this, rowFailureFrame(row), words,
                                   std::move(retry), kRetryIDs[row - advertRow]);
}

std::shared_ptr<ui::View> PlazaCollectionHeader::rowFailure(int row) const {
  if (row < advertRow || row > starRow) return nullptr;
  return _rowFailures[static_cast<std::size_t>(row)];
}

void PlazaCollectionHeader::didSelectItemAtIndex(ui::BannerCarousel&, long index) {
  // The carousel shows the adverts of the last reloadRows, while the list may have been replaced
  // by a shorter one since, so the index is checked against the current list.
  if (index < 0 || static_cast<std::size_t>(index) >= _advertArray.size()) return;
  const auto& advert = _advertArray[static_cast<std::size_t>(index)];
  auto from = PlazaNavigation::owningScreen(*this);
  // The type decides how man_id is read: a theme's id for 0, a work's id for 2, the page to open
  // for 3. Other types do nothing.
  switch (foundation::intValue(foundation::Value(advert->type))) {
    case 0: {
      auto theme = PlazaThemeDetailController::create();
      theme->setTheme_id(advert->man_id);
      PlazaNavigation::push(from, theme, true);
      return;
    }
    case 1:
      PlazaNavigation::push(from, PlazaStarDetailController::create(), true);
      return;
    case 2: {
      AppScreens::WorkDetailOpening opening;
      opening.worksID = advert->man_id;
      PlazaNavigation::openWorkDetail(from, opening);
      return;
    }
    case 3:
      PlazaNavigation::openWebPage(from, advert->man_id);
      return;
    default:
      return;
  }
}

void PlazaCollectionHeader::reloadButtonClick() {
  // The block is optional; without one the tap has no effect.
  if (_reloadButtonBlock) _reloadButtonBlock();
}
