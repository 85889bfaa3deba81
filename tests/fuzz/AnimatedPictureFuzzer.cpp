// Feeds any bytes to the picture decoder as an animated picture is loaded
// (an animated WebP or GIF, or a still picture of any format as one frame).
// Every frame it lists shows at the picture's size for a positive time, in
// a loop as long as their sum.
#include <cmath>
#include <cstdlib>

#include "FuzzPictureCheck.h"
#include "FuzzTargets.h"
#include "platform/graphics/AnimatedImage.h"
#include "platform/graphics/Image.h"

void fuzz::animatedPicture(std::string_view bytes) {
  using graphics::AnimatedImage;
  using graphics::Image;
  const auto picture = decodeWithinLimits([&] { return Image::decode(bytes); });
  if (picture) checkPicture(*picture);
  const auto animated = AnimatedImage::withImage(picture);
  if (!animated) std::abort();
  const std::size_t count = animated->frameCount();
  if (!picture) {
    if (!animated->isEmpty() || count != 0 || animated->loopDuration() != 0) std::abort();
    return;
  }
  if (count != (picture->isAnimated() ? picture->frames().size() : 1)) std::abort();
  if (animated->size() != picture->size()) std::abort();
  double loop = 0;
  for (std::size_t i = 0; i < 2 * count; ++i) {
    const auto frame = animated->frameAt(i);
    if (!frame || frame->size() != animated->size()) std::abort();
    if (frame != animated->frameAt(i % count)) std::abort();
    const double duration = animated->frameDurationAt(i);
    if (count > 1 ? !(duration > 0) : duration != 0) std::abort();
    if (i < count) loop += duration;
  }
  if (std::abs(loop - animated->loopDuration()) > 1e-9 * loop) std::abort();
}
