// Draws the app's own emoticon pictures and writes them, with "Face.plist"
// and the emoticon packages, into a resources folder:
//
//   emoticon_pictures resources
//
// Faces are small round characters whose look follows their name (eyes,
// mouth, extras); each is an animated WebP of a few frames (a bounce, a
// blink, a falling drop). Everything is drawn here; nothing is copied.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <webp/encode.h>
#include <webp/mux.h>

#include "app/Shared/CommentKit/FaceListMgr.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"

namespace {

using graphics::BezierPath;
using graphics::Color;
using graphics::DrawingContext;
using foundation::Point;
using foundation::Rect;
using foundation::Size;

// Eye shapes that drawEye tells apart with a switch that has no default, so a new value draws
// nothing until it gets a case there. It also needs a decision about blinking, because a blink
// replaces the shape unless it is named as an exception.
enum class Eyes { dots, happyArcs, crosses, lines, spirals, stars, wide, wink, tearful };
// Mouth shapes for drawMouth. Two of them, open and shout, change size with the phase; the others
// look the same in each frame.
enum class Mouth { smile, open, frown, flat, wavy, tongue, small, shout, grin };
// Additions painted last by drawExtra, so they lie over the face and hair. Their positions are
// taken from the head rectangle, and they therefore bounce with it.
enum class Extra { none, sweat, blush, tears, steam, zzz, question, heart, blood, smoke, sparkle };

// The tables below fill this by position with four values, so the order of the members is part of
// their format. Members added later belong at the end with a default, as the two hair members
// have.
struct FaceLook {
  Color skin;
  Eyes eyes;
  Mouth mouth;
  Extra extra;
  bool hair = false;   // the girl set has a fringe and a bow
  // Has no effect while hair is false.
  Color hairColor = Color::hex(0x6b3f2a);
};

// Frame f of n: how far the face bounces and whether the eyes blink.
struct FramePose {
  // A fraction of the picture's side, positive upwards: 0.04 lifts a 50-pixel face by 2 pixels.
  double bounce = 0;
  bool blink = false;
  double phase = 0;  // 0...1 through the loop
};

// Dividing by the count rather than count - 1 keeps the phase below 1, so the last frame does not
// repeat the first when the loop restarts. With four frames the phases are 0, 0.25, 0.5 and 0.75,
// and the bounces 0, 0.04, 0 and -0.04. The blink falls on the last frame, where the head is at
// its lowest. frameCount must not be zero.
FramePose poseFor(int frame, int frameCount) {
  FramePose pose;
  pose.phase = static_cast<double>(frame) / frameCount;
  pose.bounce = std::sin(pose.phase * 2 * M_PI) * 0.04;
  pose.blink = frame == frameCount - 1;
  return pose;
}

// The round cap reaches half the width past both end points, so the visible line is longer than
// the distance between them by one width.
void strokeLine(DrawingContext& context, Point from, Point to, Color color, double width) {
  BezierPath path;
  path.moveTo(from);
  path.lineTo(to);
  path.setLineWidth(width);
  path.setLineCap(BezierPath::LineCap::round);
  context.strokePath(path, color);
}

// Draws one eye and is called twice per face; left matters to the shapes that are not the same on
// both sides. unit is roughly half the eye's width, and y grows downwards, as in the whole drawing
// code.
void drawEye(DrawingContext& context, Eyes eyes, Point center, double unit, bool blink, bool left, double phase) {
  const Color ink = Color::hex(0x2b2118);
  // A closed eye is a flat line of the same width as the open one. Crosses and spirals stay as
  // they are, since a line in their place would drop the dazed look for a frame; a winking face
  // closes both eyes here.
  if (blink && eyes != Eyes::crosses && eyes != Eyes::spirals) {
    strokeLine(context, {center.x - unit, center.y}, {center.x + unit, center.y}, ink, unit * 0.45);
    return;
  }
  switch (eyes) {
    case Eyes::dots:
      context.fillPath(BezierPath::circle(center, unit * 0.7), ink);
      break;
    case Eyes::happyArcs: {
      auto arc = BezierPath::arc({center.x, center.y + unit * 0.4}, unit, M_PI, 2 * M_PI, false);
      arc.setLineWidth(unit * 0.45);
      arc.setLineCap(BezierPath::LineCap::round);
      context.strokePath(arc, ink);
      break;
    }
    case Eyes::crosses:
      strokeLine(context, {center.x - unit, center.y - unit}, {center.x + unit, center.y + unit}, ink, unit * 0.4);
      strokeLine(context, {center.x - unit, center.y + unit}, {center.x + unit, center.y - unit}, ink, unit * 0.4);
      break;
    case Eyes::lines:
      // The slope is mirrored: the outer end of both eyes sits 0.3 unit above the centre and the
      // inner end 0.3 unit below it, which gives the frowning slant.
      strokeLine(context, {center.x - unit, center.y + (left ? -0.3 : 0.3) * unit},
                 {center.x + unit, center.y + (left ? 0.3 : -0.3) * unit}, ink, unit * 0.45);
      break;
    case Eyes::spirals: {
      BezierPath spiral;
      // The start angle makes one full turn over the loop, so the spiral spins without a jump when
      // the last frame gives way to the first.
      const double turn = phase * 2 * M_PI;
      // Radius and angle grow together over 25 points: the last has radius 0.05 * 24 = 1.2 units
      // and lies 12 radians on, just under two turns. Short straight pieces stand in for a curve.
      for (int step = 0; step <= 24; ++step) {
        const double angle = turn + step * 0.5;
        const double radius = unit * 0.05 * step;
        Point point{center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius};
        if (step == 0) spiral.moveTo(point); else spiral.lineTo(point);
      }
      spiral.setLineWidth(unit * 0.3);
      context.strokePath(spiral, ink);
      break;
    }
    case Eyes::stars: {
      BezierPath star;
      // Ten corners 36 degrees apart alternate between the outer radius 1.1 and the inner 0.45,
      // which makes five points; -M_PI / 2 aims the first one up. In a four-frame face the star
      // leans 0, 0.15 and 0.3 radians, and then the blink takes its place.
      for (int point = 0; point < 10; ++point) {
        const double radius = point % 2 == 0 ? unit * 1.1 : unit * 0.45;
        const double angle = -M_PI / 2 + point * M_PI / 5 + phase * 0.6;
        Point corner{center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius};
        if (point == 0) star.moveTo(corner); else star.lineTo(corner);
      }
      star.closeSubpath();
      context.fillPath(star, Color::hex(0xffb300));
      break;
    }
    case Eyes::wide:
      // The white must be filled before the pupil, or it would cover it. The pupil sits slightly
      // low in the white.
      context.fillPath(BezierPath::circle(center, unit * 1.1), Color::whiteColor());
      context.fillPath(BezierPath::circle({center.x, center.y + unit * 0.15}, unit * 0.5), ink);
      break;
    case Eyes::wink:
      // The left eye stays an open dot, while the right one is two strokes that meet at its right
      // end, like a ">".
      if (left) {
        context.fillPath(BezierPath::circle(center, unit * 0.7), ink);
      } else {
        strokeLine(context, {center.x - unit, center.y - unit * 0.4}, {center.x + unit, center.y}, ink, unit * 0.4);
        strokeLine(context, {center.x - unit, center.y + unit * 0.4}, {center.x + unit, center.y}, ink, unit * 0.4);
      }
      break;
    case Eyes::tearful:
      context.fillPath(BezierPath::circle(center, unit * 0.9), ink);
      // A white highlight up and to the left of the centre makes the dark eye look wet, so it has
      // to come after the dark disc.
      context.fillPath(BezierPath::circle({center.x - unit * 0.3, center.y - unit * 0.3}, unit * 0.3),
                       Color::whiteColor());
      break;
  }
}

// center is the point the shapes are built around, not always the middle of their bounds, and unit
// is the same measure that the eyes use.
void drawMouth(DrawingContext& context, Mouth mouth, Point center, double unit, double phase) {
  const Color ink = Color::hex(0x2b2118);
  const Color inside = Color::hex(0xc0392b);
  switch (mouth) {
    case Mouth::smile: {
      auto arc = BezierPath::arc({center.x, center.y - unit}, unit * 1.6, 0.2 * M_PI, 0.8 * M_PI, true);
      arc.setLineWidth(unit * 0.4);
      arc.setLineCap(BezierPath::LineCap::round);
      context.strokePath(arc, ink);
      break;
    }
    case Mouth::open: {
      // Over four frames the factor is 0.8, 1.2, 0.8 and 0.4, so the oval is 1.28, 1.92, 1.28 and
      // 0.64 units high. The mouth is widest open at the top of the bounce and nearly shut during
      // the blink.
      const double open = 0.8 + 0.4 * std::sin(phase * 2 * M_PI);
      context.fillPath(BezierPath::oval(Rect(center.x - unit, center.y - unit * 0.6 * open, unit * 2,
                                             unit * 1.6 * open)),
                       inside);
      break;
    }
    case Mouth::frown: {
      auto arc = BezierPath::arc({center.x, center.y + unit * 1.4}, unit * 1.4, 1.2 * M_PI, 1.8 * M_PI, false);
      arc.setLineWidth(unit * 0.4);
      arc.setLineCap(BezierPath::LineCap::round);
      context.strokePath(arc, ink);
      break;
    }
    case Mouth::flat:
      strokeLine(context, {center.x - unit, center.y}, {center.x + unit, center.y}, ink, unit * 0.4);
      break;
    case Mouth::wavy: {
      BezierPath wave;
      // Nine points 0.3 unit apart run from -1.2 to +1.2 units. Even steps lie above the centre
      // and odd ones below it, so the line begins and ends high.
      for (int step = 0; step <= 8; ++step) {
        Point point{center.x - unit * 1.2 + step * unit * 0.3,
                    center.y + ((step % 2) ? unit * 0.3 : -unit * 0.3)};
        if (step == 0) wave.moveTo(point); else wave.lineTo(point);
      }
      wave.setLineWidth(unit * 0.3);
      context.strokePath(wave, ink);
      break;
    }
    case Mouth::tongue:
      // The smile goes first so that the tongue hangs over its line. The call recurses one level,
      // since the smile case does not call back.
      drawMouth(context, Mouth::smile, center, unit, phase);
      context.fillPath(BezierPath::oval(Rect(center.x - unit * 0.4, center.y + unit * 0.3, unit * 0.8, unit)),
                       Color::hex(0xff7b8a));
      break;
    case Mouth::small:
      context.fillPath(BezierPath::circle(center, unit * 0.35), ink);
      break;
    case Mouth::shout: {
      // Runs through 1, 1.25, 1 and 0.75 in four frames. It scales the width and the lower tip,
      // while the upper edge stays at its height, so the jaw seems to move and not the lip.
      const double open = 1 + 0.25 * std::sin(phase * 2 * M_PI);
      BezierPath shout;
      shout.moveTo({center.x - unit * 1.2 * open, center.y - unit * 0.6});
      shout.lineTo({center.x + unit * 1.2 * open, center.y - unit * 0.6});
      shout.lineTo({center.x, center.y + unit * 1.4 * open});
      shout.closeSubpath();
      context.fillPath(shout, inside);
      break;
    }
    case Mouth::grin: {
      BezierPath grin;
      grin.moveTo({center.x - unit * 1.3, center.y - unit * 0.3});
      grin.lineTo({center.x + unit * 1.3, center.y - unit * 0.3});
      // The end point comes before the control point in quadCurveTo, and curveTo likewise takes
      // its end first. This curve returns to the starting corner and bulges down towards the
      // control point.
      grin.quadCurveTo({center.x - unit * 1.3, center.y - unit * 0.3}, {center.x, center.y + unit * 1.8});
      grin.closeSubpath();
      context.fillPath(grin, Color::whiteColor());
      // The outline is stroked over the fill, because a later fill would hide the inner half of
      // the line.
      grin.setLineWidth(unit * 0.25);
      context.strokePath(grin, ink);
      break;
    }
  }
}

// The head rectangle already includes the bounce, and the phase adds the extra's own movement on
// top of it.
void drawExtra(DrawingContext& context, Extra extra, const Rect& head, double unit, double phase) {
  // Distance travelled so far: 0, 0.75, 1.5 and 2.25 units in a four-frame face, back to 0 as the
  // loop restarts. Falling things add it to y, while rising ones subtract a share of it.
  const double fall = phase * unit * 3;
  switch (extra) {
    case Extra::none:
      break;
    case Extra::sweat: {
      BezierPath drop;
      // The tip of the drop, near the upper right of the head. The two curves below run down one
      // side and back up the other, and since both are placed relative to this point the whole
      // drop slides down with it.
      const Point top{head.maxX() - unit * 1.5, head.minY() + unit * 2 + fall};
      drop.moveTo(top);
      drop.quadCurveTo({top.x - unit, top.y + unit * 2}, {top.x - unit * 1.2, top.y + unit * 1.2});
      drop.quadCurveTo(top, {top.x + unit * 1.2, top.y + unit * 1.2});
      context.fillPath(drop, Color::hex(0x64b5f6));
      break;
    }
    case Extra::blush:
      // The two ovals mirror each other: 1 to 3.2 units in from the left edge, and the same from
      // the right. Alpha 0.7 lets the skin show through.
      context.fillPath(BezierPath::oval(Rect(head.minX() + unit, head.midY() + unit, unit * 2.2, unit * 1.2)),
                       Color::hex(0xff8a80, 0.7));
      context.fillPath(BezierPath::oval(Rect(head.maxX() - unit * 3.2, head.midY() + unit, unit * 2.2, unit * 1.2)),
                       Color::hex(0xff8a80, 0.7));
      break;
    case Extra::tears:
      // Both tears keep the same inset of 2.2 to 3.2 units from their side of the head. They move
      // at 0.6 of the fall, at most 1.35 units in four frames, which keeps them on the face.
      context.fillPath(BezierPath::oval(Rect(head.minX() + unit * 2.2, head.midY() + fall * 0.6, unit, unit * 1.8)),
                       Color::hex(0x4fc3f7));
      context.fillPath(BezierPath::oval(Rect(head.maxX() - unit * 3.2, head.midY() + fall * 0.6, unit, unit * 1.8)),
                       Color::hex(0x4fc3f7));
      break;
    case Extra::steam:
      // One puff at either side of the head. Both rise and swell together, from 0.8 unit in radius
      // in the first frame to 1.175 in the fourth.
      for (int puff = 0; puff < 2; ++puff) {
        const double x = puff == 0 ? head.minX() + unit : head.maxX() - unit * 2.5;
        context.fillPath(BezierPath::circle({x, head.minY() + unit - fall * 0.5}, unit * (0.8 + phase * 0.5)),
                         Color::white(0.85, 0.9));
      }
      break;
    case Extra::zzz: {
      // Top edge of a single Z made of three strokes, the upper bar, the diagonal and the lower
      // bar. The letter floats up as the phase grows.
      const double y = head.minY() + unit * 2 - fall * 0.5;
      strokeLine(context, {head.maxX() - unit * 3, y}, {head.maxX() - unit, y}, Color::hex(0x5c6bc0), unit * 0.35);
      strokeLine(context, {head.maxX() - unit, y}, {head.maxX() - unit * 3, y + unit * 2}, Color::hex(0x5c6bc0),
                 unit * 0.35);
      strokeLine(context, {head.maxX() - unit * 3, y + unit * 2}, {head.maxX() - unit, y + unit * 2},
                 Color::hex(0x5c6bc0), unit * 0.35);
      break;
    }
    case Extra::question: {
      auto hook = BezierPath::arc({head.maxX() - unit * 2, head.minY() + unit * 2}, unit, M_PI, 2.5 * M_PI, false);
      // The straight stem continues from the end of the arc as part of one path, so the round caps
      // fall on the two outer ends alone. The dot is a separate fill one unit below the stem.
      hook.lineTo({head.maxX() - unit * 2, head.minY() + unit * 4});
      hook.setLineWidth(unit * 0.5);
      hook.setLineCap(BezierPath::LineCap::round);
      context.strokePath(hook, Color::hex(0x1e88e5));
      context.fillPath(BezierPath::circle({head.maxX() - unit * 2, head.minY() + unit * 5}, unit * 0.3),
                       Color::hex(0x1e88e5));
      break;
    }
    case Extra::heart: {
      // The heart beats: 1.2, 1.5, 1.2 and 0.9 units in the four frames. Its points are all
      // multiples of size around a fixed centre, so it grows in place.
      const double size = unit * (1.2 + 0.3 * std::sin(phase * 2 * M_PI));
      const Point center{head.maxX() - unit * 2, head.minY() + unit * 2};
      BezierPath heart;
      heart.moveTo({center.x, center.y + size});
      // From the bottom tip up the left side to the notch; the second curve mirrors it down the
      // right side and closes the shape at the tip.
      heart.curveTo({center.x, center.y - size * 0.4}, {center.x - size * 1.6, center.y},
                    {center.x - size * 0.6, center.y - size * 1.2});
      heart.curveTo({center.x, center.y + size}, {center.x + size * 0.6, center.y - size * 1.2},
                    {center.x + size * 1.6, center.y});
      context.fillPath(heart, Color::hex(0xe91e63));
      break;
    }
    case Extra::blood:
      context.fillPath(BezierPath::oval(Rect(head.midX() - unit * 0.5, head.maxY() - unit * 3 + fall * 0.5, unit,
                                             unit * 1.6)),
                       Color::hex(0xd32f2f));
      break;
    case Extra::smoke:
      // The two puffs differ in size, grey, opacity and speed, so they drift apart instead of
      // moving as one.
      context.fillPath(BezierPath::circle({head.midX() + unit * 2, head.minY() + unit * 0.5 - fall * 0.3}, unit),
                       Color::white(0.3, 0.6));
      context.fillPath(BezierPath::circle({head.midX() - unit * 2, head.minY() + unit - fall * 0.2}, unit * 0.8),
                       Color::white(0.35, 0.5));
      break;
    case Extra::sparkle:
      for (int spark = 0; spark < 3; ++spark) {
        // Three dots a third of a turn apart circle the middle of the head at 4.5 units. They make
        // one whole turn per loop, which brings the last frame smoothly back to the first.
        const double angle = phase * 2 * M_PI + spark * 2 * M_PI / 3;
        const Point center{head.midX() + std::cos(angle) * unit * 4.5, head.midY() + std::sin(angle) * unit * 4.5};
        context.fillPath(BezierPath::circle(center, unit * 0.45), Color::hex(0xffd54f));
      }
      break;
  }
}

// Draws one frame as a square picture of the given side. The order is the layering: shadow, skin,
// outline, hair, eyes, mouth, extra. With a default pose it gives the still face used for buttons
// and tabs.
std::shared_ptr<const graphics::Image> drawFace(const FaceLook& look, int side, const FramePose& pose) {
  auto bitmap = graphics::BitmapContext::begin(Size(side, side));
  DrawingContext& context = bitmap->context();
  // The side is 20 units whatever its size, so the same proportions serve small faces and large
  // ones: a side of 50 gives a unit of 2.5.
  const double unit = side / 20.0;
  const double lift = pose.bounce * side;
  // The head is 16 units across. The bounce is at most 0.04 * 20 = 0.8 unit, so its top moves
  // between 1.7 and 3.3 and its bottom reaches 19.3. The shadow, 0.6 lower, ends at 19.9, just
  // inside the picture; a larger bounce would cut it off.
  const Rect head(unit * 2, unit * 2.5 - lift, side - unit * 4, side - unit * 4);
  context.fillPath(BezierPath::oval(head.offsetBy(0, unit * 0.6)), Color::black().withAlpha(0.12));
  context.fillPath(BezierPath::oval(head), look.skin);
  auto outline = BezierPath::oval(head);
  outline.setLineWidth(unit * 0.35);
  context.strokePath(outline, Color::hex(0x6d4c41));
  // The hair covers the top of the outline and has to come before the eyes. The fringe reaches
  // about 6.5 units below the top of the head in the middle and a little lower over the eyes,
  // whose centres lie at 7.5, so the two can touch.
  if (look.hair) {
    BezierPath fringe;
    fringe.moveTo({head.minX(), head.midY()});
    fringe.curveTo({head.maxX(), head.midY()}, {head.minX(), head.minY() - unit * 2},
                   {head.maxX(), head.minY() - unit * 2});
    fringe.quadCurveTo({head.minX(), head.midY()}, {head.midX(), head.minY() + unit * 5});
    fringe.closeSubpath();
    context.fillPath(fringe, look.hairColor);
    // Two overlapping circles at the upper right form the bow. They are filled after the fringe so
    // that they lie on top of it.
    context.fillPath(BezierPath::circle({head.maxX() - unit, head.minY() + unit}, unit * 1.4),
                     Color::hex(0xff4081));
    context.fillPath(BezierPath::circle({head.maxX() + unit * 0.6, head.minY() + unit * 1.8}, unit * 1.1),
                     Color::hex(0xff4081));
  }
  const double eyeY = head.midY() - unit * 0.5;
  // Eyes sit 3 units to either side of the middle; the flags true and false tell drawEye which
  // side it is drawing.
  drawEye(context, look.eyes, {head.midX() - unit * 3, eyeY}, unit, pose.blink, true, pose.phase);
  drawEye(context, look.eyes, {head.midX() + unit * 3, eyeY}, unit, pose.blink, false, pose.phase);
  drawMouth(context, look.mouth, {head.midX(), head.midY() + unit * 3}, unit, pose.phase);
  drawExtra(context, look.extra, head, unit, pose.phase);
  return bitmap->finishImage();
}

// Animated WebP (lossy, alpha kept) of the frames, each shown for frameMilliseconds.
bool writeAnimatedWebp(const std::filesystem::path& path, const std::vector<std::shared_ptr<const graphics::Image>>& frames,
                       int frameMilliseconds) {
  // The list must not be empty, and its pictures must be of one size: the first one sets the
  // canvas and the pixel loops for the rest.
  const int width = frames.front()->pixelWidth();
  const int height = frames.front()->pixelHeight();
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options)) return false;
  // Zero means that the animation repeats without end.
  options.anim_params.loop_count = 0;
  WebPAnimEncoder* encoder = WebPAnimEncoderNew(width, height, &options);
  if (!encoder) return false;
  WebPConfig config;
  WebPConfigInit(&config);
  config.lossless = 0;
  config.quality = 85;
  int timestamp = 0;
  bool ok = true;
  for (const auto& frame : frames) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Channels are taken as 0 to 1 and rounded to the nearest byte, so 0.5 becomes 128. A
        // value outside that range would wrap in the cast to eight bits.
        const Color color = frame->colorAt(x, y);
        std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        pixel[0] = static_cast<std::uint8_t>(std::lround(color.red * 255));
        pixel[1] = static_cast<std::uint8_t>(std::lround(color.green * 255));
        pixel[2] = static_cast<std::uint8_t>(std::lround(color.blue * 255));
        pixel[3] = static_cast<std::uint8_t>(std::lround(color.alpha * 255));
        // Where alpha rounds to 0 the colour cannot be seen, so it is cleared. Invisible pixels
        // then have one value, which leaves the encoder no hidden colour noise to spend bytes on.
        if (pixel[3] == 0) pixel[0] = pixel[1] = pixel[2] = 0;
      }
    }
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.width = width;
    picture.height = height;
    // Makes the import fill the ARGB buffer, the form in which the animation encoder compares
    // frames, instead of YUV planes. It must be set before the import.
    picture.use_argb = 1;
    // The timestamp is the moment at which the frame begins. The import allocates the picture's
    // pixels, so the picture is freed below whether or not this succeeds, before a failure leaves
    // the loop.
    ok = WebPPictureImportRGBA(&picture, rgba.data(), width * 4) &&
         WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
    WebPPictureFree(&picture);
    if (!ok) break;
    timestamp += frameMilliseconds;
  }
  WebPData data;
  // Initialised before anything can fail, so that WebPDataClear below works even when nothing was
  // assembled.
  WebPDataInit(&data);
  // The call with no frame marks the end and so gives the last frame its duration: four frames of
  // 180 ms start at 0, 180, 360 and 540, and this passes 720. After an earlier failure the &&
  // skips both calls, and control still reaches the cleanup.
  ok = ok && WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr) && WebPAnimEncoderAssemble(encoder, &data);
  if (ok) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.bytes), static_cast<std::streamsize>(data.size));
    // Also false when the file could not be opened, for instance because its folder does not
    // exist; callers create the folders first.
    ok = static_cast<bool>(file);
  }
  WebPDataClear(&data);
  WebPAnimEncoderDelete(encoder);
  return ok;
}

// Renders four poses of one look and encodes them as a loop of 4 * 180 = 720 ms. The blink is tied
// to the last pose, so it lasts 180 ms.
bool writeFace(const std::filesystem::path& path, const FaceLook& look, int side) {
  constexpr int kFrames = 4;
  std::vector<std::shared_ptr<const graphics::Image>> frames;
  for (int frame = 0; frame < kFrames; ++frame) frames.push_back(drawFace(look, side, poseFor(frame, kFrames)));
  return writeAnimatedWebp(path, frames, 180);
}

// Looks in the order of FaceListMgr's names.
std::vector<FaceLook> brimelLooks() {
  const Color skin = Color::hex(0xffe0b2);
  // main pairs these rows with the manager's names by index, so there must be at least as many
  // rows as names, and a new name needs its row at the same position. Row 8 also serves as a set
  // button and as the keyboard logo.
  return {
      {skin, Eyes::tearful, Mouth::open, Extra::tears},       // 大哭
      {skin, Eyes::happyArcs, Mouth::grin, Extra::none},      // 大笑
      {skin, Eyes::wide, Mouth::small, Extra::sparkle},       // 弹
      {Color::hex(0xffab91), Eyes::lines, Mouth::shout, Extra::steam},  // 愤怒
      {skin, Eyes::happyArcs, Mouth::small, Extra::blush},    // 害羞
      {skin, Eyes::lines, Mouth::flat, Extra::sweat},         // 汗
      {Color::hex(0xd7ccc8), Eyes::dots, Mouth::flat, Extra::none},   // 黑线
      {skin, Eyes::lines, Mouth::grin, Extra::none},          // 奸笑
      {skin, Eyes::happyArcs, Mouth::smile, Extra::none},     // 开心
      {skin, Eyes::crosses, Mouth::shout, Extra::sweat},      // 喷
      {skin, Eyes::dots, Mouth::wavy, Extra::sweat},          // 瀑布汗
      {Color::hex(0xe6ee9c), Eyes::lines, Mouth::wavy, Extra::none},  // 憔悴
      {Color::hex(0x8d6e63), Eyes::crosses, Mouth::open, Extra::smoke},  // 烧焦
      {Color::hex(0xffccbc), Eyes::lines, Mouth::frown, Extra::steam},   // 生气
      {skin, Eyes::lines, Mouth::smile, Extra::sparkle},      // 耍酷
      {skin, Eyes::happyArcs, Mouth::small, Extra::zzz},      // 睡觉
      {skin, Eyes::crosses, Mouth::open, Extra::blood},       // 吐血
      {skin, Eyes::tearful, Mouth::frown, Extra::none},       // 委屈
      {skin, Eyes::tearful, Mouth::shout, Extra::tears},      // 呜哇
      {skin, Eyes::dots, Mouth::flat, Extra::none},           // 无语
      {skin, Eyes::stars, Mouth::tongue, Extra::none},        // 想要
      {skin, Eyes::happyArcs, Mouth::grin, Extra::heart},     // 心花怒放
      {skin, Eyes::dots, Mouth::small, Extra::question},      // 疑问
      {skin, Eyes::spirals, Mouth::wavy, Extra::none},        // 晕
      {skin, Eyes::wink, Mouth::tongue, Extra::none},         // 眨眼
      {skin, Eyes::wide, Mouth::open, Extra::none},           // 震惊
  };
}

std::vector<FaceLook> loliLooks() {
  const Color skin = Color::hex(0xfff3e0);
  // Matched by index to the manager's second list under the same rule as the first set. Row 17,
  // the heart, is also the picture of this set's button.
  std::vector<FaceLook> looks = {
      {skin, Eyes::wide, Mouth::shout, Extra::steam},         // 催更
      {skin, Eyes::stars, Mouth::grin, Extra::sparkle},       // 好顶赞
      {skin, Eyes::lines, Mouth::wavy, Extra::none},          // 作者短小
      {skin, Eyes::happyArcs, Mouth::open, Extra::sparkle},   // 高产
      {skin, Eyes::crosses, Mouth::shout, Extra::none},       // 啪
      {skin, Eyes::wide, Mouth::open, Extra::sweat},          // 啊啊
      {skin, Eyes::lines, Mouth::flat, Extra::smoke},         // 点蜡
      {Color::hex(0xb0bec5), Eyes::dots, Mouth::small, Extra::none},  // 关灯
      {skin, Eyes::tearful, Mouth::frown, Extra::tears},      // 哭
      {skin, Eyes::wide, Mouth::smile, Extra::blush},         // 老师
      {skin, Eyes::happyArcs, Mouth::small, Extra::blood},    // 流鼻血
      {skin, Eyes::spirals, Mouth::flat, Extra::question},    // 懵逼
      {skin, Eyes::lines, Mouth::tongue, Extra::zzz},         // 摸鱼
      {skin, Eyes::wide, Mouth::small, Extra::question},      // 纳尼
      {skin, Eyes::wink, Mouth::grin, Extra::smoke},          // 手榴弹
      {skin, Eyes::lines, Mouth::flat, Extra::sparkle},       // 谁在装逼
      {skin, Eyes::happyArcs, Mouth::small, Extra::zzz},      // 晚安
      {skin, Eyes::happyArcs, Mouth::smile, Extra::heart},    // 心
      {skin, Eyes::lines, Mouth::frown, Extra::sweat},        // 幺幺零
      {Color::hex(0xc5e1a5), Eyes::crosses, Mouth::wavy, Extra::none},  // 药丸
      {skin, Eyes::dots, Mouth::small, Extra::question},      // 疑问
      {skin, Eyes::tearful, Mouth::flat, Extra::sweat},       // orz
  };
  const Color hairs[] = {Color::hex(0x6b3f2a), Color::hex(0x3949ab), Color::hex(0xad1457), Color::hex(0x00897b)};
  // The rows above leave the hair out, and it is added here for the whole set. Colours repeat
  // after four, so row 5 gets the second one; the 4 has to match the length of hairs.
  for (std::size_t i = 0; i < looks.size(); ++i) {
    looks[i].hair = true;
    looks[i].hairColor = hairs[i % 4];
  }
  return looks;
}

// The face panel's cells past a set's last name still show the picture of
// their index: unnamed faces that hand out no token.
std::vector<FaceLook> unnamedBrimelLooks() {
  // A single look is enough, because main takes the index modulo the number of looks and repeats
  // it for further cells.
  return {{Color::hex(0xffe0b2), Eyes::dots, Mouth::smile, Extra::none}};
}

std::vector<FaceLook> unnamedLoliLooks() {
  const Color skin = Color::hex(0xfff3e0);
  std::vector<FaceLook> looks = {
      {skin, Eyes::dots, Mouth::smile, Extra::none},      {skin, Eyes::happyArcs, Mouth::small, Extra::none},
      {skin, Eyes::wink, Mouth::smile, Extra::none},      {skin, Eyes::lines, Mouth::small, Extra::blush},
      {skin, Eyes::wide, Mouth::flat, Extra::none},       {skin, Eyes::happyArcs, Mouth::tongue, Extra::none},
  };
  for (FaceLook& look : looks) {
    look.hair = true;
    look.hairColor = Color::hex(0x6b3f2a);
  }
  return looks;
}

// The cells of a set in the face panel: its pages (names - 2) / divisor + 1,
// each with its faces per page (the last cell holds the delete key).
std::size_t panelCells(std::size_t names, std::size_t divisor, std::size_t facesPerPage) {
  // The division is of unsigned integers and rounds down. 26 names with 28 and 27 give (24 / 28 +
  // 1) * 27 = 27 cells; 22 names with 15 and 14 give (20 / 15 + 1) * 14 = 28. names must be at
  // least 2, as the subtraction would wrap below that.
  return ((names - 2) / divisor + 1) * facesPerPage;
}

bool writePng(const std::filesystem::path& path, const std::shared_ptr<const graphics::Image>& image) {
  // A missing picture counts as a failed write and is not dereferenced.
  return image && image->writePNG(path);
}

// A small picture of size points drawn by draw, at scale 2 (for "@2x" names)
// or 1 (pictures read by file path).
template <class Draw>
std::shared_ptr<const graphics::Image> drawIcon(Size size, Draw draw, double scale = 2) {
  // draw works in points whatever the scale: an icon of 30 by 22 points has 60 by 44 pixels at
  // scale 2, and the drawing code stays the same.
  auto bitmap = graphics::BitmapContext::begin(size, false, scale);
  draw(bitmap->context(), size);
  return bitmap->finishImage();
}

// Outlines a key with its point to the left and a cross inside. The shape follows the size, but
// the line width of 1.5 does not. At 30 by 22 the point is at (4.4, 11) and the body runs from x
// 10.5 to 25.6.
void drawDeleteKey(DrawingContext& context, Size size, Color color) {
  const double inset = size.height * 0.2;
  BezierPath key;
  key.moveTo({inset, size.height / 2});
  key.lineTo({size.width * 0.35, inset});
  key.lineTo({size.width - inset, inset});
  key.lineTo({size.width - inset, size.height - inset});
  key.lineTo({size.width * 0.35, size.height - inset});
  key.closeSubpath();
  key.setLineWidth(1.5);
  key.setLineJoin(BezierPath::LineJoin::round);
  context.strokePath(key, color);
  // Right of the middle, because the pointed end takes up the left part and the cross should look
  // centred in the body.
  const Point center{size.width * 0.62, size.height / 2};
  const double arm = size.height * 0.16;
  strokeLine(context, {center.x - arm, center.y - arm}, {center.x + arm, center.y + arm}, color, 1.5);
  strokeLine(context, {center.x - arm, center.y + arm}, {center.x + arm, center.y - arm}, color, 1.5);
}

// The name is stored without brackets; writePackage adds them when it makes the token.
struct PackageEmoticon {
  std::string name;
  FaceLook look;
};

// Comment lists show faces centred in 24-point attachments: a picture of
// that size (48 pixels at scale 2) for each token of Face.plist.
constexpr int kCommentFacePixels = 48;
// The size in points as text, half of kCommentFacePixels because the files are drawn at scale 2.
// The two have to change together.
const char* const kCommentFaceSize = "{24, 24}";

void addCommentFace(const std::filesystem::path& folder, foundation::Value& facePlist, const std::string& token,
                    const std::string& name, const FaceLook& look) {
  std::filesystem::create_directories(folder);
  if (!writeFace(folder / (name + "@2x.webp"), look, kCommentFacePixels)) std::fprintf(stderr, "failed: %s\n", name.c_str());
  // The token is the key, so a name that comes up again replaces the earlier entry. The order of
  // the calls in main thus decides which picture a shared name shows, while both files stay on
  // disk.
  facePlist[token] = {{"name", name + ".webp"}, {"size", kCommentFaceSize}};
}

// Writes one package: its pictures and "brimel.plist", and adds its tokens to Face.plist.
void writePackage(const std::filesystem::path& folder, const std::string& id, const std::string& displayName,
                  const std::string& tabIcon, int rows, int columns, const std::vector<PackageEmoticon>& emoticons,
                  const std::string& picturePrefix, const std::filesystem::path& commentFolder,
                  foundation::Value& facePlist) {
  const std::filesystem::path packageFolder = folder / id;
  std::filesystem::create_directories(packageFolder);
  foundation::Value list = foundation::Value::array();
  for (std::size_t i = 0; i < emoticons.size(); ++i) {
    // The number is padded to two digits and follows the position in the list: tm_cat_00.webp,
    // tm_cat_01.webp and so on. Inserting an emoticon in the middle therefore renames the pictures
    // after it.
    const std::string picture = foundation::StringFormat::format("%@_%02ld.webp", {picturePrefix, static_cast<long>(i)});
    if (!writeFace(packageFolder / picture, emoticons[i].look, 64)) std::fprintf(stderr, "failed: %s\n", picture.c_str());
    const std::string token = "[" + emoticons[i].name + "]";
    // Both picture keys name the same WebP file. The displayed size of 40 by 40 is stated here and
    // does not come from the 64-pixel side of the picture.
    list.push_back({{"chs", token}, {"webp", picture}, {"png", picture}, {"size", "{40, 40}"}, {"type", "1"}});
    // The comment pictures of both packages and both face sets share one folder, so the prefix
    // must differ between packages or their files would overwrite each other.
    addCommentFace(commentFolder, facePlist, token,
                   foundation::StringFormat::format("comment_%@_%02ld", {picturePrefix, static_cast<long>(i)}),
                   emoticons[i].look);
  }
  foundation::Value package = {{"group_name_cn", displayName}, {"rows", rows}, {"columns", columns},
                               {"emoticons", list}};
  // The key is left out altogether, instead of being written as an empty text, when a package has
  // no tab picture of its own.
  if (!tabIcon.empty()) package["group_name_icon"] = tabIcon;
  foundation::PropertyList::writeFile(packageFolder / "brimel.plist", package, foundation::PropertyList::Format::XML);
}

}  // namespace

int main(int argc, char** argv) {
  // The folder is the one required argument. Status 2 reports wrong usage, before anything has
  // been created.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path resources(argv[1]);
  const std::filesystem::path faces = resources / "images" / "faces";
  const std::filesystem::path emoticons = resources / "emoticons";
  const std::filesystem::path comments = faces / "comment";
  std::filesystem::create_directories(faces);
  std::filesystem::create_directories(emoticons);

  // The first system: two face sets and the display table of comment lists.
  const FaceListMgr& manager = FaceListMgr::shareInstance();
  // Collects the tokens of both emoticon systems. The face loops and writePackage add to it, so it
  // can be written only at the very end.
  foundation::Value facePlist = foundation::Value::object();
  const auto brimel = brimelLooks();
  const auto loli = loliLooks();
  // The manager's list sets the number of pictures and supplies the tokens, while the looks come
  // from the table here. Each name yields two files: a 50-pixel face for the panel and a smaller
  // one for comments.
  for (std::size_t i = 0; i < manager.brimelFaceListArray().size(); ++i) {
    const std::string file = foundation::StringFormat::format("BrimelFace_%d.webp", {static_cast<long>(i)});
    if (!writeFace(faces / file, brimel[i], 50)) std::fprintf(stderr, "failed: %s\n", file.c_str());
    addCommentFace(comments, facePlist, "[" + manager.brimelFaceListArray()[i] + "]",
                   foundation::StringFormat::format("comment_brimel_%d", {static_cast<long>(i)}), brimel[i]);
  }
  // Runs after the first set, so its entry wins in Face.plist where the two sets share a name, as
  // the rows for 疑问 suggest. The panel faces are larger here, 75 pixels.
  for (std::size_t i = 0; i < manager.loliFaceListArray().size(); ++i) {
    const std::string file = foundation::StringFormat::format("LoliFace_%d.webp", {static_cast<long>(i)});
    if (!writeFace(faces / file, loli[i], 75)) std::fprintf(stderr, "failed: %s\n", file.c_str());
    addCommentFace(comments, facePlist, "[" + manager.loliFaceListArray()[i] + "]",
                   foundation::StringFormat::format("comment_loli_%d", {static_cast<long>(i)}), loli[i]);
  }
  // The unnamed cells of the panel: 4 by 7 Brimel faces and 3 by 5 Loli faces a page.
  const auto writeUnnamed = [&faces](const char* format, std::size_t named, std::size_t cells,
                                     const std::vector<FaceLook>& looks, int side) {
    // Numbering goes on from the last named face, and the looks start again from the first when
    // they run out, so looks must not be empty. Nothing is added to Face.plist, and the loop does
    // nothing when the names already fill the cells.
    for (std::size_t i = named; i < cells; ++i) {
      const std::string file = foundation::StringFormat::format(format, {static_cast<long>(i)});
      if (!writeFace(faces / file, looks[(i - named) % looks.size()], side)) std::fprintf(stderr, "failed: %s\n", file.c_str());
    }
  };
  const std::size_t brimelNames = manager.brimelFaceListArray().size();
  const std::size_t loliNames = manager.loliFaceListArray().size();
  // The divisors 28 and 15 count the delete key's cell and the counts 27 and 14 do not. With 26
  // and 22 names this writes one extra face, number 26, and below it six, numbers 22 to 27, one
  // for each look in that table.
  writeUnnamed("BrimelFace_%d.webp", brimelNames, panelCells(brimelNames, 28, 27), unnamedBrimelLooks(), 50);
  writeUnnamed("LoliFace_%d.webp", loliNames, panelCells(loliNames, 15, 14), unnamedLoliLooks(), 75);

  // The panel's delete key and set buttons.
  writePng(faces / "DeleteEmoticonBtn@2x.png",
           drawIcon({30, 22}, [](DrawingContext& context, Size size) { drawDeleteKey(context, size, Color::hex(0x757575)); }));
  // The face is drawn at 40 pixels because 20 points at scale 2 are 40 pixels, so it is copied
  // without scaling. The empty braces give a resting pose: no bounce, eyes open.
  writePng(faces / "zibbzi_03@2x.png", drawIcon({20, 20}, [&](DrawingContext& context, Size size) {
             context.drawImage(*drawFace(brimel[8], 40, {}), Rect(0, 0, size.width, size.height));
           }));
  writePng(faces / "zibbniang_03@2x.png", drawIcon({20, 20}, [&](DrawingContext& context, Size size) {
             context.drawImage(*drawFace(loli[17], 40, {}), Rect(0, 0, size.width, size.height));
           }));

  // The second system: packages of emoticons, listed in emoticons.plist.
  const char* catNames[] = {"开心", "大笑", "偷笑", "害羞", "爱心", "星星眼", "眨眼", "吐舌", "酷",  "得意",
                            "疑问", "晕",   "汗",   "无语", "委屈", "哭",     "大哭", "生气", "怒", "惊讶",
                            "睡",   "困",   "吐血", "再见"};
  // Runs parallel to catNames, row for row, with 24 entries in both. The loop below is bounded by
  // the names, so this table must not be the shorter one.
  const FaceLook catLooks[] = {
      {Color::hex(0xffcc80), Eyes::happyArcs, Mouth::smile, Extra::none},
      {Color::hex(0xffcc80), Eyes::happyArcs, Mouth::grin, Extra::none},
      {Color::hex(0xffcc80), Eyes::lines, Mouth::small, Extra::blush},
      {Color::hex(0xffcc80), Eyes::happyArcs, Mouth::small, Extra::blush},
      {Color::hex(0xffcc80), Eyes::happyArcs, Mouth::smile, Extra::heart},
      {Color::hex(0xffcc80), Eyes::stars, Mouth::open, Extra::none},
      {Color::hex(0xffcc80), Eyes::wink, Mouth::smile, Extra::none},
      {Color::hex(0xffcc80), Eyes::dots, Mouth::tongue, Extra::none},
      {Color::hex(0xffcc80), Eyes::lines, Mouth::smile, Extra::sparkle},
      {Color::hex(0xffcc80), Eyes::lines, Mouth::grin, Extra::none},
      {Color::hex(0xffcc80), Eyes::dots, Mouth::small, Extra::question},
      {Color::hex(0xffcc80), Eyes::spirals, Mouth::wavy, Extra::none},
      {Color::hex(0xffcc80), Eyes::lines, Mouth::flat, Extra::sweat},
      {Color::hex(0xffcc80), Eyes::dots, Mouth::flat, Extra::none},
      {Color::hex(0xffcc80), Eyes::tearful, Mouth::frown, Extra::none},
      {Color::hex(0xffcc80), Eyes::tearful, Mouth::frown, Extra::tears},
      {Color::hex(0xffcc80), Eyes::tearful, Mouth::shout, Extra::tears},
      {Color::hex(0xffab91), Eyes::lines, Mouth::frown, Extra::steam},
      {Color::hex(0xff8a65), Eyes::lines, Mouth::shout, Extra::steam},
      {Color::hex(0xffcc80), Eyes::wide, Mouth::open, Extra::none},
      {Color::hex(0xffcc80), Eyes::happyArcs, Mouth::small, Extra::zzz},
      {Color::hex(0xffcc80), Eyes::lines, Mouth::wavy, Extra::zzz},
      {Color::hex(0xffcc80), Eyes::crosses, Mouth::open, Extra::blood},
      {Color::hex(0xffcc80), Eyes::happyArcs, Mouth::smile, Extra::sparkle},
  };
  std::vector<PackageEmoticon> cats;
  // The prefix keeps these tokens apart from those of the face sets: [喵-开心] and [开心] can both
  // stand in Face.plist.
  for (std::size_t i = 0; i < std::size(catNames); ++i) cats.push_back({std::string("喵-") + catNames[i], catLooks[i]});
  const char* bunNames[] = {"好耶", "加油", "收到", "辛苦", "晚安", "早安", "冲鸭", "哼", "嗯嗯", "抱抱", "拜托", "谢谢"};
  std::vector<PackageEmoticon> buns;
  for (std::size_t i = 0; i < std::size(bunNames); ++i) {
    // Steps of five spread the buns over the cat looks: 0, 5, 10, 15, 20, then 25 % 24 = 1, 6 and
    // so on. As 5 and 24 share no factor, the twelve looks are distinct. This is a copy, so the
    // new skin colour leaves the cats alone.
    FaceLook look = catLooks[(i * 5) % std::size(catLooks)];
    look.skin = Color::hex(0xf8bbd0);
    buns.push_back({std::string("团子-") + bunNames[i], look});
  }

  // Written with "@2x" in its name, while the package below refers to it as tm_tab_cat.png. The
  // 48-pixel face again fits 24 points at scale 2 exactly.
  writePng(emoticons / "tm_tab_cat@2x.png", drawIcon({24, 24}, [&](DrawingContext& context, Size size) {
             context.drawImage(*drawFace(catLooks[0], 48, {}), Rect(0, 0, size.width, size.height));
           }));
  // The packages must be written before Face.plist, since these calls add their tokens to it. The
  // second one passes an empty tab icon and so gets no icon key.
  writePackage(emoticons, "brimel_cat", "喵喵", "tm_tab_cat.png", 3, 7, cats, "tm_cat", comments, facePlist);
  writePackage(emoticons, "brimel_bun", "团子", "", 2, 5, buns, "tm_bun", comments, facePlist);
  // The ids repeat the folder names passed to writePackage, where each package's own brimel.plist
  // lies. A new package needs an entry here as well as its call above.
  foundation::Value packageList = {{"packages", foundation::Value::array({{{"id", "brimel_cat"}}, {{"id", "brimel_bun"}}})}};
  foundation::PropertyList::writeFile(emoticons / "emoticons.plist", packageList, foundation::PropertyList::Format::XML);

  // Pictures of the keyboard and the comment sheet.
  writePng(emoticons / "icon_emoticon_delete.png",
           drawIcon({30, 22}, [](DrawingContext& context, Size size) { drawDeleteKey(context, size, Color::hex(0x616161)); }, 1));
  // The mascot over the comment sheet is drawn up to 97 x 69 points of a
  // 360-point-wide screen, more on wider ones: drawn at three times that, so
  // it is only ever scaled down.
  writePng(emoticons / "icon_emoticon_keyboard_logo.png", drawIcon({291, 207}, [&](DrawingContext& context, Size size) {
             // The face is a square as high as the picture, 207, with (291 - 207) / 2 = 42 left
             // clear on either side. It is rendered at 414 pixels and reduced by half, which
             // smooths its edges.
             const double side = size.height;
             context.drawImage(*drawFace(brimel[8], static_cast<int>(side * 2), {}),
                               Rect((size.width - side) / 2, 0, side, side));
           }, 1));
  writePng(emoticons / "icon_emoticon_keyboard_close.png", drawIcon({24, 24}, [](DrawingContext& context, Size size) {
             const Color grey = Color::hex(0x9e9e9e);
             // Two diagonals with a margin of 6 on each side, wide enough to keep the round line
             // ends inside the picture.
             strokeLine(context, {6, 6}, {size.width - 6, size.height - 6}, grey, 2);
             strokeLine(context, {6, size.height - 6}, {size.width - 6, 6}, grey, 2);
           }, 1));
  // Coordinates are fixed numbers for a 24 by 24 picture, which is why the size passed in has no
  // name; another size would mean new numbers.
  writePng(emoticons / "icon_emoticon_keyboard_emoticon.png", drawIcon({24, 24}, [](DrawingContext& context, Size) {
             auto face = BezierPath::circle({12, 12}, 9);
             face.setLineWidth(1.5);
             context.strokePath(face, Color::hex(0x757575));
             context.fillPath(BezierPath::circle({9, 10}, 1.2), Color::hex(0x757575));
             context.fillPath(BezierPath::circle({15, 10}, 1.2), Color::hex(0x757575));
             auto smile = BezierPath::arc({12, 12}, 5, 0.2 * M_PI, 0.8 * M_PI, true);
             smile.setLineWidth(1.5);
             context.strokePath(smile, Color::hex(0x757575));
           }, 1));
  writePng(emoticons / "icon_emoticon_keyboard_nomal.png", drawIcon({24, 24}, [](DrawingContext& context, Size) {
             auto board = BezierPath::roundedRect(Rect(3, 6, 18, 12), 2);
             board.setLineWidth(1.5);
             context.strokePath(board, Color::hex(0x757575));
             // Keys start at x 6, 9.5, 13 and 16.5, and the last one ends at 18.5, inside the
             // board that spans 3 to 21. The bar below them is the space key.
             for (int key = 0; key < 4; ++key) context.fillRect(Rect(6 + key * 3.5, 9, 2, 2), Color::hex(0x757575));
             context.fillRect(Rect(8, 14, 8, 1.5), Color::hex(0x757575));
           }, 1));
  writePng(emoticons / "icon_emoticon_keyboard_yellow_bg.png", drawIcon({40, 30}, [](DrawingContext& context, Size size) {
             context.fillPath(BezierPath::roundedRect(Rect(0, 0, size.width, size.height), 4), Color::hex(0xffc107));
           }, 1));

  // Comes last because the table is complete only after the face loops and both packages. Pictures
  // that failed have been reported on stderr and do not change the exit status.
  foundation::PropertyList::writeFile(resources / "Face.plist", facePlist, foundation::PropertyList::Format::XML);
  return 0;
}
