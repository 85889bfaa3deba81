#include "platform/graphics/GifCodec.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include <gif_lib.h>

#include "platform/graphics/DecodeBudget.h"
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
  // desc.Height rows of desc.Width indices, each made as its data is read:
  // a file that declares a large image and ends costs only what it holds.
  std::vector<std::vector<GifByteType>> rows;
};

// Reads the colour indices of the image whose descriptor was just read,
// rows in the order an interlaced image stores them.
bool readIndices(GifFileType* gif, GifFrame& frame) {
  const int width = frame.desc.Width;
  const int height = frame.desc.Height;
  frame.rows.resize(static_cast<std::size_t>(height));
  const auto readRow = [&](int y) {
    std::vector<GifByteType>& row = frame.rows[static_cast<std::size_t>(y)];
    row.resize(static_cast<std::size_t>(width));
    return DGifGetLine(gif, row.data(), width) == GIF_OK;
  };
  if (!frame.desc.Interlace) {
    for (int y = 0; y < height; ++y) {
      if (!readRow(y)) return false;
    }
    return true;
  }
  constexpr int kFirstRow[] = {0, 4, 2, 1};
  constexpr int kRowStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kFirstRow[pass]; y < height; y += kRowStep[pass]) {
      if (!readRow(y)) return false;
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

// A rectangle of the canvas in pixels, right and bottom excluded.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool isEmpty() const { return left >= right || top >= bottom; }
};

// The logical screen the frames are composed on. It starts clear in fresh
// pixel memory, which reads as clear without being written, and keeps track
// of the rows frames have drawn on: a large screen costs only what its
// frames draw.
class GifCanvas {
 public:
  GifCanvas(int width, int height, std::shared_ptr<PixelMemory> memory)
      : _width(width), _height(height), _memory(std::move(memory)) {}

  // The part of the canvas an image covers.
  PixelRect areaOf(const GifImageDesc& desc) const {
    return {std::max(desc.Left, 0), std::max(desc.Top, 0), std::min(desc.Left + desc.Width, _width),
            std::min(desc.Top + desc.Height, _height)};
  }

  // An image's opaque pixels over what is there.
  void draw(const GifFrame& frame, const ColorMapObject& colors, PixelRect area) {
    if (area.isEmpty()) return;
    const GifImageDesc& desc = frame.desc;
    for (int y = area.top; y < area.bottom; ++y) {
      const GifByteType* row = frame.rows[static_cast<std::size_t>(y - desc.Top)].data();
      std::uint32_t* out = rowAt(y);
      for (int x = area.left; x < area.right; ++x) {
        const int index = row[x - desc.Left];
        if (index == frame.control.TransparentColor || index >= colors.ColorCount) continue;
        const GifColorType& color = colors.Colors[index];
        out[x] = 0xff000000u | (unsigned{color.Red} << 16) | (unsigned{color.Green} << 8) | color.Blue;
      }
    }
    if (_drawnTop >= _drawnBottom) {
      _drawnTop = area.top;
      _drawnBottom = area.bottom;
    } else {
      _drawnTop = std::min(_drawnTop, area.top);
      _drawnBottom = std::max(_drawnBottom, area.bottom);
    }
  }

  std::vector<std::uint32_t> pixelsIn(PixelRect area) const {
    std::vector<std::uint32_t> pixels;
    if (area.isEmpty()) return pixels;
    pixels.reserve(static_cast<std::size_t>(area.right - area.left) * (area.bottom - area.top));
    for (int y = area.top; y < area.bottom; ++y) {
      pixels.insert(pixels.end(), rowAt(y) + area.left, rowAt(y) + area.right);
    }
    return pixels;
  }

  // Puts back pixels taken from the same area.
  void put(PixelRect area, const std::vector<std::uint32_t>& pixels) {
    if (area.isEmpty()) return;
    const auto rowLength = static_cast<std::size_t>(area.right - area.left);
    for (int y = area.top; y < area.bottom; ++y) {
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(rowLength * (y - area.top)), rowLength,
                  rowAt(y) + area.left);
    }
  }

  void clear(PixelRect area) {
    if (area.isEmpty()) return;
    for (int y = area.top; y < area.bottom; ++y) std::fill(rowAt(y) + area.left, rowAt(y) + area.right, 0u);
  }

  // A copy of the canvas as it is now; nullptr when no memory is left.
  std::shared_ptr<PixelMemory> copy() const {
    auto copy = PixelMemory::allocate(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    if (copy && _drawnTop < _drawnBottom) {
      const auto offset = static_cast<std::ptrdiff_t>(_drawnTop) * _width;
      std::copy(_memory->data() + offset, _memory->data() + static_cast<std::ptrdiff_t>(_drawnBottom) * _width,
                copy->data() + offset);
    }
    return copy;
  }

  // The canvas itself, for the last frame: nothing is drawn on it after.
  std::shared_ptr<PixelMemory> take() { return std::move(_memory); }

 private:
  std::uint32_t* rowAt(int y) const { return _memory->data() + static_cast<std::ptrdiff_t>(y) * _width; }

  int _width;
  int _height;
  std::shared_ptr<PixelMemory> _memory;
  int _drawnTop = 0;  // the rows frames drew on; the others are clear
  int _drawnBottom = 0;
};

std::shared_ptr<const Image> decodeFrames(std::span<const std::uint8_t> bytes, double scale);

}  // namespace

std::shared_ptr<const Image> GifCodec::decode(std::span<const std::uint8_t> bytes, double scale) {
  try {
    return decodeFrames(bytes, scale);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace {

std::shared_ptr<const Image> decodeFrames(std::span<const std::uint8_t> bytes, double scale) {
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

  // Each frame is a copy of the canvas, of which only the rows that frames
  // draw on are written.
  int drawnTop = height;
  int drawnBottom = 0;
  for (const GifFrame& frame : gifFrames) {
    drawnTop = std::min(drawnTop, std::max(frame.desc.Top, 0));
    drawnBottom = std::max(drawnBottom, std::min(frame.desc.Top + frame.desc.Height, height));
  }
  const std::size_t drawnBytes =
      static_cast<std::size_t>(std::max(drawnBottom - drawnTop, 0)) * static_cast<std::size_t>(width) * 4;
  const auto reservation = DecodeBudget::shared().reserve(drawnBytes * (gifFrames.size() + 1));
  if (!reservation) return nullptr;
  auto memory = PixelMemory::allocate(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (!memory) return nullptr;
  GifCanvas canvas(width, height, std::move(memory));
  std::vector<Image::Frame> frames;
  for (const GifFrame& gifFrame : gifFrames) {
    const ColorMapObject* colorMap = gifFrame.desc.ColorMap ? gifFrame.desc.ColorMap : gif->SColorMap;
    if (!colorMap) return nullptr;
    const int disposal = gifFrame.control.DisposalMode;
    const bool last = &gifFrame == &gifFrames.back();
    const PixelRect area = canvas.areaOf(gifFrame.desc);
    std::vector<std::uint32_t> covered;
    if (disposal == DISPOSE_PREVIOUS && !last) covered = canvas.pixelsIn(area);
    canvas.draw(gifFrame, *colorMap, area);

    // The last frame keeps the canvas itself.
    auto frame = Image::fromPixelMemory(width, height, last ? canvas.take() : canvas.copy(), scale);
    if (!frame) return nullptr;
    frames.push_back({std::move(frame), frameDuration(gifFrame.control.DelayTime)});
    if (last) break;

    if (disposal == DISPOSE_BACKGROUND) {
      // Browsers clear to transparent rather than to the background colour.
      canvas.clear(area);
    } else if (disposal == DISPOSE_PREVIOUS) {
      canvas.put(area, covered);
    }
  }
  if (frames.size() == 1) return frames.front().image;
  return Image::animated(std::move(frames));
}

}  // namespace

}  // namespace graphics
