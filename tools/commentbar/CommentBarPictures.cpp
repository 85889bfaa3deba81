// Draws the pictures of the comment input bars into a resources folder:
//
//   comment_bar_pictures resources
//
// The face button (plain and selected), the three share toggles (ticked in
// their colours, unticked in grey), the add-picture button, the add cell
// of the picture strip and the delete badge of its pictures. Everything is drawn here; nothing is copied.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "tools/picturedrawing/PictureDrawing.h"

namespace {

using graphics::BezierPath;
using graphics::Color;
using graphics::DrawingContext;
using foundation::Point;
using foundation::Rect;
using foundation::Size;
using picturedrawing::addLines;
using picturedrawing::addPolygon;
using picturedrawing::kPi;
using picturedrawing::starPath;
using picturedrawing::stroke;
using picturedrawing::writePicturePNG;

// A round face outline with two eyes and a smile.
void drawSmiley(DrawingContext& context, Size size, Color color) {
  const Point center{size.width / 2, size.height / 2};
  // A 30 wide picture gets a face of radius 10.8 and eyes of radius about 1.5.
  const double radius = size.width * 0.36;
  stroke(context, BezierPath::circle(center, radius), color, 1.6);
  const double eye = radius * 0.14;
  context.fillPath(BezierPath::circle({center.x - radius * 0.38, center.y - radius * 0.2}, eye), color);
  context.fillPath(BezierPath::circle({center.x + radius * 0.38, center.y - radius * 0.2}, eye), color);
  // The arc covers the angles from 27 to 153 degrees, where the sine is positive. It therefore
  // lies towards larger y, opposite the eyes, which sit at smaller y.
  stroke(context, BezierPath::arc({center.x, center.y + radius * 0.05}, radius * 0.5, kPi * 0.15, kPi * 0.85, true),
         color, 1.6);
}

// A coloured disc with a white mark of its platform.
enum class Platform { weibo, qzone, timeline };

// Only the disc takes the caller's colour and the mark is white in either state, so the ticked and
// unticked pictures differ in the disc alone.
void drawShareToggle(DrawingContext& context, Size size, Platform platform, Color disc) {
  const Point center{size.width / 2, size.height / 2};
  // Half a unit stays free at the edge so that the smoothed rim is not cut off: a width of 23
  // gives a radius of 11.
  const double radius = size.width / 2 - 0.5;
  context.fillPath(BezierPath::circle(center, radius), disc);
  const Color mark = Color::whiteColor();
  switch (platform) {
    // The oval's box is one radius wide and 0.6 high, centred on the disc: 11 by 6.6 for a radius
    // of 11. The pupil is then 1.65 in radius.
    case Platform::weibo: {
      // An eye: an ellipse with a pupil.
      stroke(context, BezierPath::oval({center.x - radius * 0.5, center.y - radius * 0.3, radius, radius * 0.6}), mark,
             1.4);
      context.fillPath(BezierPath::circle(center, radius * 0.15), mark);
      break;
    }
    case Platform::qzone: {
      context.fillPath(starPath(center, radius * 0.6, radius * 0.25), mark);
      break;
    }
    case Platform::timeline: {
      // A ring of six petals.
      for (int i = 0; i < 6; ++i) {
        const double angle = i * kPi / 3;
        // The petals sit 60 degrees apart. For a radius of 11 their centres are 3.85 from the
        // middle, and so also 3.85 from each other, while each petal is 3.96 across. Neighbours
        // just overlap and the ring closes; a smaller petal would leave gaps.
        const Point p{center.x + radius * 0.35 * std::cos(angle), center.y + radius * 0.35 * std::sin(angle)};
        context.fillPath(BezierPath::circle(p, radius * 0.18), mark);
      }
      break;
    }
  }
}

// A framed picture: a rectangle with a sun and a hill.
void drawPictureButton(DrawingContext& context, Size size, Color color) {
  // The margins are equal on opposite sides, 15% across and 22% down. A 30 by 30 picture gets a
  // frame at (4.5, 6.6) of 21 by 16.8.
  const Rect frame{size.width * 0.15, size.height * 0.22, size.width * 0.7, size.height * 0.56};
  stroke(context, BezierPath::roundedRect(frame, 2), color, 1.5);
  context.fillPath(BezierPath::circle({frame.x() + frame.width() * 0.72, frame.y() + frame.height() * 0.3},
                                      frame.height() * 0.12),
                   color);
  BezierPath hill;
  // The base is drawn in by 1, just past the inner half of the 1.5 wide frame line. In the 30 by
  // 30 picture the hill runs from (5.5, 22.4) up to a peak at about (12.5, 14.2), down to a
  // shoulder at (17.5, 19.2) and out to (24.5, 22.4).
  addPolygon(hill, {{frame.x() + 1, frame.maxY() - 1},
                    {frame.x() + frame.width() * 0.38, frame.y() + frame.height() * 0.45},
                    {frame.x() + frame.width() * 0.62, frame.maxY() - frame.height() * 0.25},
                    {frame.maxX() - 1, frame.maxY() - 1}});
  context.fillPath(hill, color);
}

// The add cell: a dashed square with a plus.
void drawAddCell(DrawingContext& context, Size size, Color color) {
  // A stroke reaches half its width to either side of the path, here 0.75, so the inset of 2 keeps
  // the border whole inside the picture.
  BezierPath border = BezierPath::rect({2, 2, size.width - 4, size.height - 4});
  border.setDashPattern({6, 4});
  stroke(context, border, color, 1.5);
  const Point center{size.width / 2, size.height / 2};
  // Half the length of a bar: in a 60 wide cell each bar is 21.6 long.
  const double arm = size.width * 0.18;
  BezierPath plus;
  addLines(plus, {{center.x - arm, center.y}, {center.x + arm, center.y}});
  addLines(plus, {{center.x, center.y - arm}, {center.x, center.y + arm}});
  stroke(context, plus, color, 2.5);
}

// The delete badge: a dark disc with a white cross.
void drawDeleteBadge(DrawingContext& context, Size size) {
  const Point center{size.width / 2, size.height / 2};
  const double radius = size.width / 2 - 0.5;
  // At 60% opacity the picture under the badge still shows through a little.
  context.fillPath(BezierPath::circle(center, radius), Color::rgba(0, 0, 0, 0.6));
  // The arm is measured along each axis. A width of 22 gives a radius of 10.5 and an arm of about
  // 4.7, so the tips lie about 6.7 from the centre, well inside the disc.
  const double arm = radius * 0.45;
  BezierPath cross;
  addLines(cross, {{center.x - arm, center.y - arm}, {center.x + arm, center.y + arm}});
  addLines(cross, {{center.x - arm, center.y + arm}, {center.x + arm, center.y - arm}});
  stroke(context, cross, Color::whiteColor(), 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: comment_bar_pictures <resources folder>\n");
    // Exit code 2 means wrong arguments, while 1 means that at least one picture could not be
    // written.
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "images" / "commentbar";
  std::filesystem::create_directories(folder);
  const Color grey = Color::hex(0x9e9e9e);
  bool ok = true;
  // The &= operator always evaluates its right side, so one failed picture does not keep the rest
  // from being written, yet the failure still reaches the exit code.
  ok &= writePicturePNG(folder / "FaceBotton@2x.png", {30, 30},
                        [&](DrawingContext& c, Size s) { drawSmiley(c, s, grey); });
  ok &= writePicturePNG(folder / "FaceBottonSelect@2x.png", {30, 30},
                        [](DrawingContext& c, Size s) { drawSmiley(c, s, Color::hex(0xffc107)); });
  struct Toggle {
    const char* name;
    Platform platform;
    Color color;
  };
  // The names are file name stems. Each makes two files, the ticked one in this colour and one
  // with "Hui" added in grey.
  const Toggle toggles[] = {{"comment_sinaShare", Platform::weibo, Color::hex(0xe6162d)},
                            {"comment_qqZoneShare", Platform::qzone, Color::hex(0xf5b800)},
                            {"comment_wechatShare", Platform::timeline, Color::hex(0x3fb838)}};
  for (const Toggle& toggle : toggles) {
    const std::string name = toggle.name;
    ok &= writePicturePNG(folder / (name + "@2x.png"), {23, 23},
                          [&](DrawingContext& c, Size s) { drawShareToggle(c, s, toggle.platform, toggle.color); });
    ok &= writePicturePNG(folder / (name + "Hui@2x.png"), {23, 23}, [&](DrawingContext& c, Size s) {
      drawShareToggle(c, s, toggle.platform, Color::hex(0xc4c4c4));
    });
  }
  ok &= writePicturePNG(folder / "addImage_03@2x.png", {30, 30},
                        [&](DrawingContext& c, Size s) { drawPictureButton(c, s, grey); });
  ok &= writePicturePNG(folder / "addCommentPic@2x.png", {60, 60},
                        [&](DrawingContext& c, Size s) { drawAddCell(c, s, Color::hex(0xbdbdbd)); });
  ok &= writePicturePNG(folder / "deletePic@2x.png", {22, 22}, [](DrawingContext& c, Size s) { drawDeleteBadge(c, s); });
  return ok ? 0 : 1;
}
