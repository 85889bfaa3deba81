/*
 * Draws one reward prop into a picture of any size, on a grid that drawPropThing scales to the
 * shorter side and centres. propThingNamed picks the thing from a name, and drawPropThing hands it
 * to that thing's own function, which paints back to front, so later shapes hide what lies under
 * them. Those functions know only grid units, and the ones that move or turn the context save it
 * first, so nothing leaks into the next shape.
 */
#include "tools/picturedrawing/PropPictures.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "tools/picturedrawing/PictureDrawing.h"

namespace picturedrawing {

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using graphics::BezierPath;
using graphics::Color;
using graphics::DrawingContext;

// Every thing is laid out on a 60 by 60 grid.
constexpr double kGrid = 60;

Rect box(double x, double y, double width, double height) { return Rect(x, y, width, height); }

// Fills path and strokes its outline.
void fillAndOutline(DrawingContext& context, const BezierPath& path, Color fill, Color outline, double width) {
  context.fillPath(path, fill);
  stroke(context, path, outline, width);
}

void drawFlower(DrawingContext& context) {
  const Color leaf = Color::hex(0x43a047);
  BezierPath stem;
  stem.moveTo({30, 30});
  stem.curveTo({29, 55}, {33, 40}, {27, 47});
  stroke(context, stem, leaf, 3);
  for (const double side : {-1.0, 1.0}) {
    const DrawingContext::SavedState saved(context);
    // The leaves sit at different heights on the stem, the left one at (23, 48) and the right one
    // at (37, 42), and are tilted in opposite directions.
    context.translate(30 + side * 7, 45 - side * 3);
    context.rotate(side * -0.6);
    context.fillPath(BezierPath::oval(box(-7, -3.5, 14, 7)), leaf);
  }
  const Point centre{30, 21};
  const Color petal = Color::hex(0xff5c8a);
  for (int i = 0; i < 5; ++i) {
    // Petals are 72 degrees apart, the first straight up. Their centres lie about 10.6 units from
    // each other, less than the diameter of 16, so neighbours overlap into one blossom.
    const double angle = -kPi / 2 + i * 2 * kPi / 5;
    const Point at{centre.x + 9 * std::cos(angle), centre.y + 9 * std::sin(angle)};
    context.fillPath(BezierPath::circle(at, 8), petal);
  }
  context.fillPath(BezierPath::circle(centre, 6), Color::hex(0xffc107));
  context.fillPath(BezierPath::circle({centre.x - 1.8, centre.y - 1.8}, 2), Color::hex(0xffe082));
}

void drawCoffee(DrawingContext& context) {
  const Color brown = Color::hex(0x6d4c41);
  const Color steam = Color::hex(0xa1887f);
  for (const double x : {23.0, 30.0, 37.0}) {
    BezierPath wisp;
    wisp.moveTo({x, 19});
    wisp.curveTo({x, 7}, {x - 4, 15}, {x + 4, 11});
    stroke(context, wisp, steam, 2);
  }
  fillAndOutline(context, BezierPath::oval(box(8, 45, 44, 9)), Color::hex(0xd7ccc8), brown, 1.5);
  // The handle is a whole ring drawn before the cup. The cup's side passes x 45.7 at this height,
  // so its fill hides the left half of the ring.
  stroke(context, BezierPath::circle({45.5, 32}, 6), brown, 3.2);
  BezierPath cup;
  cup.moveTo({13, 24});
  cup.lineTo({47, 24});
  cup.lineTo({44, 42});
  cup.curveTo({16, 42}, {40, 50}, {20, 50});
  cup.closeSubpath();
  fillAndOutline(context, cup, Color::whiteColor(), brown, 2);
  // The dark oval covers the cup's straight top edge and reads as the coffee inside; the small
  // light one is a shine on it, so it has to come last.
  context.fillPath(BezierPath::oval(box(14, 21, 32, 7)), brown);
  context.fillPath(BezierPath::oval(box(22, 22.5, 10, 2.5)), Color::hex(0xbcaaa4));
}

void drawCake(DrawingContext& context) {
  const Color sponge = Color::hex(0xf48fb1);
  const Color cream = Color::whiteColor();
  const Color outline = Color::hex(0xc2185b);
  context.fillPath(BezierPath::oval(box(7, 49, 46, 6)), Color::hex(0xe0e0e0));
  fillAndOutline(context, BezierPath::roundedRect(box(10, 35, 40, 17), 3), sponge, outline, 1.5);
  fillAndOutline(context, BezierPath::roundedRect(box(17, 23, 26, 13), 3), sponge, outline, 1.5);
  // Cream running over the top of each tier.
  for (const Rect tier : {box(10, 35, 40, 17), box(17, 23, 26, 13)}) {
    BezierPath drips;
    drips.moveTo({tier.x(), tier.y()});
    drips.lineTo({tier.maxX(), tier.y()});
    drips.lineTo({tier.maxX(), tier.y() + 3});
    // The count keeps the drips of both tiers about equally wide: 40 / 5 gives 8 units, 26 / 3
    // about 8.7.
    const int count = tier.width() > 30 ? 5 : 3;
    const double step = tier.width() / count;
    for (int i = count; i > 0; --i) {
      const double right = tier.x() + i * step;
      // The outline runs from right to left, and each step takes one curve bulging down to y + 5.5
      // and one bulging up to y + 2. The last step ends at the tier's left edge, where closing the
      // path goes back up to the corner.
      drips.quadCurveTo({right - step / 2, tier.y() + 3}, {right - step / 4, tier.y() + 8});
      drips.quadCurveTo({right - step, tier.y() + 3}, {right - step * 3 / 4, tier.y() + 1});
    }
    drips.closeSubpath();
    context.fillPath(drips, cream);
  }
  for (const double x : {17.0, 30.0, 43.0}) context.fillPath(BezierPath::circle({x, 46}, 2.6), Color::hex(0xe53935));
  context.fillRect(box(28.5, 11, 3, 12), Color::hex(0x42a5f5));
  BezierPath flame;
  flame.moveTo({30, 2.5});
  flame.curveTo({30, 11}, {34.5, 7}, {33.5, 11});
  flame.curveTo({30, 2.5}, {26.5, 11}, {25.5, 7});
  flame.closeSubpath();
  context.fillPath(flame, Color::hex(0xffa000));
}

void drawRocket(DrawingContext& context) {
  const DrawingContext::SavedState saved(context);
  // The three calls turn the drawing about the grid's middle: points are first moved so that (30,
  // 30) is the origin, then rotated, then moved back. The rocket below is laid out upright, and
  // the turn of 45 degrees sends its nose to the upper right.
  context.translate(30, 30);
  context.rotate(kPi / 4);
  context.translate(-30, -30);
  const Color red = Color::hex(0xf4511e);
  const Color outline = Color::hex(0x455a64);
  BezierPath flame;
  flame.moveTo({24, 44});
  flame.curveTo({30, 59}, {23, 50}, {27, 55});
  flame.curveTo({36, 44}, {33, 55}, {37, 50});
  flame.closeSubpath();
  context.fillPath(flame, Color::hex(0xffb300));
  context.fillPath(BezierPath::oval(box(26.5, 43, 7, 9)), Color::hex(0xfff176));
  for (const double side : {-1.0, 1.0}) {
    BezierPath fin;
    // The side factor mirrors the fin about x = 30. The body is filled afterwards and covers the
    // fins' inner edges, so they need not meet it exactly.
    addPolygon(fin, {{30 + side * 8, 30}, {30 + side * 16, 44}, {30 + side * 16, 47}, {30 + side * 7, 42}});
    fillAndOutline(context, fin, red, outline, 1.5);
  }
  BezierPath body;
  body.moveTo({30, 4});
  body.curveTo({38.5, 26}, {36, 10}, {38.5, 17});
  body.lineTo({37, 44});
  body.lineTo({23, 44});
  body.lineTo({21.5, 26});
  body.curveTo({30, 4}, {21.5, 17}, {24, 10});
  body.closeSubpath();
  fillAndOutline(context, body, Color::hex(0xeceff1), outline, 1.5);
  BezierPath nose;
  nose.moveTo({30, 4});
  nose.curveTo({35.6, 14}, {33.5, 8}, {35, 10.5});
  nose.lineTo({24.4, 14});
  nose.curveTo({30, 4}, {25, 10.5}, {26.5, 8});
  nose.closeSubpath();
  context.fillPath(nose, red);
  fillAndOutline(context, BezierPath::circle({30, 25}, 4.5), Color::hex(0x4fc3f7), outline, 1.5);
}

void drawNote(DrawingContext& context) {
  const DrawingContext::SavedState saved(context);
  context.translate(30, 30);
  context.rotate(-0.16);
  context.translate(-30, -30);
  const Color edge = Color::hex(0xc9a227);
  BezierPath paper;
  addPolygon(paper, {{13, 9}, {38, 9}, {47, 18}, {47, 51}, {13, 51}});
  fillAndOutline(context, paper, Color::hex(0xfff59d), edge, 1.5);
  BezierPath fold;
  // The triangle fills the corner that the paper's outline cuts off between (38, 9) and (47, 18),
  // so both shapes must change together.
  addPolygon(fold, {{38, 9}, {38, 18}, {47, 18}});
  fillAndOutline(context, fold, Color::hex(0xf9e27a), edge, 1.5);
  BezierPath lines;
  addLines(lines, {{18, 20}, {33, 20}});
  addLines(lines, {{18, 27}, {42, 27}});
  addLines(lines, {{18, 34}, {42, 34}});
  addLines(lines, {{18, 41}, {30, 41}});
  stroke(context, lines, Color::hex(0x8d6e63), 1.8);
  context.fillPath(heartPath(box(34, 37, 9, 9)), Color::hex(0xff5c5c));
}

// One open hand, fingers up, its wrist at the bottom centre of a 16 by 26 box.
BezierPath handPath() {
  // The palm and the fingers are overlapping rounded boxes in one path. The outer two fingers
  // start 3 units lower than the middle two, and all of them reach into the palm, so a fill shows
  // no seams.
  BezierPath hand = BezierPath::roundedRect(box(0, 9, 16, 17), 6);
  for (int i = 0; i < 4; ++i) hand.appendPath(BezierPath::roundedRect(box(i * 4, i == 0 || i == 3 ? 3 : 0, 4, 16), 2));
  return hand;
}

void drawApplause(DrawingContext& context) {
  const Color skin = Color::hex(0xffcc80);
  const Color outline = Color::hex(0xd08c3a);
  for (const double side : {-1.0, 1.0}) {
    const DrawingContext::SavedState saved(context);
    // Each hand turns about the bottom centre of its cuff: the last translate puts the hand's (8,
    // 34) on this point. The left hand leans right and the right hand left, so the fingertips come
    // together.
    context.translate(30 + side * 8.5, 52);
    context.rotate(-side * 0.38);
    context.translate(-8, -34);
    // The thumb on the far side from the other hand; outlined all round by
    // a wide stroke that the fill then covers inside.
    BezierPath hand = handPath();
    hand.appendPath(BezierPath::roundedRect(box(side < 0 ? -4 : 12, 13, 8, 14), 4));
    // Half of the stroke falls inside the shape, so after the fill 1.4 units of outline stay
    // visible and the inner contours of the overlapping boxes are gone.
    stroke(context, hand, outline, 2.8);
    context.fillPath(hand, skin);
    BezierPath gaps;
    // The fill has also hidden the borders between the fingers, so they are drawn again at x 4, 8
    // and 12.
    for (int i = 1; i < 4; ++i) addLines(gaps, {{i * 4.0, 2}, {i * 4.0, 11}});
    stroke(context, gaps, outline, 1);
    context.fillRect(box(1, 28, 14, 6), Color::hex(0x90caf9));
  }
  const Color burst = Color::hex(0xff9800);
  BezierPath rays;
  addLines(rays, {{30, 9}, {30, 3}});
  addLines(rays, {{20, 12}, {16, 7}});
  addLines(rays, {{40, 12}, {44, 7}});
  stroke(context, rays, burst, 2.5);
}

void drawGift(DrawingContext& context) {
  const Color box1 = Color::hex(0xff7d6f);
  const Color ribbon = Color::hex(0xffc107);
  context.fillPath(BezierPath::roundedRect(box(12, 27, 36, 25), 2), box1);
  // The lid stands out 3 units past the box on either side and overlaps its top by 2 units. The
  // ribbon comes after both because it crosses them.
  context.fillPath(BezierPath::roundedRect(box(9, 19, 42, 10), 2), box1);
  context.fillRect(box(27, 19, 6, 33), ribbon);
  for (const double side : {-1.0, 1.0}) {
    const DrawingContext::SavedState saved(context);
    context.translate(30 + side * 7, 14);
    context.rotate(side * 0.5);
    stroke(context, BezierPath::oval(box(-7, -4.5, 14, 9)), ribbon, 3);
  }
}

}  // namespace

// The first match in this order wins, so a name holding both 花 and 蛋糕 is a flower. The match is on
// bytes, so the name must be in the same encoding as these literals. An empty name matches nothing
// and gives the gift.
PropThing propThingNamed(std::string_view name) {
  if (name.find("花") != std::string_view::npos) return PropThing::flower;
  if (name.find("咖啡") != std::string_view::npos) return PropThing::coffee;
  if (name.find("蛋糕") != std::string_view::npos) return PropThing::cake;
  if (name.find("火箭") != std::string_view::npos) return PropThing::rocket;
  if (name.find("纸条") != std::string_view::npos) return PropThing::note;
  if (name.find("掌声") != std::string_view::npos) return PropThing::applause;
  return PropThing::gift;
}

void drawPropThing(DrawingContext& context, Size size, PropThing thing) {
  const double side = std::min(size.width, size.height);
  const DrawingContext::SavedState saved(context);
  // The shift comes before the scale, so it is measured in points: in an 80 by 40 picture the side
  // is 40, the shift 20 to the right and the scale 2/3. The context is restored when saved goes
  // out of scope.
  context.translate((size.width - side) / 2, (size.height - side) / 2);
  context.scale(side / kGrid, side / kGrid);
  switch (thing) {
    case PropThing::flower:
      drawFlower(context);
      break;
    case PropThing::coffee:
      drawCoffee(context);
      break;
    case PropThing::cake:
      drawCake(context);
      break;
    case PropThing::rocket:
      drawRocket(context);
      break;
    case PropThing::note:
      drawNote(context);
      break;
    case PropThing::applause:
      drawApplause(context);
      break;
    case PropThing::gift:
      drawGift(context);
      break;
  }
}

}  // namespace picturedrawing
