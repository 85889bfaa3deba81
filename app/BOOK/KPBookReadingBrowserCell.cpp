/*
 * Shows one comic page: an image view inside a zoomable scroll view, with either a loading panel
 * (book type 0) or a placeholder picture (other types) until the picture arrives. A page comes in
 * through setUrl, which starts a download whose replies are matched against the stored url, or
 * through setImage with a picture already in hand. Both routes remove the loading views, show the
 * picture and hand the cell on for preparation in its list. Zoom and layout share the scroll view:
 * layout sizes the image at scale 1 and leaves it alone while the page is enlarged. Book type and
 * index path must be set before the title or url, because the panel and its page number are built
 * from them.
 */
#include "app/BOOK/KPBookReadingBrowserCell.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "app/Shared/ComicBook/KPBookReadingImageDownloader.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/net/DataTask.h"
#include "platform/net/ImageDownloader.h"
#include "platform/ui/CellPreparation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The bar starts a tenth full and keeps that value until the first progress report replaces it.
constexpr double kBrowserCellStartProgress = 0.1;

std::shared_ptr<ui::Label> makeBrowserCellLabel(double fontSize) {
  auto label = ui::Label::create();
  label->setTextColor(graphics::Color::whiteColor());
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextAlignment(graphics::TextAlignment::center);
  return label;
}

}  // namespace

// Built in two steps: setUpSubViews hands the cell out as a delegate through sharedView(), which
// needs a shared_ptr that already owns the cell, so it cannot run in the constructor.
std::shared_ptr<KPBookReadingBrowserCell> KPBookReadingBrowserCell::create(const foundation::Rect& frame) {
  std::shared_ptr<KPBookReadingBrowserCell> cell(new KPBookReadingBrowserCell(frame));
  cell->setUpSubViews();
  return cell;
}

KPBookReadingBrowserCell::KPBookReadingBrowserCell(const foundation::Rect& frame) : ui::CollectionViewCell(frame) {}

KPBookReadingBrowserCell::~KPBookReadingBrowserCell() = default;

void KPBookReadingBrowserCell::setUpSubViews() {
  auto content = contentView();
  // Clipping is off here and on the scroll view below, so that an enlarged page can draw beyond
  // its own cell.
  content->setClipsToBounds(false);

  auto scroll = ui::ScrollView::create(content->bounds());
  scroll->setScrollsToTop(false);
  // The scroll view starts out ignoring touches; zoomScaleDidChange and layoutSubviews turn them
  // on when the page itself has to move.
  scroll->setUserInteractionEnabled(false);
  scroll->setShowsHorizontalScrollIndicator(false);
  scroll->setShowsVerticalScrollIndicator(false);
  scroll->setClipsToBounds(false);
  scroll->setDelegate(std::static_pointer_cast<KPBookReadingBrowserCell>(sharedView()));
  content->addSubview(scroll);
  _scrollView = scroll;

  auto image = ui::ImageView::create(content->bounds());
  image->setContentMode(ui::ContentMode::scaleToFill);
  image->setAccessibilityIdentifier("readingPageImage");
  scroll->addSubview(image);
  _imageView = image;
}

// --- The loading panel, made on first use ---

std::shared_ptr<ui::View> KPBookReadingBrowserCell::detailBgView() {
  // Other book types have no panel. The null travels on through panelLabel and progressView, so
  // their callers must test for it.
  if (_bookType != 0) return nullptr;
  if (auto panel = _detailBgView.lock()) return panel;
  auto content = contentView();
  auto panel = ui::View::create({0, 0, content->bounds().width() - 20, kPanelHeight});
  panel->setBackgroundColor(graphics::Color::black());
  panel->setAccessibilityIdentifier("readingPageLoadingPanel");
  content->addSubview(panel);
  // The slot is weak and the view tree owns the panel. Once it is removed and released, the next
  // call builds a fresh one.
  _detailBgView = panel;
  return panel;
}

// Returns the label in the slot, or makes it inside the panel. The panel owns the label, so the
// slot empties when the panel goes. A fixed text is set and measured here; with an empty text the
// caller must set and size the label itself.
std::shared_ptr<ui::Label> KPBookReadingBrowserCell::panelLabel(std::weak_ptr<ui::Label>& slot, double fontSize,
                                                                 const std::string& text) {
  if (auto label = slot.lock()) return label;
  auto panel = detailBgView();
  if (!panel) return nullptr;
  auto label = makeBrowserCellLabel(fontSize);
  if (!text.empty()) {
    label->setText(text);
    label->sizeToFit();
  }
  panel->addSubview(label);
  slot = label;
  return label;
}

std::shared_ptr<ui::Label> KPBookReadingBrowserCell::chapterTitileLabel() { return panelLabel(_chapterTitileLabel, 20); }

std::shared_ptr<ui::Label> KPBookReadingBrowserCell::pageIndexLabel() { return panelLabel(_pageIndexLabel, 14); }

std::shared_ptr<ui::Label> KPBookReadingBrowserCell::detailLabel() {
  return panelLabel(_detailLabel, 14, kLoadingText);
}

std::shared_ptr<ui::ProgressView> KPBookReadingBrowserCell::progressView() {
  if (auto progress = _progressView.lock()) return progress;
  auto panel = detailBgView();
  if (!panel) return nullptr;
  auto progress = ui::ProgressView::create();
  progress->setProgressTintColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  progress->setTrackTintColor(graphics::Color::whiteColor());
  panel->addSubview(progress);
  _progressView = progress;
  // The bar was added without a frame; this places it below the labels.
  refreshDetailSubViews();
  return progress;
}

// Stacks title, page number, loading text and bar from top to bottom, each placed from the bottom
// of the one before, so labels must be sized first. With a title 24 high, the page number starts
// at 25 + 24 + 9 = 58.
void KPBookReadingBrowserCell::refreshDetailSubViews() {
  // Locks the panel instead of asking detailBgView(), so that a layout pass does not bring back a
  // removed panel.
  auto panel = _detailBgView.lock();
  if (!panel) return;
  const double middle = panel->bounds().width() * 0.5;
  auto title = chapterTitileLabel();
  UIViewFrame::setCenterX(*title, middle);
  UIViewFrame::setTop(*title, 25);
  auto page = pageIndexLabel();
  UIViewFrame::setCenterX(*page, middle);
  UIViewFrame::setTop(*page, UIViewFrame::bottom(*title) + 9);
  auto detail = detailLabel();
  UIViewFrame::setCenterX(*detail, middle);
  UIViewFrame::setTop(*detail, UIViewFrame::bottom(*page) + 25);
  if (auto progress = _progressView.lock()) {
    progress->setFrame({5, UIViewFrame::bottom(*detail) + 9, panel->bounds().width() - 10, 3});
  }
}

// The labels and the bar are children of the panel and leave the screen with it.
void KPBookReadingBrowserCell::removeLoadingPanel() {
  if (auto panel = _detailBgView.lock()) panel->removeFromSuperview();
}

void KPBookReadingBrowserCell::removeLabelsFromScrollView() {
  auto scroll = scrollView();
  if (!scroll) return;
  // Works on a copy of the list, because removing a subview changes the scroll view's own list
  // during the loop.
  const auto subviews = scroll->subviews();
  for (const auto& subview : subviews) {
    if (std::dynamic_pointer_cast<ui::Label>(subview)) subview->removeFromSuperview();
  }
}

void KPBookReadingBrowserCell::setChapterTitle(const std::string& title) {
  auto titleLabel = chapterTitileLabel();
  if (!titleLabel) return;
  titleLabel->setText(title);
  titleLabel->sizeToFit();
  auto page = pageIndexLabel();
  // Rows count from 0 and readers from 1, so row 0 reads 第1页.
  page->setText(foundation::StringFormat::format("第%ld页", {_indexPath.row + 1}));
  page->sizeToFit();
  // Both labels may have changed size, so everything stacked below them has to be placed again.
  refreshDetailSubViews();
}

// --- Zoom ---

void KPBookReadingBrowserCell::setSingeTapGes(std::shared_ptr<ui::TapGestureRecognizer> tap) {
  _singeTapGes = std::move(tap);
  auto content = contentView();
  auto scroll = scrollView();
  if (_singeTapGes && !_doubleGes) {
    // The cell holds both recognizers, so a strong capture in their handlers would keep the cell
    // alive for ever.
    std::weak_ptr<KPBookReadingBrowserCell> weak = std::static_pointer_cast<KPBookReadingBrowserCell>(sharedView());
    _doubleGes = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
      if (auto self = weak.lock()) self->handleDoubleTap();
    });
    _doubleGes->setNumberOfTapsRequired(2);
    content->addGestureRecognizer(_doubleGes);
    scroll->setMinimumZoomScale(1.0);
    scroll->setMaximumZoomScale(kMaximumZoom);
    // The single tap waits until the double tap has failed; otherwise the first tap of a double
    // tap would also act as a single one.
    _singeTapGes->requireGestureRecognizerToFail(_doubleGes);
    _pinchGes = ui::PinchGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
      auto self = weak.lock();
      if (self) self->handlePinchGes(static_cast<ui::PinchGestureRecognizer&>(recognizer));
    });
    content->addGestureRecognizer(_pinchGes);
    _zoomAttached = true;
  } else if (!_singeTapGes) {
    // Equal limits leave no range to zoom in.
    scroll->setMinimumZoomScale(1.0);
    scroll->setMaximumZoomScale(1.0);
    if (_doubleGes) content->removeGestureRecognizer(_doubleGes);
    if (_pinchGes) content->removeGestureRecognizer(_pinchGes);
    _zoomAttached = false;
  }
}

void KPBookReadingBrowserCell::handleDoubleTap() {
  auto scroll = scrollView();
  if (!scroll) return;
  // A page at 1.2 goes to the maximum, one at 1.5 or more returns to normal size.
  scroll->setZoomScale(scroll->zoomScale() < 1.5 ? kMaximumZoom : 1.0, true);
}

void KPBookReadingBrowserCell::handlePinchGes(ui::PinchGestureRecognizer& pinch) {
  auto scroll = scrollView();
  if (!scroll) return;
  scroll->setZoomScale(pinch.scale());
  const auto state = pinch.state();
  // While the fingers move, the scale simply follows them. The limits are enforced with an
  // animation when the pinch ends or is cancelled, so a zoom of 0.7 at that point springs back to
  // 1.
  if (state != ui::GestureRecognizer::State::ended && state != ui::GestureRecognizer::State::cancelled) return;
  const double zoom = scroll->zoomScale();
  if (zoom > kMaximumZoom) scroll->setZoomScale(kMaximumZoom, true);
  if (zoom < 1) scroll->setZoomScale(1.0, true);
}

std::shared_ptr<ui::View> KPBookReadingBrowserCell::viewForZoomingInScrollView(ui::ScrollView& /*scrollView*/) {
  return imageView();
}

void KPBookReadingBrowserCell::scrollViewDidZoom(ui::ScrollView& scrollView) {
  zoomScaleDidChange(scrollView.zoomScale());
}

// Decides who gets the touches. Above scale 1 the scroll view takes them, so the reader can drag
// around the enlarged page.
void KPBookReadingBrowserCell::zoomScaleDidChange(double scale) {
  auto scroll = scrollView();
  if (!scroll) return;
  if (scale > 1) {
    // An enlarged page draws over its neighbours.
    scroll->setUserInteractionEnabled(true);
    if (auto parent = superview()) parent->bringSubviewToFront(sharedView());
  } else {
    // At normal size the scroll view takes touches for direction 0, or for direction 1 in
    // orientation 3. With direction 1 and orientation 1 it ignores them, so it does not catch a
    // drag.
    scroll->setUserInteractionEnabled(_direction == 0 || (_orientation == 3 && _direction == 1));
  }
}

// Does nothing until setSingeTapGes has made the recognizer.
void KPBookReadingBrowserCell::setDoubleTapEnabled(bool enabled) {
  if (_doubleGes) _doubleGes->setEnabled(enabled);
}

// --- Images ---

void KPBookReadingBrowserCell::setUrl(const std::string& url) {
  // Stored before the download starts, because the handlers drop a reply whose url differs from
  // this one.
  _url = url;
  downLoadIamgeWithUrl(url);
}

void KPBookReadingBrowserCell::downLoadIamgeWithUrl(const std::string& url) {
  // This call also builds the panel for book type 0; for other types it returns null and the
  // placeholder below serves instead.
  if (auto progress = progressView()) {
    progress->setHidden(false);
    progress->setProgress(kBrowserCellStartProgress);
  }
  auto image = imageView();
  if (_bookType != 0) {
    image->setImage(graphics::Image::named(kPlaceholderImage));
    // Aspect fit keeps the placeholder from being stretched to the page's shape; the real picture
    // switches back to fill.
    image->setContentMode(ui::ContentMode::scaleAspectFit);
  } else {
    image->setImage(nullptr);
  }

  net::Request request;
  request.url = url;
  std::weak_ptr<KPBookReadingBrowserCell> weak = std::static_pointer_cast<KPBookReadingBrowserCell>(sharedView());
  auto receipt = KPBookReadingImageDownloader::defaultInstance()->downloadImage(
      request,
      [weak](const net::Request& done, const net::Response&, std::shared_ptr<const graphics::Image> picture) {
        if (auto self = weak.lock()) self->downloadSucceeded(done.url, std::move(picture));
      },
      [weak](const net::Request& failed, const net::Response&, const net::NetError&) {
        if (auto self = weak.lock()) self->downloadFailed(failed.url);
      });
  // Without a task there is no transfer for the bar to follow.
  if (!receipt || !receipt->task()) return;
  // Each cell follows its own transfer; another page's bytes never move this bar.
  receipt->task()->setDownloadProgress([weak, url](std::int64_t received, std::int64_t expected) {
    auto self = weak.lock();
    // An expected size of 0 or less gives no usable fraction. Otherwise 300000 of 1200000 bytes
    // sets the bar to 0.25.
    if (!self || self->_url != url || expected <= 0) return;
    if (auto progress = self->_progressView.lock()) {
      progress->setProgress(static_cast<float>(received) / static_cast<float>(expected));
    }
  });
}

void KPBookReadingBrowserCell::downloadSucceeded(const std::string& url, std::shared_ptr<const graphics::Image> image) {
  if (url != _url) return;  // the cell moved on to another page
  if (auto progress = _progressView.lock()) progress->setHidden(true);
  removeLoadingPanel();
  auto view = imageView();
  view->setContentMode(ui::ContentMode::scaleToFill);
  view->setImage(std::move(image));
  setDoubleTapEnabled(true);
  if (_imageLoadHandler) {
    // Runs a copy, so the handler may replace or clear _imageLoadHandler while it is running.
    auto handler = _imageLoadHandler;
    handler();
  }
  // In landscape the image's height comes from the picture's proportions, which are known only
  // now.
  setNeedsLayout();
  preparePicture();
}

void KPBookReadingBrowserCell::downloadFailed(const std::string& url) {
  if (url != _url) return;
  showReloadLabel();
  removeLoadingPanel();
  if (auto progress = _progressView.lock()) progress->setHidden(true);
  // There is no picture to enlarge; the next one shown switches the double tap on again.
  setDoubleTapEnabled(false);
}

void KPBookReadingBrowserCell::showReloadLabel() {
  auto label = ui::Label::create();
  label->setText(kFailureText);
  label->setFont(graphics::Font::systemFont(18));
  label->setTextColor(_bookType != 0 ? graphics::Color::black() : graphics::Color::whiteColor());
  label->sizeToFit();
  label->setCenter(imageView()->center());
  // The label sits in the scroll view, outside the panel, so removing the panel leaves it visible;
  // removeLabelsFromScrollView clears it later.
  scrollView()->addSubview(label);
  _reloadLabel = label;
}

// Shows a picture that needs no download. Null leaves the cell as it is. Unlike a finished
// download, this neither compares urls nor calls the image load handler.
void KPBookReadingBrowserCell::setImage(std::shared_ptr<const graphics::Image> image) {
  if (!image) return;
  if (auto progress = _progressView.lock()) progress->removeFromSuperview();
  removeLabelsFromScrollView();
  auto view = imageView();
  view->setContentMode(ui::ContentMode::scaleToFill);
  view->setImage(std::move(image));
  setDoubleTapEnabled(true);
  removeLoadingPanel();
  scrollView()->bringSubviewToFront(view);
  preparePicture();
}

// Climbs to the nearest enclosing scroll view, which is the list. The search starts at the
// superview, so the cell's own scroll view, which lies below it, is not found. Outside a list
// nothing happens.
void KPBookReadingBrowserCell::preparePicture() {
  for (auto view = superview(); view; view = view->superview()) {
    if (auto list = std::dynamic_pointer_cast<ui::ScrollView>(view)) {
      ui::CellPreparation::prepare(*this, *list);
      return;
    }
  }
}

std::shared_ptr<const graphics::Image> KPBookReadingBrowserCell::getCurrentImage() const {
  auto view = imageView();
  return view ? view->image() : nullptr;
}

// --- Layout and reuse ---

void KPBookReadingBrowserCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  auto content = contentView();
  auto scroll = scrollView();
  auto image = imageView();
  const foundation::Rect bounds = content->bounds();
  // Resizing is left out while enlarged, since it would disturb the zoomed page.
  if (scroll->zoomScale() == 1) scroll->setFrame({0, 0, bounds.width(), bounds.height()});
  if (auto panel = _detailBgView.lock()) {
    refreshDetailSubViews();
    panel->setCenter({scroll->bounds().width() * 0.5, scroll->bounds().height() * 0.5});
  }
  if (scroll->zoomScale() != 1) return;  // the zoom owns the image's frame meanwhile
  if (isLandscape() && pagesTurnSideways()) {
    const auto picture = image->image();
    const double width = bounds.width();
    double height = bounds.height();
    // Fits the picture to the cell's width: 800 by 1200 in a cell 400 wide becomes 600 high.
    // Without a picture, or with one of zero width, the cell's height stands and the division is
    // avoided.
    if (picture && picture->size().width > 0) height = picture->size().height * width / picture->size().width;
    image->setFrame({0, 0, width, height});
    scroll->setContentSize({width, height});
    // A landscape page taller than its cell scrolls inside it.
    scroll->setUserInteractionEnabled(true);
  } else {
    image->setFrame({0, 0, bounds.width(), bounds.height()});
    // An empty content size leaves nothing to scroll at normal scale.
    scroll->setContentSize({});
  }
  if (_orientation == 1 && _direction == 0) scroll->setScrollEnabled(false);
}

void KPBookReadingBrowserCell::prepareForReuse() {
  ui::CollectionViewCell::prepareForReuse();
  auto image = imageView();
  if (_bookType != 0) {
    image->setImage(graphics::Image::named(kPlaceholderImage));
    image->setContentMode(ui::ContentMode::scaleAspectFit);
  } else {
    image->setImage(nullptr);
  }
  removeLoadingPanel();
  // Reset without animation, because layoutSubviews sizes the next page's image only at scale 1.
  scrollView()->setZoomScale(1.0, false);
  // Clears a failure label left by the previous page.
  removeLabelsFromScrollView();
}
