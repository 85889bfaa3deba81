/*
 * Checks pictures held as premultiplied 32-bit pixels with a scale that turns pixels into points:
 * building, cropping, scaling, tinting, animation, lookup by name and writing to disk. Most tests
 * start from a four-coloured picture, so that the colour at a sampled pixel tells which part of
 * the source ended up there. The tests by name first write files into a temporary resource
 * directory and clear the shared name cache, since a picture found once is served from there.
 * Refused pixels and unreadable files give null, while a failed lookup by name gives the empty
 * image.
 */
#include "platform/graphics/Image.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/PngCodec.h"
#include "testing/KillPoint.h"
#include "testing/TemporarySandbox.h"

namespace graphics {
namespace {

// Pixels are laid out as alpha, red, green, blue from the highest byte down. These four are
// opaque, so premultiplying leaves them unchanged.
constexpr std::uint32_t kPixelRed = 0xffff0000u;
constexpr std::uint32_t kPixelGreen = 0xff00ff00u;
constexpr std::uint32_t kPixelBlue = 0xff0000ffu;
constexpr std::uint32_t kPixelWhite = 0xffffffffu;

// A picture of four imageQuadrants: red, green / blue, white.
std::shared_ptr<const Image> imageQuadrants(int width, int height, double scale = 1) {
  // The cast comes before the multiplication, so the product is computed as std::size_t and not as
  // int.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // With an odd size the middle column and row go to the right and bottom parts: at width 5
      // the left part is columns 0 and 1.
      bool right = x >= width / 2;
      bool bottom = y >= height / 2;
      pixels[static_cast<std::size_t>(y) * width + x] = bottom ? (right ? kPixelWhite : kPixelBlue) : (right ? kPixelGreen : kPixelRed);
    }
  }
  return Image::fromPixels(width, height, std::move(pixels), scale);
}

::testing::AssertionResult colorNear(Color actual, Color expected, double tolerance = 0.02) {
  // The tolerance covers rounding to 8 bits: an alpha of 0.5 is stored as 128, which reads back as
  // about 0.502.
  if (std::abs(actual.red - expected.red) > tolerance || std::abs(actual.green - expected.green) > tolerance ||
      std::abs(actual.blue - expected.blue) > tolerance || std::abs(actual.alpha - expected.alpha) > tolerance) {
    return ::testing::AssertionFailure() << "rgba(" << actual.red << ", " << actual.green << ", " << actual.blue
                                         << ", " << actual.alpha << ")";
  }
  return ::testing::AssertionSuccess();
}

TEST(ImageTest, PixelsSizeAndScale) {
  auto image = imageQuadrants(8, 4, 2);
  ASSERT_TRUE(image);
  // 8 x 4 pixels at scale 2 are 4 x 2 points. size() is in points, while pixelAt and colorAt take
  // pixel positions.
  EXPECT_EQ(image->size(), (Size{4, 2}));
  EXPECT_EQ(image->pixelWidth(), 8);
  EXPECT_EQ(image->pixelHeight(), 4);
  EXPECT_TRUE(image->isOpaque());
  EXPECT_EQ(image->pixelAt(0, 0), kPixelRed);
  EXPECT_EQ(image->pixelAt(7, 3), kPixelWhite);
  EXPECT_EQ(image->pixelAt(8, 0), 0u) << "outside the picture";
  EXPECT_EQ(image->pixelAt(-1, 0), 0u);
  EXPECT_TRUE(colorNear(image->colorAt(0, 3), Color::rgba(0, 0, 1)));

  std::vector<std::uint32_t> half = {0x80800000u};  // red at half alpha, premultiplied
  auto translucent = Image::fromPixels(1, 1, half);
  EXPECT_FALSE(translucent->isOpaque());
  // colorAt undoes the premultiplying: the red byte 0x80 divided by the alpha 0x80 gives full red
  // again.
  EXPECT_TRUE(colorNear(translucent->colorAt(0, 0), Color::rgba(1, 0, 0, 0.5)));
}

TEST(ImageTest, FromPixelsRefusesMismatchedInput) {
  EXPECT_FALSE(Image::fromPixels(2, 2, std::vector<std::uint32_t>(3)));
  EXPECT_FALSE(Image::fromPixels(0, 2, {}));
  // The product of the sides is 1 and matches the one pixel given, so only a check of the sides
  // themselves can refuse this.
  EXPECT_FALSE(Image::fromPixels(-1, -1, std::vector<std::uint32_t>(1)));
  EXPECT_FALSE(Image::fromPixels(1, 1, std::vector<std::uint32_t>(1), 0));
  // The pixel count is right here too, which leaves the length of the side as the only reason to
  // refuse.
  EXPECT_FALSE(Image::fromPixels(40000, 1, std::vector<std::uint32_t>(40000))) << "side over the limit";
}

TEST(ImageTest, EmptyImageIsValidAndOperationsKeepItEmpty) {
  auto empty = Image::empty();
  // The empty image is an object, not null, so operations can be chained on it without a check in
  // between.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isEmpty());
  EXPECT_EQ(empty->size(), (Size{0, 0}));
  EXPECT_TRUE(empty->pixels().empty());
  EXPECT_FALSE(empty->cairoSurface());
  EXPECT_TRUE(empty->cropped(Rect(0, 0, 10, 10))->isEmpty());
  EXPECT_TRUE(empty->scaledToFit({10, 10})->isEmpty());
  EXPECT_TRUE(empty->tinted(Color::black())->isEmpty());
  EXPECT_TRUE(empty->roundedThumbnail({10, 10}, 3)->isEmpty());
}

TEST(ImageTest, SolidColorFillsEveryPixel) {
  auto image = Image::solidColor(Color::rgba(0, 0, 1, 0.5), {3, 2}, 2);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 6);
  EXPECT_EQ(image->pixelHeight(), 4);
  // Blue 1 at alpha 0.5 becomes 128 in both the alpha and the blue byte.
  for (auto pixel : image->pixels()) EXPECT_EQ(pixel, 0x80000080u);  // premultiplied
  EXPECT_EQ(Image::solidColor(Color::black())->size(), (Size{1, 1}));
  // A side of zero gives the empty image, whereas fromPixels answers a zero side with null.
  EXPECT_TRUE(Image::solidColor(Color::black(), {0, 5})->isEmpty());
}

TEST(ImageTest, CropIsInPointsAndLimitedToThePicture) {
  auto image = imageQuadrants(8, 8, 2);  // 4 x 4 points
  struct Case {
    Rect rect;
    int width, height;     // pixels
    std::uint32_t corner;  // top-left pixel
  };
  // The rects are in points and the expected sizes in pixels. Rect(3, 3, 10, 10) begins at pixel
  // 6, 6 and is cut at the edge at 8, which leaves 2 x 2 pixels. Rect(4, 4, -2, -2) is turned into
  // 2, 2, 2, 2, whose corner is pixel 4, 4, the first white one.
  const Case cases[] = {
      {Rect(2, 0, 2, 2), 4, 4, kPixelGreen},
      {Rect(0, 2, 2, 2), 4, 4, kPixelBlue},
      {Rect(1, 1, 2, 2), 4, 4, kPixelRed},
      {Rect(3, 3, 10, 10), 2, 2, kPixelWhite},    // reaches past the edge
      {Rect(-2, -2, 3, 3), 2, 2, kPixelRed},      // starts before the edge
      {Rect(4, 4, -2, -2), 4, 4, kPixelWhite},    // negative size is flipped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toString(c.rect));
    auto cropped = image->cropped(c.rect);
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->pixelWidth(), c.width);
    EXPECT_EQ(cropped->pixelHeight(), c.height);
    EXPECT_EQ(cropped->scale(), 2);
    EXPECT_EQ(cropped->pixelAt(0, 0), c.corner);
  }
  // A rect wholly outside the picture and one without width both give the empty image, not null.
  EXPECT_TRUE(image->cropped(Rect(5, 5, 2, 2))->isEmpty());
  EXPECT_TRUE(image->cropped(Rect(1, 1, 0, 2))->isEmpty());
}

TEST(ImageTest, ScaleToFitAndFillKeepTheAspectRatio) {
  auto image = imageQuadrants(200, 100);
  auto fit = image->scaledToFit({50, 50});
  // The smaller of the two ratios is used, min(50 / 200, 50 / 100) = 0.25, so the result is 50 x
  // 25 and does not fill the box.
  EXPECT_EQ(fit->size(), (Size{50, 25}));
  // The sampled pixels lie well away from the borders between the colours, where scaling may blend
  // neighbours.
  EXPECT_EQ(fit->pixelAt(5, 5), kPixelRed);
  EXPECT_EQ(fit->pixelAt(45, 20), kPixelWhite);

  auto fill = image->scaledToFill({50, 50});
  // The larger ratio, 0.5, makes the picture 100 x 50, and the sides are then cut to 50.
  EXPECT_EQ(fill->size(), (Size{50, 50}));
  // The middle 100 x 100 of the picture: the inner halves of each quadrant.
  EXPECT_EQ(fill->pixelAt(2, 2), kPixelRed);
  EXPECT_EQ(fill->pixelAt(47, 2), kPixelGreen);
  EXPECT_EQ(fill->pixelAt(2, 47), kPixelBlue);

  // Unlike the two calls above, scaledTo takes the size as given and lets the proportions change.
  auto stretched = image->scaledTo({10, 40});
  EXPECT_EQ(stretched->size(), (Size{10, 40}));
  EXPECT_EQ(stretched->pixelAt(9, 39), kPixelWhite);
  EXPECT_TRUE(image->scaledTo({0, 10})->isEmpty());
}

TEST(ImageTest, RoundedThumbnailClipsCornersAndDrawsBorder) {
  auto image = imageQuadrants(100, 100);
  auto thumbnail = image->roundedThumbnail({40, 20}, 8, 2, Color::rgba(0, 0, 0), 2);
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->size(), (Size{40, 20}));
  EXPECT_EQ(thumbnail->scale(), 2);
  // Corner pixels lie outside the rounded rectangle.
  for (auto [x, y] : {std::pair{0, 0}, {79, 0}, {0, 39}, {79, 39}}) {
    // The shift leaves just the alpha byte. The thumbnail is 40 x 20 points at scale 2, so its
    // last pixel is 79, 39.
    EXPECT_EQ(thumbnail->pixelAt(x, y) >> 24, 0u) << x << ", " << y;
  }
  // The border along the top edge, the picture inside it.
  EXPECT_TRUE(colorNear(thumbnail->colorAt(40, 1), Color::black()));
  // The middle of the thumbnail is at pixel 40, 20, so this sample lies in the top left part and
  // the next one in the bottom right.
  EXPECT_TRUE(colorNear(thumbnail->colorAt(20, 12), Color::rgba(1, 0, 0)));
  EXPECT_TRUE(colorNear(thumbnail->colorAt(60, 30), Color::rgba(1, 1, 1)));
}

TEST(ImageTest, TintKeepsAlphaAndReplacesColour) {
  std::vector<std::uint32_t> pixels;
  for (std::uint32_t alpha : {0u, 51u, 128u, 255u}) {
    // Premultiplied full green has a green byte equal to its alpha: 51 gives 0x33003300.
    pixels.push_back((alpha << 24) | (alpha << 8));  // green of that alpha
  }
  auto image = Image::fromPixels(4, 1, pixels, 2);
  auto tinted = image->tinted(Color::rgba(1, 0, 0));
  ASSERT_TRUE(tinted);
  EXPECT_EQ(tinted->scale(), 2);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(tinted->pixelAt(x, 0) >> 24, image->pixelAt(x, 0) >> 24);
    // At alpha 0 the premultiplied pixel holds no colour, so there is nothing to compare.
    if (x > 0) {
      EXPECT_TRUE(colorNear(tinted->colorAt(x, 0), Color::rgba(1, 0, 0, (pixels[x] >> 24) / 255.0)));
    }
  }
  auto halfTint = image->tinted(Color::rgba(0, 0, 1, 0.5));
  // The alpha of the tint multiplies that of the picture: 255 * 0.5 = 127.5, rounded to 128.
  EXPECT_EQ(halfTint->pixelAt(3, 0) >> 24, 128u);
}

TEST(ImageTest, ResizableTemplateAndScaleVariantsShareSettings) {
  auto image = imageQuadrants(20, 10, 2);
  auto resizable = image->resizable({1, 2, 3, 4});
  EXPECT_TRUE(resizable->isResizable());
  EXPECT_EQ(resizable->capInsets(), (EdgeInsets{1, 2, 3, 4}));
  EXPECT_EQ(resizable->pixelAt(19, 9), kPixelWhite);
  // The settings go to a new image, and the one it was made from stays as it was. The template
  // check below relies on the same rule.
  EXPECT_FALSE(image->isResizable());

  auto stretchable = image->stretchable(4, 2);  // 10 x 5 points
  // Insets are in the order top, left, bottom, right. One point is left to stretch in each
  // direction: right is 10 - 4 - 1 = 5 and bottom is 5 - 2 - 1 = 2.
  EXPECT_EQ(stretchable->capInsets(), (EdgeInsets{2, 4, 2, 5}));

  EXPECT_TRUE(image->asTemplate()->isTemplate());
  EXPECT_FALSE(image->isTemplate());
  // The same 20 x 10 pixels now count as one point each, so the size in points doubles.
  EXPECT_EQ(image->withScale(1)->size(), (Size{20, 10}));
}

TEST(ImageTest, AnimatedPictureDrawsAsFirstFrame) {
  auto red = Image::solidColor(Color::rgba(1, 0, 0), {2, 2});
  auto blue = Image::solidColor(Color::rgba(0, 0, 1), {2, 2});
  auto animated = Image::animated({{red, 0.25}, {blue, 0.5}, {red, 0.25}});
  ASSERT_TRUE(animated);
  EXPECT_TRUE(animated->isAnimated());
  EXPECT_EQ(animated->frames().size(), 3u);
  EXPECT_DOUBLE_EQ(animated->duration(), 1.0);
  EXPECT_EQ(animated->pixelAt(0, 0), kPixelRed);
  EXPECT_FALSE(Image::animated({}));
  // This compares pointers: a single frame is handed back as the very image passed in, without its
  // duration.
  EXPECT_EQ(Image::animated({{blue, 1}}), blue) << "one frame is a still picture";
}

TEST(ImageTest, CairoSurfaceKeepsPixelsAlive) {
  Image::CairoSurface surface;
  {
    auto image = imageQuadrants(4, 4);
    surface = image->cairoSurface();
  }
  ASSERT_TRUE(surface);
  // The picture is gone; the surface still reads its pixels.
  cairo_surface_flush(surface.get());
  // Cairo requires the flush above before the pixel memory is read directly, so that pending
  // drawing has reached it.
  const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
  ASSERT_TRUE(data);
  EXPECT_EQ(data[0], kPixelRed);
  // Index 15 is row 3, column 3, which holds because four 32-bit pixels fill a row without
  // padding.
  EXPECT_EQ(data[15], kPixelWhite);
}

// Gives each test its own resource directory with known pictures and points the bundle at it. The
// bundle directory and the name cache outlive a test, so both are reset again afterwards.
class NamedImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _resources = _sandbox.path("Resources");
    std::filesystem::create_directories(_resources / "icons");
    // Both star files measure 2 x 2 points, so only the scale shows which of them was loaded.
    write("icons/star@2x.png", *imageQuadrants(4, 4, 2));
    write("icons/star.png", *imageQuadrants(2, 2));
    write("plain.png", *imageQuadrants(6, 6));
    write("photo.jpg", *imageQuadrants(16, 16));
    std::ofstream(_resources / "broken.png") << "not a png";
    foundation::Bundle::setResourceDirectory(_resources);
    // Cleared after the directory is set, so that no picture found under the same name in an
    // earlier directory is served.
    Image::clearNamedCache();
  }
  void TearDown() override {
    foundation::Bundle::setResourceDirectory({});
    Image::clearNamedCache();
  }

  // Picks the encoder by extension. A failed assertion in here ends only this helper; the calling
  // test goes on, though it is marked as failed.
  void write(const char* relative, const Image& image) {
    auto path = _resources / relative;
    if (path.extension() == ".jpg") {
      auto data = image.jpegData(0.9).value();
      // The stream is a temporary that closes at the end of the statement, so the file is complete
      // before anything reads it.
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
    } else {
      ASSERT_TRUE(image.writePNG(path));
    }
  }

  testsupport::TemporarySandbox _sandbox;
  std::filesystem::path _resources;
};

TEST_F(NamedImageTest, PrefersDoubleScaleAndFallsBack) {
  struct Case {
    const char* name;
    Size size;
    double scale;
  };
  // Names are given without a directory: star is found although it lies in icons. Writing the
  // extension does not ask for the 1x file, because the @2x one still wins.
  const Case cases[] = {
      {"star", {2, 2}, 2},       // star@2x.png beats star.png
      {"star.png", {2, 2}, 2},   // with an extension
      {"plain", {6, 6}, 1},      // only the 1x file
      {"photo", {16, 16}, 1},    // a JPEG
      {"photo.jpg", {16, 16}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = Image::named(c.name);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), c.size);
    EXPECT_EQ(image->scale(), c.scale);
  }
}

TEST_F(NamedImageTest, MissingOrBrokenNamesGiveTheEmptyImage) {
  // A name that carries a path is not found, even for icons/star, whose files exist.
  for (const char* name : {"missing", "broken", "broken.png", "", "../plain", "icons/star"}) {
    auto image = Image::named(name);
    ASSERT_TRUE(image) << name;
    EXPECT_TRUE(image->isEmpty()) << name;
  }
}

// Bundle PNGs are decoded when their pixels are first needed: what they
// show, and every copy of them, is what decoding the file gives.
TEST_F(NamedImageTest, BundlePicturesDecodedOnFirstUseMatchTheirFiles) {
  std::vector<std::uint32_t> translucent(5 * 3, 0x80402010u);
  // In rows of five, index 7 is the pixel at x 2, y 1. It becomes fully clear among half-clear
  // ones.
  translucent[7] = 0;
  write("translucent.png", *Image::fromPixels(5, 3, translucent));
  struct Case {
    const char* name;
    const char* file;
  };
  const Case cases[] = {
      {"star", "icons/star@2x.png"},
      {"plain", "plain.png"},
      {"translucent", "translucent.png"},
      {"photo", "photo.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto expected = Image::fromFile(_resources / c.file);
    ASSERT_TRUE(expected);
    // Sizes and copies before any pixel is read.
    auto named = Image::named(c.name);
    EXPECT_EQ(named->pixelWidth(), expected->pixelWidth());
    EXPECT_EQ(named->pixelHeight(), expected->pixelHeight());
    EXPECT_EQ(named->scale(), expected->scale());
    // The copies are made before any pixels are read, so they must find the decoded pixels later,
    // not take them along now.
    auto rescaled = named->withScale(3);
    auto capped = named->resizable({1, 1, 0, 0});
    for (const auto& image : {named, rescaled, capped}) {
      EXPECT_EQ(image->isOpaque(), expected->isOpaque());
      // The form of std::equal with both ends also fails when the lengths differ.
      EXPECT_TRUE(std::equal(image->pixels().begin(), image->pixels().end(), expected->pixels().begin(),
                             expected->pixels().end()));
      EXPECT_EQ(image->pixelAt(1, 1), expected->pixelAt(1, 1));
    }
    EXPECT_EQ(rescaled->sharedPixels(), named->sharedPixels()) << "copies share one decoding";
    EXPECT_TRUE(named->cairoSurface());
  }
}

TEST_F(NamedImageTest, ABundlePngWhoseRowsDoNotDecodeIsClearAtItsSize) {
  // The end chunk of a PNG takes 12 bytes, so cutting 20 also removes the last 8 bytes before it.
  // The header survives, which is why the size is still known; broken.png has no header and gives
  // the empty image.
  const auto bytes = imageQuadrants(6, 4)->pngData().value();
  // Without the end of its rows and the end chunk.
  std::ofstream(_resources / "cut.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size() - 20));
  auto image = Image::named("cut");
  EXPECT_EQ(image->pixelWidth(), 6);
  EXPECT_EQ(image->pixelHeight(), 4);
  ASSERT_EQ(image->pixels().size(), 24u);
  for (std::uint32_t pixel : image->pixels()) EXPECT_EQ(pixel, 0u);
  EXPECT_FALSE(image->isOpaque());
}

TEST_F(NamedImageTest, CachesByName) {
  auto first = Image::named("plain");
  // Equality of the pointers shows that the second call returned the kept object and did not load
  // the file again.
  EXPECT_EQ(Image::named("plain"), first);
  std::filesystem::remove(_resources / "plain.png");
  EXPECT_EQ(Image::named("plain"), first) << "served from the cache";
  Image::clearNamedCache();
  // With the file gone, only an emptied cache makes the lookup fail, which proves that clearing
  // works.
  EXPECT_TRUE(Image::named("plain")->isEmpty());
}

TEST_F(NamedImageTest, FromFileTakesScaleFromTheName) {
  EXPECT_EQ(Image::fromFile(_resources / "icons/star@2x.png")->scale(), 2);
  EXPECT_EQ(Image::fromFile(_resources / "icons/star.png")->scale(), 1);
  // Loading by path reports a missing or undecodable file as null, unlike loading by name.
  EXPECT_FALSE(Image::fromFile(_resources / "nothing.png"));
  EXPECT_FALSE(Image::fromFile(_resources / "broken.png"));
}

// Both ways of writing a PNG file replace it whole: a kill before the
// rename leaves the old picture readable, after it the new one.
TEST(ImageTest, APngWriterKilledBeforeItsRenameLeavesTheOldPictureWhole) {
  using Writer = std::function<bool(const Image&, const std::filesystem::path&)>;
  const std::pair<const char*, Writer> writers[] = {
      {"Image::writePNG", [](const Image& image, const std::filesystem::path& path) { return image.writePNG(path); }},
      {"PngCodec::write", [](const Image& image, const std::filesystem::path& path) {
         return PngCodec::write(image, path, PngCodec::Effort::fast);
       }}};
  for (const auto& [name, write] : writers) {
    SCOPED_TRACE(name);
    // A new sandbox for each writer, so the second one does not start with the picture the first
    // one left.
    testsupport::TemporarySandbox sandbox;
    const auto path = foundation::Sandbox::documentsDirectory() / "pic_0.png";
    ASSERT_TRUE(write(*Image::solidColor(Color::hex(0xff0000), {4, 4}, 1), path));
    // Declared outside the inner block, so that it outlives the kill point.
    std::shared_ptr<const Image> atKill;
    {
      // The callback receives the source and target of a rename. It reads the target path at that
      // moment, and renames to other paths are ignored.
      testsupport::KillPoint kill([&](const std::filesystem::path&, const std::filesystem::path& to) {
        if (to == path) atKill = Image::fromFile(path);
      });
      ASSERT_TRUE(write(*imageQuadrants(6, 4), path));
    }
    ASSERT_TRUE(atKill) << "the old picture is readable at the kill";
    // The old picture is 4 pixels wide and the new one 6, so the width alone tells which of them
    // was read.
    EXPECT_EQ(atKill->pixelWidth(), 4);
    EXPECT_EQ(atKill->pixelAt(3, 3), kPixelRed);
    const auto written = Image::fromFile(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->pixelWidth(), 6);
    EXPECT_EQ(written->pixelAt(5, 3), kPixelWhite);
  }
}

}  // namespace
}  // namespace graphics
