/*
 * Lays the photos side by side in a paging scroll view and keeps the counter, check button and
 * finish title in step with the page and the selection. Setting the photos rebuilds the pages and
 * scrolls to the current page; when a swipe comes to rest, the new page is worked out from the
 * offset and the status refreshed. A tap on the check goes to the delegate first, which changes
 * the selection, and then the button flips and the title is counted again. The selection is read
 * through virtual methods, so a subclass can keep its own.
 */
#include "app/Shared/PhotoPicker/JKPhotoBrowser.h"

#include <algorithm>
#include <cmath>

#include "app/Shared/PhotoPicker/JKImagePickerController.h"
#include "app/Shared/PhotoPicker/JKPromptView.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace {

// The plain square stands in when the named picture cannot be loaded. The buttons take their
// frames from the picture's size, so a missing picture would otherwise leave them nothing to
// measure.
std::shared_ptr<const graphics::Image> browserPicture(const char* name, graphics::Color fallback, double side) {
  if (auto image = graphics::Image::named(name)) return image;
  return graphics::Image::solidColor(fallback, {side, side});
}

}  // namespace

// Building is a separate step because build() calls shared_from_this(), which needs a shared_ptr
// that already owns the object and so cannot work in the constructor.
std::shared_ptr<JKPhotoBrowser> JKPhotoBrowser::create(const ui::Rect& frame) {
  auto browser = std::shared_ptr<JKPhotoBrowser>(new JKPhotoBrowser(frame));
  browser->build();
  return browser;
}

JKPhotoBrowser::JKPhotoBrowser(const ui::Rect& frame) : ui::View(frame) {}

void JKPhotoBrowser::build() {
  const double width = bounds().width();
  const double height = bounds().height();
  setBackgroundColor(graphics::Color::hex(0x282828));
  setAccessibilityIdentifier("photoBrowser");
  // The scroll view sticks out 10 points on both sides, so a page is 20 wider than the screen area
  // and neighbouring photos show a gap while swiping. At a width of 320 a page is 340 wide, with
  // the photo area inset by 10.
  _collectionView = ui::ScrollView::create(ui::Rect{-10, 0, width + 20, height});
  _collectionView->setBackgroundColor(graphics::Color::hex(0x282828));
  _collectionView->setPagingEnabled(true);
  _collectionView->setShowsHorizontalScrollIndicator(false);
  _collectionView->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  addSubview(_collectionView);

  _topView = ui::View::create(ui::Rect{0, 0, width, 64});
  _topView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_topView);
  _numberLabel = ui::Label::create(ui::Rect{std::floor((width - 100) / 2), 32, 100, 20});
  _numberLabel->setTextAlignment(graphics::TextAlignment::center);
  _numberLabel->setFont(graphics::Font::systemFont(17));
  _numberLabel->setText("0/0");
  _topView->addSubview(_numberLabel);
  auto close = browserPicture("camera_edit_cut_cancel", graphics::Color::hex(0x999999), 22);
  // Centres the button in the 44-point bar below the top 20 points: a 22-point picture gets y = 11
  // + 20 = 31.
  _closeButton = ui::Button::create(
      ui::Rect{10, std::floor((44 - close->size().height) / 2) + 20, close->size().width, close->size().height});
  _closeButton->setBackgroundImage(close);
  _closeButton->setAccessibilityIdentifier("photoBrowser.close");
  // The buttons belong to the browser, so their click handlers hold it weakly; a strong capture
  // would form a cycle and the browser would never be freed.
  auto weak = std::weak_ptr<JKPhotoBrowser>(std::static_pointer_cast<JKPhotoBrowser>(shared_from_this()));
  _closeButton->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->closePhotoBrower();
  };
  _topView->addSubview(_closeButton);
  _finishedButton = ui::Button::create(ui::Rect{width - 10 - 60, _closeButton->frame().midY() - 12.5, 60, 25});
  _finishedButton->setBackgroundColor(graphics::Color::hex(0xffc107));
  _finishedButton->setTitleColor(graphics::Color::whiteColor());
  _finishedButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  _finishedButton->layer()->setCornerRadius(5);
  _finishedButton->setAccessibilityIdentifier("photoBrowser.finish");
  _finishedButton->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->finishedClick();
  };
  _topView->addSubview(_finishedButton);

  auto check = browserPicture("icon_collect_edit_nomal", graphics::Color::white(1, 0.6), 24);
  _checkButton = ui::Button::create(ui::Rect{width - 10 - check->size().width, 74, check->size().width,
                                             check->size().height});
  _checkButton->setBackgroundImage(check);
  _checkButton->setBackgroundImage(browserPicture("icon_collect_edit_selected", graphics::Color::hex(0xffc107), 24),
                                   ui::ControlState::selected);
  _checkButton->setAccessibilityIdentifier("photoBrowser.check");
  _checkButton->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->photoDidChecked();
  };
  addSubview(_checkButton);
  updateFinishBtnStatus();
}

// Set the current page before calling this: the reload scrolls to the page held at that moment,
// and setCurrentPage() by itself moves nothing.
void JKPhotoBrowser::setAssetsArray(const Assets& assets) {
  _assetsArray = assets;
  reloadPhotoeData();
}

void JKPhotoBrowser::reloadPhotoeData() {
  // Walks a copy of the subview list, since removing a view changes the original. The type test
  // limits the removal to the photo pages and spares other kinds of subview.
  for (const auto& page : std::vector<std::shared_ptr<ui::View>>(_collectionView->subviews())) {
    if (std::dynamic_pointer_cast<ui::ImageView>(page)) page->removeFromSuperview();
  }
  const double pageWidth = _collectionView->bounds().width();
  const double pageHeight = _collectionView->bounds().height();
  for (std::size_t index = 0; index < _assetsArray.size(); ++index) {
    auto image = _assetsArray[index]->previewImage();
    // A photo without a preview still gets a view, just no frame, and its page stays blank. The
    // later photos keep their places because positions come from the index.
    auto imageView = ui::ImageView::create(image);
    if (image) {
      const double sw = pageWidth - 20;
      // Fits the photo inside the page without enlarging it, hence the cap of 1. On a 340 x 568
      // page a 640 x 960 photo gets min(320/640, 568/960, 1) = 0.5, so 320 x 480; as index 1 it
      // sits at x = 340 + 10 = 350, y = 44.
      const double fit = std::min({sw / image->size().width, pageHeight / image->size().height, 1.0});
      const double w = fit * image->size().width;
      const double h = fit * image->size().height;
      imageView->setFrame({pageWidth * static_cast<double>(index) + 10 + (sw - w) / 2, (pageHeight - h) / 2, w, h});
    }
    imageView->setAccessibilityIdentifier("photoBrowser.page." + std::to_string(index));
    _collectionView->addSubview(imageView);
  }
  _collectionView->setContentSize({pageWidth * static_cast<double>(_assetsArray.size()), pageHeight});
  _collectionView->setContentOffset({static_cast<double>(_currentPage) * pageWidth, 0});
  updateStatus();
}

// Without a key window nothing happens. The animated way moves the view below the screen before
// adding it, so it does not flash in its final place, and refreshes the finish title once the
// slide ends.
void JKPhotoBrowser::show(bool animated) {
  auto window = ui::Application::shared()->keyWindow();
  if (!window) return;
  const double screenHeight = ui::Screen::mainScreen().bounds().height();
  if (!animated) {
    window->addSubview(std::static_pointer_cast<ui::View>(shared_from_this()));
    return;
  }
  auto frame = this->frame();
  frame.origin.y = screenHeight;
  setFrame(frame);
  window->addSubview(std::static_pointer_cast<ui::View>(shared_from_this()));
  auto self = std::static_pointer_cast<JKPhotoBrowser>(shared_from_this());
  ui::View::animate(
      kSlideDuration,
      [self] {
        auto moved = self->frame();
        moved.origin.y = 0;
        self->setFrame(moved);
      },
      [self](bool) { self->updateFinishBtnStatus(); });
}

// The animated way leaves the view in the window until the slide is over. The closures hold a
// strong reference, so the browser survives the animation even if its owner lets go.
void JKPhotoBrowser::hide(bool animated) {
  auto self = std::static_pointer_cast<JKPhotoBrowser>(shared_from_this());
  if (!animated) {
    removeFromSuperview();
    return;
  }
  const double screenHeight = ui::Screen::mainScreen().bounds().height();
  ui::View::animate(
      kSlideDuration,
      [self, screenHeight] {
        auto moved = self->frame();
        moved.origin.y = screenHeight;
        self->setFrame(moved);
      },
      [self](bool) { self->removeFromSuperview(); });
}

void JKPhotoBrowser::closePhotoBrower() { hide(true); }

// The result is reported before hiding. The local strong reference is needed because the delegate
// may drop its own during the callback, and hide() still uses this object. With no delegate the
// browser stays open.
void JKPhotoBrowser::finishedClick() {
  auto protector = shared_from_this();
  auto target = delegate.lock();
  if (!target) return;
  target->photoBrowserDidFinish(*this);
  hide(true);
}

// Call this after the selection has changed: the title is counted afresh from it.
void JKPhotoBrowser::flipCheck() {
  _checkButton->setSelected(!_checkButton->isSelected());
  updateFinishBtnStatus();
}

// The maximum is tested only when the photo is not yet ticked. If the selection is full, the
// prompt appears and the method returns before the delegate hears of the tap, so selection and
// check button both stay as they were.
void JKPhotoBrowser::photoDidChecked() {
  auto protector = shared_from_this();
  auto picker = pickerController.lock();
  if (picker && !_checkButton->isSelected() && picker->selectionIsFull()) {
    picker->showFullPrompt();
    return;
  }
  if (auto target = delegate.lock()) {
    if (_checkButton->isSelected()) {
      target->photoBrowserDidDeselectAtIndex(*this, _currentPage);
    } else {
      target->photoBrowserDidSelectAtIndex(*this, _currentPage);
    }
  }
  flipCheck();
}

// Records the page and refreshes the status without scrolling; the scroll view is already there
// when a swipe has ended.
void JKPhotoBrowser::didScrollToPage(long page) {
  _currentPage = page;
  updateStatus();
}

// Pages count from zero and the label from one, so page 2 of 5 photos reads "3/5". The range test
// keeps an empty list or a page beyond its end from being indexed; the check is then off.
void JKPhotoBrowser::updateStatus() {
  _numberLabel->setText(std::to_string(_currentPage + 1) + "/" + std::to_string(_assetsArray.size()));
  const bool inRange = _currentPage >= 0 && _currentPage < static_cast<long>(_assetsArray.size());
  _checkButton->setSelected(inRange &&
                            assetIsSelected(_assetsArray[static_cast<std::size_t>(_currentPage)]->identity()));
}

// Leaves the title alone when no picker is set, as during build(), which runs before a caller can
// assign one.
void JKPhotoBrowser::updateFinishBtnStatus() {
  auto picker = pickerController.lock();
  if (!picker) return;
  _finishedButton->setTitle("完成(" + std::to_string(picker->selectedAssetArray->size()) + ")");
}

// Once the picker is gone, a photo counts as not ticked.
bool JKPhotoBrowser::assetIsSelected(const std::string& identity) const {
  auto picker = pickerController.lock();
  return picker && picker->assetIsSelected(identity);
}

// Divides the resting offset by the page width: 680 / 340 gives page 2. A negative offset, from
// pulling past the first photo, is ignored, and a zero width is refused before the division.
void JKPhotoBrowser::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  const double x = scrollView.contentOffset().x;
  if (x < 0) return;
  const auto width = static_cast<float>(scrollView.bounds().width());
  if (width <= 0) return;
  didScrollToPage(static_cast<long>(x / width));
}
