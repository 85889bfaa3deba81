// Drawing helpers shared by the tools that draw the app's pictures: round
// strokes, paths of lines, stars, hearts and people, and drawing a picture at scale 2 into a
// PNG file.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Forward.h"

namespace picturedrawing {

inline constexpr double kPi = 3.14159265358979323846;

// Draws a picture of the given size in points.
using DrawFunction = std::function<void(graphics::DrawingContext&, foundation::Size)>;

// Strokes path with round caps and joins.
void stroke(graphics::DrawingContext& context, graphics::BezierPath path, graphics::Color color, double width);

// Adds lines through points to path, starting with a move to the first. Every
// coordinate is multiplied by unit, so icons can be laid out on a grid.
void addLines(graphics::BezierPath& path, std::initializer_list<foundation::Point> points, double unit = 1);
// The same lines closed back to the first point.
void addPolygon(graphics::BezierPath& path, std::initializer_list<foundation::Point> points, double unit = 1);

// A five-pointed star, its top point straight above center.
graphics::BezierPath starPath(foundation::Point center, double outer, double inner);

// A heart filling the width of box, its point at the bottom; as high as wide.
graphics::BezierPath heartPath(const foundation::Rect& box);

// A person's head and shoulders filling box.
graphics::BezierPath personPath(const foundation::Rect& box);

// The picture draw makes at scale 2, transparent unless opaque.
std::shared_ptr<const graphics::Image> drawPicture(foundation::Size size, const DrawFunction& draw,
                                                   bool opaque = false);

// Draws a picture at scale 2 into a PNG file; says on stderr when it fails.
bool writePicturePNG(const std::filesystem::path& path, foundation::Size size, const DrawFunction& draw);

}  // namespace picturedrawing
