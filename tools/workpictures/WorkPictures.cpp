// Draws the pictures of the plaza work pages into a resources folder:
//
//   work_pictures resources
//
// The collect star (plain and collected), the praise heart (plain and
// praised), the floor's comment and delete marks, the hot mark, the more
// button of the navigation bar, the placeholder of a work's picture, and the
// older work page's star, heart and tag buttons; and the plaza's own pictures
// (PlazaPictures). Everything is drawn here; nothing is copied.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "tools/picturedrawing/PictureDrawing.h"
#include "tools/workpictures/PlazaPictures.h"

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using graphics::BezierPath;
using graphics::Color;
using graphics::DrawingContext;
using picturedrawing::addLines;
using picturedrawing::heartPath;
using picturedrawing::starPath;
using picturedrawing::stroke;

// Shared by the outlined star and heart, the bubble, the share tray and the bin, so a change here
// recolours them all together.
const Color kGrey = Color::hex(0xc7c7c7);
const Color kYellow = Color::hex(0xffc107);
const Color kOrange = Color::hex(0xf79f1a);

// Takes the bare picture name and adds the "@2x.png" ending, so callers must leave both the scale
// mark and the extension out. The result is what main folds into its exit code.
bool writePNG(const std::filesystem::path& folder, const std::string& name, Size size,
              const picturedrawing::DrawFunction& draw) {
  return picturedrawing::writePicturePNG(folder / (name + "@2x.png"), size, draw);
}

// One shape serves both states: filled gives a solid yellow star, otherwise a grey outline. The
// centre sits 4% of the height below the middle; at 21 by 21 that is y = 10.5 + 0.84 = 11.34, with
// an outline 1.47 wide.
void drawStar(DrawingContext& context, Size size, bool filled) {
  const Point center{size.width / 2, size.height / 2 + size.height * 0.04};
  BezierPath star = starPath(center, size.width * 0.47, size.width * 0.2);
  if (filled) {
    context.fillPath(star, kYellow);
  } else {
    stroke(context, star, kGrey, size.width * 0.07);
  }
}

// The heart's box is a square whose side is the width; the height is not read. At 16 wide the
// outline is 1.28 thick.
void drawHeart(DrawingContext& context, Size size, bool filled) {
  if (filled) {
    context.fillPath(heartPath({0, 0, size.width, size.width}), Color::hex(0xff5a5f));
  } else {
    stroke(context, heartPath({0, 0, size.width, size.width}), kGrey, size.width * 0.08);
  }
}

// Coordinates are on a grid 16 units wide, so the drawing scales with the width. The body spans y
// 2 to 11, and the open tail starts and ends at y 11, letting the body's lower edge close it.
void drawBubble(DrawingContext& context, Size size) {
  const double u = size.width / 16;
  stroke(context, BezierPath::roundedRect({1.5 * u, 2 * u, 13 * u, 9 * u}, 2 * u), kGrey, 1.2 * u);
  BezierPath tail;
  addLines(tail, {{4.5, 11}, {4, 14}, {8, 11}}, u);
  stroke(context, tail, kGrey, 1.2 * u);
}

// The share count's icon: a tray with an arrow rising out of it.
void drawShare(DrawingContext& context, Size size) {
  const double u = size.width / 16;
  BezierPath tray;
  // The tray's top edge stays open between x 5 and 11, which leaves room for the arrow's shaft at
  // x 8.
  addLines(tray, {{5, 7}, {2.5, 7}, {2.5, 14}, {13.5, 14}, {13.5, 7}, {11, 7}}, u);
  stroke(context, tray, kGrey, 1.2 * u);
  BezierPath arrow;
  addLines(arrow, {{8, 10}, {8, 2}}, u);
  addLines(arrow, {{5, 5}, {8, 2}, {11, 5}}, u);
  stroke(context, arrow, kGrey, 1.2 * u);
}

void drawTrash(DrawingContext& context, Size size) {
  const double u = size.width / 16;
  BezierPath bin;
  // Lid, handle, body and middle rib are gathered in one path and stroked once. The body is left
  // open at the top because the lid's line at y 4 already closes it.
  addLines(bin, {{2.5, 4}, {13.5, 4}}, u);
  addLines(bin, {{6, 4}, {6.5, 2}, {9.5, 2}, {10, 4}}, u);
  addLines(bin, {{4, 4}, {5, 14}, {11, 14}, {12, 4}}, u);
  addLines(bin, {{8, 6.5}, {8, 11.5}}, u);
  stroke(context, bin, kGrey, 1.3 * u);
}

void drawHot(DrawingContext& context, Size size) {
  const double u = size.width / 12.5;
  BezierPath flame;
  flame.moveTo({6.25 * u, 1 * u});
  // curveTo takes the end point first, then the two control points. The controls on either side of
  // the right, bottom and left joins lie in line with each other, so those joins are smooth, while
  // the top at (6.25, 1) stays a sharp tip. The last curve ends where the first began.
  flame.curveTo({11 * u, 9.5 * u}, {9 * u, 4 * u}, {11 * u, 6.5 * u});
  flame.curveTo({6.25 * u, 14 * u}, {11 * u, 12.5 * u}, {9 * u, 14 * u});
  flame.curveTo({1.5 * u, 9.5 * u}, {3.5 * u, 14 * u}, {1.5 * u, 12.5 * u});
  flame.curveTo({6.25 * u, 1 * u}, {1.5 * u, 6.5 * u}, {5 * u, 4.5 * u});
  flame.closeSubpath();
  context.fillPath(flame, Color::hex(0xff6a3d));
  // Filled after the flame so that it lies on top of it.
  context.fillPath(BezierPath::circle({6.25 * u, 10.5 * u}, 2 * u), kOrange);
}

void drawMore(DrawingContext& context, Size size) {
  // Dot size and spacing both come from the height; the width only centres the row. At 30 by 24
  // the radius is 2.16 and the centres are 6.91 apart, at about x 8.09, 15 and 21.91.
  const double radius = size.height * 0.09;
  for (int i = -1; i <= 1; ++i) {
    context.fillPath(BezierPath::circle({size.width / 2 + i * radius * 3.2, size.height / 2}, radius),
                     Color::hex(0x757575));
  }
}

void drawPicturePlaceholder(DrawingContext& context, Size size) {
  // The background goes first, since it covers the whole picture and would hide the shapes.
  context.fillPath(BezierPath::rect({0, 0, size.width, size.height}), Color::hex(0xeeeeee));
  const double u = size.width / 100;
  BezierPath hills;
  addLines(hills, {{25, 68}, {45, 45}, {58, 58}, {66, 50}, {78, 68}}, u);
  // Closing joins (78, 68) back to (25, 68), giving the hills a flat base.
  hills.closeSubpath();
  context.fillPath(hills, Color::hex(0xd6d6d6));
  context.fillPath(BezierPath::circle({68 * u, 34 * u}, 6 * u), Color::hex(0xd6d6d6));
}

// The delete badge of a tag: a red disc with a white cross.
void drawDeleteBadge(DrawingContext& context, Size size) {
  // The disc fits the shorter side, but the cross is placed by width alone, so the two share a
  // centre only in a square picture. At 17 by 17 the radius is 8.5 and the cross runs from 5.44 to
  // 11.56.
  const double radius = std::min(size.width, size.height) / 2;
  context.fillPath(BezierPath::circle({size.width / 2, size.height / 2}, radius), Color::hex(0xe64340));
  BezierPath cross;
  addLines(cross, {{32, 32}, {68, 68}}, size.width / 100);
  addLines(cross, {{68, 32}, {32, 68}}, size.width / 100);
  stroke(context, cross, Color::hex(0xffffff), size.width * 0.1);
}

// The add-tag button: a white plus.
void drawPlus(DrawingContext& context, Size size) {
  // Only the white strokes are drawn, with no background, so the plus needs a darker surface
  // behind it to be seen.
  BezierPath plus;
  const double u = size.width / 100;
  addLines(plus, {{50, 25}, {50, 75}}, u);
  addLines(plus, {{25, 50}, {75, 50}}, u);
  stroke(context, plus, Color::hex(0xffffff), size.width * 0.1);
}

}  // namespace

// Exit codes: 0 when every picture was written, 1 when at least one failed, 2 for a wrong argument
// count, in which case nothing is created.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: work_pictures <resources folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "images" / "screens";
  // Creates missing parents too and accepts a folder that already exists. This overload throws on
  // failure, which would end the run before any picture is drawn.
  std::filesystem::create_directories(folder);
  bool ok = true;
  // &= does not short-circuit as && would, so the remaining pictures are still attempted after a
  // failure and ok stays false. The lambda fixes the filled flag, because a draw function receives
  // just the context and the size.
  ok &= writePNG(folder, "nvwork_nshouc_03", {21, 21}, [](DrawingContext& c, Size s) { drawStar(c, s, false); });
  ok &= writePNG(folder, "nvwork_shouc_03", {21, 21}, [](DrawingContext& c, Size s) { drawStar(c, s, true); });
  ok &= writePNG(folder, "nvwork_xin_07", {16, 16}, [](DrawingContext& c, Size s) { drawHeart(c, s, false); });
  ok &= writePNG(folder, "work_selected", {16, 16}, [](DrawingContext& c, Size s) { drawHeart(c, s, true); });
  ok &= writePNG(folder, "nvwork_comment_10", {16, 16}, drawBubble);
  // The count buttons of a work and of a comment's floor.
  ok &= writePNG(folder, "nvwork_pinglun_", {16, 16}, drawBubble);
  ok &= writePNG(folder, "nvwork_share_03", {16, 16}, drawShare);
  ok &= writePNG(folder, "nvwork_delete_07", {16, 16}, drawTrash);
  ok &= writePNG(folder, "nv_workHot_03", {12.5, 15}, drawHot);
  ok &= writePNG(folder, "workDetail_more_03", {30, 24}, drawMore);
  ok &= writePNG(folder, "icon_plaza_new_moreimage", {100, 100}, drawPicturePlaceholder);
  // The older work page: its collect star, praise heart and tag buttons.
  ok &= writePNG(folder, "icon_plaza_star1", {21, 21}, [](DrawingContext& c, Size s) { drawStar(c, s, false); });
  ok &= writePNG(folder, "icon_plaza_star2", {21, 21}, [](DrawingContext& c, Size s) { drawStar(c, s, true); });
  ok &= writePNG(folder, "icon_square_praise_a", {19, 15}, [](DrawingContext& c, Size s) { drawHeart(c, s, false); });
  ok &= writePNG(folder, "icon_square_praise_b", {19, 15}, [](DrawingContext& c, Size s) { drawHeart(c, s, true); });
  ok &= writePNG(folder, "delete_07", {17, 17}, drawDeleteBadge);
  ok &= writePNG(folder, "workAdd_03", {20, 20}, drawPlus);
  ok &= writePNG(folder, "workDelete_07", {16, 16}, drawTrash);
  // Runs even when earlier pictures failed, and its result joins the same flag. These pictures go
  // into a sibling of the screens folder.
  ok &= workpictures::writePlazaPictures(std::filesystem::path(argv[1]) / "images" / "plaza");
  return ok ? 0 : 1;
}
