/*
 * Shows a work's pictures full screen in a sideways pager, one zoomable page per picture, with a
 * caption and page counter below and a top bar that slides in on a tap. The index, count, title
 * and picture arrays must be set before the view loads, since viewDidLoad builds all the pages
 * from them. Tags and the image view list follow the picture order, so _currentPage finds both a
 * page and its image. When a swipe settles, the counter and _currentPage are updated, and sharing
 * then saves that page's picture to the photo album and reports the result in an alert.
 */
#include "app/NVWorksDetail/FullScreen/FullScreenViewController.h"

#include <cmath>

#include "app/Shared/Plaza/WorkPicModel.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/sdk/PhotoAlbum.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

using foundation::Value;

std::shared_ptr<FullScreenViewController> FullScreenViewController::create() {
  return std::shared_ptr<FullScreenViewController>(new FullScreenViewController());
}

// The text is measured inside a box 300 wide, so a long title wraps there instead of giving an
// ever wider result.
ui::Size FullScreenViewController::calculationWidthWithStr(const std::string& text, double fontSize) {
  return graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(fontSize), {300, 3000});
}

std::shared_ptr<PhotoScrollView> FullScreenViewController::pageAt(long index) const {
  // Null before the pager exists, or when no photo page carries the tag, so callers have to check.
  if (!_bigScrollView) return nullptr;
  return std::dynamic_pointer_cast<PhotoScrollView>(_bigScrollView->viewWithTag(kPageTagBase + static_cast<int>(index)));
}

void FullScreenViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::black());
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // The 40 points left free below the pages make room for the caption. On a screen 800 high the
  // pages end at 760 and the caption runs from 770 to 790.
  const double pageHeight = screen.height - 40;
  // Starts at the picture that was opened, so the first swipe is compared with the right page.
  _currentPage = _currentIndex;

  _bigScrollView = ui::ScrollView::create({0, 0, screen.width, screen.height});
  _bigScrollView->setAccessibilityIdentifier("fullScreenPager");
  // The width comes from _imageCount while the pages come from _bigPicArray, so the two have to
  // agree or the pager would scroll past the last page or stop short of it. The zero height rules
  // out vertical scrolling.
  _bigScrollView->setContentSize({screen.width * static_cast<double>(_imageCount), 0});
  _bigScrollView->setContentOffset({static_cast<double>(_currentIndex) * screen.width, 0});
  _bigScrollView->setBackgroundColor(graphics::Color::black());
  _bigScrollView->setPagingEnabled(true);
  _bigScrollView->setShowsHorizontalScrollIndicator(false);
  auto self = std::static_pointer_cast<FullScreenViewController>(sharedController());
  // The controller owns the pager and its pages, so they point back to it weakly. Strong links
  // would form a cycle and keep them all alive.
  _bigScrollView->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<ui::ScrollViewDelegate>(self)));
  view()->addSubview(_bigScrollView);

  for (std::size_t i = 0; i < _bigPicArray.size(); ++i) {
    const auto index = static_cast<long>(i);
    auto page = PhotoScrollView::initWithFrame({static_cast<double>(i) * screen.width, 0, screen.width, pageHeight},
                                               index, _bigPicArray, _picModelArr);
    page->setPhotoDelegate(std::weak_ptr<PhotoScrollViewDelegate>(std::static_pointer_cast<PhotoScrollViewDelegate>(self)));
    page->setTag(kPageTagBase + static_cast<int>(index));
    _bigScrollView->addSubview(page);
    // Filled in page order, because shareButtonClicked uses _currentPage as the index into this
    // list.
    _imageViewArray.push_back(page->photoImageView());
  }
  createLeftBottomView();
  // Added last so that the bar slides in above the pager and the caption.
  creatTopMenuView();
}

void FullScreenViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void FullScreenViewController::createLeftBottomView() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  _leftBottomView = ui::View::create({10, screen.height - 30, 200, 20});
  _leftBottomView->setAccessibilityIdentifier("fullScreenCaption");
  auto title = ui::Label::create({0, 0, calculationWidthWithStr(_vcTitle, 13).width, 20});
  title->setFont(graphics::Font::systemFont(13));
  title->setTextColor(graphics::Color::whiteColor());
  title->setNumberOfLines(0);
  title->setText(_vcTitle);
  _leftBottomView->addSubview(title);

  _currentOfAllPageLabel = ui::Label::create({title->frame().maxX() + 10, 0, 40, 20});
  _currentOfAllPageLabel->setAccessibilityIdentifier("fullScreenPageLabel");
  _currentOfAllPageLabel->setFont(graphics::Font::systemFont(13));
  _currentOfAllPageLabel->setTextColor(graphics::Color::whiteColor());
  // The index is zero-based and the label one-based: index 2 of 8 reads "3/8".
  _currentOfAllPageLabel->setText(
      foundation::StringFormat::format("%ld/%ld", {Value(_currentIndex + 1), Value(_imageCount)}));
  _leftBottomView->addSubview(_currentOfAllPageLabel);
  view()->addSubview(_leftBottomView);
}

void FullScreenViewController::creatTopMenuView() {
  const double width = ui::Screen::mainScreen().bounds().size.width;
  // Placed one bar height above the top edge, so it starts out of sight until slideTopBar brings
  // it down to 0.
  _topView = TopMenuView::initWithFrame({0, -kTopBarHeight, width, kTopBarHeight}, _vcTitle);
  _topView->setBackgroundColor(graphics::Color::rgb255(45, 42, 46));
  _topView->setOpaque(true);
  auto self = std::static_pointer_cast<FullScreenViewController>(sharedController());
  _topView->setDelegate(std::weak_ptr<TopMenuViewDelegate>(std::static_pointer_cast<TopMenuViewDelegate>(self)));
  view()->addSubview(_topView);
}

void FullScreenViewController::slideTopBar(bool shown) {
  const double width = ui::Screen::mainScreen().bounds().size.width;
  auto bar = _topView;
  ui::View::animate(kSlideDuration, [bar, shown, width] {
    bar->setFrame({0, shown ? 0 : -kTopBarHeight, width, kTopBarHeight});
  });
  // The caption gives way while the bar is out and returns when it goes. This switch sits outside
  // the animation block.
  _leftBottomView->setHidden(shown);
}

void FullScreenViewController::tapBtnActionClicked() {
  _isClickImage = !_isClickImage;
  slideTopBar(_isClickImage);
}

void FullScreenViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  // Only the pager moves the counter, not any other scroll view that reports here.
  if (&scrollView != _bigScrollView.get()) return;
  const double width = ui::Screen::mainScreen().bounds().size.width;
  if (width <= 0) return;
  // Rounds the offset to the nearest page. At width 400 and offset 800, (800 - 200) / 400 is 1.5,
  // which floors to 1 and gives page 2. At offset 0 the quotient is -0.5, and floor makes it -1,
  // giving page 0, where a plain cast would cut it to 0 and give page 1.
  const long k = static_cast<long>(std::floor((scrollView.contentOffset().x - width / 2) / width)) + 1;
  _currentOfAllPageLabel->setText(foundation::StringFormat::format("%d/%ld", {Value(k + 1), Value(_imageCount)}));
  const long previous = _currentPage;
  _currentPage = k;
  _currentIndex = k;
  // A swipe that falls back to the same page leaves the bar and the zoom alone. After a real
  // change the page left behind returns to scale 1, so it is not still enlarged on the way back.
  if (k != previous) {
    _isClickImage = false;
    slideTopBar(false);
    if (auto left = pageAt(previous)) left->setZoomScale(1, false);
  }
}

void FullScreenViewController::backButtonClicked() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void FullScreenViewController::shareButtonClicked() {
  const auto slot = static_cast<std::size_t>(_currentPage);
  // The index is checked for both ends before use, which also covers an empty picture list.
  if (_currentPage < 0 || slot >= _imageViewArray.size()) return;
  const auto& picture = _imageViewArray[slot]->image();
  // Nothing to save before the picture has loaded.
  if (!picture) return;
  saveImageToPhotos(picture);
}

void FullScreenViewController::saveImageToPhotos(const std::shared_ptr<const graphics::Image>& image) {
  // Saving finishes later, so the callback is tied to a weak reference to the controller rather
  // than keeping it alive or relying on a bare this.
  sdk::PhotoAlbum::shared().save(image, foundation::guard(weak_from_this(), [this](const std::string& error) {
    image_didFinishSavingWithError(error);
  }));
}

void FullScreenViewController::image_didFinishSavingWithError(const std::string& error) {
  // An empty error text means the save succeeded, and it alone picks the title.
  auto alert = ui::AlertView::create(error.empty() ? kSavedTitle : kSaveFailedTitle, "", {}, std::string(kAlertButton));
  alert->show();
}
