#include "platform/graphics/GifCodec.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include <gif_lib.h>

#include "platform/graphics/BilinearScaler.h"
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

// What the first reading learns of an image: its place and size and the
// control block before it; its pixels are passed over.
struct GifFrame {
  GifImageDesc desc;  // its colour map is not kept
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
};

// Whether bytes of LZW data could make the pixels of an image. A code takes
// at least two bits and makes at most one pixel more than the codes before
// it, and never more than the 4096 of the longest string; so a few bytes
// that declare a large image are refused before it is drawn.
bool holdsEnoughData(std::int64_t pixels, std::int64_t dataBytes) {
  const std::int64_t codes = dataBytes * 4 + 1;
  return pixels <= codes * std::min<std::int64_t>(codes, 4096);
}

// Every image of the file with the control block before it, without their
// pixels. Each image's size is checked: a side within the limits, and data
// enough for its pixels.
std::optional<std::vector<GifFrame>> readFrames(GifFileType* gif) {
  std::vector<GifFrame> frames;
  GifFrame next;
  bool controlRead = false;
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  do {
    if (DGifGetRecordType(gif, &type) != GIF_OK) return std::nullopt;
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) != GIF_OK) return std::nullopt;
      next.desc = gif->Image;
      next.desc.ColorMap = nullptr;
      if (!ImageCodec::sizeAllowed(next.desc.Width, next.desc.Height)) return std::nullopt;
      int codeSize = 0;
      GifByteType* block = nullptr;
      if (DGifGetCode(gif, &codeSize, &block) != GIF_OK) return std::nullopt;
      std::int64_t dataBytes = 0;
      while (block) {
        dataBytes += block[0];
        if (DGifGetCodeNext(gif, &block) != GIF_OK) return std::nullopt;
      }
      if (!holdsEnoughData(std::int64_t{next.desc.Width} * next.desc.Height, dataBytes)) return std::nullopt;
      frames.push_back(next);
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

  // One row of an image's opaque pixels over what is there: indices holds
  // the image's row y (canvas rows) from its left edge.
  void drawRow(int y, const GifByteType* indices, const GifFrame& frame, const ColorMapObject& colors,
               PixelRect area) {
    if (area.isEmpty() || y < area.top || y >= area.bottom) return;
    std::uint32_t* out = rowAt(y);
    for (int x = area.left; x < area.right; ++x) {
      const int index = indices[x - frame.desc.Left];
      if (index == frame.control.TransparentColor || index >= colors.ColorCount) continue;
      const GifColorType& color = colors.Colors[index];
      out[x] = 0xff000000u | (unsigned{color.Red} << 16) | (unsigned{color.Green} << 8) | color.Blue;
    }
    if (_drawnTop >= _drawnBottom) {
      _drawnTop = y;
      _drawnBottom = y + 1;
    } else {
      _drawnTop = std::min(_drawnTop, y);
      _drawnBottom = std::max(_drawnBottom, y + 1);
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

  // The canvas as it is now scaled to shown, row by row; nullptr when no
  // memory is left.
  std::shared_ptr<PixelMemory> scaledTo(ImageCodec::PixelSize shown) const {
    auto scaled = PixelMemory::allocate(static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height));
    if (!scaled) return nullptr;
    BilinearScaler scaler(_width, _height, shown.width, shown.height, scaled->data());
    for (int y = 0; y < _height && scaler.wantsRows(); ++y) {
      if (!scaler.samplesNextRow()) {
        scaler.skipRow();
        continue;
      }
      std::uint32_t* row = scaler.nextRow();
      if (y >= _drawnTop && y < _drawnBottom) {
        std::copy_n(rowAt(y), _width, row);
      } else {
        std::fill_n(row, _width, 0u);
      }
      scaler.rowDone();
    }
    return scaled;
  }

 private:
  std::uint32_t* rowAt(int y) const { return _memory->data() + static_cast<std::ptrdiff_t>(y) * _width; }

  int _width;
  int _height;
  std::shared_ptr<PixelMemory> _memory;
  int _drawnTop = 0;  // the rows frames drew on; the others are clear
  int _drawnBottom = 0;
};

std::shared_ptr<const Image> decodeFrames(std::span<const std::uint8_t> bytes, double scale, int displayWidth,
                                          int displayHeight);

}  // namespace

std::shared_ptr<const Image> GifCodec::decode(std::span<const std::uint8_t> bytes, double scale) {
  try {
    return decodeFrames(bytes, scale, 0, 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::shared_ptr<const Image> GifCodec::decodeForDisplay(std::span<const std::uint8_t> bytes, double scale,
                                                        int pixelWidth, int pixelHeight) {
  if (pixelWidth < 1 || pixelHeight < 0) return nullptr;
  try {
    return decodeFrames(bytes, scale, pixelWidth, pixelHeight);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace {

// The rows of the canvas that the frames draw on, top and bottom.
std::pair<int, int> drawnRows(std::span<const GifFrame> frames, int height) {
  int top = height;
  int bottom = 0;
  for (const GifFrame& frame : frames) {
    top = std::min(top, std::max(frame.desc.Top, 0));
    bottom = std::max(bottom, std::min(frame.desc.Top + frame.desc.Height, height));
  }
  return {top, std::max(bottom, top)};
}

// Reads the rows of the image whose descriptor was just read, in the order
// an interlaced image stores them, each drawn on the canvas as it comes.
bool drawImage(GifFileType* gif, const GifFrame& frame, const ColorMapObject& colors, GifCanvas& canvas,
               std::vector<GifByteType>& row) {
  const int width = frame.desc.Width;
  const int height = frame.desc.Height;
  const PixelRect area = canvas.areaOf(frame.desc);
  row.resize(static_cast<std::size_t>(width));
  const auto readRow = [&](int y) {
    if (DGifGetLine(gif, row.data(), width) != GIF_OK) return false;
    canvas.drawRow(frame.desc.Top + y, row.data(), frame, colors, area);
    return true;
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

// The file is read twice: first its images' places and sizes, which decide
// the reservation, then their pixels, one row at a time, each image drawn
// on the canvas and the canvas kept as a frame at the size shown (the
// screen's for a whole decode: display width 0). The first frame alone is
// kept when every frame at that size would not fit the budget or the
// pixels one picture may have.
std::shared_ptr<const Image> decodeFrames(std::span<const std::uint8_t> bytes, double scale, int displayWidth,
                                          int displayHeight) {
  MemoryReader scanReader{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifDeleter> scan(DGifOpen(&scanReader, readFromMemory, &error));
  if (!scan) return nullptr;
  const auto read = readFrames(scan.get());
  if (!read) return nullptr;
  const std::vector<GifFrame>& gifFrames = *read;
  int width = scan->SWidth;
  int height = scan->SHeight;
  scan.reset();
  if (width <= 0 || height <= 0) {
    for (const GifFrame& frame : gifFrames) {
      width = std::max(width, frame.desc.Left + frame.desc.Width);
      height = std::max(height, frame.desc.Top + frame.desc.Height);
    }
  }
  if (!ImageCodec::sizeAllowed(width, height)) return nullptr;
  const ImageCodec::PixelSize screen{width, height};
  const ImageCodec::PixelSize shown =
      displayWidth > 0 ? ImageCodec::displaySize(screen, displayWidth, displayHeight) : screen;
  if (!ImageCodec::sizeAllowed(shown.width, shown.height)) return nullptr;
  const bool whole = shown == screen;

  // The canvas costs the rows frames draw on; a frame kept whole is a copy
  // of those rows, a scaled one its own size. An image disposed of to what
  // was under it keeps that part meanwhile.
  const auto reservationFor = [&](std::span<const GifFrame> frames) {
    const auto [top, bottom] = drawnRows(frames, height);
    const std::size_t drawnBytes = static_cast<std::size_t>(bottom - top) * static_cast<std::size_t>(width) * 4;
    std::size_t largestImage = 0;
    for (const GifFrame& frame : frames) {
      largestImage = std::max(largestImage, static_cast<std::size_t>(frame.desc.Width) * frame.desc.Height * 4);
    }
    const std::size_t frameBytes =
        whole ? drawnBytes : static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height) * 4;
    return drawnBytes + largestImage + frames.size() * frameBytes + static_cast<std::size_t>(width + 1) * 4 * 3;
  };
  const auto frameCount = static_cast<std::int64_t>(gifFrames.size());
  std::size_t keptFrames = gifFrames.size();
  DecodeBudget::Reservation reservation;
  if (ImageCodec::sizeAllowed(shown.width, shown.height, frameCount)) {
    reservation = DecodeBudget::shared().reserve(reservationFor(gifFrames));
  }
  if (!reservation) {
    keptFrames = 1;
    reservation = DecodeBudget::shared().reserve(reservationFor(std::span(gifFrames).first(1)));
  }
  if (!reservation) return nullptr;

  MemoryReader reader{bytes};
  std::unique_ptr<GifFileType, GifDeleter> gif(DGifOpen(&reader, readFromMemory, &error));
  if (!gif) return nullptr;
  auto memory = PixelMemory::allocate(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (!memory) return nullptr;
  GifCanvas canvas(width, height, std::move(memory));
  std::vector<GifByteType> row;
  std::vector<Image::Frame> frames;
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  while (frames.size() < keptFrames) {
    if (DGifGetRecordType(gif.get(), &type) != GIF_OK || type == TERMINATE_RECORD_TYPE) return nullptr;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return nullptr;
      while (block) {
        if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return nullptr;
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) != GIF_OK) return nullptr;
    const GifFrame& gifFrame = gifFrames[frames.size()];
    const ColorMapObject* colorMap = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    if (!colorMap) return nullptr;
    const int disposal = gifFrame.control.DisposalMode;
    const bool last = frames.size() + 1 == keptFrames;
    const PixelRect area = canvas.areaOf(gifFrame.desc);
    std::vector<std::uint32_t> covered;
    if (disposal == DISPOSE_PREVIOUS && !last) covered = canvas.pixelsIn(area);
    if (!drawImage(gif.get(), gifFrame, *colorMap, canvas, row)) return nullptr;

    // A frame kept whole copies the canvas; the last one keeps the canvas itself.
    auto pixels = !whole ? canvas.scaledTo(shown) : last ? canvas.take() : canvas.copy();
    auto frame = Image::fromPixelMemory(shown.width, shown.height, std::move(pixels), scale);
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
