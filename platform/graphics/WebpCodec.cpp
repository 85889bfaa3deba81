#include "platform/graphics/WebpCodec.h"

#include <algorithm>
#include <bit>
#include <new>
#include <vector>

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include "platform/graphics/Image.h"
#include "platform/graphics/DecodeBudget.h"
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
  // The picture, and libwebp's rows while it scales or filters.
  const auto reservation =
      DecodeBudget::shared().reserve(count * 4 + static_cast<std::size_t>(config.input.width) * 64);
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

std::shared_ptr<const Image> decodeAnimated(std::span<const std::uint8_t> bytes, double scale) {
  WebPData data{bytes.data(), bytes.size()};
  DecodeBudget::Reservation reservation;
  {
    // The animation decoder allocates its canvases as it is made: the sizes
    // are read from the container and checked first.
    const std::unique_ptr<WebPDemuxer, DemuxerDeleter> demuxer(WebPDemux(&data));
    if (!demuxer) return nullptr;
    const std::uint32_t width = WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH);
    const std::uint32_t height = WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT);
    const std::uint32_t frameCount = WebPDemuxGetI(demuxer.get(), WEBP_FF_FRAME_COUNT);
    if (!ImageCodec::sizeAllowed(width, height, std::max<std::uint32_t>(frameCount, 1))) return nullptr;
    // The decoder's two canvases, and the frames.
    const std::size_t canvas = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    reservation = DecodeBudget::shared().reserve(canvas * (2 + std::max<std::uint32_t>(frameCount, 1)));
    if (!reservation) return nullptr;
  }
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return nullptr;
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  std::unique_ptr<WebPAnimDecoder, AnimDecoderDeleter> decoder(WebPAnimDecoderNew(&data, &options));
  if (!decoder) return nullptr;
  WebPAnimInfo info;
  if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) return nullptr;
  int width = static_cast<int>(info.canvas_width);
  int height = static_cast<int>(info.canvas_height);
  std::vector<Image::Frame> frames;
  int previousTimestamp = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
    std::uint8_t* rgba = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &timestamp)) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    ImageCodec::premultiplyRGBA(rgba, pixels.size(), pixels.data());
    auto frame = Image::fromPixels(width, height, std::move(pixels), scale);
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
    if (features.has_animation) return decodeAnimated(bytes, scale);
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
    if (features.has_animation) return decodeAnimated(bytes, scale);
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
