/*
 * Wraps a decoding in memory measurements and then checks the picture it gave, aborting at the
 * first broken rule. decodeWithinLimits only measures and passes a null picture on, so a caller
 * tests for null before handing the picture to checkPicture, which takes a reference. The pixel
 * check runs on the picture itself and, when it is animated, on every frame, over the rows that
 * rowsToLookAt picks.
 */
#include "FuzzPictureCheck.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/graphics/DecodeBudget.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tests/testing/AllocationWatch.h"
#include "tests/testing/PeakMemory.h"

namespace {

using graphics::Image;
using graphics::ImageCodec;

// The pixels of the largest picture allowed, with room for a decoder's
// rows of working space.
constexpr std::size_t kLargestBlock = 4 * static_cast<std::size_t>(ImageCodec::kMaxTotalPixels) + (16 << 20);

// What one decoding may add to the resident memory: what it reserved from
// the decode budget, with room for the libraries' own tables, a picture of
// the size a caller asks for, and the sanitizers' shadow (an eighth).
std::size_t peakMemoryAllowed(std::size_t reserved) {
  constexpr std::size_t kUnreserved = std::size_t{32} << 20;
  // A decoding that reserved 64 MiB may raise the peak by 64 + 8 + 32 = 104 MiB; one that reserved
  // nothing still has the 32 MiB.
  return reserved + reserved / 8 + kUnreserved;
}

void checkPixels(const Image& picture) {
  const auto pixels = picture.pixels();
  // Must come before the loop: the rows are cut out of the span by width and height, and a subspan
  // past its end is undefined.
  if (pixels.size() != static_cast<std::size_t>(picture.pixelWidth()) * picture.pixelHeight()) std::abort();
  for (const std::size_t y : fuzz::rowsToLookAt(picture)) {
    for (const std::uint32_t pixel : pixels.subspan(y * picture.pixelWidth(), picture.pixelWidth())) {
      // Alpha is the top byte. 0x80400000 passes, as 0x40 is not above 0x80, while 0x80ff0000
      // aborts; a pixel with zero alpha must be zero altogether.
      const std::uint32_t alpha = pixel >> 24;
      if (((pixel >> 16) & 0xff) > alpha || ((pixel >> 8) & 0xff) > alpha || (pixel & 0xff) > alpha) std::abort();
    }
  }
}

}  // namespace

std::vector<std::size_t> fuzz::rowsToLookAt(const Image& picture) {
  // Pictures up to this many pixels are looked at whole.
  constexpr std::size_t kPixelsLookedAtWhole = std::size_t{1} << 22;
  constexpr std::size_t kRowStep = 64;
  const auto height = static_cast<std::size_t>(picture.pixelHeight());
  const std::size_t step = picture.pixels().size() <= kPixelsLookedAtWhole ? 1 : kRowStep;
  std::vector<std::size_t> rows;
  for (std::size_t y = 0; y < height; y += step) rows.push_back(y);
  // The step can jump over the last row: at height 200 and step 64 the loop gives 0, 64, 128 and
  // 192, and 199 is added here. At height 193 it already ends on 192, so no row comes twice.
  if (!rows.empty() && rows.back() != height - 1) rows.push_back(height - 1);
  return rows;
}

std::span<const std::uint8_t> fuzz::pictureBytes(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

std::shared_ptr<const Image> fuzz::decodeWithinLimits(const std::function<std::shared_ptr<const Image>()>& decode) {
  graphics::DecodeBudget& budget = graphics::DecodeBudget::shared();
  // The budget is shared by the process, so without the reset an earlier, larger decoding's peak
  // would raise the allowance for this one.
  budget.resetPeak();
  const testsupport::AllocationWatch watch;
  const testsupport::PeakMemory peak;
  auto picture = decode();
  // An empty result means the build or kernel can't measure this, and the check is skipped.
  if (const auto largest = watch.largest(); largest && *largest > kLargestBlock) std::abort();
  if (const auto growth = peak.growth(); growth && *growth > peakMemoryAllowed(budget.peak())) std::abort();
  return picture;
}

void fuzz::checkPicture(const Image& picture) {
  if (picture.isEmpty()) std::abort();
  if (!ImageCodec::sizeAllowed(picture.pixelWidth(), picture.pixelHeight())) std::abort();
  // Written as a negation so that a NaN scale aborts too.
  if (!(picture.scale() > 0)) std::abort();
  checkPixels(picture);
  if (!picture.isAnimated()) {
    if (!picture.frames().empty() || picture.duration() != 0) std::abort();
    return;
  }
  const auto& frames = picture.frames();
  if (!ImageCodec::sizeAllowed(picture.pixelWidth(), picture.pixelHeight(), static_cast<std::int64_t>(frames.size()))) {
    std::abort();
  }
  if (frames.front().image->sharedPixels() != picture.sharedPixels()) std::abort();
  double duration = 0;
  for (const auto& frame : frames) {
    if (!frame.image || frame.image->isAnimated()) std::abort();
    if (frame.image->pixelWidth() != picture.pixelWidth() || frame.image->pixelHeight() != picture.pixelHeight() ||
        frame.image->scale() != picture.scale()) {
      std::abort();
    }
    if (!(frame.duration > 0)) std::abort();
    checkPixels(*frame.image);
    duration += frame.duration;
  }
  // The tolerance is relative, since adding many doubles rounds: a total of 2 seconds may differ
  // by 2e-9.
  if (std::abs(duration - picture.duration()) > 1e-9 * duration) std::abort();
}
