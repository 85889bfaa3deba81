/*
 * Draws the app's logo and the login buttons' glyphs from plain shapes and one line of text. The
 * logo gives the mark and the words a box each, worked out mainly from the picture's height, while
 * the glyphs lay a mostly white symbol on a coloured disc, measured in sixtieths of the shorter
 * side. Parts are painted back to front, so their order decides what covers what.
 */
#include "tools/screenpictures/BrandPictures.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"
#include "tools/picturedrawing/PictureDrawing.h"

namespace screenpictures {

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using graphics::BezierPath;
using graphics::Color;
using graphics::DrawingContext;
using picturedrawing::addLines;
using picturedrawing::addPolygon;
using picturedrawing::kPi;
using picturedrawing::stroke;

const Color kYellow = Color::hex(0xffc107);
const Color kBrown = Color::hex(0x5d490b);

// The mark on a 40 by 40 grid inside box: a yellow speech bubble with its
// tail at the lower left, and on it an open book with a brown spine.
void drawMark(DrawingContext& context, const Rect& box) {
  const DrawingContext::SavedState saved(context);
  context.translate(box.x(), box.y());
  // Only the width sets the scale, and it is used for both axes, so box should be square; a 41
  // wide box gives a scale of 1.025.
  const double u = box.width() / 40;
  context.scale(u, u);
  context.fillPath(BezierPath::roundedRect({1, 1, 38, 31}, 9), kYellow);
  BezierPath tail;
  addPolygon(tail, {{8, 29}, {5, 39}, {18, 30}});
  context.fillPath(tail, kYellow);
  // Two pages curving up from the spine.
  BezierPath pages;
  // Both pages start at the top of the spine and end at its foot, and closing each subpath draws
  // the spine itself. The right page mirrors the left about x = 20.
  pages.moveTo({20, 11});
  pages.curveTo({8, 8}, {16, 8.5}, {12, 7.5});
  pages.lineTo({8, 24});
  pages.curveTo({20, 26}, {12, 23.5}, {16, 24.5});
  pages.closeSubpath();
  pages.moveTo({20, 11});
  pages.curveTo({32, 8}, {24, 8.5}, {28, 7.5});
  pages.lineTo({32, 24});
  pages.curveTo({20, 26}, {28, 23.5}, {24, 24.5});
  pages.closeSubpath();
  context.fillPath(pages, Color::whiteColor());
  stroke(context, pages, kBrown, 1.6);
  BezierPath lines;
  for (const double y : {13.5, 17.0, 20.5}) {
    // The left lines fall toward the spine and the right ones rise away from it by one unit,
    // following the slope of the pages.
    addLines(lines, {{11, y - 1}, {17, y}});
    addLines(lines, {{23, y}, {29, y - 1}});
  }
  stroke(context, lines, Color::hex(0xd8b13a), 1.1);
}

void drawWords(DrawingContext& context, const Rect& box, double fontSize) {
  const graphics::AttributedString words(
      "Brimel漫画",
      graphics::TextAttributes().withFont(graphics::Font::boldSystemFont(fontSize)).withForegroundColor(kBrown));
  auto layout = graphics::TextLayout::create(words, 0);
  const Size size = layout->size();
  // Half of the measured size is taken off, so the text's middle lands on the middle of the box.
  // Text larger than the box is not shrunk and would run over its edges.
  layout->draw(context.native(), {box.midX() - size.width / 2, box.midY() - size.height / 2});
}

// A broadcast: a dot sending three waves up to the right.
void drawBroadcast(DrawingContext& context, double u) {
  const Color white = Color::whiteColor();
  const Point source{21 * u, 39 * u};
  context.fillPath(BezierPath::circle(source, 4.5 * u), white);
  // The waves are 7 units apart and 3.4 wide, which leaves gaps of 3.6. Each covers the upper
  // right quarter circle less 0.2 radians at both ends, about -79 to -11 degrees.
  for (const double radius : {10.5, 17.5, 24.5}) {
    stroke(context, BezierPath::arc(source, radius * u, -kPi / 2 + 0.2, -0.2, true), white, 3.4 * u);
  }
}

// A round chat buddy: a white face with two eyes, tail at the lower left.
void drawBuddy(DrawingContext& context, double u) {
  context.fillPath(BezierPath::circle({30 * u, 28 * u}, 15 * u), Color::whiteColor());
  BezierPath tail;
  addPolygon(tail, {{19, 36}, {15, 46}, {27, 41}}, u);
  context.fillPath(tail, Color::whiteColor());
  const Color ink = Color::hex(0x1a3a52);
  for (const double x : {24.5, 35.5}) context.fillPath(BezierPath::oval({(x - 2) * u, 22 * u, 4 * u, 6 * u}), ink);
  // The arc runs from 36 to 144 degrees by way of 90, which is down here, so it is a smile.
  stroke(context, BezierPath::arc({30 * u, 30 * u}, 6 * u, kPi * 0.2, kPi * 0.8, true), ink, 2 * u);
}

// Two speech bubbles, the front one overlapping the back one.
void drawTwoBubbles(DrawingContext& context, double u, Color disc) {
  const Color white = Color::whiteColor();
  context.fillPath(BezierPath::roundedRect({10 * u, 14 * u, 26 * u, 19 * u}, 9 * u), white);
  BezierPath backTail;
  addPolygon(backTail, {{15, 30}, {13, 38}, {22, 32}}, u);
  context.fillPath(backTail, white);
  // The front bubble is ringed in the disc's colour where it lies over the back one.
  const BezierPath front = BezierPath::roundedRect({25 * u, 25 * u, 25 * u, 18 * u}, 8.5 * u);
  BezierPath frontTail;
  addPolygon(frontTail, {{44, 40}, {47, 47}, {39, 42}}, u);
  // Painted after the back bubble and before the front one: the front fill hides the inner half of
  // this stroke and leaves a ring of 1.5 units. Outside the back bubble the ring has the disc's
  // own colour and does not show.
  stroke(context, front, disc, 3 * u);
  context.fillPath(front, white);
  context.fillPath(frontTail, white);
  for (const double x : {18.0, 26.0}) context.fillPath(BezierPath::circle({x * u, 23.5 * u}, 1.8 * u), disc);
  for (const double x : {33.0, 41.0}) context.fillPath(BezierPath::circle({x * u, 34 * u}, 1.6 * u), disc);
}

}  // namespace

void drawBrimelLogo(DrawingContext& context, Size size, LogoLayout layout) {
  if (layout == LogoLayout::wide) {
    // At 145 by 45 the mark is 41 points wide and the words get a box from x 47, 96 points wide,
    // with an 18 point font.
    const double side = size.height - 4;
    drawMark(context, {2, 2, side, side});
    drawWords(context, {side + 6, 0, size.width - side - 8, size.height}, size.height * 0.4);
    return;
  }
  // At 243 by 151 the mark is about 93.6 points wide and centred, and the words get the 51.4
  // points from y 97.6 down, with a font of about 28.7 points.
  const double side = size.height * 0.62;
  drawMark(context, {(size.width - side) / 2, 2, side, side});
  drawWords(context, {0, side + 4, size.width, size.height - side - 6}, size.height * 0.19);
}

void drawLoginGlyph(DrawingContext& context, Size size, LoginService service) {
  const double side = std::min(size.width, size.height);
  const double u = side / 60;
  // Looked up by the enumerator's value, so the colours must stay in the order of LoginService,
  // and a new service needs a colour here.
  static constexpr std::uint32_t kColours[] = {0xe6162d, 0x12b7f5, 0x2dc100};
  const Color disc = Color::hex(kColours[static_cast<int>(service)]);
  // Disc and glyph are measured from the top left corner, so they are centred only when size is
  // square.
  context.fillPath(BezierPath::circle({side / 2, side / 2}, side / 2), disc);
  switch (service) {
    case LoginService::weibo:
      drawBroadcast(context, u);
      break;
    case LoginService::qq:
      drawBuddy(context, u);
      break;
    case LoginService::wechat:
      drawTwoBubbles(context, u, disc);
      break;
  }
}

}  // namespace screenpictures
