#include "platform/graphics/ImageCodec.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <gtest/gtest.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include "platform/foundation/FileManager.h"
#include "platform/graphics/AnimatedImage.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DecodeBudget.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ThumbnailDecoder.h"
#include "testing/AllocationWatch.h"
#include "testing/PeakMemory.h"
#include "testing/TemporarySandbox.h"
#include "tools/devserver/StandInCovers.h"

namespace graphics {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Straight RGBA bytes of a picture: four quadrants (red, green, blue, white),
// the bottom half with partial alpha when asked.
Bytes quadrantRGBA(int width, int height, bool translucent) {
  Bytes rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      bool right = x >= width / 2;
      bool bottom = y >= height / 2;
      p[0] = (!right && !bottom) || (right && bottom) ? 255 : 0;
      p[1] = (right && !bottom) || (right && bottom) ? 255 : 0;
      p[2] = (!right && bottom) || (right && bottom) ? 255 : 0;
      p[3] = translucent && bottom ? static_cast<std::uint8_t>(64 + (x * 7) % 128) : 255;
    }
  }
  return rgba;
}

std::shared_ptr<const Image> imageFromRGBA(const Bytes& rgba, int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  ImageCodec::premultiplyRGBA(rgba.data(), pixels.size(), pixels.data());
  return Image::fromPixels(width, height, std::move(pixels));
}

// Components of a pixel within tolerance (0...255) of a straight colour.
::testing::AssertionResult pixelNear(const Image& image, int x, int y, Color expected, int tolerance) {
  Color actual = image.colorAt(x, y);
  auto off = [&](double a, double b) { return std::abs(a - b) * 255 > tolerance; };
  if (off(actual.red, expected.red) || off(actual.green, expected.green) || off(actual.blue, expected.blue) ||
      off(actual.alpha, expected.alpha)) {
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is rgba(" << actual.red * 255 << ", "
                                         << actual.green * 255 << ", " << actual.blue * 255 << ", "
                                         << actual.alpha * 255 << ")";
  }
  return ::testing::AssertionSuccess();
}

Bytes encodeWebP(const Bytes& rgba, int width, int height, bool lossless) {
  std::uint8_t* output = nullptr;
  std::size_t size = lossless ? WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output)
                              : WebPEncodeRGBA(rgba.data(), width, height, width * 4, 90, &output);
  Bytes bytes(output, output + size);
  WebPFree(output);
  return bytes;
}

// Frames of one colour each, shown for the given milliseconds.
Bytes encodeAnimatedWebP(int width, int height, const std::vector<std::pair<Color, int>>& frames) {
  WebPAnimEncoderOptions options;
  EXPECT_TRUE(WebPAnimEncoderOptionsInit(&options));
  WebPAnimEncoder* encoder = WebPAnimEncoderNew(width, height, &options);
  WebPConfig config;
  EXPECT_TRUE(WebPConfigInit(&config));
  config.lossless = 1;
  int timestamp = 0;
  for (const auto& [color, duration] : frames) {
    WebPPicture picture;
    EXPECT_TRUE(WebPPictureInit(&picture));
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    EXPECT_TRUE(WebPPictureAlloc(&picture));
    std::uint32_t argb = 0xff000000u | (static_cast<std::uint32_t>(color.red * 255) << 16) |
                         (static_cast<std::uint32_t>(color.green * 255) << 8) |
                         static_cast<std::uint32_t>(color.blue * 255);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture.argb[y * picture.argb_stride + x] = argb;
    }
    EXPECT_TRUE(WebPAnimEncoderAdd(encoder, &picture, timestamp, &config));
    WebPPictureFree(&picture);
    timestamp += duration;
  }
  EXPECT_TRUE(WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr));
  WebPData data;
  WebPDataInit(&data);
  EXPECT_TRUE(WebPAnimEncoderAssemble(encoder, &data));
  Bytes bytes(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  WebPAnimEncoderDelete(encoder);
  return bytes;
}

struct GifFrame {
  int left, top, width, height;
  std::vector<GifByteType> indices;  // width * height
  int delay;                         // hundredths of a second
  int disposal;
  int transparentIndex;
};

int appendToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// A GIF89a with a global palette of red, green, blue, white.
Bytes encodeGif(int width, int height, const std::vector<GifFrame>& frames) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendToVector, &error);
  EXPECT_NE(gif, nullptr);
  GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  ColorMapObject* palette = GifMakeMapObject(4, colors);
  EGifSetGifVersion(gif, true);
  EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 8, 0, palette), GIF_OK);
  for (const auto& frame : frames) {
    GraphicsControlBlock control{frame.disposal, false, frame.delay, frame.transparentIndex};
    GifByteType extension[4];
    std::size_t length = EGifGCBToExtension(&control, extension);
    EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), GIF_OK);
    EXPECT_EQ(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr), GIF_OK);
    std::vector<GifByteType> indices = frame.indices;
    for (int y = 0; y < frame.height; ++y) {
      EXPECT_EQ(EGifPutLine(gif, indices.data() + y * frame.width, frame.width), GIF_OK);
    }
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  GifFreeMapObject(palette);
  return out;
}

GifFrame filledGifFrame(int left, int top, int width, int height, GifByteType index, int delay, int disposal,
                        int transparentIndex = NO_TRANSPARENT_COLOR) {
  return {left, top, width, height, std::vector<GifByteType>(static_cast<std::size_t>(width) * height, index),
          delay, disposal, transparentIndex};
}

constexpr Color kCodecRed = Color::rgba(1, 0, 0);
constexpr Color kGreen = Color::rgba(0, 1, 0);
constexpr Color kCodecBlue = Color::rgba(0, 0, 1);
constexpr Color kWhite = Color::rgba(1, 1, 1);

TEST(ImageCodecTest, TellsFormatsFromTheirFirstBytes) {
  auto png = imageFromRGBA(quadrantRGBA(4, 4, false), 4, 4)->pngData().value();
  auto jpeg = imageFromRGBA(quadrantRGBA(4, 4, false), 4, 4)->jpegData(0.8).value();
  auto webp = encodeWebP(quadrantRGBA(4, 4, false), 4, 4, true);
  auto gif = encodeGif(2, 2, {filledGifFrame(0, 0, 2, 2, 0, 10, DISPOSAL_UNSPECIFIED)});
  struct Case {
    Bytes bytes;
    ImageFormat expected;
  };
  const Case cases[] = {
      {png, ImageFormat::png},
      {jpeg, ImageFormat::jpeg},
      {webp, ImageFormat::webp},
      {gif, ImageFormat::gif},
      {Bytes{'G', 'I', 'F', '8', '7', 'a'}, ImageFormat::gif},
      {Bytes{}, ImageFormat::unknown},
      {Bytes{0x89, 'P', 'N'}, ImageFormat::unknown},
      {Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, ImageFormat::unknown},
      {Bytes{'<', 'h', 't', 'm', 'l', '>'}, ImageFormat::unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageCodec::detectFormat(c.bytes), c.expected);
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixel) {
  for (bool translucent : {false, true}) {
    SCOPED_TRACE(translucent ? "translucent" : "opaque");
    auto original = imageFromRGBA(quadrantRGBA(10, 6, translucent), 10, 6);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->isOpaque(), !translucent);
    auto data = original->pngData();
    ASSERT_TRUE(data);
    auto decoded = Image::decode(*data, 2);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 10);
    EXPECT_EQ(decoded->pixelHeight(), 6);
    EXPECT_EQ(decoded->scale(), 2);
    EXPECT_EQ(decoded->size(), (Size{5, 3}));
    EXPECT_EQ(decoded->isOpaque(), !translucent);
    EXPECT_TRUE(std::equal(decoded->pixels().begin(), decoded->pixels().end(), original->pixels().begin(),
                           original->pixels().end()));
  }
}

TEST(ImageCodecTest, JpegRoundTripIsCloseAndQualityChangesSize) {
  auto original = imageFromRGBA(quadrantRGBA(32, 32, false), 32, 32);
  auto high = original->jpegData(0.95);
  auto low = original->jpegData(0.1);
  ASSERT_TRUE(high && low);
  EXPECT_LT(low->size(), high->size());
  auto decoded = Image::decode(*high);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixelWidth(), 32);
  EXPECT_EQ(decoded->pixelHeight(), 32);
  EXPECT_TRUE(decoded->isOpaque());
  EXPECT_TRUE(pixelNear(*decoded, 4, 4, kCodecRed, 12));
  EXPECT_TRUE(pixelNear(*decoded, 27, 4, kGreen, 12));
  EXPECT_TRUE(pixelNear(*decoded, 4, 27, kCodecBlue, 12));
  EXPECT_TRUE(pixelNear(*decoded, 27, 27, kWhite, 12));
}

TEST(ImageCodecTest, JpegOfTransparentPixelsIsBlack) {
  std::vector<std::uint32_t> pixels(16 * 16, 0);
  auto clear = Image::fromPixels(16, 16, std::move(pixels));
  auto decoded = Image::decode(clear->jpegData(0.9).value());
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(pixelNear(*decoded, 8, 8, Color::black(), 4));
}

// An APP1 block with only an orientation tag, inserted after the start marker.
Bytes withExifOrientation(const Bytes& jpeg, int orientation) {
  Bytes exif = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8,  // TIFF header, IFD at 8
                0, 1,                                                   // one entry
                0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, static_cast<std::uint8_t>(orientation), 0, 0,  // SHORT
                0, 0, 0, 0};                                            // no next IFD
  std::size_t length = exif.size() + 2;
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  out.insert(out.end(), {0xff, 0xe1, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
  out.insert(out.end(), exif.begin(), exif.end());
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

TEST(ImageCodecTest, JpegExifOrientationTurnsPictureUpright) {
  // 32 x 16: left half red, right half blue.
  std::vector<std::uint32_t> pixels(32 * 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) pixels[y * 32 + x] = x < 16 ? 0xffff0000u : 0xff0000ffu;
  }
  auto jpeg = Image::fromPixels(32, 16, std::move(pixels))->jpegData(0.95).value();
  struct Case {
    int orientation;
    int width, height;
    Color topLeft, bottomRight;
  };
  const Case cases[] = {
      {1, 32, 16, kCodecRed, kCodecBlue},
      {3, 32, 16, kCodecBlue, kCodecRed},    // turned half a turn
      {6, 16, 32, kCodecRed, kCodecBlue},    // turned a quarter clockwise: left goes to the top
      {8, 16, 32, kCodecBlue, kCodecRed},    // turned a quarter counter-clockwise
      {2, 32, 16, kCodecBlue, kCodecRed},    // mirrored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientation);
    auto decoded = Image::decode(withExifOrientation(jpeg, c.orientation));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), c.width);
    EXPECT_EQ(decoded->pixelHeight(), c.height);
    EXPECT_TRUE(pixelNear(*decoded, 2, 2, c.topLeft, 16));
    EXPECT_TRUE(pixelNear(*decoded, c.width - 3, c.height - 3, c.bottomRight, 16));
  }
}

// A grey PNG shrunk for display shows the pixels of the same picture
// stored as RGB.
TEST(ImageCodecTest, AGreyPngShownSmallIsItsRgbTwin) {
  constexpr int kWidth = 64, kHeight = 96;
  Bytes grey(static_cast<std::size_t>(kWidth) * kHeight);
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>((i * 37 + i / kWidth * 11) % 256);
  Bytes rgb;
  for (const std::uint8_t level : grey) rgb.insert(rgb.end(), 3, level);
  const auto write = [](const Bytes& pixels, png_uint_32 format) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = format;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
  };
  const Bytes greyPng = write(grey, PNG_FORMAT_GRAY);
  ASSERT_EQ(greyPng[25], PNG_COLOR_TYPE_GRAY);
  for (const auto& [width, height] : {std::pair{30, 45}, std::pair{48, 80}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const auto shown = Image::decodeForDisplay(greyPng, width, height, 1);
    const auto twin = Image::decodeForDisplay(write(rgb, PNG_FORMAT_RGB), width, height, 1);
    ASSERT_TRUE(shown && twin);
    ASSERT_EQ(shown->pixelWidth(), width);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) ASSERT_EQ(shown->pixelAt(x, y), twin->pixelAt(x, y)) << x << "," << y;
    }
  }
}

TEST(ImageCodecTest, DecodingForDisplayGivesExactlyTheSizeAskedFor) {
  auto original = imageFromRGBA(quadrantRGBA(64, 96, false), 64, 96);
  const auto jpeg = original->jpegData(0.95).value();
  const auto png = original->pngData().value();
  struct Case {
    const Bytes* bytes;
    int width, height;
  };
  // Half size exactly (a DCT scale of 4/8), between eighths, full size and
  // larger than stored; a PNG takes the same road without the DCT.
  const Case cases[] = {{&jpeg, 32, 48}, {&jpeg, 60, 90}, {&jpeg, 64, 96}, {&jpeg, 128, 192}, {&png, 30, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto shown = Image::decodeForDisplay(*c.bytes, c.width, c.height, 2);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pixelWidth(), c.width);
    EXPECT_EQ(shown->pixelHeight(), c.height);
    EXPECT_DOUBLE_EQ(shown->scale(), 2);
    EXPECT_TRUE(pixelNear(*shown, c.width / 8, c.height / 8, kCodecRed, 16));
    EXPECT_TRUE(pixelNear(*shown, c.width - 1 - c.width / 8, c.height / 8, kGreen, 16));
    EXPECT_TRUE(pixelNear(*shown, c.width / 8, c.height - 1 - c.height / 8, kCodecBlue, 16));
    EXPECT_TRUE(pixelNear(*shown, c.width - 1 - c.width / 8, c.height - 1 - c.height / 8, kWhite, 16));
  }
  EXPECT_FALSE(Image::decodeForDisplay(jpeg, 0, 10, 1));
  EXPECT_FALSE(Image::decodeForDisplay(Bytes{1, 2, 3}, 10, 10, 1));
}

TEST(ImageCodecTest, DecodingForADisplayWidthKeepsTheProportionsAndNeverEnlarges) {
  auto original = imageFromRGBA(quadrantRGBA(64, 96, false), 64, 96);
  const auto jpeg = original->jpegData(0.95).value();
  const auto png = original->pngData().value();
  struct Case {
    const Bytes* bytes;
    int width;
    int expectedWidth, expectedHeight;
  };
  const Case cases[] = {{&jpeg, 60, 60, 90}, {&jpeg, 32, 32, 48}, {&jpeg, 200, 64, 96}, {&png, 30, 30, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    auto shown = Image::decodeForDisplay(*c.bytes, c.width, 0, 2);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pixelWidth(), c.expectedWidth);
    EXPECT_EQ(shown->pixelHeight(), c.expectedHeight);
    EXPECT_DOUBLE_EQ(shown->scale(), 2);
    EXPECT_TRUE(pixelNear(*shown, 2, 2, kCodecRed, 16));
    EXPECT_TRUE(pixelNear(*shown, shown->pixelWidth() - 3, shown->pixelHeight() - 3, kWhite, 16));
  }
  EXPECT_FALSE(Image::decodeForDisplay(jpeg, 10, -1, 1));
}

TEST(ImageCodecTest, ShrinkingIsBilinearAtPixelCentres) {
  // A smooth picture with some transparency, shrunk by less than half, is
  // within two steps of exact bilinear sampling.
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 50; ++x) {
      const auto alpha = static_cast<std::uint32_t>(155 + x * 2);
      const auto red = static_cast<std::uint32_t>(x * 5 * alpha / 255);
      const auto blue = static_cast<std::uint32_t>(y * 6 * alpha / 255);
      pixels.push_back(alpha << 24 | red << 16 | ((x + y) * alpha / 255) << 8 | blue);
    }
  }
  auto source = Image::fromPixels(50, 40, pixels);
  ASSERT_TRUE(source);
  auto shrunk = source->resizedTo(37, 29, 1);
  ASSERT_TRUE(shrunk);
  // Bilinear at pixel centres, worked out in floating point.
  const auto channel = [&](int x, int y, int shift) {
    return static_cast<double>((pixels[static_cast<std::size_t>(y * 50 + x)] >> shift) & 0xff);
  };
  const auto expected = [&](int x, int y, int shift) {
    const double sx = std::clamp((x + 0.5) * 50 / 37 - 0.5, 0.0, 49.0);
    const double sy = std::clamp((y + 0.5) * 40 / 29 - 0.5, 0.0, 39.0);
    const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
    const int x1 = std::min(x0 + 1, 49), y1 = std::min(y0 + 1, 39);
    const double fx = sx - x0, fy = sy - y0;
    const double top = channel(x0, y0, shift) * (1 - fx) + channel(x1, y0, shift) * fx;
    const double bottom = channel(x0, y1, shift) * (1 - fx) + channel(x1, y1, shift) * fx;
    return top * (1 - fy) + bottom * fy;
  };
  for (int y = 0; y < 29; ++y) {
    for (int x = 0; x < 37; ++x) {
      const std::uint32_t shown = shrunk->pixelAt(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        const double difference = static_cast<double>((shown >> shift) & 0xff) - expected(x, y, shift);
        ASSERT_LE(std::abs(difference), 2) << x << "," << y << " channel " << shift;
      }
    }
  }
}

TEST(ImageCodecTest, WebpStillRoundTrips) {
  auto rgba = quadrantRGBA(12, 8, true);
  auto expected = imageFromRGBA(rgba, 12, 8);
  auto lossless = Image::decode(encodeWebP(rgba, 12, 8, true));
  ASSERT_TRUE(lossless);
  EXPECT_FALSE(lossless->isAnimated());
  EXPECT_TRUE(std::equal(lossless->pixels().begin(), lossless->pixels().end(), expected->pixels().begin(),
                         expected->pixels().end()));

  auto opaque = quadrantRGBA(16, 16, false);
  auto lossy = Image::decode(encodeWebP(opaque, 16, 16, false));
  ASSERT_TRUE(lossy);
  EXPECT_EQ(lossy->pixelWidth(), 16);
  EXPECT_TRUE(pixelNear(*lossy, 3, 3, kCodecRed, 24));
  EXPECT_TRUE(pixelNear(*lossy, 12, 12, kWhite, 24));
}

TEST(ImageCodecTest, AnimatedWebpGivesEveryFrameAndDuration) {
  auto bytes = encodeAnimatedWebP(8, 6, {{kCodecRed, 100}, {kGreen, 200}, {kCodecBlue, 300}});
  auto image = Image::decode(bytes, 2);
  ASSERT_TRUE(image);
  ASSERT_TRUE(image->isAnimated());
  ASSERT_EQ(image->frames().size(), 3u);
  EXPECT_NEAR(image->frames()[0].duration, 0.1, 1e-9);
  EXPECT_NEAR(image->frames()[1].duration, 0.2, 1e-9);
  EXPECT_NEAR(image->frames()[2].duration, 0.3, 1e-9);
  EXPECT_NEAR(image->duration(), 0.6, 1e-9);
  const Color expected[] = {kCodecRed, kGreen, kCodecBlue};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& frame = *image->frames()[i].image;
    EXPECT_EQ(frame.size(), (Size{4, 3}));
    EXPECT_TRUE(pixelNear(frame, 4, 3, expected[i], 0)) << "frame " << i;
  }
  // The picture itself shows the first frame.
  EXPECT_TRUE(pixelNear(*image, 0, 0, kCodecRed, 0));
  EXPECT_EQ(image->size(), (Size{4, 3}));
}

TEST(ImageCodecTest, GifFramesAreComposedWithTransparencyAndDisposal) {
  std::vector<GifFrame> frames;
  frames.push_back(filledGifFrame(0, 0, 4, 4, 0, 10, DISPOSE_DO_NOT));  // red everywhere
  // Blue top-left 2 x 2 whose index 3 pixel is transparent; restored afterwards.
  GifFrame second = filledGifFrame(0, 0, 2, 2, 2, 20, DISPOSE_PREVIOUS, 3);
  second.indices[0] = 3;
  frames.push_back(second);
  frames.push_back(filledGifFrame(2, 2, 2, 2, 1, 0, DISPOSE_BACKGROUND));  // green bottom-right
  frames.push_back(filledGifFrame(0, 2, 1, 1, 3, 5, DISPOSE_DO_NOT));    // white dot
  auto image = Image::decode(encodeGif(4, 4, frames));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->frames().size(), 4u);
  EXPECT_NEAR(image->frames()[0].duration, 0.1, 1e-9);
  EXPECT_NEAR(image->frames()[1].duration, 0.2, 1e-9);
  EXPECT_NEAR(image->frames()[2].duration, 0.1, 1e-9);  // a zero delay plays at 0.1 s
  EXPECT_NEAR(image->frames()[3].duration, 0.05, 1e-9);

  const Image& first = *image->frames()[0].image;
  const Image& blue = *image->frames()[1].image;
  const Image& green = *image->frames()[2].image;
  const Image& dot = *image->frames()[3].image;
  EXPECT_TRUE(pixelNear(first, 3, 3, kCodecRed, 0));
  EXPECT_TRUE(pixelNear(blue, 0, 0, kCodecRed, 0)) << "transparent index shows the frame below";
  EXPECT_TRUE(pixelNear(blue, 1, 1, kCodecBlue, 0));
  EXPECT_TRUE(pixelNear(green, 1, 1, kCodecRed, 0)) << "disposal to previous undid the blue";
  EXPECT_TRUE(pixelNear(green, 3, 3, kGreen, 0));
  EXPECT_TRUE(pixelNear(dot, 3, 3, Color::clear(), 0)) << "disposal to background cleared the green";
  EXPECT_TRUE(pixelNear(dot, 0, 2, kWhite, 0));
  EXPECT_TRUE(pixelNear(dot, 1, 2, kCodecRed, 0));
}

TEST(ImageCodecTest, SingleFrameGifIsStill) {
  auto image = Image::decode(encodeGif(3, 2, {filledGifFrame(0, 0, 3, 2, 2, 10, DISPOSAL_UNSPECIFIED)}));
  ASSERT_TRUE(image);
  EXPECT_FALSE(image->isAnimated());
  EXPECT_TRUE(image->frames().empty());
  EXPECT_EQ(image->pixelWidth(), 3);
  EXPECT_TRUE(pixelNear(*image, 2, 1, kCodecBlue, 0));
}

TEST(ImageCodecTest, GarbageAndTruncatedDataGiveNull) {
  auto still = imageFromRGBA(quadrantRGBA(24, 24, true), 24, 24);
  std::vector<std::pair<std::string, Bytes>> files = {
      {"png", still->pngData().value()},
      {"jpeg", still->jpegData(0.9).value()},
      {"webp", encodeWebP(quadrantRGBA(24, 24, true), 24, 24, false)},
      {"animated webp", encodeAnimatedWebP(8, 8, {{kCodecRed, 100}, {kGreen, 100}, {kCodecBlue, 100}})},
      {"gif", encodeGif(8, 8,
                        {filledGifFrame(0, 0, 8, 8, 0, 10, DISPOSE_DO_NOT),
                         filledGifFrame(0, 0, 8, 8, 1, 10, DISPOSE_DO_NOT)})},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Image::decode(bytes)) << "the whole file decodes";
    // The last cut removes more than the 12 bytes of PNG's end chunk: a PNG
    // missing only that chunk still has every pixel and decodes.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{12}, bytes.size() / 2, bytes.size() - 13}) {
      Bytes truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      EXPECT_FALSE(Image::decode(truncated)) << "cut at " << cut << " of " << bytes.size();
    }
    // The signature followed by noise.
    Bytes garbage(bytes.begin(), bytes.begin() + 16);
    for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    EXPECT_FALSE(Image::decode(garbage));
  }
  EXPECT_FALSE(Image::decode(std::string_view("not a picture at all")));
}

TEST(ImageCodecTest, EncodingTheEmptyImageFails) {
  EXPECT_FALSE(Image::empty()->pngData());
  EXPECT_FALSE(Image::empty()->jpegData(0.5));
  EXPECT_FALSE(ImageCodec::encode(*imageFromRGBA(quadrantRGBA(2, 2, false), 2, 2), ImageFormat::gif));
}

TEST(ImageCodecTest, PremultiplyConversionsRoundTrip) {
  for (int alpha : {0, 1, 17, 128, 254, 255}) {
    for (int component : {0, 1, 100, 200, 255}) {
      std::uint8_t straight[4] = {static_cast<std::uint8_t>(component), 0, 255, static_cast<std::uint8_t>(alpha)};
      std::uint32_t premultiplied = 0;
      ImageCodec::premultiplyRGBA(straight, 1, &premultiplied);
      EXPECT_EQ(premultiplied >> 24, static_cast<std::uint32_t>(alpha));
      EXPECT_LE((premultiplied >> 16) & 0xff, premultiplied >> 24) << "components never exceed alpha";
      std::uint8_t back[4];
      ImageCodec::unpremultiplyToRGBA(&premultiplied, 1, back);
      std::uint32_t again = 0;
      ImageCodec::premultiplyRGBA(back, 1, &again);
      EXPECT_EQ(again, premultiplied) << "alpha " << alpha << " component " << component;
    }
  }
}


// Files that declare sizes beyond the limits, made from small valid ones by
// changing the size fields of their headers.

void putBigEndian(Bytes& bytes, std::size_t offset, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * (count - 1 - i)));
}

void putLittleEndian(Bytes& bytes, std::size_t offset, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

std::size_t find(const Bytes& bytes, std::initializer_list<std::uint8_t> pattern, std::size_t from = 0) {
  auto found = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), pattern.begin(),
                           pattern.end());
  EXPECT_NE(found, bytes.end());
  return static_cast<std::size_t>(found - bytes.begin());
}

// The IHDR chunk follows the signature; its CRC covers type and fields.
Bytes pngDeclaring(std::uint32_t width, std::uint32_t height) {
  Bytes bytes = imageFromRGBA(quadrantRGBA(4, 4, false), 4, 4)->pngData().value();
  putBigEndian(bytes, 16, width, 4);
  putBigEndian(bytes, 20, height, 4);
  putBigEndian(bytes, 29, crc32Of(bytes.data() + 12, 17), 4);
  return bytes;
}

// A text chunk after the header whose length claims more than the file has.
Bytes pngWithTextClaiming(std::uint32_t length) {
  Bytes bytes = pngDeclaring(4, 4);
  const std::uint8_t chunk[] = {0, 0, 0, 0, 't', 'E', 'X', 't', 'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'};
  bytes.insert(bytes.begin() + 33, std::begin(chunk), std::end(chunk));
  putBigEndian(bytes, 33, length, 4);
  return bytes;
}

// The start-of-frame marker: length, precision, height, width.
Bytes jpegDeclaring(std::uint16_t width, std::uint16_t height) {
  Bytes bytes = imageFromRGBA(quadrantRGBA(16, 16, false), 16, 16)->jpegData(0.8).value();
  const std::size_t frame = find(bytes, {0xff, 0xc0});
  putBigEndian(bytes, frame + 5, height, 2);
  putBigEndian(bytes, frame + 7, width, 2);
  return bytes;
}

// A lossy still picture: the key frame's start code, then 14-bit sides.
Bytes webpDeclaring(std::uint16_t width, std::uint16_t height) {
  Bytes bytes = encodeWebP(quadrantRGBA(16, 16, false), 16, 16, false);
  const std::size_t startCode = find(bytes, {0x9d, 0x01, 0x2a});
  putLittleEndian(bytes, startCode + 3, width, 2);
  putLittleEndian(bytes, startCode + 5, height, 2);
  return bytes;
}

// The canvas of the extended header, each side less one in 24 bits.
Bytes animatedWebpDeclaring(std::uint32_t width, std::uint32_t height) {
  Bytes bytes = encodeAnimatedWebP(8, 6, {{kCodecRed, 100}, {kGreen, 100}});
  const std::size_t header = find(bytes, {'V', 'P', '8', 'X'});
  putLittleEndian(bytes, header + 12, width - 1, 3);
  putLittleEndian(bytes, header + 15, height - 1, 3);
  return bytes;
}

Bytes gifDeclaringScreen(std::uint16_t width, std::uint16_t height) {
  Bytes bytes = encodeGif(4, 4, {filledGifFrame(0, 0, 2, 2, 1, 10, DISPOSE_DO_NOT)});
  putLittleEndian(bytes, 6, width, 2);
  putLittleEndian(bytes, 8, height, 2);
  return bytes;
}

// The frames' descriptors follow their control extensions (21 f9 04, five
// bytes, 00): separator, left, top, width, height.
Bytes gifDeclaringFrames(std::vector<std::pair<std::uint16_t, std::uint16_t>> sizes) {
  std::vector<GifFrame> frames;
  for (std::size_t i = 0; i < sizes.size(); ++i) frames.push_back(filledGifFrame(0, 0, 2, 2, 1, 10, DISPOSE_DO_NOT));
  Bytes bytes = encodeGif(4, 4, frames);
  std::size_t at = 0;
  for (const auto& [width, height] : sizes) {
    const std::size_t descriptor = find(bytes, {0x21, 0xf9, 0x04}, at) + 8;
    EXPECT_EQ(bytes[descriptor], 0x2c);
    putLittleEndian(bytes, descriptor + 5, width, 2);
    putLittleEndian(bytes, descriptor + 7, height, 2);
    at = descriptor;
  }
  return bytes;
}

struct DeclaredSize {
  const char* name;
  Bytes bytes;
};

// Every way a file reaches a decoder: whole, for display, as a thumbnail,
// and as an animated picture read from its file.
TEST(DeclaredSizeTest, PicturesDeclaringSizesBeyondTheLimitsFailWithoutAllocatingThem) {
  testsupport::TemporarySandbox sandbox;
  const DeclaredSize cases[] = {
      {"png 40000 x 40000", pngDeclaring(40000, 40000)},
      {"png 30000 x 30000", pngDeclaring(30000, 30000)},
      {"png 1 x 1000000", pngDeclaring(1, 1000000)},
      {"jpeg 65000 x 65000", jpegDeclaring(65000, 65000)},
      {"jpeg 60000 x 10", jpegDeclaring(60000, 10)},
      {"webp 16383 x 16383", webpDeclaring(16383, 16383)},
      {"animated webp 16711744 x 118", animatedWebpDeclaring(16711744, 118)},
      {"animated webp 16384 x 16384", animatedWebpDeclaring(16384, 16384)},
      {"gif screen 65535 x 65535", gifDeclaringScreen(65535, 65535)},
      {"gif frame 65535 x 65535", gifDeclaringFrames({{65535, 65535}})},
      {"gif frame 30000 x 30000", gifDeclaringFrames({{30000, 30000}})},
      {"gif second frame 65535 x 65535", gifDeclaringFrames({{2, 2}, {65535, 65535}})},
  };
  constexpr std::size_t kSmallBlock = std::size_t{16} << 20;
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const auto path = sandbox.path("picture");
    ASSERT_TRUE(foundation::FileManager::writeAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    testsupport::AllocationWatch watch;
    EXPECT_FALSE(Image::decode(bytes));
    EXPECT_FALSE(Image::decodeForDisplay(bytes, 64, 0, 1));
    EXPECT_FALSE(Image::decodeForDisplay(bytes, 64, 48, 2));
    EXPECT_FALSE(ThumbnailDecoder::fromBytes(bytes, 32, 2));
    EXPECT_FALSE(AnimatedImage::withContentsOfFile(path));
    if (const auto largest = watch.largest()) {
      EXPECT_LT(*largest, kSmallBlock);
    }
  }
}

// Sizes within the limits, declared by files whose data runs out long
// before: no picture is made up of the missing rows, and nothing of the
// declared size is allocated.
TEST(DeclaredSizeTest, FilesFarTooShortForTheSizeTheyDeclareFail) {
  const DeclaredSize cases[] = {
      {"png 8000 x 8000", pngDeclaring(8000, 8000)},
      {"png 32767 x 4096", pngDeclaring(32767, 4096)},
      {"jpeg 4000 x 4000", jpegDeclaring(4000, 4000)},
      {"jpeg 32767 x 4096", jpegDeclaring(32767, 4096)},
      {"png text chunk of 1 GB", pngWithTextClaiming(1u << 30)},
  };
  constexpr std::size_t kSmallBlock = std::size_t{16} << 20;
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    testsupport::AllocationWatch watch;
    EXPECT_FALSE(Image::decode(bytes));
    EXPECT_FALSE(Image::decodeForDisplay(bytes, 64, 0, 1));
    EXPECT_FALSE(ThumbnailDecoder::fromBytes(bytes, 32, 2));
    if (const auto largest = watch.largest()) {
      EXPECT_LT(*largest, kSmallBlock);
    }
  }
}

// A GIF's screen is declared, not stored: a large one with small frames
// costs no block of its size, for the frames before the last either.
TEST(DeclaredSizeTest, AGifsLargeScreenCostsOnlyWhatItsFramesDraw) {
  Bytes twoFrames = gifDeclaringFrames({{2, 2}, {2, 2}});
  putLittleEndian(twoFrames, 6, 8000, 2);
  putLittleEndian(twoFrames, 8, 8000, 2);
  const struct {
    const char* name;
    Bytes bytes;
    int width, height;
    std::size_t frames;
  } cases[] = {
      {"one frame", gifDeclaringScreen(16000, 8000), 16000, 8000, 0},
      {"two frames", twoFrames, 8000, 8000, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::AllocationWatch watch;
    const auto image = Image::decode(c.bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), c.width);
    EXPECT_EQ(image->pixelHeight(), c.height);
    ASSERT_EQ(image->frames().size(), c.frames);
    for (const auto& frame : image->frames()) {
      EXPECT_TRUE(pixelNear(*frame.image, 1, 1, kGreen, 0));
      EXPECT_TRUE(pixelNear(*frame.image, c.width - 1, c.height - 1, Color::clear(), 0));
    }
    EXPECT_TRUE(pixelNear(*image, 1, 1, kGreen, 0));
    EXPECT_TRUE(pixelNear(*image, c.width - 1, c.height - 1, Color::clear(), 0));
    if (const auto largest = watch.largest()) {
      EXPECT_LT(*largest, std::size_t{16} << 20);
    }
  }
}

// Deflate packs a plain picture tightly: a large one of one colour still
// has data enough for its rows.
TEST(DeclaredSizeTest, APngOfOneColourHasDataEnoughForItsSize) {
  const auto plain = Image::solidColor(kCodecBlue, {3000, 1000});
  const Bytes bytes = plain->pngData().value();
  ASSERT_LT(bytes.size(), 3000u * 1000u * 3u / 500u) << "packed about as tightly as deflate can";
  const auto decoded = Image::decode(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixelWidth(), 3000);
  EXPECT_TRUE(pixelNear(*decoded, 2999, 999, kCodecBlue, 0));
}

// The same files with the sizes they were made with decode: the failures
// above come from the sizes alone.
TEST(DeclaredSizeTest, TheSameFilesWithTheirOwnSizesDecode) {
  EXPECT_TRUE(Image::decode(pngDeclaring(4, 4)));
  EXPECT_TRUE(Image::decode(jpegDeclaring(16, 16)));
  EXPECT_TRUE(Image::decode(webpDeclaring(16, 16)));
  const auto animated = Image::decode(animatedWebpDeclaring(8, 6));
  ASSERT_TRUE(animated);
  EXPECT_EQ(animated->frames().size(), 2u);
  EXPECT_TRUE(Image::decode(gifDeclaringScreen(4, 4)));
  const auto gif = Image::decode(gifDeclaringFrames({{2, 2}, {2, 2}}));
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->frames().size(), 2u);
}


// What a picture costs: the stand-in's sparse cover declares 11585 x 11585
// one-bit pixels in 16 KB. Shown at 300 x 300 it is scaled as its rows come,
// and the memory it raises is a few rows and the picture shown.
TEST(PictureCostTest, ASparsePngDecodedForDisplayHoldsOnlyWhatItShows) {
  const std::string& file = devserver::StandInCovers::sparse().bytes;
  const Bytes bytes(file.begin(), file.end());
  ASSERT_LT(bytes.size(), 20000u);
  DecodeBudget& budget = DecodeBudget::shared();
  budget.resetPeak();
  const testsupport::PeakMemory peak;
  const auto shown = Image::decodeForDisplay(bytes, 300, 300, 2);
  const auto growth = peak.growth();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->pixelWidth(), 300);
  EXPECT_EQ(shown->pixelHeight(), 300);
  EXPECT_TRUE(pixelNear(*shown, 150, 150, Color::rgba(0, 0, 0), 0));
  EXPECT_LT(budget.peak(), std::size_t{2} << 20);
  if (growth) {
    EXPECT_LT(*growth, std::size_t{24} << 20);
  }
}

// Decoded whole, a PNG's rows become its pixels in place: one buffer of the
// picture's size, not its RGBA rows and a premultiplied copy besides.
TEST(PictureCostTest, APngDecodedWholeHoldsOneBufferOfItsPixels) {
  const Bytes bytes = Image::solidColor(kCodecBlue, {2048, 2048})->pngData().value();
  constexpr std::size_t kPixelBytes = std::size_t{2048} * 2048 * 4;
  const testsupport::PeakMemory peak;
  const auto decoded = Image::decode(bytes);
  const auto growth = peak.growth();
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(pixelNear(*decoded, 2047, 2047, kCodecBlue, 0));
  if (growth) {
    EXPECT_LT(*growth, kPixelBytes + kPixelBytes / 2);
  }
}

// A GIF declaring a 11585 x 11585 image that holds four pixels of data is
// not a picture, and costs no buffer of the size it declares.
TEST(PictureCostTest, AGifDeclaringALargeImageCostsOnlyTheDataItHolds) {
  const Bytes bytes = gifDeclaringFrames({{11585, 11585}});
  ASSERT_LT(bytes.size(), 100u);
  const testsupport::PeakMemory peak;
  EXPECT_FALSE(Image::decode(bytes));
  EXPECT_FALSE(Image::decodeForDisplay(bytes, 100, 100, 1));
  if (const auto growth = peak.growth()) {
    EXPECT_LT(*growth, std::size_t{16} << 20);
  }
}

// Every format is decoded for display at the size asked for, and a PNG or a
// still WebP far larger than the display holds little more than it shows.
TEST(PictureCostTest, EveryFormatDecodesForDisplayWithinItsBudget) {
  const auto original = imageFromRGBA(quadrantRGBA(1600, 1200, false), 1600, 1200);
  const Bytes png = original->pngData().value();
  const Bytes jpeg = original->jpegData(0.9).value();
  const Bytes webp = encodeWebP(quadrantRGBA(1600, 1200, false), 1600, 1200, false);
  const Bytes gif = encodeGif(1600, 1200, {filledGifFrame(0, 0, 1600, 1200, 3, 10, DISPOSE_DO_NOT)});
  const struct {
    const char* name;
    const Bytes* bytes;
    bool quadrants;
    bool heldLittle;
  } cases[] = {
      {"png", &png, true, true}, {"jpeg", &jpeg, true, true}, {"webp", &webp, true, true}, {"gif", &gif, false, false}};
  constexpr std::size_t kStoredBytes = std::size_t{1600} * 1200 * 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DecodeBudget::shared().resetPeak();
    const auto shown = Image::decodeForDisplay(*c.bytes, 200, 150, 2);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pixelWidth(), 200);
    EXPECT_EQ(shown->pixelHeight(), 150);
    if (c.quadrants) {
      EXPECT_TRUE(pixelNear(*shown, 20, 20, kCodecRed, 16));
      EXPECT_TRUE(pixelNear(*shown, 179, 129, kWhite, 16));
    } else {
      EXPECT_TRUE(pixelNear(*shown, 100, 75, kWhite, 0));
    }
    if (c.heldLittle) {
      EXPECT_LT(DecodeBudget::shared().peak(), kStoredBytes / 4);
    }
  }
}

// A decode that needs more than the whole budget is not a picture; one for
// a display within it still is.
TEST(PictureCostTest, ADecodeBeyondTheBudgetIsNotAPicture) {
  const Bytes png = imageFromRGBA(quadrantRGBA(1000, 1000, false), 1000, 1000)->pngData().value();
  DecodeBudget& budget = DecodeBudget::shared();
  const std::size_t capacity = budget.capacity();
  budget.setCapacity(std::size_t{1} << 20);
  EXPECT_FALSE(Image::decode(png));
  EXPECT_TRUE(Image::decodeForDisplay(png, 100, 100, 1));
  budget.setCapacity(capacity);
  EXPECT_TRUE(Image::decode(png));
}

// Decodes in flight share the budget: one that does not fit what is free
// waits for the others to give theirs back.
TEST(PictureCostTest, AReservationWaitsForRoomAndOneBeyondTheWholeBudgetFails) {
  DecodeBudget budget(100);
  EXPECT_FALSE(budget.reserve(101));
  auto first = budget.reserve(70);
  ASSERT_TRUE(first);
  std::atomic<bool> reserved{false};
  std::thread second([&] {
    auto held = budget.reserve(50);
    reserved = static_cast<bool>(held);
  });
  // The second waits while the first holds its 70.
  EXPECT_FALSE(reserved.load());
  first = DecodeBudget::Reservation();
  second.join();
  EXPECT_TRUE(reserved.load());
  EXPECT_EQ(budget.inUse(), 0u);
  EXPECT_EQ(budget.peak(), 70u);
}

// How a test JPEG is laid out: progressive or not, the luma sampled once
// (4:4:4) or twice (4:2:0) each way, and its components in one scan or a
// scan each.
struct JpegLayout {
  bool progressive = false;
  int lumaSampling = 2;
  bool scanPerComponent = false;
};

// A gradient, red across and green down, encoded as laid out.
Bytes encodeJpeg(int width, int height, JpegLayout layout) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = layout.lumaSampling;
  if (layout.progressive) jpeg_simple_progression(&info);
  std::vector<jpeg_scan_info> scans;
  if (layout.scanPerComponent) {
    for (int component = 0; component < 3; ++component) {
      jpeg_scan_info scan{};
      scan.comps_in_scan = 1;
      scan.component_index[0] = component;
      scan.Se = 63;
      scans.push_back(scan);
    }
    info.scan_info = scans.data();
    info.num_scans = 3;
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x) {
      row[static_cast<std::size_t>(x) * 3] = static_cast<JSAMPLE>(x * 255 / width);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(info.next_scanline * 255 / info.image_height);
      row[static_cast<std::size_t>(x) * 3 + 2] = 128;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// The decode budget of the process set to capacity while it lives.
class BudgetCapacity {
 public:
  explicit BudgetCapacity(std::size_t capacity) : _saved(DecodeBudget::shared().capacity()) {
    DecodeBudget::shared().setCapacity(capacity);
    DecodeBudget::shared().resetPeak();
  }
  ~BudgetCapacity() { DecodeBudget::shared().setCapacity(_saved); }
  BudgetCapacity(const BudgetCapacity&) = delete;
  BudgetCapacity& operator=(const BudgetCapacity&) = delete;

 private:
  std::size_t _saved;
};

// A JPEG that comes in several scans keeps every coefficient until the
// last one: two bytes a sample of each component at its own size, so a
// 4:2:0 picture keeps half of what a 4:4:4 one does, and one scan keeps
// none. A 1024 x 1024 picture shown at 128 x 128 within 5 MiB: 4:2:0 keeps
// 3 MiB of coefficients, 4:4:4 6 MiB.
TEST(PictureCostTest, AJpegInScansReservesTheCoefficientsItsSamplingKeeps) {
  constexpr std::size_t kSubsampledCoefficients = std::size_t{3} << 20;
  const struct {
    const char* name;
    JpegLayout layout;
    bool fits;
    std::size_t coefficients;
  } cases[] = {
      {"progressive 4:2:0", {true, 2, false}, true, kSubsampledCoefficients},
      {"a scan per component 4:2:0", {false, 2, true}, true, kSubsampledCoefficients},
      {"progressive 4:4:4", {true, 1, false}, false, 2 * kSubsampledCoefficients},
      {"one scan 4:4:4", {false, 1, false}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = encodeJpeg(1024, 1024, c.layout);
    const BudgetCapacity capacity(std::size_t{5} << 20);
    const auto shown = Image::decodeForDisplay(bytes, 128, 128, 1);
    if (!c.fits) {
      EXPECT_FALSE(shown);
      continue;
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pixelWidth(), 128);
    EXPECT_TRUE(pixelNear(*shown, 96, 32, Color::rgba(0.75, 0.25, 0.5), 12));
    // libjpeg is held to the reservation: the coefficients are in it.
    EXPECT_GE(DecodeBudget::shared().peak(), c.coefficients);
    EXPECT_LT(DecodeBudget::shared().peak(), c.coefficients + (std::size_t{2} << 20));
  }
}

// Frames of one colour each in turn, 0.1 s each.
std::vector<std::pair<Color, int>> cycleOfColours(int count) {
  const Color colours[] = {kCodecRed, kGreen, kCodecBlue};
  std::vector<std::pair<Color, int>> frames;
  for (int i = 0; i < count; ++i) frames.push_back({colours[i % 3], 100});
  return frames;
}

// An animation is decoded a frame at a time and keeps each at the size
// shown: 40 frames of 64 x 64 shown at 16 x 16 fit in 200 KB, and come in
// order with their durations. Decoded whole they would not fit: the
// picture is then its first frame.
TEST(PictureCostTest, AnAnimationIsKeptFrameByFrameAtTheSizeShown) {
  constexpr int kFrames = 40;
  std::vector<GifFrame> gifFrames;
  for (int i = 0; i < kFrames; ++i) {
    gifFrames.push_back(filledGifFrame(0, 0, 64, 64, static_cast<GifByteType>(i % 3), 10, DISPOSE_DO_NOT));
  }
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"webp", encodeAnimatedWebP(64, 64, cycleOfColours(kFrames))},
      {"gif", encodeGif(64, 64, gifFrames)},
  };
  const Color colours[] = {kCodecRed, kGreen, kCodecBlue};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BudgetCapacity capacity(200 << 10);
    const auto shown = Image::decodeForDisplay(c.bytes, 16, 16, 2);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->isAnimated());
    ASSERT_EQ(shown->frames().size(), std::size_t{kFrames});
    EXPECT_EQ(shown->size(), (Size{8, 8}));
    for (std::size_t i = 0; i < kFrames; ++i) {
      const Image& frame = *shown->frames()[i].image;
      EXPECT_EQ(frame.pixelWidth(), 16);
      EXPECT_EQ(frame.pixelHeight(), 16);
      EXPECT_NEAR(shown->frames()[i].duration, 0.1, 1e-9);
      EXPECT_TRUE(pixelNear(frame, 8, 8, colours[i % 3], 0)) << "frame " << i;
    }
    const auto whole = Image::decode(c.bytes);
    ASSERT_TRUE(whole);
    EXPECT_FALSE(whole->isAnimated());
    EXPECT_EQ(whole->pixelWidth(), 64);
    EXPECT_TRUE(pixelNear(*whole, 32, 32, kCodecRed, 0));
  }
}

// A WebP animation of frames of the given sizes and places, each of one
// colour, over a canvas; a frame's place is even, as the container keeps it.
struct PlacedFrame {
  int left, top, width, height;
  Color colour;
};

Bytes muxAnimatedWebP(int width, int height, const std::vector<PlacedFrame>& frames) {
  WebPMux* mux = WebPMuxNew();
  EXPECT_EQ(WebPMuxSetCanvasSize(mux, width, height), WEBP_MUX_OK);
  WebPMuxAnimParams params{0xffffffffu, 0};
  EXPECT_EQ(WebPMuxSetAnimationParams(mux, &params), WEBP_MUX_OK);
  for (const auto& frame : frames) {
    Bytes rgba(static_cast<std::size_t>(frame.width) * frame.height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = static_cast<std::uint8_t>(frame.colour.red * 255);
      rgba[i + 1] = static_cast<std::uint8_t>(frame.colour.green * 255);
      rgba[i + 2] = static_cast<std::uint8_t>(frame.colour.blue * 255);
      rgba[i + 3] = 255;
    }
    const Bytes still = encodeWebP(rgba, frame.width, frame.height, true);
    WebPMuxFrameInfo info{};
    info.bitstream = {still.data(), still.size()};
    info.x_offset = frame.left;
    info.y_offset = frame.top;
    info.duration = 100;
    info.id = WEBP_CHUNK_ANMF;
    info.dispose_method = WEBP_MUX_DISPOSE_NONE;
    info.blend_method = WEBP_MUX_NO_BLEND;
    EXPECT_EQ(WebPMuxPushFrame(mux, &info, 1), WEBP_MUX_OK);
  }
  WebPData assembled;
  WebPDataInit(&assembled);
  EXPECT_EQ(WebPMuxAssemble(mux, &assembled), WEBP_MUX_OK);
  Bytes bytes(assembled.bytes, assembled.bytes + assembled.size);
  WebPDataClear(&assembled);
  WebPMuxDelete(mux);
  return bytes;
}

// 200 frames over a 1000 x 1000 canvas are more pixels than one picture may
// have: shown at 100 x 100 every frame is kept at that size, each frame
// showing the squares drawn so far; decoded whole, the first frame shows.
// The files hold a full first frame and small squares after it.
TEST(PictureCostTest, AnAnimationTooLargeToKeepWholeShowsAtItsShownSize) {
  constexpr int kFrames = 200;
  const Color colours[] = {kCodecRed, kGreen, kCodecBlue};
  std::vector<PlacedFrame> placed{{0, 0, 1000, 1000, kWhite}};
  std::vector<GifFrame> gifFrames{filledGifFrame(0, 0, 1000, 1000, 3, 10, DISPOSE_DO_NOT)};
  for (int i = 1; i < kFrames; ++i) {
    const int left = (i * 40) % 960;
    const int top = (i / 24) * 100;
    placed.push_back({left, top, 40, 40, colours[i % 3]});
    gifFrames.push_back(filledGifFrame(left, top, 40, 40, static_cast<GifByteType>(i % 3), 10, DISPOSE_DO_NOT));
  }
  ASSERT_FALSE(ImageCodec::sizeAllowed(1000, 1000, kFrames));
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"webp", muxAnimatedWebP(1000, 1000, placed)},
      {"gif", encodeGif(1000, 1000, gifFrames)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LT(c.bytes.size(), 200000u);
    const auto shown = Image::decodeForDisplay(c.bytes, 100, 100, 1);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->frames().size(), std::size_t{kFrames});
    EXPECT_EQ(shown->pixelWidth(), 100);
    EXPECT_TRUE(pixelNear(*shown->frames()[0].image, 50, 50, kWhite, 0));
    for (const int i : {1, 100, kFrames - 1}) {
      const PlacedFrame& square = placed[static_cast<std::size_t>(i)];
      const Image& frame = *shown->frames()[static_cast<std::size_t>(i)].image;
      EXPECT_TRUE(pixelNear(frame, (square.left + 20) / 10, (square.top + 20) / 10, square.colour, 0)) << "frame " << i;
    }
    // The first square is still there in the last frame.
    EXPECT_TRUE(pixelNear(*shown->frames().back().image, 6, 2, colours[1], 0));

    const auto whole = Image::decode(c.bytes);
    ASSERT_TRUE(whole);
    EXPECT_FALSE(whole->isAnimated());
    EXPECT_EQ(whole->pixelWidth(), 1000);
    EXPECT_TRUE(pixelNear(*whole, 500, 500, kWhite, 0));
  }
}

// RGBA rows written as an interlaced PNG.
Bytes encodeInterlacedPng(const Bytes& rgba, int width, int height) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp writer, png_bytep data, png_size_t length) {
        auto* bytes = static_cast<Bytes*>(png_get_io_ptr(writer));
        bytes->insert(bytes->end(), data, data + length);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(rgba.data()) + static_cast<std::size_t>(y) * width * 4;
  }
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// An interlaced PNG fills its rows over seven passes: shown small it keeps
// only the rows the scaling samples, and shows what the same picture not
// interlaced shows. 1600 x 1200 pixels are 7.5 MB; shown at 200 x 150 the
// decode fits in 3 MB.
TEST(PictureCostTest, AnInterlacedPngKeepsOnlyTheRowsItsScalingSamples) {
  const Bytes rgba = quadrantRGBA(1600, 1200, true);
  const Bytes interlaced = encodeInterlacedPng(rgba, 1600, 1200);
  const Bytes plain = imageFromRGBA(rgba, 1600, 1200)->pngData().value();
  const auto expected = Image::decodeForDisplay(plain, 200, 150, 1);
  ASSERT_TRUE(expected);
  const BudgetCapacity capacity(std::size_t{3} << 20);
  const auto shown = Image::decodeForDisplay(interlaced, 200, 150, 1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->pixelWidth(), 200);
  EXPECT_EQ(shown->pixelHeight(), 150);
  EXPECT_TRUE(std::equal(shown->pixels().begin(), shown->pixels().end(), expected->pixels().begin(),
                         expected->pixels().end()));
}

// Under an address-space cap a decode whose buffers cannot be made is not a
// picture; the process goes on. (The sanitizers' runtime needs more address
// space than any cap leaves.)
TEST(PictureCostTest, AnAllocationThatFailsIsNotAPictureNeverAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space cap stops the sanitizer's runtime";
#else
  const std::string& file = devserver::StandInCovers::sparse().bytes;
  const Bytes bytes(file.begin(), file.end());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Room for what the process holds now, not for the picture whole.
    DecodeBudget::shared().setCapacity(std::size_t{8} << 30);
    rlimit limit{};
    std::ifstream status("/proc/self/status");
    std::string line;
    std::size_t mapped = 0;
    while (std::getline(status, line)) {
      if (line.rfind("VmSize:", 0) == 0) mapped = std::stoull(line.substr(7)) * 1024;
    }
    limit.rlim_cur = limit.rlim_max = mapped + (std::size_t{256} << 20);
    setrlimit(RLIMIT_AS, &limit);
    const bool whole = Image::decode(bytes) != nullptr;
    const bool shown = Image::decodeForDisplay(bytes, 300, 300, 1) != nullptr;
    _exit(!whole && shown ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the decode aborted";
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace
}  // namespace graphics
