/*
 * Draws the tap-zone guide and closes it on a tap. The factory makes a view if the key is not yet
 * marked in the store, and setup wires the tap to exit. Both drawing paths, draw and the drawing
 * ahead in didMoveToWindow, go through the static drawGuide, so one size gives one picture.
 */
#include "app/NVReader/NVReaderCore/View/ReadingCoverView.h"

#include <algorithm>

#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "platform/foundation/Device.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/KeptDrawingAhead.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr graphics::Color kCoverBandColor = graphics::Color::rgba(0.5, 0.5, 0.5, 0.7);
constexpr double kCoverBandGap = 10;
// The words of a band keep this much room from its sides (and the outer
// bands' words from the screen's edges): three characters of a band's
// width would touch them.
constexpr double kCoverWordsMargin = 10;

struct CoverZoneLabel {
  const char* text;
  // The label's centre line and the width it is centred in.
  double left;
  double width;
};

std::shared_ptr<const graphics::TextLayout> coverLabelLayout(const char* text, double fontSize) {
  return graphics::TextLayout::create(
      graphics::AttributedString(text, graphics::TextAttributes()
                                           .withFont(graphics::Font::systemFont(fontSize))
                                           .withForegroundColor(graphics::Color::whiteColor())),
      0);
}

}  // namespace

std::shared_ptr<ReadingCoverView> ReadingCoverView::getInstanceWithCoverIamgesKey(const std::string& key) {
  if (NSUserDefaultsCoverViewKey::whetherTheKeyHaveSeted(key)) return nullptr;
  auto cover = std::shared_ptr<ReadingCoverView>(new ReadingCoverView());
  cover->setKey(key);
  cover->setup();
  return cover;
}

ReadingCoverView::ReadingCoverView() : BaseCoverView(foundation::Device::current().screenBounds()) {
  setFrame(foundation::Device::current().screenBounds());
  setBackgroundColor(graphics::Color::clear());
}

void ReadingCoverView::setup() {
  // The recogniser is attached to this view, so a strong capture would form a cycle that keeps the
  // view alive.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<ReadingCoverView>(weakSelf.lock())) self->exit();
  }));
}

void ReadingCoverView::draw(graphics::DrawingContext& context, const ui::Rect& /*rect*/) const {
  drawGuide(context, bounds().size);
}

void ReadingCoverView::didMoveToWindow() {
  BaseCoverView::didMoveToWindow();
  // This also runs when the view leaves its window, and then there is nothing to draw ahead.
  if (!window()) return;
  // The size is captured by value so that the drawing does not touch the view from another thread.
  ui::KeptDrawingAhead::draw(*this, [size = bounds().size](graphics::DrawingContext& context, const ui::Rect&) {
    drawGuide(context, size);
  });
}

// Four equal parts share the width less the gap. At 410 wide a is 100: the side bands cover 0 to
// 100 and 310 to 410, the middle one 105 to 305, which leaves 5 points on either side of it.
void ReadingCoverView::drawGuide(graphics::DrawingContext& context, foundation::Size size) {
  const double width = size.width;
  const double height = size.height;
  const double a = (width - kCoverBandGap) / 4;

  const auto band = [&](double x, double lineWidth) {
    graphics::BezierPath path;
    path.moveTo({x, 0});
    path.lineTo({x, height});
    path.setLineWidth(lineWidth);
    context.strokePath(path, kCoverBandColor);
  };
  band(a / 2, a);
  band(3.5 * a + kCoverBandGap, a);
  band(width / 2, 2 * a);

  const CoverZoneLabel labels[] = {
      {"上一页", 0, a},
      {"菜 单", 0, width},
      {"下一页", 3 * a + kCoverBandGap, a},
  };
  // Sized so that three characters fill a side band less its margins: (100 - 20) / 3 is about
  // 26.7. The floor of 1 keeps the size positive in a very narrow view.
  const double fontSize = std::max(1.0, (a - 2 * kCoverWordsMargin) / 3);
  for (const auto& label : labels) {
    const auto layout = coverLabelLayout(label.text, fontSize);
    const foundation::Size size = layout->size();
    layout->draw(context.native(), {label.left + (label.width - size.width) / 2, (height - size.height) / 2});
  }
}

// Must match the words in drawGuide's labels.
std::string ReadingCoverView::visibleText() const { return "上一页 菜 单 下一页"; }
