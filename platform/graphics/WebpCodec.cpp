#include "platform/graphics/WebpCodec.h"

#include <algorithm>
#include <bit>
#include <new>
#include <vector>

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include "platform/graphics/BilinearScaler.h"
#include "platform/graphics/DecodeBudget.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/PixelMemory.h"

namespace graphics {

namespace {

struct DemuxerDeleter {
  void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};

struct AnimDecoderDeleter {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

struct WebpBufferDeleter {
  void operator()(std::uint8_t* buffer) const { WebPFree(buffer); }
};

// Frames shorter than this play at 0.1 s, as browsers do.
constexpr double kMinimumFrameDuration = 0.011;
constexpr double kDefaultFrameDuration = 0.1;

// What libwebp holds while it decodes a frame of width x height, besides
// the pixels it writes out: a lossless frame (or one of unknown kind) its
// pixels whole, a lossy one its alpha plane when it has one; and rows of
// either.
std::size_t frameDecoderBytes(int width, int height, int format, bool hasAlpha) {
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  constexpr int kLossy = 1;
  const std::size_t whole = format == kLossy ? (hasAlpha ? pixels : 0) : pixels * 4;
  return whole + static_cast<std::size_t>(width) * 96;
}

// Decoded by libwebp straight into the picture's memory at width x height
// (scaled by libwebp as rows come when that is not the stored size), as
// premultiplied words.
std::shared_ptr<const Image> decodeStill(std::span<const std::uint8_t> bytes, int width, int height,
                                         double scale) {
  if (std::endian::native != std::endian::little) return nullptr;
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return nullptr;
  if (WebPGetFeatures(bytes.data(), bytes.size(), &config.input) != VP8_STATUS_OK) return nullptr;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const auto reservation = DecodeBudget::shared().reserve(
      count * 4 + frameDecoderBytes(config.input.width, config.input.height, config.input.format,
                                    config.input.has_alpha != 0));
  if (!reservation) return nullptr;
  auto pixels = PixelMemory::allocate(count);
  if (!pixels) return nullptr;
  if (width != config.input.width || height != config.input.height) {
    config.options.use_scaling = 1;
    config.options.scaled_width = width;
    config.options.scaled_height = height;
  }
  // Premultiplied B, G, R, A bytes are the little-endian ARGB words.
  config.output.colorspace = MODE_bgrA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(pixels->data());
  config.output.u.RGBA.stride = width * 4;
  config.output.u.RGBA.size = count * 4;
  const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
  WebPFreeDecBuffer(&config.output);
  if (status != VP8_STATUS_OK) return nullptr;
  return Image::fromPixelMemory(width, height, std::move(pixels), scale, !config.input.has_alpha);
}

// One composed canvas of the animation as a frame of shown's size: a copy,
// or scaled row by row; nullptr when no memory is left.
std::shared_ptr<PixelMemory> frameOfCanvas(const std::uint8_t* canvas, ImageCodec::PixelSize canvasSize,
                                           ImageCodec::PixelSize shown) {
  auto pixels = PixelMemory::allocate(static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height));
  if (!pixels) return nullptr;
  const auto* rows = reinterpret_cast<const std::uint32_t*>(canvas);
  const auto rowLength = static_cast<std::size_t>(canvasSize.width);
  if (shown == canvasSize) {
    std::copy_n(rows, rowLength * static_cast<std::size_t>(canvasSize.height), pixels->data());
    return pixels;
  }
  BilinearScaler scaler(canvasSize.width, canvasSize.height, shown.width, shown.height, pixels->data());
  for (int y = 0; y < canvasSize.height && scaler.wantsRows(); ++y) {
    if (!scaler.samplesNextRow()) {
      scaler.skipRow();
      continue;
    }
    std::copy_n(rows + rowLength * static_cast<std::size_t>(y), rowLength, scaler.nextRow());
    scaler.rowDone();
  }
  return pixels;
}

// Every frame composed by libwebp's animation decoder, one at a time, and
// kept at the size shown (the canvas size for a whole decode: display
// width 0); only the first when every frame at that size would not fit the
// budget or the pixels one picture may have.
std::shared_ptr<const Image> decodeAnimated(std::span<const std::uint8_t> bytes, double scale, int displayWidth,
                                            int displayHeight) {
  if (std::endian::native != std::endian::little) return nullptr;
  WebPData data{bytes.data(), bytes.size()};
  ImageCodec::PixelSize canvas;
  ImageCodec::PixelSize shown;
  std::size_t keptFrames = 1;
  DecodeBudget::Reservation reservation;
  {
    // The animation decoder allocates its canvases as it is made: the sizes
    // are read from the container and checked first.
    const std::unique_ptr<WebPDemuxer, DemuxerDeleter> demuxer(WebPDemux(&data));
    if (!demuxer) return nullptr;
    canvas.width = static_cast<int>(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH));
    canvas.height = static_cast<int>(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT));
    const std::uint32_t listed = WebPDemuxGetI(demuxer.get(), WEBP_FF_FRAME_COUNT);
    const auto frameCount = static_cast<std::int64_t>(std::max<std::uint32_t>(listed, 1));
    if (!ImageCodec::sizeAllowed(canvas.width, canvas.height)) return nullptr;
    shown = displayWidth > 0 ? ImageCodec::displaySize(canvas, displayWidth, displayHeight) : canvas;
    if (!ImageCodec::sizeAllowed(shown.width, shown.height)) return nullptr;
    // The decoder's two canvases and a frame's own decoding, the scaler's
    // rows, and the frames kept.
    const std::size_t canvasBytes =
        static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height) * 4;
    const std::size_t decoding = canvasBytes * 2 + frameDecoderBytes(canvas.width, canvas.height, 0, true) +
                                 static_cast<std::size_t>(canvas.width + 1) * 4 * 3;
    const std::size_t frameBytes = static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height) * 4;
    if (ImageCodec::sizeAllowed(shown.width, shown.height, frameCount)) {
      keptFrames = static_cast<std::size_t>(frameCount);
      reservation = DecodeBudget::shared().reserve(decoding + frameBytes * keptFrames);
    }
    if (!reservation) {
      keptFrames = 1;
      reservation = DecodeBudget::shared().reserve(decoding + frameBytes);
    }
    if (!reservation) return nullptr;
  }
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return nullptr;
  // Premultiplied B, G, R, A bytes are the little-endian ARGB words.
  options.color_mode = MODE_bgrA;
  options.use_threads = 0;
  std::unique_ptr<WebPAnimDecoder, AnimDecoderDeleter> decoder(WebPAnimDecoderNew(&data, &options));
  if (!decoder) return nullptr;
  WebPAnimInfo info;
  if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) return nullptr;
  if (static_cast<int>(info.canvas_width) != canvas.width || static_cast<int>(info.canvas_height) != canvas.height) {
    return nullptr;
  }
  std::vector<Image::Frame> frames;
  int previousTimestamp = 0;
  while (frames.size() < keptFrames && WebPAnimDecoderHasMoreFrames(decoder.get())) {
    std::uint8_t* composed = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &composed, &timestamp)) return nullptr;
    auto frame = Image::fromPixelMemory(shown.width, shown.height, frameOfCanvas(composed, canvas, shown), scale);
    if (!frame) return nullptr;
    double duration = (timestamp - previousTimestamp) / 1000.0;
    previousTimestamp = timestamp;
    if (duration < kMinimumFrameDuration) duration = kDefaultFrameDuration;
    frames.push_back({std::move(frame), duration});
  }
  if (frames.empty()) return nullptr;
  if (frames.size() == 1) return frames.front().image;
  return Image::animated(std::move(frames));
}

}  // namespace

std::shared_ptr<const Image> WebpCodec::decode(std::span<const std::uint8_t> bytes, double scale) {
  try {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) return nullptr;
    if (features.has_animation) return decodeAnimated(bytes, scale, 0, 0);
    if (!ImageCodec::sizeAllowed(features.width, features.height)) return nullptr;
    return decodeStill(bytes, features.width, features.height, scale);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::shared_ptr<const Image> WebpCodec::decodeForDisplay(std::span<const std::uint8_t> bytes, double scale,
                                                         int pixelWidth, int pixelHeight) {
  if (pixelWidth < 1 || pixelHeight < 0) return nullptr;
  try {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) return nullptr;
    if (features.has_animation) return decodeAnimated(bytes, scale, pixelWidth, pixelHeight);
    if (!ImageCodec::sizeAllowed(features.width, features.height)) return nullptr;
    const auto shown = ImageCodec::displaySize({features.width, features.height}, pixelWidth, pixelHeight);
    if (!ImageCodec::sizeAllowed(shown.width, shown.height)) return nullptr;
    return decodeStill(bytes, shown.width, shown.height, scale);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::optional<ImageCodec::PixelSize> WebpCodec::pixelSize(std::span<const std::uint8_t> bytes) {
  int width = 0;
  int height = 0;
  if (!WebPGetInfo(bytes.data(), bytes.size(), &width, &height)) return std::nullopt;
  return ImageCodec::PixelSize{width, height};
}

std::optional<std::vector<std::uint8_t>> WebpCodec::encode(const Image& image, double quality) {
  if (image.isEmpty()) return std::nullopt;
  const int width = image.pixelWidth();
  const int height = image.pixelHeight();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  ImageCodec::unpremultiplyToRGBA(image.pixels().data(), image.pixels().size(), rgba.data());
  std::uint8_t* output = nullptr;
  const float level = static_cast<float>(std::clamp(quality, 0.0, 1.0) * 100);
  const std::size_t size = WebPEncodeRGBA(rgba.data(), width, height, width * 4, level, &output);
  std::unique_ptr<std::uint8_t, WebpBufferDeleter> owned(output);
  if (size == 0 || !output) return std::nullopt;
  return std::vector<std::uint8_t>(output, output + size);
}

}  // namespace graphics
