// Comparing pictures of screens for tests: how far two pictures differ, and
// what the screen shows drawn the plain way (every window drawn afresh as a
// picture of its own and laid over black, nothing kept between frames), to
// hold the kept drawing of WindowCompositor against.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/graphics/Image.h"

namespace ui::testing {

struct PictureDifference {
  bool sameSize = false;
  std::size_t differingPixels = 0;
  // The largest difference of one colour or alpha byte (premultiplied).
  int largestDifference = 0;
  // "(x, y)" of the first differing pixel, for messages.
  std::string firstDifference;

  bool identical() const { return sameSize && differingPixels == 0; }
  // Differing at most by tolerance levels in any byte.
  bool within(int tolerance) const { return sameSize && largestDifference <= tolerance; }
  // "N pixels differ by up to L, first at (x, y)", for messages.
  std::string description() const;
};

PictureDifference comparePictures(const graphics::Image& first, const graphics::Image& second);

// The application's visible windows laid out and drawn afresh at scale (0:
// the device's), without kept drawings, filtered pictures or skipped views.
std::shared_ptr<const graphics::Image> renderScreenAfresh(double scale = 0);

// A kept drawing is laid over what is below it as one premultiplied
// picture: where its translucent parts overlap each other or the page, that
// can round a level off what drawing them one by one onto the page gives.
constexpr int kKeptDrawingRounding = 1;

// What the next frame of WindowCompositor did: whether it drew anything (a
// frame where nothing changed keeps the last picture as it is), and how its
// picture differs from the screen drawn afresh.
struct NextFrame {
  bool drew = false;
  PictureDifference againstFresh;
};
NextFrame drawNextFrame(double scale = 0);

}  // namespace ui::testing
