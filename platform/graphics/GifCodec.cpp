#include "platform/graphics/GifCodec.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include <gif_lib.h>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/PixelMemory.h"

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

struct GifFrame {
  GifImageDesc desc;  // its colour map belongs to the file
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  std::vector<GifByteType> indices;  // desc.Width * desc.Height
};

// Reads the colour indices of the image whose descriptor was just read,
// rows in the order an interlaced image stores them.
bool readIndices(GifFileType* gif, GifFrame& frame) {
  const int width = frame.desc.Width;
  const int height = frame.desc.Height;
  if (!frame.desc.Interlace) {
    return DGifGetLine(gif, frame.indices.data(), width * height) == GIF_OK;
  }
  constexpr int kFirstRow[] = {0, 4, 2, 1};
  constexpr int kRowStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kFirstRow[pass]; y < height; y += kRowStep[pass]) {
      if (DGifGetLine(gif, frame.indices.data() + static_cast<std::size_t>(y) * width, width) != GIF_OK) return false;
    }
  }
  return true;
}

// Every image of the file with the control block before it. Each image's
// size is checked before its indices are allocated: a side within the
// limits, and all images together (and the screen once per image, when the
// file gives its size) within the pixels one picture may have.
std::optional<std::vector<GifFrame>> readFrames(GifFileType* gif) {
  std::vector<GifFrame> frames;
  std::int64_t indexCount = 0;
  GifFrame next;
  bool controlRead = false;
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  do {
    if (DGifGetRecordType(gif, &type) != GIF_OK) return std::nullopt;
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) != GIF_OK) return std::nullopt;
      next.desc = gif->SavedImages[gif->ImageCount - 1].ImageDesc;
      indexCount += std::int64_t{next.desc.Width} * std::int64_t{next.desc.Height};
      if (!ImageCodec::sizeAllowed(next.desc.Width, next.desc.Height) || indexCount > ImageCodec::kMaxTotalPixels) {
        return std::nullopt;
      }
      if (gif->SWidth > 0 && gif->SHeight > 0 && !ImageCodec::sizeAllowed(gif->SWidth, gif->SHeight, gif->ImageCount)) {
        return std::nullopt;
      }
      next.indices.resize(static_cast<std::size_t>(next.desc.Width) * static_cast<std::size_t>(next.desc.Height));
      if (!readIndices(gif, next)) return std::nullopt;
      frames.push_back(std::move(next));
      next = GifFrame();
      controlRead = false;
    } else if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) return std::nullopt;
      // The first control block before an image is the image's.
      if (code == GRAPHICS_EXT_FUNC_CODE && block && !controlRead) {
        controlRead = true;
        DGifExtensionToGCB(block[0], block + 1, &next.control);
      }
      while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return std::nullopt;
      }
    }
  } while (type != TERMINATE_RECORD_TYPE);
  if (frames.empty()) return std::nullopt;
  return frames;
}

}  // namespace

std::shared_ptr<const Image> GifCodec::decode(std::span<const std::uint8_t> bytes, double scale) {
  MemoryReader reader{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifDeleter> gif(DGifOpen(&reader, readFromMemory, &error));
  if (!gif) return nullptr;
  const auto read = readFrames(gif.get());
  if (!read) return nullptr;
  const std::vector<GifFrame>& gifFrames = *read;

  int width = gif->SWidth;
  int height = gif->SHeight;
  if (width <= 0 || height <= 0) {
    for (const GifFrame& frame : gifFrames) {
      width = std::max(width, frame.desc.Left + frame.desc.Width);
      height = std::max(height, frame.desc.Top + frame.desc.Height);
    }
  }
  if (!ImageCodec::sizeAllowed(width, height, static_cast<std::int64_t>(gifFrames.size()))) return nullptr;

  // The canvas starts clear. Fresh pixel memory reads as clear without
  // being written, so a large screen costs only what the frames draw on it;
  // the last frame takes the canvas itself.
  const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
  const std::shared_ptr<PixelMemory> canvasMemory = PixelMemory::allocate(pixelCount);
  if (!canvasMemory) return nullptr;
  std::uint32_t* const canvas = canvasMemory->data();
  std::vector<std::uint32_t> saved;
  std::vector<Image::Frame> frames;
  for (const GifFrame& gifFrame : gifFrames) {
    const GifImageDesc& desc = gifFrame.desc;
    const GraphicsControlBlock& control = gifFrame.control;
    const ColorMapObject* colorMap = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colorMap) return nullptr;
    const bool last = &gifFrame == &gifFrames.back();

    if (control.DisposalMode == DISPOSE_PREVIOUS && !last) saved.assign(canvas, canvas + pixelCount);
    int left = std::max(desc.Left, 0);
    int top = std::max(desc.Top, 0);
    int right = std::min(desc.Left + desc.Width, width);
    int bottom = std::min(desc.Top + desc.Height, height);
    for (int y = top; y < bottom; ++y) {
      const GifByteType* row = gifFrame.indices.data() + static_cast<std::size_t>(y - desc.Top) * desc.Width;
      for (int x = left; x < right; ++x) {
        int index = row[x - desc.Left];
        if (index == control.TransparentColor || index >= colorMap->ColorCount) continue;
        const GifColorType& color = colorMap->Colors[index];
        canvas[static_cast<std::size_t>(y) * width + x] =
            0xff000000u | (unsigned{color.Red} << 16) | (unsigned{color.Green} << 8) | color.Blue;
      }
    }

    auto frame = last ? Image::fromPixelMemory(width, height, canvasMemory, scale)
                      : Image::fromPixels(width, height, std::vector<std::uint32_t>(canvas, canvas + pixelCount), scale);
    if (!frame) return nullptr;
    frames.push_back({std::move(frame), frameDuration(control.DelayTime)});
    if (last) break;

    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      // Browsers clear to transparent rather than to the background colour.
      for (int y = top; y < bottom; ++y) {
        std::fill_n(canvas + static_cast<std::ptrdiff_t>(y) * width + left, std::max(right - left, 0), 0u);
      }
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      std::copy(saved.begin(), saved.end(), canvas);
    }
  }
  if (frames.size() == 1) return frames.front().image;
  return Image::animated(std::move(frames));
}

}  // namespace graphics
