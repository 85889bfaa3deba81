/*
 * Turns a page model into either a laid-out text frame or a picture subview. setPageInfo starts
 * the work: render fills _ctFrame for text, drawImage adds the picture. draw, drawAhead and
 * visibleText all use that one frame, so they agree on what the page contains. The chapter folder
 * has to be set before a picture page, as it is read at that moment.
 */
#include "app/NVReader/NVReaderCore/View/E_ReaderView.h"

#include "app/General/Categorys/NSDictionaryAttributedStringDic.h"
#include "app/General/Categorys/NSMutableAttributedStringTitle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/SafePath.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/FrameLayout.h"
#include "platform/graphics/GlyphWarmer.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeptDrawingAhead.h"

std::shared_ptr<E_ReaderView> E_ReaderView::create(const ui::Rect& frame) {
  return std::shared_ptr<E_ReaderView>(new E_ReaderView(frame));
}

E_ReaderView::E_ReaderView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(graphics::Color::clear());
  setClipsToBounds(false);
}

void E_ReaderView::setPageInfo(std::shared_ptr<const PageModel> pageInfo) {
  _pageInfo = std::move(pageInfo);
  render();
  if (_pageInfo && _pageInfo->type == PageModel::image) drawImage();
  setNeedsDisplay();
  drawAhead();
}

void E_ReaderView::didMoveToWindow() {
  ui::View::didMoveToWindow();
  drawAhead();
}

// Needs both a frame and a window, which may come in either order, so setPageInfo and
// didMoveToWindow both call it. The frame is captured by copy, so a later page change does not
// touch a drawing under way.
void E_ReaderView::drawAhead() const {
  if (!_ctFrame || !window()) return;
  ui::KeptDrawingAhead::draw(*this, [frame = *_ctFrame](graphics::DrawingContext& context, const ui::Rect&) {
    frame.draw(context.native(), {0, 0});
  });
}

void E_ReaderView::render() {
  // Cleared first, so that each early return leaves no text from the previous page.
  _ctFrame.reset();
  if (!_pageInfo || _pageInfo->type != PageModel::text || _pageInfo->value().empty()) return;
  const graphics::AttributedString attributed =
      _pageInfo->title
          ? NSMutableAttributedStringTitle::titleStringAttrTitle(*_pageInfo->title, _pageInfo->value(), _font,
                                                                 _fontColor)
          : graphics::AttributedString(_pageInfo->value(), NSDictionaryAttributedStringDic::stringAttrWithFont(
                                                               _font, graphics::TextAlignment::justified, _fontColor));
  const ui::Rect box = bounds();
  // Layout starts at the page's first character within the whole block text and fills the box, so
  // it can run past the page's end.
  graphics::TextFrame frame =
      graphics::FrameLayout::layoutFrame(attributed, _pageInfo->range.location, box.size.width, box.size.height);
  // Only the page's own characters: lines past its range belong to the next page.
  const std::size_t end = _pageInfo->range.end();
  // For a page covering 100 up to 250, a last line starting at 250 is removed and one starting at
  // 240 stays. With an empty range no line is removed.
  while (!frame.lines.empty() && frame.lines.back().range.location >= end && end > _pageInfo->range.location) {
    frame.lines.pop_back();
  }
  // The page shows: its glyphs are rasterized off the main thread before it
  // is drawn.
  graphics::GlyphWarmer::shared().warm(frame.lines);
  _ctFrame = std::move(frame);
}

void E_ReaderView::drawImage() {
  if (auto old = _imageView.lock()) old->removeFromSuperview();
  const auto path = foundation::SafePath::join(_chapterFilePath, _pageInfo->value());
  if (_chapterFilePath.empty() || !path) return;
  const auto image = graphics::Image::fromFile(*path);
  // A zero width or height would lead to a division by zero below.
  if (!image || image->size().width <= 0 || image->size().height <= 0) return;

  const foundation::Size screen = foundation::Device::current().screenSize();
  const foundation::Size picture = image->size();
  // Compares the picture's proportions with the screen's. On a 360 x 640 screen, a 720 x 640
  // picture gives 2 and is shown at 360 x 320; a 300 x 800 one gives 0.67 and is shown 600 high
  // and 225 wide.
  const double ratio = (picture.width * screen.height) / (picture.height * screen.width);
  foundation::Size shown;
  if (ratio >= 1) {
    shown = {screen.width, screen.height / ratio};
  } else {
    shown.height = screen.height - 40;
    shown.width = shown.height * picture.width / picture.height;
  }
  auto imageView = ui::ImageView::create(ui::Rect{{0, 0}, shown});
  imageView->setImage(image);
  const ui::Rect own = frame();
  imageView->setCenter({own.size.width / 2, (own.size.height - own.origin.y) / 2});
  addSubview(imageView);
  // Only a weak reference is kept; the view hierarchy owns the picture.
  _imageView = imageView;
}

void E_ReaderView::draw(graphics::DrawingContext& context, const ui::Rect& /*rect*/) const {
  if (!_ctFrame) return;
  _ctFrame->draw(context.native(), {0, 0});
}

std::string E_ReaderView::visibleText() const {
  if (!_ctFrame || !_pageInfo || _ctFrame->lines.empty()) return {};
  // Lines running from 100 to 250 give the 150 characters from position 100 of the block text.
  const std::size_t start = _ctFrame->lines.front().range.location;
  const std::size_t end = _ctFrame->lines.back().range.end();
  return foundation::text::substring(_pageInfo->value(), {start, end - start});
}
