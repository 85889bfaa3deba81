// Draws the screen pictures that the app names but no other tool draws into a
// resources folder:
//
//   screen_pictures resources
//
// The grading stars and the bear above the grading card, the comment rows'
// praise, reply, author and level marks, the empty and failed comment lists,
// the comic detail's action icons, the novel list badges, cover and page
// placeholders, the mascot of the collect header, the download grid's
// background, the photo picker's camera cell, album placeholder and limit
// prompt, the photo browser's close cross, the composer's tag chevron, the network-error
// picture, the app's logo, the login screens' third-party glyphs and the
// reward props of the novel detail's fans block (drawn as the stand-in
// servers draw them). Everything is drawn here; nothing is copied.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"
#include "tools/devserver/RewardProps.h"
#include "tools/picturedrawing/PictureDrawing.h"
#include "tools/picturedrawing/PropPictures.h"
#include "tools/screenpictures/BrandPictures.h"

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using graphics::BezierPath;
using graphics::Color;
using graphics::DrawingContext;
using picturedrawing::addLines;
using picturedrawing::addPolygon;
using picturedrawing::drawPicture;
using picturedrawing::kPi;
using picturedrawing::starPath;
using picturedrawing::stroke;

// The app's colours.
const Color kYellow = Color::hex(0xffc107);
const Color kDarkYellow = Color::hex(0x5d490b);
const Color kCoral = Color::hex(0xff7d6f);
const Color kRed = Color::hex(0xff5a3f);
const Color kGrey = Color::hex(0x999999);
const Color kDarkGrey = Color::hex(0x666666);
const Color kLightGrey = Color::hex(0xbbbbbb);
const Color kPaleGrey = Color::hex(0xd5d4d7);
// Used for the happy bear's cheeks and as the fill of several round icons, so a change here shows
// in both.
const Color kBlush = Color::hex(0xff9e80);

// Sizes are in points and the bitmap has two pixels to a point, which is what the "@2x" in the
// name stands for: {27, 25} becomes a file of 54 by 50 pixels. The folder must exist already.
bool writePNG(const std::filesystem::path& folder, const std::string& name, Size size,
              const picturedrawing::DrawFunction& draw) {
  return picturedrawing::writePicturePNG(folder / (name + "@2x.png"), size, draw);
}

bool writeJPEG(const std::filesystem::path& folder, const std::string& name, Size size,
               const picturedrawing::DrawFunction& draw) {
  const auto path = folder / (name + "@2x.jpg");
  // Drawn opaque because JPEG has no transparency. A picture that cannot be drawn or encoded
  // leaves data empty, which ends in the message on stderr and a false result.
  auto image = drawPicture(size, draw, true);
  auto data = image ? image->jpegData(0.85) : std::nullopt;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (data) file.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
  const bool written = data && file.good();
  if (!written) std::fprintf(stderr, "failed: %s\n", path.string().c_str());
  return written;
}

// Text centred on a point.
void drawText(DrawingContext& context, const std::string& text, const graphics::Font& font, Color color, Point center) {
  const graphics::AttributedString string(text, graphics::TextAttributes().withFont(font).withForegroundColor(color));
  auto layout = graphics::TextLayout::create(string, 0);
  // The layout's own size is measured first, so it is the middle of the text's box that lands on
  // center, not its baseline or its left end.
  const Size size = layout->size();
  layout->draw(context.native(), {center.x - size.width / 2, center.y - size.height / 2});
}

// The app's bear: a round head with round ears; face decides the eyes.
enum class BearFace { happy, dizzy };

void drawBearHead(DrawingContext& context, Point center, double radius, Color fur, BearFace face) {
  const Color inner = Color::rgba(1, 1, 1, 0.45);
  // The ears come before the head. Their centres lie 0.72 of the radius off on both axes, about
  // 1.02 radii from the middle, so the head covers their inner halves. Ear, head and face sizes
  // are all fractions of radius, so the bear can be drawn at any size.
  for (const double side : {-1.0, 1.0}) {
    const Point ear{center.x + side * radius * 0.72, center.y - radius * 0.72};
    context.fillPath(BezierPath::circle(ear, radius * 0.32), fur);
    context.fillPath(BezierPath::circle(ear, radius * 0.17), inner);
  }
  context.fillPath(BezierPath::circle(center, radius), fur);
  const Color eye = Color::hex(0x4e3b06);
  const double eyeY = center.y - radius * 0.08;
  for (const double side : {-1.0, 1.0}) {
    const Point at{center.x + side * radius * 0.4, eyeY};
    if (face == BearFace::happy) {
      context.fillPath(BezierPath::circle(at, radius * 0.1), eye);
      context.fillPath(BezierPath::circle({at.x + radius * 0.03, at.y - radius * 0.03}, radius * 0.035),
                       Color::whiteColor());
    } else {
      const double arm = radius * 0.09;
      BezierPath cross;
      addLines(cross, {{at.x - arm, at.y - arm}, {at.x + arm, at.y + arm}});
      addLines(cross, {{at.x + arm, at.y - arm}, {at.x - arm, at.y + arm}});
      stroke(context, cross, eye, radius * 0.06);
    }
    // Half of the oval's width is taken off its centre, so both cheeks sit evenly at 0.62 of the
    // radius from the middle. The happy bear blushes; the dizzy one gets half-transparent white,
    // which goes with its grey fur.
    context.fillPath(BezierPath::oval({center.x + side * radius * 0.62 - radius * 0.12, eyeY + radius * 0.2,
                                       radius * 0.24, radius * 0.15}),
                     face == BearFace::happy ? kBlush : Color::rgba(1, 1, 1, 0.5));
  }
  const Point mouth{center.x, center.y + radius * 0.18};
  // Angles grow clockwise from the right because y points down. The smile runs from 27 to 153
  // degrees through the lowest point of its circle. The other mouth runs from 216 to 324 degrees
  // through the highest, and its centre is moved down by 0.16 of the radius so that the frown does
  // not climb toward the eyes.
  if (face == BearFace::happy) {
    stroke(context, BezierPath::arc(mouth, radius * 0.16, kPi * 0.15, kPi * 0.85, true), eye, radius * 0.06);
  } else {
    stroke(context, BezierPath::arc({mouth.x, mouth.y + radius * 0.16}, radius * 0.14, kPi * 1.2, kPi * 1.8, true), eye,
           radius * 0.06);
  }
}

// Grading stars: a full yellow star, a grey one for the stars not given.
void drawGradeStar(DrawingContext& context, Size size, Color color) {
  // A five-pointed star reaches its full radius upward but only 0.81 of it downward, so its centre
  // is lowered by a twentieth of the height. At 27 by 25 the centre is at y 13.75 and the radius
  // 12.5, which leaves about 1.2 points above the star and 1.1 below.
  const Point center{size.width / 2, size.height / 2 + size.height * 0.05};
  const double outer = std::min(size.width, size.height) * 0.5;
  BezierPath star = starPath(center, outer, outer * 0.45);
  context.fillPath(star, color);
}

// The bear leaning over the top of the grading card with a star in its paws.
void drawGradeTip(DrawingContext& context, Size size) {
  // The head is meant to be cut by the lower edge, as if it looked over the card. At 143 by 91 the
  // centre is at y 60 and the radius about 42, so the chin would reach y 102, 11 points below the
  // picture.
  const Point center{size.width / 2, size.height * 0.66};
  const double radius = size.height * 0.46;
  drawBearHead(context, center, radius, kYellow, BearFace::happy);
  // The paws are placed from the bottom edge, not from the head, so they stay on the card's rim:
  // at 91 high their centres are at about y 84, with a radius of 8.4. They come after the head and
  // lie over its sides.
  for (const double side : {-1.0, 1.0}) {
    context.fillPath(BezierPath::circle({center.x + side * radius * 1.05, size.height - radius * 0.16}, radius * 0.2),
                     Color::hex(0xffb300));
  }
  context.fillPath(starPath({size.width * 0.14, size.height * 0.24}, size.height * 0.12, size.height * 0.05), kYellow);
  context.fillPath(starPath({size.width * 0.86, size.height * 0.2}, size.height * 0.09, size.height * 0.04), kCoral);
  context.fillPath(starPath({size.width * 0.8, size.height * 0.55}, size.height * 0.06, size.height * 0.025), kYellow);
}

// A grey bear with dizzy eyes beside a circular arrow: tap to load again.
void drawLoadFailure(DrawingContext& context, Size size) {
  const double radius = size.height * 0.3;
  const Point center{size.width * 0.42, size.height * 0.55};
  drawBearHead(context, center, radius, kPaleGrey, BearFace::dizzy);
  const Point arrowCenter{size.width * 0.82, size.height * 0.28};
  const double arrowRadius = size.height * 0.11;
  // The arc runs from -63 to 216 degrees, which leaves a gap of 81 degrees where the arrow's head
  // finds room.
  const double start = -kPi * 0.35;
  const double end = kPi * 1.2;
  stroke(context, BezierPath::arc(arrowCenter, arrowRadius, start, end, true), kLightGrey, 3);
  // The head points along the circle where the arc ends.
  const Point tip{arrowCenter.x + arrowRadius * std::cos(end), arrowCenter.y + arrowRadius * std::sin(end)};
  // The derivative of (cos, sin) is (-sin, cos), so this is the direction in which the arc is
  // moving at its end. The vector after it points outward along the radius, at a right angle to
  // it. Both have length 1, so the factors below are plain points.
  const Point along{-std::sin(end), std::cos(end)};
  const Point across{std::cos(end), std::sin(end)};
  BezierPath head;
  // The head is 6 points long and 10 wide whatever the picture's size, while the circle grows with
  // the height. In a much smaller picture the head would outgrow its circle.
  addPolygon(head, {{tip.x + along.x * 6, tip.y + along.y * 6},
                    {tip.x + across.x * 5, tip.y + across.y * 5},
                    {tip.x - across.x * 5, tip.y - across.y * 5}});
  context.fillPath(head, kLightGrey);
}

// A grey cloud crossed out: no network. The lower part stays blank, since the
// screens stretch the picture over the view and write their caption at three
// quarters of its height.
void drawNoNetwork(DrawingContext& context, Size size) {
  const Color cloud = Color::hex(0xdddddd);
  // One unit is a hundredth of the width and serves both axes; the height is not used. At 150 by
  // 150 a unit is 1.5 points, and the cloud's lower edge, at 64 units, lies at y 96, clear of the
  // caption at 112.5.
  const double unit = size.width / 100;
  BezierPath body = BezierPath::roundedRect({24 * unit, 42 * unit, 54 * unit, 22 * unit}, 11 * unit);
  // The base and the two circles overlap in one opaque colour, so they merge into a single cloud
  // without seams. A translucent colour would show the overlaps.
  context.fillPath(body, cloud);
  context.fillPath(BezierPath::circle({40 * unit, 45 * unit}, 13 * unit), cloud);
  context.fillPath(BezierPath::circle({58 * unit, 40 * unit}, 16 * unit), cloud);
  BezierPath cross;
  addLines(cross, {{46 * unit, 36 * unit}, {54 * unit, 56 * unit}});
  addLines(cross, {{54 * unit, 36 * unit}, {46 * unit, 56 * unit}});
  stroke(context, cross, Color::whiteColor(), 3 * unit);
}

// A speech bubble with three dots: nothing said yet.
void drawEmptyComments(DrawingContext& context, Size size) {
  const Rect bubble{size.width * 0.14, size.height * 0.12, size.width * 0.72, size.height * 0.58};
  // Positions follow the size, while the stroke widths and the patch at the tail stay in points.
  // This one drawing serves pictures from 100 by 90 up to 230 by 170, where the line looks finer
  // in proportion.
  BezierPath outline = BezierPath::roundedRect(bubble, bubble.height() * 0.3);
  context.fillPath(outline, Color::hex(0xf2f2f2));
  stroke(context, outline, kPaleGrey, 2.5);
  BezierPath tail;
  // The tail is left open at the top, so its stroke draws only the two slanting sides, while the
  // fill closes the shape by itself. It starts one point above the bubble's lower edge, so no gap
  // opens between them.
  addLines(tail, {{bubble.x() + bubble.width() * 0.25, bubble.maxY() - 1},
                  {bubble.x() + bubble.width() * 0.18, size.height * 0.88},
                  {bubble.x() + bubble.width() * 0.45, bubble.maxY() - 1}});
  context.fillPath(tail, Color::hex(0xf2f2f2));
  stroke(context, tail, kPaleGrey, 2.5);
  // Wipes out the piece of the bubble's lower border that crosses the mouth of the tail, so the
  // two read as one shape. It must come after both strokes, and it stops 1.5 points short of
  // either side so as not to eat into the tail's own outline.
  context.fillRect({bubble.x() + bubble.width() * 0.25 + 1.5, bubble.maxY() - 3, bubble.width() * 0.2 - 3, 3},
                   Color::hex(0xf2f2f2));
  for (int i = -1; i <= 1; ++i) {
    context.fillPath(BezierPath::circle({bubble.midX() + i * bubble.width() * 0.22, bubble.midY()}, size.width * 0.05),
                     kPaleGrey);
  }
}

// The photo picker's camera cell: a dark tile under a white camera.
void drawCameraTile(DrawingContext& context, Size size) {
  context.fillRect({0, 0, size.width, size.height}, Color::hex(0x4a4a4a));
}

// The camera is a separate picture on a clear ground, laid out in thirtieths of the width. At 30
// by 24 a unit is one point, and the drawing stays within y 1.6 to 22.9, the width of its strokes
// included.
void drawCamera(DrawingContext& context, Size size) {
  const double u = size.width / 30;
  const Color white = Color::whiteColor();
  BezierPath body = BezierPath::roundedRect({2 * u, 6 * u, 26 * u, 16 * u}, 2.5 * u);
  BezierPath hump;
  // The hump is open below: it starts and ends at y 6, on the body's upper edge, which closes it.
  addLines(hump, {{9.5, 6}, {11.5, 2.5}, {18.5, 2.5}, {20.5, 6}}, u);
  stroke(context, body, white, 1.8 * u);
  stroke(context, hump, white, 1.8 * u);
  stroke(context, BezierPath::circle({15 * u, 14 * u}, 5 * u), white, 1.8 * u);
  context.fillPath(BezierPath::circle({23.5 * u, 9.5 * u}, 1.1 * u), white);
}

// The picker's limit prompt: a white ring with an exclamation mark, drawn
// for the dark prompt panel.
void drawAlertSigh(DrawingContext& context, Size size) {
  const double u = size.width / 36;
  const Color white = Color::whiteColor();
  // The line reaches half its width past the radius, so the ring ends 17 units from the middle and
  // keeps one unit clear of the edge.
  stroke(context, BezierPath::circle({size.width / 2, size.height / 2}, 16 * u), white, 2 * u);
  BezierPath bar;
  // The round caps lengthen the bar by 1.5 units at both ends, down to y 22.5. The dot starts at
  // 24.6, so a gap of about two units separates them.
  addLines(bar, {{18, 9}, {18, 21}}, u);
  stroke(context, bar, white, 3 * u);
  context.fillPath(BezierPath::circle({18 * u, 26.5 * u}, 1.9 * u), white);
}

// The photo browser's close button: a grey cross on the white top bar.
void drawCancelCross(DrawingContext& context, Size size) {
  // The inset leaves a fifth of the width free on every side: in the 22 point picture the cross
  // runs from 4.4 to 17.6. The same inset is used for y, so the cross is even only in a square.
  const double inset = size.width * 0.2;
  BezierPath cross;
  addLines(cross, {{inset, inset}, {size.width - inset, size.height - inset}});
  addLines(cross, {{size.width - inset, inset}, {inset, size.height - inset}});
  stroke(context, cross, kDarkGrey, 2);
}

// The composer's tag row ends in a chevron pointing on to the tag picker.
void drawMoreChevron(DrawingContext& context, Size size, Color color) {
  BezierPath chevron;
  // The ends keep 1.5 points from the edges because the stroke, with its round caps, reaches 0.75
  // points past them and would otherwise be cut off.
  addLines(chevron, {{1.5, 1.5}, {size.width - 1.5, size.height / 2}, {1.5, size.height - 1.5}});
  stroke(context, chevron, color, 1.5);
}

// Thumbs up: an outline when not praised, filled when praised.
void drawPraise(DrawingContext& context, Size size, Color color, bool filled) {
  // A grid of 14 across the width, for both axes. The hand reaches down to 12.5 units, so the
  // picture must be at least about as high as it is wide.
  const double u = size.width / 14;
  const Rect cuff{1.5 * u, 6 * u, 2.5 * u, 6.5 * u};
  BezierPath hand;
  hand.moveTo({5 * u, 6 * u});
  hand.lineTo({7.2 * u, 1.8 * u});
  hand.curveTo({8.6 * u, 3 * u}, {8.3 * u, 1.2 * u}, {8.8 * u, 2 * u});
  hand.lineTo({8.2 * u, 5.4 * u});
  hand.lineTo({11.6 * u, 5.4 * u});
  hand.curveTo({12.5 * u, 6.8 * u}, {12.4 * u, 5.4 * u}, {12.8 * u, 6 * u});
  hand.lineTo({11.4 * u, 11.6 * u});
  hand.curveTo({10.4 * u, 12.5 * u}, {11.2 * u, 12.2 * u}, {10.9 * u, 12.5 * u});
  hand.lineTo({5 * u, 12.5 * u});
  hand.closeSubpath();
  // Cuff and hand are separate shapes with one unit between them, x 4 to 5. When filled, that gap
  // is what keeps the cuff apart from the hand; when outlined, the two neighbouring strokes fill
  // it.
  if (filled) {
    context.fillPath(BezierPath::roundedRect(cuff, 0.6 * u), color);
    context.fillPath(hand, color);
  } else {
    stroke(context, BezierPath::roundedRect(cuff, 0.6 * u), color, 1.1 * u);
    stroke(context, hand, color, 1.1 * u);
  }
}

// A speech bubble outline.
void drawReplies(DrawingContext& context, Size size, Color color) {
  const double u = size.width / 14;
  BezierPath bubble = BezierPath::roundedRect({1.5 * u, 2 * u, 11 * u, 8 * u}, 2 * u);
  stroke(context, bubble, color, 1.1 * u);
  BezierPath tail;
  // The tail hangs from y 10, the bubble's lower edge (2 + 8). It is left open at the top, and the
  // bubble's border runs on across it.
  addLines(tail, {{4, 10}, {3.6, 12.6}, {7, 10}}, u);
  stroke(context, tail, color, 1.1 * u);
  // The dots lie at x 4.4, 7 and 9.6, evenly about the bubble's middle at (7, 6).
  for (int i = -1; i <= 1; ++i) context.fillPath(BezierPath::circle({7 * u + i * 2.6 * u, 6 * u}, 0.8 * u), color);
}

// The author's badge: a coral disc with a white pen nib.
void drawAuthor(DrawingContext& context, Size size) {
  const Point center{size.width / 2, size.height / 2};
  context.fillPath(BezierPath::circle(center, size.width / 2 - 0.5), kCoral);
  // The sign on the disc is the character 作. Its font follows the width, so a 20 point badge gets
  // an 11 point font and any other size keeps the proportion.
  drawText(context, "作", graphics::Font::boldSystemFont(size.width * 0.55), Color::whiteColor(), center);
}

// The ribbon under a commenter's avatar.
void drawLevelRibbon(DrawingContext& context, Size size) {
  // Both ends are cut in by half the height. At 30 by 10 the notch is 5: the right end goes from
  // (30, 0) in to (25, 5) and out to (30, 10), and the left end is cut the same way to (5, 5).
  const double notch = size.height * 0.5;
  BezierPath ribbon;
  addPolygon(ribbon, {{0, 0},
                      {size.width, 0},
                      {size.width - notch, size.height / 2},
                      {size.width, size.height},
                      {0, size.height},
                      {notch, size.height / 2}});
  context.fillPath(ribbon, kYellow);
  // A light line along the middle that keeps 2 points from the tips of both notches: from x 7 to
  // 23 in the 30 point ribbon. A ribbon not wider than twice the notch plus 4 would leave it no
  // length.
  context.fillRect({notch + 2, size.height * 0.45, size.width - 2 * notch - 4, size.height * 0.1},
                   Color::rgba(1, 1, 1, 0.7));
}

// "LV" and the level on a pill whose colour deepens every five levels.
void drawLevelBadge(DrawingContext& context, Size size, int level) {
  static const Color kTiers[] = {Color::hex(0x8bc34a), Color::hex(0x29b6f6), Color::hex(0xffc107), Color::hex(0xff7d6f),
                                 Color::hex(0xab47bc)};
  // Whole-number division puts levels 1 to 5 in tier 0, 6 to 10 in tier 1, and so on. Level 5
  // gives 4 / 5 = 0 and level 6 gives 5 / 5 = 1. From level 21 on, min holds the index at the last
  // colour. Levels are counted from 1.
  const Color tier = kTiers[std::min((level - 1) / 5, 4)];
  const Rect pill{0.5, 0.5, size.width - 1, size.height - 1};
  context.fillPath(BezierPath::roundedRect(pill, pill.height() / 2), tier);
  // The right half of the pill, 2 points in from its edges, is white, and the number is written
  // there in the tier's colour. At 41 by 15 it starts at x 20.5 and is 18.5 wide, which leaves
  // room for two digits of the 9 point font.
  const Rect number{size.width * 0.5, 2, size.width * 0.5 - 2, size.height - 4};
  context.fillPath(BezierPath::roundedRect(number, number.height() / 2), Color::whiteColor());
  drawText(context, "LV", graphics::Font::boldSystemFont(9), Color::whiteColor(), {size.width * 0.27, size.height / 2});
  drawText(context, std::to_string(level), graphics::Font::boldSystemFont(9), tier, {number.midX(), number.midY()});
}

// A tiny framed picture: the comment holds a picture.
void drawSmallPicture(DrawingContext& context, Size size, Color color) {
  // The frame keeps clear of the edge because its line of one point is centred on it: the left
  // side at 0.75 covers x 0.25 to 1.25. At 10 by 10 the frame is 8.5 by 7 points.
  const Rect frame{0.75, 1.5, size.width - 1.5, size.height - 3};
  stroke(context, BezierPath::roundedRect(frame, 1), color, 1);
  BezierPath hill;
  // The hill's foot is one point inside the frame, so half a point of ground shows between it and
  // the frame's line. Its peak stands left of the middle.
  addPolygon(hill, {{frame.x() + 1, frame.maxY() - 1},
                    {frame.x() + frame.width() * 0.4, frame.y() + frame.height() * 0.45},
                    {frame.maxX() - 1, frame.maxY() - 1}});
  context.fillPath(hill, color);
}

// An arrow up to a bar: back to the top.
void drawToTop(DrawingContext& context, Size size, Color color) {
  const double u = size.width / 16;
  BezierPath arrow;
  // Bar, shaft and arrowhead are three open lines in one path, so one stroke gives them the same
  // colour and width. Shaft and head meet at (8, 6), below the bar at 2.5.
  addLines(arrow, {{3, 2.5}, {13, 2.5}}, u);
  addLines(arrow, {{8, 14}, {8, 6}}, u);
  addLines(arrow, {{4, 10}, {8, 6}, {12, 10}}, u);
  stroke(context, arrow, color, 1.6 * u);
}

// A pencil writing a line: on the yellow write-a-comment button.
void drawWrite(DrawingContext& context, Size size, Color color) {
  const double u = size.width / 16;
  BezierPath pencil;
  // The first corner is the writing tip at the lower left; the shaft runs up to the blunt end
  // between (10.8, 2.8) and (13.2, 5.2).
  addPolygon(pencil, {{3, 13}, {3.6, 10}, {10.8, 2.8}, {13.2, 5.2}, {6, 12.4}}, u);
  // This line is parallel to the blunt end, both going 2.4 right and 2.4 down, and sets the
  // pencil's cap apart from its shaft.
  addLines(pencil, {{9.2, 4.4}, {11.6, 6.8}}, u);
  stroke(context, pencil, color, 1.4 * u);
}

// A bin with its lid: delete one's own comment.
void drawTrash(DrawingContext& context, Size size, Color color) {
  // The scale comes from the width alone. In the 13 by 16 pictures a unit is 0.81 points, so the
  // bin ends at y 11.4 plus half a stroke, and the space below it stays clear.
  const double u = size.width / 16;
  BezierPath bin;
  addLines(bin, {{2.5, 4}, {13.5, 4}}, u);
  addLines(bin, {{6, 4}, {6.5, 2}, {9.5, 2}, {10, 4}}, u);
  // The bin's body is open at the top, because the lid line at y 4 already closes it from side to
  // side. The handle above stands on the same line.
  addLines(bin, {{4, 4}, {5, 14}, {11, 14}, {12, 4}}, u);
  addLines(bin, {{8, 6.5}, {8, 11.5}}, u);
  stroke(context, bin, color, 1.4 * u);
}

// A flag on its pole: report someone else's comment.
void drawReportFlag(DrawingContext& context, Size size, Color color) {
  const double u = size.width / 16;
  BezierPath pole;
  // The pole goes on 5.5 units below the flag, down to y 14.5. In a 13 point wide picture that is
  // about 11.8 points.
  addLines(pole, {{3.5, 14.5}, {3.5, 2}}, u);
  stroke(context, pole, color, 1.4 * u);
  BezierPath flag;
  // The corner at (10.5, 5.75) is halfway between the flag's upper and lower edges and cuts a
  // swallowtail into its free end. The flag's straight side lies on the middle of the pole, so no
  // gap shows.
  addPolygon(flag, {{3.5, 2.5}, {13, 2.5}, {10.5, 5.75}, {13, 9}, {3.5, 9}}, u);
  context.fillPath(flag, color);
}

// The corner mark of the chapter being read.
void drawCurrentRead(DrawingContext& context, Size size) {
  BezierPath corner;
  // The triangle covers the upper right half of the picture, and the dot sits well inside it: at
  // 13 by 13 it is at (9.4, 3.6) with a radius of 1.4.
  addPolygon(corner, {{0, 0}, {size.width, 0}, {size.width, size.height}});
  context.fillPath(corner, kYellow);
  context.fillPath(BezierPath::circle({size.width * 0.72, size.height * 0.28}, size.width * 0.11), Color::whiteColor());
}

// A message centre row's icon: a round badge with a white sign (a bell's
// "通", a speech "评", or a thumb's heart for praises).
void drawMessageKind(DrawingContext& context, Size size, Color fill, const std::string& sign, bool praise) {
  const Point center{size.width / 2, size.height / 2};
  context.fillPath(BezierPath::circle(center, std::min(size.width, size.height) / 2), fill);
  // For a praise the sign is not read at all: the white thumb takes its place, filled so that it
  // stays clear at this size.
  if (praise) {
    const Size inner{size.width * 0.6, size.height * 0.6};
    const double x = (size.width - inner.width) / 2;
    const double y = (size.height - inner.height) / 2;
    const DrawingContext::SavedState saved(context);
    // drawPraise lays its hand out from (0, 0), so the origin is moved to where the smaller
    // picture begins. In a 30 point badge the thumb gets 18 by 18 points, starting at (6, 6). The
    // early return also restores the context.
    context.translate(x, y);
    drawPraise(context, inner, Color::whiteColor(), true);
    return;
  }
  drawText(context, sign, graphics::Font::boldSystemFont(size.width * 0.45), Color::whiteColor(), center);
}

// The underline of the selected tab of the message lists: a soft yellow stroke.
void drawTabUnderline(DrawingContext& context, Size size) {
  BezierPath line;
  // The line rises a little in the middle: at 40 by 10 it goes from y 6 up to 3.5 and back, 3.5
  // points thick, with round ends and a rounded bend.
  addLines(line, {{1, size.height * 0.6}, {size.width / 2, size.height * 0.35}, {size.width - 1, size.height * 0.6}});
  stroke(context, line, kYellow, size.height * 0.35);
}

// A round placeholder avatar: grey head and shoulders.
void drawAvatarPlaceholder(DrawingContext& context, Size size) {
  context.fillPath(BezierPath::circle({size.width / 2, size.height / 2}, size.width / 2), kPaleGrey);
  context.fillPath(BezierPath::circle({size.width / 2, size.height * 0.4}, size.width * 0.18), Color::whiteColor());
  BezierPath shoulders;
  // The lower corners stay inside the disc when the picture is square: they lie 0.28 of the width
  // and 0.35 of the height off the middle, a distance of 0.45 against a radius of 0.5.
  addPolygon(shoulders, {{size.width * 0.22, size.height * 0.85}, {size.width * 0.3, size.height * 0.65},
                         {size.width * 0.7, size.height * 0.65}, {size.width * 0.78, size.height * 0.85}});
  context.fillPath(shoulders, Color::whiteColor());
}

// The comic detail's action icons, outlined in grey or filled yellow.
enum class Action { uncollected, collected, read, share, reward, download };

// All icons share a grid of 26 across the width. The five detail icons are drawn at 26 points,
// where a unit is one point; the download icon at 20, where it is 0.77.
void drawAction(DrawingContext& context, Size size, Action action) {
  const double u = size.width / 26;
  const Point center{size.width / 2, size.height / 2};
  const double line = 1.6 * u;
  switch (action) {
    case Action::uncollected:
      stroke(context, starPath(center, 11 * u, 5 * u), kDarkGrey, line);
      break;
    case Action::collected:
      // Slightly larger than the outlined star, whose line adds 0.8 units outside its radius of
      // 11. Both stars so look about the same size when one replaces the other.
      context.fillPath(starPath(center, 11.5 * u, 5.2 * u), kYellow);
      break;
    case Action::read: {
      // An open book.
      BezierPath book;
      book.moveTo({center.x, 7 * u});
      book.curveTo({3 * u, 6 * u}, {10 * u, 4.5 * u}, {6 * u, 4.5 * u});
      book.lineTo({3 * u, 20 * u});
      book.curveTo({center.x, 21.5 * u}, {7 * u, 19 * u}, {11 * u, 19.5 * u});
      book.closeSubpath();
      // The right page starts and ends on the spine and is not closed, because closing the left
      // page has already drawn the line between those two points.
      book.moveTo({center.x, 7 * u});
      book.curveTo({23 * u, 6 * u}, {16 * u, 4.5 * u}, {20 * u, 4.5 * u});
      book.lineTo({23 * u, 20 * u});
      book.curveTo({center.x, 21.5 * u}, {19 * u, 19 * u}, {15 * u, 19.5 * u});
      stroke(context, book, kDarkGrey, line);
      break;
    }
    case Action::share: {
      // An arrow leaving a tray.
      BezierPath tray;
      // The tray is one open line with a gap in its upper edge from x 8 to 18. The arrow's shaft
      // rises through it, starting inside the tray at y 16.
      addLines(tray, {{8, 10}, {4.5, 10}, {4.5, 22}, {21.5, 22}, {21.5, 10}, {18, 10}}, u);
      addLines(tray, {{13, 16}, {13, 3.5}}, u);
      addLines(tray, {{8.5, 8}, {13, 3.5}, {17.5, 8}}, u);
      stroke(context, tray, kDarkGrey, line);
      break;
    }
    case Action::reward: {
      // A gift box with a bow.
      stroke(context, BezierPath::rect({5 * u, 11 * u, 16 * u, 11 * u}), kDarkGrey, line);
      stroke(context, BezierPath::rect({3.5 * u, 7.5 * u, 19 * u, 3.5 * u}), kDarkGrey, line);
      BezierPath ribbon;
      ribbon.moveTo({13 * u, 7.5 * u});
      ribbon.lineTo({13 * u, 22 * u});
      // Both loops of the bow start again at the knot, (13, 7.5), in the middle of the lid's upper
      // edge, and end free at y 3.5. Moving back there first keeps the vertical ribbon from being
      // joined to them.
      ribbon.moveTo({13 * u, 7.5 * u});
      ribbon.curveTo({8 * u, 3.5 * u}, {11 * u, 3 * u}, {8 * u, 2.5 * u});
      ribbon.moveTo({13 * u, 7.5 * u});
      ribbon.curveTo({18 * u, 3.5 * u}, {15 * u, 3 * u}, {18 * u, 2.5 * u});
      stroke(context, ribbon, kDarkGrey, line);
      break;
    }
    case Action::download: {
      // An arrow down onto a line, for the navigation bar.
      BezierPath arrow;
      // The shaft stops half a unit above the arrowhead's tip at (13, 17.5); the round caps and
      // joins fill the difference.
      addLines(arrow, {{13, 3}, {13, 17}}, u);
      addLines(arrow, {{7, 11.5}, {13, 17.5}, {19, 11.5}}, u);
      addLines(arrow, {{4, 22.5}, {22, 22.5}}, u);
      stroke(context, arrow, Color::hex(0x333333), 2.2 * u);
      break;
    }
  }
}

// A novel list badge: a rounded label in a colour.
void drawBadge(DrawingContext& context, Size size, const std::string& text, Color fill, Color ink) {
  // The pill is taken in by half a point on each side. Its corner radius of 3 and the 11 point
  // font do not follow the size, so a badge must be at least about 13 points high for its text.
  const Rect pill{0.5, 0.5, size.width - 1, size.height - 1};
  context.fillPath(BezierPath::roundedRect(pill, 3), fill);
  drawText(context, text, graphics::Font::systemFont(11), ink, {size.width / 2, size.height / 2});
}

// A grey cover with a closed book in the middle.
void drawCoverPlaceholder(DrawingContext& context, Size size) {
  context.fillRect({0, 0, size.width, size.height}, Color::hex(0xeeeeee));
  // At 75 by 105 the book is 30 by about 35.7 points, starting at (22.5, 34.7), so it stands in
  // the middle of the cover.
  const Rect book{size.width * 0.3, size.height * 0.33, size.width * 0.4, size.height * 0.34};
  const Color ink = Color::hex(0xc4c4c4);
  stroke(context, BezierPath::roundedRect(book, 3), ink, 2);
  BezierPath lines;
  addLines(lines, {{book.x() + book.width() * 0.22, book.y()}, {book.x() + book.width() * 0.22, book.maxY()}});
  // Two title lines, a third and a little over half of the way down. They start to the right of
  // the spine line, which stands at 0.22 of the book's width, and stop short of the far edge.
  for (const double at : {0.35, 0.55}) {
    addLines(lines, {{book.x() + book.width() * 0.4, book.y() + book.height() * at},
                     {book.maxX() - book.width() * 0.15, book.y() + book.height() * at}});
  }
  stroke(context, lines, ink, 2);
}

// The reading page while its picture loads: a pale panel with a picture mark.
void drawPagePlaceholder(DrawingContext& context, Size size) {
  context.fillRect({0, 0, size.width, size.height}, Color::hex(0xf2f2f2));
  // The mark keeps its 60 by 44 points whatever the size of the panel and is only centred in it:
  // at 300 by 200 it starts at (120, 78). A panel smaller than that would cut it.
  const Rect frame{size.width / 2 - 30, size.height / 2 - 22, 60, 44};
  const Color ink = Color::hex(0xd0d0d0);
  stroke(context, BezierPath::roundedRect(frame, 5), ink, 3);
  context.fillPath(BezierPath::circle({frame.x() + 42, frame.y() + 13}, 5), ink);
  BezierPath hill;
  // Two peaks, a higher one at (22, 18) from the frame's corner and a lower one at (42, 24), with
  // a dip at (34, 30) between them. The foot keeps 4 points from the frame, whose line takes 1.5
  // of them.
  addPolygon(hill, {{frame.x() + 4, frame.maxY() - 4},
                    {frame.x() + 22, frame.y() + 18},
                    {frame.x() + 34, frame.y() + 30},
                    {frame.x() + 42, frame.y() + 24},
                    {frame.maxX() - 4, frame.maxY() - 4}});
  context.fillPath(hill, ink);
}

// An album without a picture in the photo picker's album list: a pale
// square with a small picture mark, stacked three times by the list.
void drawAlbumPlaceholder(DrawingContext& context, Size size) {
  context.fillRect({0, 0, size.width, size.height}, Color::hex(0xf0f0f0));
  const double u = size.width / 70;
  // Centred on the 70 unit square: 17 + 36 / 2 and 21 + 28 / 2 both give 35. Every measure is
  // multiplied by u here, so this mark grows with the picture, unlike the one on the reading page.
  const Rect frame{17 * u, 21 * u, 36 * u, 28 * u};
  const Color ink = Color::hex(0xc8c8c8);
  stroke(context, BezierPath::roundedRect(frame, 3 * u), ink, 2 * u);
  context.fillPath(BezierPath::circle({frame.x() + 25 * u, frame.y() + 8 * u}, 3 * u), ink);
  BezierPath hill;
  addPolygon(hill, {{frame.x() + 3 * u, frame.maxY() - 3 * u},
                    {frame.x() + 13 * u, frame.y() + 11 * u},
                    {frame.x() + 20 * u, frame.y() + 19 * u},
                    {frame.x() + 25 * u, frame.y() + 15 * u},
                    {frame.maxX() - 3 * u, frame.maxY() - 3 * u}});
  context.fillPath(hill, ink);
}

// The bear pointing down at the hint under it.
void drawPointingMascot(DrawingContext& context, Size size) {
  // At 160 by 120 the radius is 43.2 and the head's middle is at (72, 52.8), left of the picture's
  // middle, which leaves room for the pointing arm on the right.
  const double radius = size.height * 0.36;
  const Point center{size.width * 0.45, size.height * 0.44};
  const Color paw = Color::hex(0xffb300);
  // The right arm comes from behind the head and ends in a paw with one finger down.
  const Point shoulder{center.x + radius * 0.7, center.y + radius * 0.5};
  const Point hand{center.x + radius * 1.15, size.height - radius * 0.42};
  // Arm, finger and paw are painted before the head, which then hides the arm's upper end. The
  // shoulder point lies about 0.86 radii from the middle, so it is well covered.
  BezierPath arm;
  addLines(arm, {shoulder, hand});
  stroke(context, arm, paw, radius * 0.3);
  BezierPath finger;
  // The finger is placed from the bottom edge, so it points at whatever stands under the picture.
  // At 120 high it ends at y 116.5, and its round cap reaches 119.4, just inside.
  addLines(finger, {hand, {hand.x, size.height - radius * 0.08}});
  stroke(context, finger, paw, radius * 0.13);
  context.fillPath(BezierPath::circle(hand, radius * 0.2), paw);
  drawBearHead(context, center, radius, kYellow, BearFace::happy);
  // The left paw rests on the chin.
  context.fillPath(BezierPath::circle({center.x - radius * 0.72, center.y + radius * 0.8}, radius * 0.2), paw);
}

// The download grid's background: a warm paper tone with faint diagonal lines.
void drawGridBackground(DrawingContext& context, Size size) {
  context.fillRect({0, 0, size.width, size.height}, Color::hex(0xfaf7ef));
  BezierPath lines;
  // Each line climbs 45 degrees and moves right by the whole height, so the first ones must start
  // that far left of the picture for the upper left corner to be covered. At 375 by 560 the feet
  // run from x -560 to 352 in steps of 24, which makes 39 lines.
  for (double x = -size.height; x < size.width; x += 24) {
    addLines(lines, {{x, size.height}, {x + size.height, 0}});
  }
  lines.setLineWidth(1);
  context.strokePath(lines, Color::hex(0xf1ebdb));
}

// A clock face: a word searched before.
void drawClock(DrawingContext& context, Size size, Color color) {
  const double u = size.width / 16;
  stroke(context, BezierPath::circle({8 * u, 8 * u}, 6 * u), color, 1.3 * u);
  BezierPath hands;
  // Both hands are one line bent at the clock's middle, (8, 8): one goes straight up and the other
  // to the lower right.
  addLines(hands, {{8, 4.5}, {8, 8}, {10.5, 9.5}}, u);
  stroke(context, hands, color, 1.3 * u);
}

// Two arrows chasing round a circle: other recommendations.
void drawRefresh(DrawingContext& context, Size size, Color color) {
  const double u = size.width / 20;
  const Point center{10 * u, 10 * u};
  // Angles are in radians and grow clockwise, so this arc runs along the bottom, from just below
  // the right side to just below the left. The next one runs along the top, with gaps of about 0.6
  // to 0.7 radians between them for the arrowheads.
  stroke(context, BezierPath::arc(center, 6 * u, 0.3, 2.8, true), color, 1.6 * u);
  stroke(context, BezierPath::arc(center, 6 * u, 3.4, 5.9, true), color, 1.6 * u);
  BezierPath heads;
  // The heads sit where the arcs begin, not where they end: this one points up on the right, the
  // next one down on the left, so the arrows run anticlockwise. Each is centred 6 units from the
  // middle, on the circle itself.
  addPolygon(heads, {{16, 6.5}, {18.5, 10.5}, {13.5, 10.5}}, u);
  addPolygon(heads, {{4, 13.5}, {1.5, 9.5}, {6.5, 9.5}}, u);
  context.fillPath(heads, color);
}

// A medal for the first three places of a rank: gold, silver, bronze.
void drawMedal(DrawingContext& context, Size size, int place) {
  static const Color kMetals[] = {Color::hex(0xffb300), Color::hex(0xa8b3bd), Color::hex(0xc98a4b)};
  // place counts from 1 while the table starts at 0, and only 1 to 3 have a metal; any other
  // number would read outside the table.
  const Color metal = kMetals[place - 1];
  const double radius = std::min(size.width, size.height) * 0.36;
  // The disc is set 2 points low to make room for the ribbon. At 44 by 40 it has a radius of 14.4
  // around (22, 22); at 18 by 24 a radius of about 6.5 around (9, 14).
  const Point center{size.width / 2, size.height / 2 + 2};
  BezierPath ribbon;
  // The ribbon's halves are mirrored triangles that start at the top edge and end level with the
  // disc's middle. The disc is painted over their lower ends, so only the upper parts show.
  addPolygon(ribbon, {{center.x - radius * 0.7, 0}, {center.x - radius * 0.1, center.y}, {center.x - radius * 0.6, center.y}}, 1);
  addPolygon(ribbon, {{center.x + radius * 0.7, 0}, {center.x + radius * 0.1, center.y}, {center.x + radius * 0.6, center.y}}, 1);
  context.fillPath(ribbon, Color::hex(0xfa5451));
  context.fillPath(BezierPath::circle(center, radius), metal);
  stroke(context, BezierPath::circle(center, radius * 0.78), Color::whiteColor(), 1);
  drawText(context, std::to_string(place), graphics::Font::boldSystemFont(radius), Color::whiteColor(), center);
}

// The ring around a top reader's avatar, in the colour of the place.
void drawAvatarRing(DrawingContext& context, Size size, int place) {
  static const Color kRings[] = {Color::hex(0xffb300), Color::hex(0xa8b3bd), Color::hex(0xc98a4b)};
  // The radius below is shortened by half the line's width, so the ring's outer edge just touches
  // the picture's edge: at 80 points the line is 4.8 wide on a radius of 37.6. As with the medals,
  // place must be 1 to 3.
  const double width = size.width * 0.06;
  stroke(context, BezierPath::circle({size.width / 2, size.height / 2}, size.width / 2 - width / 2), kRings[place - 1],
         width);
}

// The My tab's header background: a warm sky with soft circles.
void drawMyBackground(DrawingContext& context, Size size, Color sky, Color cloud) {
  context.fillRect({0, 0, size.width, size.height}, sky);
  // The circles are laid out on a width of 360, so at 360 by 215 they are in points. The sky fills
  // any height, but the circles follow the width only, the lowest ending at 190 units.
  const double unit = size.width / 360;
  context.fillPath(BezierPath::oval({40 * unit, 30 * unit, 90 * unit, 90 * unit}), cloud);
  context.fillPath(BezierPath::oval({230 * unit, 10 * unit, 110 * unit, 110 * unit}), cloud);
  context.fillPath(BezierPath::oval({150 * unit, 120 * unit, 70 * unit, 70 * unit}), cloud);
}

// A round icon with one character.
void drawRoundIcon(DrawingContext& context, Size size, const std::string& text, Color fill, Color ink) {
  const double side = std::min(size.width, size.height);
  // The circle fits the shorter side, half a point in, and is centred along the longer one. In a
  // 24 point icon it is 23 across and its character 12 points high.
  const Rect circle{(size.width - side) / 2 + 0.5, (size.height - side) / 2 + 0.5, side - 1, side - 1};
  context.fillPath(BezierPath::oval(circle), fill);
  drawText(context, text, graphics::Font::boldSystemFont(side * 0.5), ink, {size.width / 2, size.height / 2});
}

// The hit emblem over the rank card: a yellow disc with a white ring and
// "打榜", whole inside the picture and ending clearOfTitle points above its
// bottom edge, where the card's title begins.
void drawHitEmblem(DrawingContext& context, Size size, double clearOfTitle) {
  // At 157 by 108 with 12 points to keep clear, the smaller measure is 96 and the disc 94 across.
  // It starts at y 1 and ends at 95, one point above the space left for the title.
  const double diameter = std::min(size.width, size.height - clearOfTitle) - 2;
  const Point center{size.width / 2, 1 + diameter / 2};
  context.fillPath(BezierPath::circle(center, diameter / 2), kYellow);
  // The ring lies inside the disc, 7 hundredths of the diameter from its edge, so yellow shows on
  // both sides of it: at 94 across it has a radius of about 40.4.
  stroke(context, BezierPath::circle(center, diameter / 2 - diameter * 0.07), Color::whiteColor(), diameter * 0.025);
  drawText(context, "打榜", graphics::Font::boldSystemFont(diameter * 0.28), Color::whiteColor(), center);
}

// The My page's counts tiles: a soft card with a picture of what is
// counted: a written page for posts, a crowd for fans, a person with a heart
// for those followed.
enum class CountTile { posts, fans, following };

// Paints the card over the whole picture first, then the drawing in ink on a 24 unit grid in its
// middle. The lambdas at and box turn grid units into points, so the cases below hold grid numbers
// only.
void drawCountTile(DrawingContext& context, Size size, CountTile tile) {
  // This table and the next are indexed by the enumerator's value, so both must keep the order of
  // CountTile: amber for posts, coral for fans, blue for following.
  static const std::uint32_t kInks[] = {0xffb300, 0xff7d6f, 0x51bef7};
  static const std::uint32_t kCards[] = {0xfff6d9, 0xffece9, 0xe6f6fe};
  const auto kind = static_cast<std::size_t>(tile);
  const Color ink = Color::hex(kInks[kind]);
  context.fillPath(BezierPath::roundedRect({0.5, 0.5, size.width - 1, size.height - 1}, 8), Color::hex(kCards[kind]));
  // A 36-point square in the middle holds the picture.
  const double u = 36.0 / 24;
  // The 36 point square does not grow with the tile. At 83 by 59 it starts at (23.5, 11.5), and a
  // grid unit is 1.5 points.
  const Point origin{size.width / 2 - 18, size.height / 2 - 18};
  const auto at = [&](double x, double y) { return Point{origin.x + x * u, origin.y + y * u}; };
  const auto box = [&](double x, double y, double w, double h) { return Rect{at(x, y), {w * u, h * u}}; };
  switch (tile) {
    case CountTile::posts: {
      const Rect page = box(4, 2, 13, 18);
      context.fillPath(BezierPath::roundedRect(page, 2 * u), Color::whiteColor());
      stroke(context, BezierPath::roundedRect(page, 2 * u), ink, 1.5 * u);
      BezierPath lines;
      // The first two lines end at x 14 and the last at 11, which looks like the end of a
      // paragraph and leaves room for the pencil over the page's lower right corner.
      for (const double y : {7.0, 11.0, 15.0}) addLines(lines, {at(7.5, y), at(y < 14 ? 14 : 11, y)});
      stroke(context, lines, ink, 1.4 * u);
      BezierPath pencil;
      addPolygon(pencil, {at(12.5, 20.5), at(13.2, 17.2), at(19.8, 10.6), at(22, 12.8), at(15.4, 19.4)});
      context.fillPath(pencil, ink);
      // The white line comes after the fill and parts the pencil from the page's outline, which it
      // crosses in the same ink.
      stroke(context, pencil, Color::whiteColor(), 0.8 * u);
      break;
    }
    case CountTile::fans:
      // The person behind is painted first and paler, so the front one, larger and in full ink,
      // covers part of it and the two read as a crowd. Swapping the calls would put the pale one
      // on top.
      context.fillPath(picturedrawing::personPath(box(12, 4, 10, 13)), ink.withAlpha(0.45));
      context.fillPath(picturedrawing::personPath(box(3, 6, 13, 16)), ink);
      break;
    case CountTile::following: {
      context.fillPath(picturedrawing::personPath(box(3, 3, 13, 17)), ink);
      // The heart overlaps the person's lower right side, since the person reaches x 16 and the
      // heart starts at 12.5. Its white outline, painted last, keeps the two apart.
      const BezierPath heart = picturedrawing::heartPath(box(12.5, 10.5, 10, 10));
      context.fillPath(heart, kCoral);
      stroke(context, heart, Color::whiteColor(), 1.1 * u);
      break;
    }
  }
}

// A chevron pointing right (or left), for arrows and the back button.
void drawChevron(DrawingContext& context, Size size, Color color, bool left) {
  BezierPath path;
  // The inset comes from the shorter side, and the tip gets one and a half times as much as the
  // open ends. In a 10 by 17 arrow the ends are 2 points from the edge and the tip 3.
  const double inset = std::min(size.width, size.height) * 0.2;
  if (left) {
    addLines(path, {{size.width - inset, inset}, {inset * 1.5, size.height / 2}, {size.width - inset, size.height - inset}});
  } else {
    addLines(path, {{inset, inset}, {size.width - inset * 1.5, size.height / 2}, {inset, size.height - inset}});
  }
  // The line grows with the width but is never thinner than 1.5 points: 23 wide gives about 2.9,
  // while 10 wide would give 1.25 and gets 1.5.
  stroke(context, path, color, std::max(1.5, size.width / 8));
}

}  // namespace

// Writes the pictures one after another, most of them into images/screens under the given folder,
// and overwrites files of the same name. Each call pairs a file name and a size in points with a
// function that draws it. The result is 0 when every picture was written, 1 when at least one
// failed and 2 when the folder argument is missing or there are too many.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screen_pictures <resources folder>\n");
    return 2;
  }
  const std::filesystem::path resources(argv[1]);
  const std::filesystem::path folder = resources / "images" / "screens";
  // Creates images as well when it is missing, and does nothing when both folders exist. The
  // writing functions do not create folders, so this must come first. It throws when the folder
  // cannot be made, which ends the program.
  std::filesystem::create_directories(folder);
  // Results are gathered with &=, which, unlike &&, still makes the next call after a failure. One
  // run therefore tries every picture, and each failed write names its file on stderr.
  bool ok = true;

  // Functions that take only a context and a size are handed over as they are; those that need a
  // colour or a number are wrapped in a lambda that supplies it.
  ok &= writePNG(folder, "star", {27, 25}, [](DrawingContext& c, Size s) { drawGradeStar(c, s, kYellow); });
  ok &= writePNG(folder, "star_gray", {27, 25},
                 [](DrawingContext& c, Size s) { drawGradeStar(c, s, Color::hex(0xdddddd)); });
  ok &= writePNG(folder, "icon_permitPush_tip", {143, 91}, drawGradeTip);
  ok &= writePNG(folder, "bg_TM_comment_loadFailue", {136, 120}, drawLoadFailure);
  ok &= writePNG(folder, "icon_comment_empty", {100, 90}, drawEmptyComments);
  // Named with its extension, at the top of the pictures folder.
  ok &= picturedrawing::writePicturePNG(resources / "images" / "no_net_small_new.png", {150, 150}, drawNoNetwork);
  ok &= writePNG(folder, "bg_TM_no_comment", {100, 90}, drawEmptyComments);

  ok &=
      writePNG(folder, "iconTM_praise_n", {14, 14}, [](DrawingContext& c, Size s) { drawPraise(c, s, kGrey, false); });
  ok &=
      writePNG(folder, "iconTM_praise_h", {14, 14}, [](DrawingContext& c, Size s) { drawPraise(c, s, kYellow, true); });
  ok &= writePNG(folder, "iconTM_homePage_comments", {14, 14},
                 [](DrawingContext& c, Size s) { drawReplies(c, s, kGrey); });
  ok &= writePNG(folder, "icon_search_delete", {16, 16}, [](DrawingContext& c, Size s) { drawTrash(c, s, kGrey); });
  ok &= writePNG(folder, "icon_search_history", {16, 16}, [](DrawingContext& c, Size s) { drawClock(c, s, kGrey); });
  ok &= writePNG(folder, "icon_refresh", {20, 20}, [](DrawingContext& c, Size s) { drawRefresh(c, s, kGrey); });
  ok &= writePNG(folder, "nv_search_no_result", {160, 144}, drawEmptyComments);
  // Medals and rings are drawn for places 1 to 3, the only ones their colour tables hold. A fourth
  // place needs a fourth colour in both tables first.
  for (int place = 1; place <= 3; ++place) {
    ok &= writePNG(folder, "icon_rank_" + std::to_string(place), {44, 40},
                   [place](DrawingContext& c, Size s) { drawMedal(c, s, place); });
    ok &= writePNG(folder, "icon_quan_" + std::to_string(place), {80, 80},
                   [place](DrawingContext& c, Size s) { drawAvatarRing(c, s, place); });
  }
  ok &= writePNG(folder, "icon_author", {20, 20}, drawAuthor);
  ok &= writePNG(folder, "compose_photograph_background", {60, 60}, drawCameraTile);
  ok &= writePNG(folder, "icon_find_compose_photograph", {30, 24}, drawCamera);
  ok &= writePNG(folder, "picker_alert_sigh", {36, 36}, drawAlertSigh);
  ok &= writePNG(folder, "assets_placeholder_picture", {70, 70}, drawAlbumPlaceholder);
  ok &= writePNG(folder, "camera_edit_cut_cancel", {22, 22}, drawCancelCross);
  ok &= writePNG(folder, "icon_find_more_tag", {8, 14},
                 [](DrawingContext& c, Size s) { drawMoreChevron(c, s, kLightGrey); });
  ok &= writePNG(folder, "icon_level", {30, 10}, drawLevelRibbon);
  // One file per level, icon_level_1 to icon_level_20. They use the first four tier colours; the
  // fifth would begin at level 21.
  for (int level = 1; level <= 20; ++level) {
    ok &= writePNG(folder, "icon_level_" + std::to_string(level), {41, 15},
                   [level](DrawingContext& c, Size s) { drawLevelBadge(c, s, level); });
  }
  ok &=
      writePNG(folder, "icon_comment_pic", {10, 10}, [](DrawingContext& c, Size s) { drawSmallPicture(c, s, kGrey); });
  ok &= writePNG(folder, "icon_comment_delete", {16, 16}, [](DrawingContext& c, Size s) { drawTrash(c, s, kGrey); });
  ok &= writePNG(folder, "icon_comment_jubao", {16, 16},
                 [](DrawingContext& c, Size s) { drawReportFlag(c, s, kGrey); });
  ok &= writePNG(folder, "icon_square_delete", {13, 16}, [](DrawingContext& c, Size s) { drawTrash(c, s, kGrey); });
  ok &= writePNG(folder, "icon_square_report", {13, 16},
                 [](DrawingContext& c, Size s) { drawReportFlag(c, s, kGrey); });
  ok &= writePNG(folder, "my_palza_03", {40, 10}, drawTabUnderline);
  ok &= writePNG(folder, "icon_personal_works", {30, 30}, drawAvatarPlaceholder);
  // One row per message centre picture: the file name, the disc's colour, the character on it, and
  // whether a thumb is drawn in place of the character.
  struct MessageKind {
    const char* name;
    Color fill;
    const char* sign;
    bool praise;
  };
  const MessageKind kinds[] = {{"system_notification", Color::hex(0x5ab0f5), "通", false},
                               {"comic_comment", kYellow, "评", false},
                               {"comic_comment_praise", kCoral, "", true},
                               {"fiction_comment", Color::hex(0x5cc98f), "评", false},
                               {"fiction_comment_praise", Color::hex(0xa57be8), "", true}};
  for (const MessageKind& kind : kinds) {
    // The drawing runs before writePNG returns, so the copy of the row is there for clarity and
    // not because it has to outlive the loop.
    ok &= writePNG(folder, kind.name, {30, 30}, [kind](DrawingContext& c, Size s) {
      drawMessageKind(c, s, kind.fill, kind.sign, kind.praise);
    });
  }
  ok &= writePNG(folder, "toTop_03", {17, 17}, [](DrawingContext& c, Size s) { drawToTop(c, s, kLightGrey); });
  ok &= writePNG(folder, "iconTM_comments_writeComment", {16, 16},
                 [](DrawingContext& c, Size s) { drawWrite(c, s, kDarkYellow); });

  ok &= writePNG(folder, "iconTM_currentRead", {13, 13}, drawCurrentRead);
  const std::pair<const char*, Action> actions[] = {{"iconTM_detail_uncollected", Action::uncollected},
                                                    {"iconTM_detail_collected", Action::collected},
                                                    {"iconTM_detail_read", Action::read},
                                                    {"iconTM_detail_share", Action::share},
                                                    {"iconTM_detail_reward", Action::reward}};
  for (const auto& [name, action] : actions) {
    // action is a structured binding, and by the standard a lambda can capture one only from C++20
    // on. Loops further down copy theirs into a plain variable first.
    ok &= writePNG(folder, name, {26, 26}, [action](DrawingContext& c, Size s) { drawAction(c, s, action); });
  }
  ok &= writePNG(folder, "iconTM_detail_download", {20, 20},
                 [](DrawingContext& c, Size s) { drawAction(c, s, Action::download); });

  // The reward button while rewards are off: the reward icon in the title's grey.
  if (auto reward = graphics::Image::fromFile(resources / "images" / "icon_reward_normal@2x.png")) {
    const auto disabled = reward->tinted(Color::hex(0x959595));
    ok &= disabled && disabled->writePNG(folder / "icon_reward_unabled@2x.png");
  } else {
    std::fprintf(stderr, "failed: icon_reward_normal@2x.png is missing\n");
    ok = false;
  }

  // Serial rhythms by list badge name, and the serial states.
  const std::pair<const char*, const char*> rhythms[] = {
      {"icon_tab_6", "每周更新"}, {"icon_tab_2", "一周两更"}, {"icon_tab_3", "一周三更"}, {"icon_tab_4", "隔日更新"},
      {"icon_tab_5", "工作日更"}, {"icon_tab_1", "每日更新"}, {"icon_tab_8", "一周五更"}, {"icon_tab_9", "一周六更"},
      {"icon_tab_7", "一周四更"}, {"icon_tab_10", "一日双更"}};
  // The numbers in the file names do not follow the order of the rhythms: icon_tab_1 is the daily
  // one and icon_tab_7 four times a week. Each name must stay with its own text.
  for (const auto& [name, text] : rhythms) {
    ok &= writePNG(folder, name, {69, 17},
                   [text](DrawingContext& c, Size s) { drawBadge(c, s, text, kYellow, kDarkYellow); });
  }
  ok &= writePNG(folder, "icon_lianzaizhong", {69, 17},
                 [](DrawingContext& c, Size s) { drawBadge(c, s, "连载中", kCoral, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_stopped", {69, 17}, [](DrawingContext& c, Size s) {
    drawBadge(c, s, "暂停更新", Color::hex(0xb5b5b5), Color::whiteColor());
  });
  ok &= writePNG(folder, "icon_finished", {69, 17},
                 [](DrawingContext& c, Size s) { drawBadge(c, s, "已完结", kRed, Color::whiteColor()); });

  ok &= writePNG(folder, "icon_cover_home03", {75, 105}, drawCoverPlaceholder);
  ok &= writePNG(folder, "bg_TM_bookreading_placeholder", {300, 200}, drawPagePlaceholder);
  ok &= writePNG(folder, "icon_zibbniang_shouzhi", {160, 120}, drawPointingMascot);
  // A full background without clear parts, so it is written as a JPEG. At scale 2 it has 750 by
  // 1120 pixels.
  ok &= writeJPEG(folder, "icon_bbg", {375, 560}, drawGridBackground);

  // The My tab: header backgrounds, entry icons, counts tiles, label pictures.
  const std::pair<const char*, std::pair<std::uint32_t, std::uint32_t>> backgrounds[] = {
      {"icon_my_avatar_bg", {0xffd54f, 0xffe082}}, {"2_01", {0xffab91, 0xffccbc}}, {"3_01", {0x90caf9, 0xbbdefb}},
      {"4_01", {0xa5d6a7, 0xc8e6c9}},             {"5_01", {0xce93d8, 0xe1bee7}}, {"6_01", {0xffcc80, 0xffe0b2}},
      {"7_01", {0x80cbc4, 0xb2dfdb}}};
  for (const auto& [name, colours] : backgrounds) {
    // The first number of each row is the sky and the second, lighter one the circles on it.
    const Color sky = Color::hex(colours.first);
    const Color cloud = Color::hex(colours.second);
    ok &= writePNG(folder, name, {360, 215}, [sky, cloud](DrawingContext& c, Size s) { drawMyBackground(c, s, sky, cloud); });
  }
  const std::pair<const char*, std::pair<const char*, std::uint32_t>> roundIcons[] = {
      {"icom_mine_logo_message", {"信", 0x51bef7}}, {"icon_mine_logo_zibbbi", {"币", 0xffc107}},
      {"icon_mine_logo_task", {"任", 0xff7d6f}},     {"icon_mine_dianquan", {"币", 0xffc107}},
      {"icon_mine_integral", {"坷", 0x8bc34a}},      {"icon_mine_logo_hisworks", {"作", 0xff7d6f}},
      {"icon_mine_logo_bookcase", {"藏", 0x51bef7}}, {"icon_attention_edit", {"编", 0x999999}},
      {"icon_attention_editing", {"完", 0xffc107}},  {"icon_cancel", {"×", 0xbbbbbb}},
      {"icon_attribute_gou", {"✓", 0xffc107}}};
  for (const auto& [name, look] : roundIcons) {
    // The row holds a plain character pointer; the lambda keeps a string of its own, which is what
    // drawRoundIcon takes.
    const std::string text = look.first;
    const Color fill = Color::hex(look.second);
    ok &= writePNG(folder, name, {24, 24},
                   [text, fill](DrawingContext& c, Size s) { drawRoundIcon(c, s, text, fill, Color::whiteColor()); });
  }
  // The counts tiles fill the room the header gives them (83 by 59 on a
  // 360-wide strip); their titles are labels under them.
  const std::pair<const char*, CountTile> tiles[] = {{"icon_mine_works", CountTile::posts},
                                                     {"icon_mine_fans", CountTile::fans},
                                                     {"icon_mine_attention", CountTile::following}};
  for (const auto& [name, tile] : tiles) {
    // A copy in a plain variable, which a lambda can capture in any version of the language,
    // unlike the structured binding itself.
    const CountTile kind = tile;
    ok &= writePNG(folder, name, {83, 59}, [kind](DrawingContext& c, Size s) { drawCountTile(c, s, kind); });
  }
  ok &= writePNG(folder, "icon_mine_signin", {47, 29},
                 [](DrawingContext& c, Size s) { drawBadge(c, s, "签到", kCoral, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_mine_isnew", {24, 13},
                 [](DrawingContext& c, Size s) { drawBadge(c, s, "new", kRed, Color::whiteColor()); });
  ok &= writePNG(folder, "btn_list_bg", {70, 30},
                 [](DrawingContext& c, Size s) { drawBadge(c, s, "", Color::hex(0xeeeeee), kGrey); });
  // The ink is the same red as the fill, so nothing but the dot can show: 9 points across in a 10
  // point picture.
  ok &= writePNG(folder, "red_point", {10, 10},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "", kRed, kRed); });
  ok &= writePNG(folder, "icon_arrow_yellow", {10, 17},
                 [](DrawingContext& c, Size s) { drawChevron(c, s, kYellow, false); });
  // The black disc, at an opacity of 0.4, is painted first and gives the white chevron a dark
  // ground, so it can be seen over a light picture too.
  ok &= writePNG(folder, "icon_personal_back", {23, 23}, [](DrawingContext& c, Size s) {
    c.fillPath(BezierPath::oval({0, 0, s.width, s.height}), Color::hex(0x000000, 0.4));
    drawChevron(c, s, Color::whiteColor(), true);
  });
  ok &= writePNG(folder, "icon_logol", {145, 45}, [](DrawingContext& c, Size s) {
    screenpictures::drawBrimelLogo(c, s, screenpictures::LogoLayout::wide);
  });
  ok &= writePNG(folder, "icon_kslogo", {243, 151}, [](DrawingContext& c, Size s) {
    screenpictures::drawBrimelLogo(c, s, screenpictures::LogoLayout::tall);
  });
  // The login screens' third-party buttons, as large as the buttons.
  const std::pair<const char*, screenpictures::LoginService> logins[] = {
      {"icon_login_weibo", screenpictures::LoginService::weibo},
      {"icon_login_qq", screenpictures::LoginService::qq},
      {"icon_login_wechat", screenpictures::LoginService::wechat}};
  // The sizes match the glyphs' own grid of 60, so one grid unit is one point here.
  for (const auto& [name, service] : logins) {
    const screenpictures::LoginService which = service;
    ok &= writePNG(folder, name, {60, 60},
                   [which](DrawingContext& c, Size s) { screenpictures::drawLoginGlyph(c, s, which); });
  }
  ok &= writePNG(folder, "icon_menu_camera", {40, 40},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "拍", kYellow, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_menu_photo", {40, 40},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "图", kYellow, Color::whiteColor()); });
  const std::pair<const char*, std::vector<const char*>> labelKinds[] = {
      {"xingbie", {"男", "女"}},
      {"aihao", {"画", "番", "游", "音", "动", "旅"}},
      {"shuxing", {"萌", "御", "正", "腹", "吃", "宅"}},
      {"pianhao", {"热", "恋", "笑", "悬", "古", "校"}}};
  // Each kind becomes a row of files numbered from 1, such as xingbie_1 and xingbie_2 or aihao_1
  // to aihao_6. The number comes from the word's position, so a word put in the middle of a list
  // renumbers all those after it.
  for (const auto& [kind, words] : labelKinds) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string text = words[i];
      ok &= writePNG(folder, std::string(kind) + "_" + std::to_string(i + 1), {44, 44},
                     [text](DrawingContext& c, Size s) { drawRoundIcon(c, s, text, kBlush, Color::whiteColor()); });
    }
  }
  // Circles: the post rows, the circle tab and the circle page.
  ok &= writePNG(folder, "icon_circleDetail_praise", {15, 15},
                 [](DrawingContext& c, Size s) { drawPraise(c, s, kGrey, false); });
  ok &= writePNG(folder, "icon_circleDetail_praised", {15, 15},
                 [](DrawingContext& c, Size s) { drawPraise(c, s, kYellow, true); });
  ok &= writePNG(folder, "icon_circleDetail_comment", {15, 15},
                 [](DrawingContext& c, Size s) { drawReplies(c, s, kGrey); });
  ok &= writePNG(folder, "icon_plaza_downOriention", {12, 8}, [](DrawingContext& c, Size s) {
    BezierPath path;
    // The arrow keeps one point from the edges; its stroke of 1.5 with round ends takes 0.75 of
    // that.
    addLines(path, {{1, 1}, {s.width / 2, s.height - 1}, {s.width - 1, 1}});
    stroke(c, path, kGrey, 1.5);
  });
  ok &= writePNG(folder, "cricleMessage_03", {21, 21},
                 [](DrawingContext& c, Size s) { drawMessageKind(c, s, kYellow, "信", false); });
  const std::pair<const char*, Color> circleTabs[] = {{"icon_tabBar_circle_a", kGrey},
                                                      {"icon_tabBar_circle_a_new", kYellow},
                                                      {"icon_tabBar_circle_b", kGrey},
                                                      {"icon_tabBar_circle_b_new", kYellow}};
  for (const auto& [name, colour] : circleTabs) {
    // The file name decides about the dot: only the two circle_b names contain "_b". The search
    // minds case and needs the underscore, so the "tabBar" in every name does not match.
    const bool unread = std::string(name).find("_b") != std::string::npos;
    const Color fill = colour;
    ok &= writePNG(folder, name, {25, 25}, [fill, unread](DrawingContext& c, Size s) {
      drawRoundIcon(c, s, "圈", fill, Color::whiteColor());
      // Painted over the finished icon at its upper right: at 25 points the dot is centred on (21,
      // 4) with a radius of 3.5, so it stays half a point inside the edges.
      if (unread) c.fillPath(BezierPath::circle({s.width - 4, 4}, 3.5), kRed);
    });
  }
  ok &= writePNG(folder, "circle_nologin_03", {162, 121}, drawEmptyComments);
  ok &= writePNG(folder, "cricleRank_03", {16, 16},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "排", kYellow, Color::whiteColor()); });
  ok &= writePNG(folder, "zibbquan_03", {16, 16},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "圈", kYellow, Color::whiteColor()); });
  ok &= writePNG(folder, "cricleSeemore_03", {6, 10}, [](DrawingContext& c, Size s) { drawChevron(c, s, kGrey, false); });
  // The circle rank: its medals for places 1 to 3 and the "查看更多" arrow.
  for (int place = 1; place <= 3; ++place) {
    ok &= writePNG(folder, "rank" + std::to_string(place), {18, 24},
                   [place](DrawingContext& c, Size s) { drawMedal(c, s, place); });
  }
  ok &= writePNG(folder, "xiala", {12, 8}, [](DrawingContext& c, Size s) {
    BezierPath path;
    // The same arrow as icon_plaza_downOriention, but 2 points in from the edges, so it comes out
    // smaller in a picture of the same size.
    addLines(path, {{2, 2}, {s.width / 2, s.height - 2}, {s.width - 2, 2}});
    stroke(c, path, kGrey, 1.5);
  });
  ok &= writePNG(folder, "icon_plaza_more", {8, 12}, [](DrawingContext& c, Size s) { drawChevron(c, s, kGrey, false); });
  ok &= writePNG(folder, "icon_plaza_back", {22, 22},
                 [](DrawingContext& c, Size s) { drawChevron(c, s, Color::whiteColor(), true); });
  ok &= writePNG(folder, "icon_circleDetail_sign", {19, 19},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "签", kYellow, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_circleDetail_signed", {19, 19},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "签", kLightGrey, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_circleDetail_rank", {19, 19},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "榜", kCoral, Color::whiteColor()); });
  // The circle page's round post button: a yellow face with a pen in its
  // upper half; the button writes "发布" under the pen.
  ok &= writePNG(folder, "icon_circle_detail", {50, 50}, [](DrawingContext& c, Size s) {
    drawRoundIcon(c, s, "", kYellow, Color::whiteColor());
    const DrawingContext::SavedState saved(c);
    // drawWrite lays its pencil out from (0, 0), so the origin is moved first. At 50 points it
    // goes to (16, 6), which centres the 18 point pencil across the button and keeps it within y 6
    // to 24. The disc is painted before the shift and is not affected by it.
    c.translate(s.width / 2 - 9, 6);
    drawWrite(c, {18, 18}, Color::whiteColor());
  });
  // Circle members: the apply row, the applications' avatar frame and their
  // pass and refuse buttons.
  ok &= writePNG(folder, "icon_circle_apply", {30, 30},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "+", kYellow, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_circle_avatar", {47, 47}, [](DrawingContext& c, Size s) {
    // At 47 points the ring has a radius of 21.5, and its outer edge ends at 22.5, one point
    // inside the picture. The middle stays clear for the avatar.
    stroke(c, BezierPath::circle({s.width / 2, s.height / 2}, s.width / 2 - 2), Color::hex(0xe0e0e0), 2);
  });
  ok &= writePNG(folder, "icon_circle_apply_agree", {13, 13}, [](DrawingContext& c, Size s) {
    BezierPath path;
    // A tick: a short stroke down to the low point at about (5.5, 10.5), then a long one up to the
    // right, in a picture of 13 by 13.
    addLines(path, {{1.5, s.height / 2}, {s.width * 0.42, s.height - 2.5}, {s.width - 1.5, 2.5}});
    stroke(c, path, kYellow, 1.8);
  });
  ok &= writePNG(folder, "icon_circle_apply_refuse", {13, 13}, [](DrawingContext& c, Size s) {
    BezierPath first;
    addLines(first, {{2, 2}, {s.width - 2, s.height - 2}});
    stroke(c, first, kGrey, 1.8);
    BezierPath second;
    addLines(second, {{s.width - 2, 2}, {2, s.height - 2}});
    stroke(c, second, kGrey, 1.8);
  });
  // The hit list and the rank detail: the title picture, the place badge, the
  // ticket, the task icons and the contribution medals.
  ok &= writePNG(folder, "icon_hit_zibb", {157, 108}, [](DrawingContext& c, Size s) { drawHitEmblem(c, s, 12); });
  ok &= writePNG(folder, "icon_plaza_hitRank", {20, 20},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "", kCoral, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_zibb_ticket", {34, 18},
                 [](DrawingContext& c, Size s) { drawBadge(c, s, "票", kYellow, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_plaza_sign", {40, 40},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "签", kYellow, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_plaza_comment", {40, 40},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "评", kCoral, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_plaza_fatiezi", {40, 40},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "帖", kBlush, Color::whiteColor()); });
  // The same medal once more at 25 by 25, where the disc has a radius of 9 around (12.5, 14.5) and
  // ends at y 23.5.
  for (int place = 1; place <= 3; ++place) {
    ok &= writePNG(folder, "circle_gx" + std::to_string(place), {25, 25},
                   [place](DrawingContext& c, Size s) { drawMedal(c, s, place); });
  }
  // The report lists (their avatar ring is the members' one): the post and
  // comment marks and the card buttons.
  ok &= writePNG(folder, "icon_circle_postType", {15, 15},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "帖", kYellow, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_circle_commentType", {15, 15},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "评", kCoral, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_circle_delete", {14, 14}, [](DrawingContext& c, Size s) { drawTrash(c, s, kGrey); });
  ok &= writePNG(folder, "icon_circle_ingore", {14, 14},
                 [](DrawingContext& c, Size s) { drawRoundIcon(c, s, "略", kLightGrey, Color::whiteColor()); });
  ok &= writePNG(folder, "icon_circle_renew", {14, 14}, [](DrawingContext& c, Size s) { drawRefresh(c, s, kGrey); });
  // The wallet: empty and failed lists, the task rows and level bar, the pay
  // apps, the recharge bonus, and the snatch chest with its cards.
  ok &= writePNG(folder, "contentBlank_icon", {136, 120}, drawEmptyComments);
  ok &= writePNG(folder, "loadFailure_icon", {136, 120}, drawLoadFailure);
  ok &= writePNG(folder, "icon_mine_task", {20, 20},
                 [](DrawingContext& c, Size s) { drawMessageKind(c, s, kYellow, "任", false); });
  // This bar and the next differ only in their colours; size and corners are the same, so one
  // covers the other exactly.
  ok &= writePNG(folder, "bg_task_level_progress_gray", {100, 10},
                 [](DrawingContext& c, Size s) { drawBadge(c, s, "", Color::hex(0xe3e3e3), kGrey); });
  ok &= writePNG(folder, "bg_task_level_progress_yeollow", {100, 10},
                 [](DrawingContext& c, Size s) { drawBadge(c, s, "", kYellow, kDarkYellow); });
  ok &= writePNG(folder, "icon_appPay_zhifubao", {44, 44},
                 [](DrawingContext& c, Size s) { drawMessageKind(c, s, Color::hex(0x1a9ee6), "支", false); });
  ok &= writePNG(folder, "icon_chongzhi_song", {35, 35},
                 [](DrawingContext& c, Size s) { drawMessageKind(c, s, kRed, "送", false); });
  // The picture is not square: the disc takes the shorter side, 56 points, while the character's
  // font follows the width and is 27 points.
  ok &= writePNG(folder, "icon_snatch_chest", {60, 56},
                 [](DrawingContext& c, Size s) { drawMessageKind(c, s, kYellow, "宝", false); });
  ok &= writePNG(folder, "icon_snatch__zibbmei", {230, 170}, drawEmptyComments);
  ok &= writePNG(folder, "bg_snatch_result_return", {190, 43},
                 [](DrawingContext& c, Size s) { drawBadge(c, s, "", kYellow, kDarkYellow); });
  ok &= writePNG(folder, "im_postSnacth_success", {205, 187}, drawEmptyComments);
  ok &= writePNG(folder, "im_postSnacth_false", {205, 187}, drawLoadFailure);
  ok &= writePNG(folder, "bg_snatch_coverView_bg", {200, 61},
                 [](DrawingContext& c, Size s) { drawBadge(c, s, "", kDarkGrey, Color::whiteColor()); });
  // The reward props by goods id, each the thing its name says, as the
  // stand-in servers' prop pictures show them.
  for (int number = 1; number <= static_cast<int>(devserver::RewardProps::all().size()); ++number) {
    // numbered is asked for every number from 1 to the count of all, and its result is used
    // without a check, so the props must be numbered without gaps.
    const picturedrawing::PropThing thing =
        picturedrawing::propThingNamed(devserver::RewardProps::numbered(number)->name);
    ok &= picturedrawing::writePicturePNG(
        resources / "images" / ("icon_award_prop_0" + std::to_string(number) + "@2x.png"), {40, 40},
        [thing](DrawingContext& c, Size s) { picturedrawing::drawPropThing(c, s, thing); });
  }
  return ok ? 0 : 1;
}
