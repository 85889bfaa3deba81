#include "platform/graphics/GifCodec.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <gif_lib.h>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

namespace graphics {

namespace {

struct GifDeleter {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
};

int readFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  if (length <= 0) return 0;
  std::size_t count = std::min(static_cast<std::size_t>(length), reader->bytes.size() - reader->offset);
  std::memcpy(buffer, reader->bytes.data() + reader->offset, count);
  reader->offset += count;
  return static_cast<int>(count);
}

// Delays of 0 or 1 hundredth play at 0.1 s, as browsers do.
double frameDuration(int delayTime) {
  return delayTime <= 1 ? 0.1 : delayTime / 100.0;
}

}  // namespace

std::shared_ptr<const Image> GifCodec::decode(std::span<const std::uint8_t> bytes, double scale) {
  MemoryReader reader{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifDeleter> gif(DGifOpen(&reader, readFromMemory, &error));
  if (!gif) return nullptr;
  if (DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount <= 0) return nullptr;

  int width = gif->SWidth;
  int height = gif->SHeight;
  if (width <= 0 || height <= 0) {
    for (int i = 0; i < gif->ImageCount; ++i) {
      const GifImageDesc& desc = gif->SavedImages[i].ImageDesc;
      width = std::max(width, desc.Left + desc.Width);
      height = std::max(height, desc.Top + desc.Height);
    }
  }
  if (!ImageCodec::sizeAllowed(width, height, gif->ImageCount)) return nullptr;

  std::size_t pixelCount = static_cast<std::size_t>(width) * height;
  std::vector<std::uint32_t> canvas(pixelCount, 0);
  std::vector<std::uint32_t> saved;
  std::vector<Image::Frame> frames;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& desc = image.ImageDesc;
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif.get(), i, &control);
    const ColorMapObject* colorMap = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colorMap || !image.RasterBits) return nullptr;

    if (control.DisposalMode == DISPOSE_PREVIOUS) saved = canvas;
    int left = std::max(desc.Left, 0);
    int top = std::max(desc.Top, 0);
    int right = std::min(desc.Left + desc.Width, width);
    int bottom = std::min(desc.Top + desc.Height, height);
    for (int y = top; y < bottom; ++y) {
      const GifByteType* row = image.RasterBits + static_cast<std::size_t>(y - desc.Top) * desc.Width;
      for (int x = left; x < right; ++x) {
        int index = row[x - desc.Left];
        if (index == control.TransparentColor || index >= colorMap->ColorCount) continue;
        const GifColorType& color = colorMap->Colors[index];
        canvas[static_cast<std::size_t>(y) * width + x] =
            0xff000000u | (unsigned{color.Red} << 16) | (unsigned{color.Green} << 8) | color.Blue;
      }
    }

    auto frame = Image::fromPixels(width, height, canvas, scale);
    if (!frame) return nullptr;
    frames.push_back({std::move(frame), frameDuration(control.DelayTime)});

    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      // Browsers clear to transparent rather than to the background colour.
      for (int y = top; y < bottom; ++y) {
        std::fill_n(canvas.begin() + static_cast<std::ptrdiff_t>(y) * width + left, right - left, 0u);
      }
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = std::move(saved);
    }
  }
  if (frames.size() == 1) return frames.front().image;
  return Image::animated(std::move(frames));
}

}  // namespace graphics
