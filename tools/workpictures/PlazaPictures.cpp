#include "tools/workpictures/PlazaPictures.h"

#include <algorithm>
#include <string>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "tools/picturedrawing/PictureDrawing.h"

namespace workpictures {

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using graphics::BezierPath;
using graphics::Color;
using graphics::DrawingContext;
using picturedrawing::addLines;
using picturedrawing::addPolygon;
using picturedrawing::heartPath;
using picturedrawing::personPath;
using picturedrawing::stroke;

// The plaza's colours: the counters' grey, the app's yellow and orange, the
// search bar's warm grey and the praise red.
const Color kCounterGrey = Color::hex(0x9a9a9a);
const Color kLightGrey = Color::hex(0xb4b4b4);
const Color kYellow = Color::hex(0xffc107);
const Color kOrange = Color::hex(0xf79f1a);
const Color kFlame = Color::hex(0xff6a3d);
const Color kSearchInk = Color::hex(0xc4b58c);
const Color kPraised = Color::hex(0xff5a5f);
const Color kWarning = Color::hex(0xff7d6f);

bool writePNG(const std::filesystem::path& folder, const std::string& name, Size size,
              const picturedrawing::DrawFunction& draw) {
  return picturedrawing::writePicturePNG(folder / (name + "@2x.png"), size, draw);
}

// A magnifier: a ring with its handle to the bottom right.
void drawMagnifier(DrawingContext& context, Size size, Color color) {
  const double u = size.width / 20;
  stroke(context, BezierPath::circle({8.5 * u, 8.5 * u}, 5.5 * u), color, 2 * u);
  BezierPath handle;
  addLines(handle, {{12.6, 12.6}, {17, 17}}, u);
  stroke(context, handle, color, 2.4 * u);
}

// A clock face: a word searched before.
void drawClock(DrawingContext& context, Size size, Color color) {
  const double u = size.width / 20;
  stroke(context, BezierPath::circle({10 * u, 10 * u}, 7 * u), color, 1.8 * u);
  BezierPath hands;
  addLines(hands, {{10, 5.5}, {10, 10}, {13, 12}}, u);
  stroke(context, hands, color, 1.8 * u);
}

// A sparkle: four points round a centre.
BezierPath sparklePath(Point center, double radius) {
  const double waist = radius * 0.28;
  BezierPath sparkle;
  sparkle.moveTo({center.x, center.y - radius});
  sparkle.quadCurveTo({center.x + radius, center.y}, {center.x + waist, center.y - waist});
  sparkle.quadCurveTo({center.x, center.y + radius}, {center.x + waist, center.y + waist});
  sparkle.quadCurveTo({center.x - radius, center.y}, {center.x - waist, center.y + waist});
  sparkle.quadCurveTo({center.x, center.y - radius}, {center.x - waist, center.y - waist});
  sparkle.closeSubpath();
  return sparkle;
}

// The magic wand: a stick rising to the top right, a star of light on its
// tip and two small sparkles beside it.
void drawMagicWand(DrawingContext& context, Size size) {
  const double u = size.width / 22;
  BezierPath stick;
  addLines(stick, {{3.5, 18.5}, {12.5, 9.5}}, u);
  stroke(context, stick, Color::hex(0x6b6a6a), 2.6 * u);
  BezierPath tip;
  addLines(tip, {{11, 11}, {13, 9}}, u);
  stroke(context, tip, Color::whiteColor(), 2.6 * u);
  context.fillPath(sparklePath({15.5 * u, 6.5 * u}, 5.5 * u), kYellow);
  context.fillPath(sparklePath({6 * u, 5 * u}, 2.6 * u), kOrange);
  context.fillPath(sparklePath({18.5 * u, 15 * u}, 2.2 * u), kOrange);
}

// A flame standing in box: its tip leaning right, a tongue on its left.
BezierPath flamePath(const Rect& box) {
  const auto at = [&](double x, double y) { return Point{box.x() + x * box.width(), box.y() + y * box.height()}; };
  BezierPath flame;
  flame.moveTo(at(0.58, 0));
  flame.curveTo(at(0.96, 0.62), at(0.66, 0.22), at(0.96, 0.38));
  flame.curveTo(at(0.5, 1), at(0.96, 0.86), at(0.76, 1));
  flame.curveTo(at(0.04, 0.62), at(0.24, 1), at(0.04, 0.86));
  flame.curveTo(at(0.2, 0.26), at(0.04, 0.46), at(0.1, 0.34));
  flame.curveTo(at(0.32, 0.5), at(0.24, 0.38), at(0.28, 0.46));
  flame.curveTo(at(0.58, 0), at(0.44, 0.32), at(0.36, 0.14));
  flame.closeSubpath();
  return flame;
}

// The flame's heart, a small drop low in the same box.
BezierPath flameHeartPath(const Rect& box) {
  const auto at = [&](double x, double y) { return Point{box.x() + x * box.width(), box.y() + y * box.height()}; };
  BezierPath heart;
  heart.moveTo(at(0.52, 0.5));
  heart.curveTo(at(0.74, 0.8), at(0.58, 0.62), at(0.74, 0.7));
  heart.curveTo(at(0.5, 0.94), at(0.74, 0.9), at(0.62, 0.94));
  heart.curveTo(at(0.26, 0.8), at(0.38, 0.94), at(0.26, 0.9));
  heart.curveTo(at(0.52, 0.5), at(0.26, 0.7), at(0.44, 0.62));
  heart.closeSubpath();
  return heart;
}

// A crown with three points and a band, in box.
BezierPath crownPath(const Rect& box) {
  const double w = box.width();
  const double h = box.height();
  BezierPath crown;
  addPolygon(crown, {{box.x(), box.y() + h * 0.22},
                     {box.x() + w * 0.3, box.y() + h * 0.55},
                     {box.x() + w * 0.5, box.y()},
                     {box.x() + w * 0.7, box.y() + h * 0.55},
                     {box.maxX(), box.y() + h * 0.22},
                     {box.x() + w * 0.88, box.y() + h * 0.78},
                     {box.x() + w * 0.12, box.y() + h * 0.78}});
  crown.appendPath(BezierPath::roundedRect({box.x() + w * 0.12, box.y() + h * 0.86, w * 0.76, h * 0.14}, h * 0.05));
  return crown;
}

// A round badge in a colour with a white sign on it.
void drawBadge(DrawingContext& context, Size size, Color fill, const BezierPath& sign) {
  context.fillPath(BezierPath::circle({size.width / 2, size.height / 2}, std::min(size.width, size.height) / 2), fill);
  context.fillPath(sign, Color::whiteColor());
}

// A speech bubble outline.
void drawComments(DrawingContext& context, Size size, Color color) {
  const double u = size.width / 15;
  stroke(context, BezierPath::roundedRect({1.5 * u, 2 * u, 12 * u, 8.5 * u}, 2.2 * u), color, 1.3 * u);
  BezierPath tail;
  addLines(tail, {{4.2, 10.5}, {3.8, 13.5}, {7.5, 10.5}}, u);
  stroke(context, tail, color, 1.3 * u);
}

// An arrow leaving a tray: share.
void drawShare(DrawingContext& context, Size size, Color color) {
  const double u = size.width / 15;
  BezierPath tray;
  addLines(tray, {{4.5, 6.5}, {2, 6.5}, {2, 13.5}, {13, 13.5}, {13, 6.5}, {10.5, 6.5}}, u);
  addLines(tray, {{7.5, 10}, {7.5, 1.8}}, u);
  addLines(tray, {{4.6, 4.7}, {7.5, 1.8}, {10.4, 4.7}}, u);
  stroke(context, tray, color, 1.3 * u);
}

// A heart: an outline for the praise counter, filled once praised.
void drawHeart(DrawingContext& context, Size size, bool filled) {
  const double inset = size.width * 0.04;
  const Rect box{inset, inset, size.width - 2 * inset, size.width - 2 * inset};
  if (filled) {
    context.fillPath(heartPath(box), kPraised);
  } else {
    stroke(context, heartPath(box), kCounterGrey, size.width * 0.085);
  }
}

// Two pages, one behind the other, in white: the page count of a work.
void drawPages(DrawingContext& context, Size size) {
  const double u = size.width / 11;
  stroke(context, BezierPath::roundedRect({3.5 * u, 1 * u, 6.5 * u, 7.5 * u}, 1 * u), Color::whiteColor(), 1.2 * u);
  const Rect front{1 * u, 3 * u, 6.5 * u, 7.5 * u};
  context.fillPath(BezierPath::roundedRect(front, 1 * u), Color::whiteColor());
}

// Follow: a person with a plus beside; followed: the person with a tick.
void drawFollow(DrawingContext& context, Size size, bool followed) {
  const double u = size.width / 20;
  const Color color = followed ? kLightGrey : kYellow;
  context.fillPath(personPath({1.5 * u, 3 * u, 11 * u, 13 * u}), color);
  BezierPath mark;
  if (followed) {
    addLines(mark, {{13, 10}, {15.3, 12.5}, {19, 7.5}}, u);
  } else {
    addLines(mark, {{16, 6.5}, {16, 13.5}}, u);
    addLines(mark, {{12.5, 10}, {19.5, 10}}, u);
  }
  stroke(context, mark, color, 2 * u);
}

// A warning: a disc with a white exclamation mark.
void drawWarning(DrawingContext& context, Size size) {
  const double u = size.width / 20;
  context.fillPath(BezierPath::circle({10 * u, 10 * u}, 10 * u), kWarning);
  BezierPath bar;
  addLines(bar, {{10, 4.5}, {10, 11.5}}, u);
  stroke(context, bar, Color::whiteColor(), 2.6 * u);
  context.fillPath(BezierPath::circle({10 * u, 15.2 * u}, 1.5 * u), Color::whiteColor());
}

// The sending bar: the app's yellow deepening to orange.
void drawSendingBar(DrawingContext& context, Size size) {
  graphics::Gradient gradient;
  gradient.colors = {kYellow, Color::hex(0xff8f00)};
  gradient.locations = {0, 1};
  context.clipToRect({0, 0, size.width, size.height});
  context.drawLinearGradient(gradient, {0, 0}, {size.width, 0}, true, true);
}

}  // namespace

bool writePlazaPictures(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  bool ok = true;
  ok &= writePNG(folder, "icon_plaza_search", {20, 20}, [](DrawingContext& c, Size s) { drawMagnifier(c, s, kSearchInk); });
  ok &= writePNG(folder, "icon_square_search_a", {18, 18},
                 [](DrawingContext& c, Size s) { drawMagnifier(c, s, kLightGrey); });
  ok &= writePNG(folder, "icon_square_search_b", {18, 18}, [](DrawingContext& c, Size s) { drawClock(c, s, kLightGrey); });
  ok &= writePNG(folder, "icon_plaza_home_magicwand", {22, 22}, drawMagicWand);
  ok &= writePNG(folder, "icon_plaza_home_hot", {25, 25}, [](DrawingContext& c, Size s) {
    const Rect box{s.width * 0.29, s.height * 0.18, s.width * 0.42, s.height * 0.6};
    drawBadge(c, s, kFlame, flamePath(box));
    c.fillPath(flameHeartPath(box), kFlame);
  });
  // The name carries a blank, as the strip asks for it.
  ok &= writePNG(folder, "icon_plaza_home_ crown", {25, 25}, [](DrawingContext& c, Size s) {
    drawBadge(c, s, kYellow, crownPath({s.width * 0.24, s.height * 0.27, s.width * 0.52, s.height * 0.44}));
  });
  ok &= writePNG(folder, "icon_plaza_home_comments", {15, 15},
                 [](DrawingContext& c, Size s) { drawComments(c, s, kCounterGrey); });
  ok &= writePNG(folder, "icon_square_share", {15, 15}, [](DrawingContext& c, Size s) { drawShare(c, s, kCounterGrey); });
  ok &= writePNG(folder, "icon_plaza_home_heart", {15, 15}, [](DrawingContext& c, Size s) { drawHeart(c, s, false); });
  ok &= writePNG(folder, "icon_plaza_like_b", {15, 15}, [](DrawingContext& c, Size s) { drawHeart(c, s, true); });
  ok &= writePNG(folder, "icon_plaza_home_page", {9, 9}, drawPages);
  ok &= writePNG(folder, "icon_plaza_attention_add", {20, 20}, [](DrawingContext& c, Size s) { drawFollow(c, s, false); });
  ok &= writePNG(folder, "icon_plaza_attention_del", {20, 20}, [](DrawingContext& c, Size s) { drawFollow(c, s, true); });
  ok &= writePNG(folder, "gantanhao", {20, 20}, drawWarning);
  ok &= writePNG(folder, "plazaSending_02", {375, 11.5}, drawSendingBar);
  return ok;
}

}  // namespace workpictures
