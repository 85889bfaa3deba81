/*
 * Draws small pictures and reads pixels back from the resulting images to check sizes, fills,
 * strokes, clips, transforms, shadows, gradients and blending. Drawing coordinates are in points,
 * while pixels are read in device units, so at scale 2 a point covers two pixels each way. The
 * fixture holds one bitmap at a time: begin() must come before context() or image(), and calling
 * it again within a test starts a fresh transparent picture. Most expected positions follow from
 * the geometry; the blur test instead computes a whole reference mask and compares it pixel by
 * pixel.
 */
#include "platform/graphics/DrawingContext.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/RenderCaches.h"
#include "tests/platform/graphics/PixelCheck.h"

namespace graphics {
namespace {

constexpr Color kDrawRed = Color::rgba(1, 0, 0);
constexpr Color kDrawGreen = Color::rgba(0, 1, 0);
constexpr Color kDrawBlue = Color::rgba(0, 0, 1);
constexpr Color kDrawWhite = Color::rgba(1, 1, 1);
constexpr Color kClear = Color::clear();

// A picture of four quadrants: red, green / blue, white.
std::shared_ptr<const Image> quadrants(int width, int height, double scale = 1) {
  // The cast comes before the multiplication so that the product is formed in size_t rather than
  // int.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool right = x >= width / 2;
      bool bottom = y >= height / 2;
      Color color = bottom ? (right ? kDrawWhite : kDrawBlue) : (right ? kDrawGreen : kDrawRed);
      pixels[static_cast<std::size_t>(y) * width + x] = color.premultipliedARGB();
    }
  }
  // The scale changes the size in points, not the pixel count: 4 x 4 pixels at scale 2 cover 2 x 2
  // points.
  return Image::fromPixels(width, height, std::move(pixels), scale);
}

TEST(BitmapContextTest, SizesScalesAndRefusals) {
  struct Case {
    Size size;
    double scale;
    int width, height;  // 0: refused
  };
  // The fractional case gives 10.5 * 2 = 21 exactly and 4.2 * 2 = 8.4, which becomes 9. The last
  // case would need ten thousand million pixels and must be refused, like empty sizes and scales
  // that are not positive.
  const Case cases[] = {
      {{10, 5}, 1, 10, 5},
      {{10, 5}, 2, 20, 10},
      {{10, 5}, 3, 30, 15},
      {{10.5, 4.2}, 2, 21, 9},  // partial pixels round up
      {{0, 5}, 2, 0, 0},
      {{5, 0}, 2, 0, 0},
      {{-5, 5}, 2, 0, 0},
      {{5, 5}, 0, 0, 0},
      {{5, 5}, -1, 0, 0},
      {{100000, 100000}, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toString(c.size) + " at " + std::to_string(c.scale));
    auto bitmap = BitmapContext::begin(c.size, false, c.scale);
    // A refused bitmap is null, so the loop moves on before anything dereferences it.
    if (c.width == 0) {
      EXPECT_FALSE(bitmap);
      continue;
    }
    ASSERT_TRUE(bitmap);
    auto image = bitmap->image();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), c.width);
    EXPECT_EQ(image->pixelHeight(), c.height);
    EXPECT_EQ(image->scale(), c.scale);
    EXPECT_TRUE(pixelIs(*image, 0, 0, kClear)) << "starts transparent";
  }
}

TEST(BitmapContextTest, OpaqueContextHasNoTransparency) {
  auto bitmap = BitmapContext::begin({4, 4}, true, 1);
  ASSERT_TRUE(bitmap);
  bitmap->context().fillRect(Rect(0, 0, 2, 4), kDrawRed.withAlpha(0.5));
  // Clearing an opaque context must leave black with full alpha, not transparency. Likewise the
  // half red fill above lands on black and becomes 0.5, 0, 0.
  bitmap->context().clearRect(Rect(3, 3, 1, 1));
  auto image = bitmap->image();
  EXPECT_TRUE(image->isOpaque());
  EXPECT_TRUE(pixelIs(*image, 0, 0, Color::rgba(0.5, 0, 0)));
  EXPECT_TRUE(pixelIs(*image, 2, 0, Color::black()));
  EXPECT_TRUE(pixelIs(*image, 3, 3, Color::black()));
}

// Sizes around the blocks the pixel loops work in: every pixel of an opaque
// picture has full alpha, whatever the count left over.
TEST(BitmapContextTest, OpaquePicturesOfEverySizeAreOpaqueToTheLastPixel) {
  // The pixel counts are 1, 9, 8, 18, 35 and 99, so both whole multiples of eight and various
  // remainders occur.
  const Size sizes[] = {{1, 1}, {3, 3}, {8, 1}, {9, 2}, {7, 5}, {33, 3}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    auto bitmap = BitmapContext::begin(size, true, 1);
    ASSERT_TRUE(bitmap);
    const Rect whole(0, 0, size.width, size.height);
    bitmap->context().fillRect(whole, kDrawRed.withAlpha(0.5));
    bitmap->context().clearRect(Rect(size.width - 1, size.height - 1, 1, 1));
    // The two ways of getting the picture out must agree bit for bit. The snapshot is taken first,
    // and this bitmap is not used again after finishImage().
    auto snapshot = bitmap->image();
    auto finished = bitmap->finishImage();
    ASSERT_TRUE(snapshot && finished);
    ASSERT_EQ(snapshot->pixels().size(), static_cast<std::size_t>(size.width * size.height));
    for (std::size_t i = 0; i < snapshot->pixels().size(); ++i) {
      // Shifting by 24 leaves just the alpha byte of the packed pixel.
      EXPECT_EQ(snapshot->pixels()[i] >> 24, 0xffu) << "pixel " << i;
      EXPECT_EQ(snapshot->pixels()[i], finished->pixels()[i]) << "pixel " << i;
    }
    EXPECT_EQ(snapshot->pixels().back(), 0xff000000u);
    // In the 1 x 1 picture the first pixel is also the last, which clearRect has turned black, so
    // the half red check applies only to larger ones.
    if (snapshot->pixels().size() > 1) {
      EXPECT_TRUE(pixelIs(*snapshot, 0, 0, Color::rgba(0.5, 0, 0)));
    }

    // Cleared, an opaque context starts again from black.
    auto again = BitmapContext::begin(size, true, 1);
    again->context().fillRect(whole, kDrawBlue);
    again->clear();
    // The image stays in a variable so that its pixels have a live owner throughout the loop.
    const auto cleared = again->image();
    for (std::uint32_t pixel : cleared->pixels()) EXPECT_EQ(pixel, 0xff000000u);
  }
}

TEST(BitmapContextTest, ImageIsASnapshot) {
  auto bitmap = BitmapContext::begin({2, 2}, false, 1);
  bitmap->context().fillRect(Rect(0, 0, 2, 2), kDrawRed);
  auto first = bitmap->image();
  bitmap->context().fillRect(Rect(0, 0, 2, 2), kDrawBlue);
  // The blue fill came after this image was taken and must not reach its pixels, while a newly
  // taken image must show it.
  EXPECT_TRUE(pixelIs(*first, 1, 1, kDrawRed));
  EXPECT_TRUE(pixelIs(*bitmap->image(), 1, 1, kDrawBlue));
}

class DrawingContextTest : public ::testing::Test {
 protected:
  // Replaces the previous bitmap, so call context() again afterwards instead of keeping its
  // reference. Images already taken stay valid, which lets a test compare pictures from two
  // begin() calls.
  void begin(Size size, double scale = 1) {
    _bitmap = BitmapContext::begin(size, false, scale);
    ASSERT_TRUE(_bitmap);
  }
  DrawingContext& context() { return _bitmap->context(); }
  std::shared_ptr<const Image> image() { return _bitmap->image(); }

  std::unique_ptr<BitmapContext> _bitmap;
};

TEST_F(DrawingContextTest, FillsRectsAndPathsInPoints) {
  begin({20, 20}, 2);
  context().fillRect(Rect(0, 0, 10, 10), kDrawRed);
  // At scale 2 the circle has its centre at pixel 30, 30 and a radius of 10 pixels. Pixel 39, 21
  // lies in the corner of its bounding square, about 12.7 pixels from the centre.
  context().fillPath(BezierPath::circle({15, 15}, 5), kDrawBlue);
  auto picture = image();
  EXPECT_TRUE(pixelIs(*picture, 19, 19, kDrawRed)) << "10 points are 20 pixels";
  EXPECT_TRUE(pixelIs(*picture, 20, 20, kClear));
  EXPECT_TRUE(pixelIs(*picture, 30, 30, kDrawBlue));
  EXPECT_TRUE(pixelIs(*picture, 39, 21, kClear)) << "outside the circle";
}

TEST_F(DrawingContextTest, EvenOddFillLeavesAHole) {
  begin({30, 30});
  BezierPath path = BezierPath::rect(Rect(0, 0, 30, 30));
  path.appendPath(BezierPath::rect(Rect(10, 10, 10, 10)));
  // Both rectangles run in the same direction, so a nonzero winding rule would fill the inner one
  // too. Even-odd counts two crossings there and leaves it empty.
  path.setFillRule(BezierPath::FillRule::evenOdd);
  context().fillPath(path, kDrawGreen);
  EXPECT_TRUE(pixelIs(*image(), 5, 5, kDrawGreen));
  EXPECT_TRUE(pixelIs(*image(), 15, 15, kClear));
}

TEST_F(DrawingContextTest, StrokesWithWidthAndDash) {
  begin({40, 20});
  BezierPath line;
  line.moveTo({0, 5});
  line.lineTo({40, 5});
  line.setLineWidth(4);
  // Dashes cover x from 0 to 10 and 20 to 30, leaving x = 15 in a gap. The width of 4 is centred
  // on y = 5, so it covers y from 3 to 7 and misses row 0.
  line.setDashPattern({10, 10});
  context().strokePath(line, kDrawRed);
  context().strokeRect(Rect(2, 12, 36, 6), kDrawBlue, 2);
  auto picture = image();
  EXPECT_TRUE(pixelIs(*picture, 5, 3, kDrawRed)) << "inside the first dash, within the width";
  EXPECT_TRUE(pixelIs(*picture, 5, 0, kClear)) << "beyond half the width";
  EXPECT_TRUE(pixelIs(*picture, 15, 5, kClear)) << "in the gap";
  EXPECT_TRUE(pixelIs(*picture, 25, 5, kDrawRed)) << "second dash";
  EXPECT_TRUE(pixelIs(*picture, 20, 12, kDrawBlue)) << "top side of the rectangle";
  EXPECT_TRUE(pixelIs(*picture, 20, 15, kClear)) << "inside the stroked rectangle";
}

TEST_F(DrawingContextTest, AlphaBlendsOverWhatIsThere) {
  begin({10, 10});
  context().fillRect(Rect(0, 0, 10, 10), kDrawWhite);
  // The context's alpha applies to fills and images alike: opaque blue at 0.5 over white gives
  // 0.5, 0.5, 1.
  context().setAlpha(0.5);
  EXPECT_EQ(context().alpha(), 0.5);
  context().fillRect(Rect(0, 0, 5, 10), kDrawBlue);
  context().drawImage(*Image::solidColor(kDrawRed), Rect(5, 0, 5, 10));
  EXPECT_TRUE(pixelIs(*image(), 2, 2, Color::rgba(0.5, 0.5, 1)));
  EXPECT_TRUE(pixelIs(*image(), 7, 2, Color::rgba(1, 0.5, 0.5)));
}

TEST_F(DrawingContextTest, DrawsImagesScaledAndWithNegativeOrigins) {
  begin({10, 10});
  auto picture = quadrants(4, 4);
  // Each source pixel covers 2.5 points, so the white quadrant starts at 0, 0 and ends at 5, 5.
  // Pixel 4, 4 is therefore still white and pixel 6, 6 untouched.
  context().drawImage(*picture, Rect(-5, -5, 10, 10));  // only its bottom-right quadrant shows
  EXPECT_TRUE(pixelIs(*image(), 1, 1, kDrawWhite));
  EXPECT_TRUE(pixelIs(*image(), 4, 4, kDrawWhite));
  EXPECT_TRUE(pixelIs(*image(), 6, 6, kClear));

  // A picture at scale 2 drawn at its size into a context at scale 2: pixel for pixel.
  begin({8, 8}, 2);
  // Given only a point, the image is drawn at its own size. It covers pixels 4 to 7 each way, and
  // with no resampling the colours must match with zero tolerance.
  context().drawImage(*quadrants(4, 4, 2), Point{2, 2});  // 2 x 2 points
  auto drawn = image();
  EXPECT_TRUE(pixelIs(*drawn, 3, 3, kClear));
  EXPECT_TRUE(pixelIs(*drawn, 4, 4, kDrawRed, 0));
  EXPECT_TRUE(pixelIs(*drawn, 6, 5, kDrawGreen, 0));
  EXPECT_TRUE(pixelIs(*drawn, 7, 7, kDrawWhite, 0));
  EXPECT_TRUE(pixelIs(*drawn, 8, 8, kClear));

  begin({8, 8});
  context().drawImage(*Image::empty(), Rect(0, 0, 8, 8));
  EXPECT_TRUE(pixelIs(*image(), 4, 4, kClear));
}

TEST_F(DrawingContextTest, StretchableImageKeepsItsCaps) {
  // 30 pixels wide: columns 0-4 red, 5-9 green (left cap), 10-19 blue
  // (middle), 20-24 green, 25-29 red (right cap); 10 rows.
  std::vector<std::uint32_t> pixels(30 * 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 30; ++x) {
      Color color = x < 5 || x >= 25 ? kDrawRed : (x < 10 || x >= 20 ? kDrawGreen : kDrawBlue);
      pixels[y * 30 + x] = color.premultipliedARGB();
    }
  }
  // The insets keep 10 columns at each side. Drawn 100 wide, the caps stay 10 columns each and the
  // middle stretches from 10 columns to 80, filling columns 10 to 89.
  auto stretchable = Image::fromPixels(30, 10, std::move(pixels))->resizable({0, 10, 0, 10});
  begin({100, 10});
  context().drawImage(*stretchable, Rect(0, 0, 100, 10));
  auto picture = image();
  struct Case {
    int x;
    Color color;
  };
  const Case cases[] = {{0, kDrawRed},    {4, kDrawRed},    {5, kDrawGreen}, {9, kDrawGreen}, {10, kDrawBlue},
                        {50, kDrawBlue},  {89, kDrawBlue},  {90, kDrawGreen}, {94, kDrawGreen}, {95, kDrawRed}, {99, kDrawRed}};
  for (const auto& c : cases) EXPECT_TRUE(pixelIs(*picture, c.x, 5, c.color)) << "column " << c.x;

  // Narrower than the caps: the caps shrink together, nothing overlaps.
  begin({10, 10});
  // The caps want 20 columns but only 10 exist, so each gets 5. Its red half is then 2.5 columns
  // wide, which keeps columns 1 and 8 red.
  context().drawImage(*stretchable, Rect(0, 0, 10, 10));
  EXPECT_TRUE(pixelIs(*image(), 1, 5, kDrawRed));
  EXPECT_TRUE(pixelIs(*image(), 8, 5, kDrawRed));
}

TEST_F(DrawingContextTest, ClipsAndRestores) {
  begin({20, 20});
  {
    // Leaving this scope restores the state, undoing both the clip and the alpha. The checks after
    // it rely on that.
    DrawingContext::SavedState state(context());
    context().clipToRect(Rect(0, 0, 10, 10));
    context().setAlpha(0.5);
    context().fillRect(Rect(0, 0, 20, 20), kDrawRed);
  }
  EXPECT_EQ(context().alpha(), 1);
  context().fillRect(Rect(15, 15, 5, 5), kDrawBlue);
  context().save();
  // The clip has radius 3 around 5, 15, so the fill reaches that centre but not pixel 1, 11,
  // nearly 5 away.
  context().clip(BezierPath::circle({5, 15}, 3));
  context().fillRect(Rect(0, 10, 10, 10), kDrawGreen);
  context().restore();
  context().restore();  // unmatched: ignored
  auto picture = image();
  EXPECT_TRUE(pixelIs(*picture, 5, 5, kDrawRed.withAlpha(0.5)));
  EXPECT_TRUE(pixelIs(*picture, 12, 5, kClear)) << "clipped";
  EXPECT_TRUE(pixelIs(*picture, 17, 17, kDrawBlue)) << "clip gone after restore";
  EXPECT_TRUE(pixelIs(*picture, 5, 15, kDrawGreen));
  EXPECT_TRUE(pixelIs(*picture, 1, 11, kClear)) << "outside the circle clip";
}

TEST_F(DrawingContextTest, TransformsMoveWhatIsDrawn) {
  begin({40, 40});
  context().save();
  context().translate(20, 20);
  // The quarter turn sends x down and y to the left, so the 10 x 4 rectangle covers x from 16 to
  // 20 and y from 20 to 30. Unturned, it would have covered pixel 25, 21, which must stay clear.
  context().rotate(std::numbers::pi / 2);  // clockwise on screen
  context().fillRect(Rect(0, 0, 10, 4), kDrawRed);  // now points down from the centre
  context().restore();
  context().save();
  context().concat(AffineTransform{2, 0, 0, 2, 0, 0});
  // Doubled, the rectangle runs from 2 to 6 each way, so pixel 5, 5 is inside and 7, 7 outside.
  context().fillRect(Rect(1, 1, 2, 2), kDrawBlue);
  EXPECT_EQ(context().currentTransform(), (AffineTransform{2, 0, 0, 2, 0, 0}));
  context().restore();
  // Broken transforms are ignored rather than stopping all later drawing.
  context().save();
  context().scale(0, 1);
  context().rotate(std::nan(""));
  context().translate(std::numeric_limits<double>::infinity(), 0);
  // Its entries are finite, but the determinant 1 * 1 - 1 * 1 is zero, so this matrix has no
  // inverse, just like the scale by zero above.
  context().concat(AffineTransform{1, 1, 1, 1, 0, 0});
  context().fillRect(Rect(36, 36, 4, 4), kDrawGreen);
  context().restore();
  auto picture = image();
  EXPECT_TRUE(pixelIs(*picture, 38, 38, kDrawGreen));
  EXPECT_TRUE(pixelIs(*picture, 18, 25, kDrawRed));
  EXPECT_TRUE(pixelIs(*picture, 25, 21, kClear));
  EXPECT_TRUE(pixelIs(*picture, 5, 5, kDrawBlue));
  EXPECT_TRUE(pixelIs(*picture, 7, 7, kClear));
}

TEST_F(DrawingContextTest, ShadowFallsAtItsOffsetAndBlurs) {
  begin({40, 40}, 2);
  // The offset of 5 points is 10 pixels here: the shape covers pixels 10 to 29 and its shadow 20
  // to 39. Pixel 20, 20 lies in both, and 36, 36 in the shadow alone.
  context().setShadow({5, 5}, 0, Color::black());
  context().fillRect(Rect(5, 5, 10, 10), kDrawRed);
  context().clearShadow();
  context().fillRect(Rect(25, 5, 10, 10), kDrawRed);
  auto picture = image();
  EXPECT_TRUE(pixelIs(*picture, 20, 20, kDrawRed)) << "the shape stays above its shadow";
  EXPECT_TRUE(pixelIs(*picture, 36, 36, Color::black())) << "sharp shadow, offset by 5 points";
  EXPECT_TRUE(pixelIs(*picture, 41, 41, kClear));
  EXPECT_TRUE(pixelIs(*picture, 76, 36, kClear)) << "no shadow once cleared";

  begin({40, 40}, 1);
  // The unblurred shadow would cover rows 15 to 24, so row 25 sits on the soft edge. A blur of 4
  // means three box passes of radius 2, reaching 6 rows further to row 30; row 32 must be clear.
  context().setShadow({0, 10}, 4, Color::black());
  context().fillRect(Rect(10, 5, 20, 10), kDrawRed);
  auto blurred = image();
  EXPECT_TRUE(pixelIs(*blurred, 20, 20, Color::black(), 0.1)) << "middle of the shadow";
  double edge = blurred->colorAt(20, 25).alpha;
  EXPECT_GT(edge, 0.1) << "soft edge";
  EXPECT_LT(edge, 0.9) << "soft edge";
  EXPECT_TRUE(pixelIs(*blurred, 20, 32, kClear));
}

TEST_F(DrawingContextTest, ShadowOnlyLeavesTheShapeOut) {
  begin({20, 20});
  context().setShadow({0, 0}, 0, kDrawBlue);
  // With no offset or blur the shadow lies exactly under the shape, so a blue pixel shows that
  // nothing was painted over it.
  context().fillShadow(BezierPath::rect(Rect(5, 5, 10, 10)));
  EXPECT_TRUE(pixelIs(*image(), 10, 10, kDrawBlue));
}

TEST_F(DrawingContextTest, APathsShadowComesOutAsTheShadowOfWhatIsDrawn) {
  // The shadow a path casts alone is worked out around the path; a drawing's
  // shadow over the whole clip area. Turned and scaled, blurred or sharp,
  // offset, and partly outside the picture, both give the same pixels.
  struct Case {
    const char* what;
    Size offset;
    double blur;
    double angle;
    Rect shape;
  };
  const Case cases[] = {
      {"blurred", {0, 3}, 6, 0, Rect(20.25, 30.5, 40, 12.75)},
      {"sharp", {4, -2}, 0, 0, Rect(10, 10, 20, 20)},
      {"turned", {2, 2}, 3, 0.4, Rect(30, 20, 30, 8)},
      {"near the edge", {-6, 0}, 8, 0, Rect(-4, 60, 30, 30)},
  };
  for (const auto& test : cases) {
    const auto path = BezierPath::roundedRect(test.shape, 3);
    // Both variants end with the red shape on top; only the way its shadow is made differs. In the
    // first, the shadow must be cleared before fillPath, or it would be painted twice and come out
    // darker.
    const auto draw = [&](bool shadowAlone) {
      begin({100, 90}, 2);
      context().fillRect(Rect(0, 0, 100, 90), kDrawWhite);
      context().rotate(test.angle);
      context().setShadow(test.offset, test.blur, Color::rgba(0.1, 0.2, 0.3, 0.6));
      if (shadowAlone) {
        context().fillShadow(path);
        context().clearShadow();
      }
      context().fillPath(path, kDrawRed);
      return image();
    };
    auto alone = draw(true);
    auto withShape = draw(false);
    // std::equal below takes its length from the first picture alone, so unequal sizes must stop
    // the test here.
    ASSERT_EQ(alone->pixels().size(), withShape->pixels().size());
    EXPECT_TRUE(std::equal(alone->pixels().begin(), alone->pixels().end(), withShape->pixels().begin()))
        << test.what;
  }
}

// A shadow's mask is blurred by three box blurs, each along the rows then
// down the columns, with nothing beyond the picture's edges: the pixels of a
// rectangle's shadow are those sums, whichever way the blur adds them up.
TEST_F(DrawingContextTest, AShadowIsThreeBoxBlursOfItsShape) {
  struct Case {
    Rect shape;
    double blur;
  };
  const Case cases[] = {
      {Rect(12, 9, 23, 11), 2}, {Rect(10, 10, 30, 4), 4}, {Rect(20, 6, 3, 25), 6}, {Rect(14, 12, 1, 1), 9}};
  const int width = 60, height = 45;
  for (const auto& test : cases) {
    SCOPED_TRACE(toString(test.shape) + " blurred " + std::to_string(test.blur));
    begin({static_cast<double>(width), static_cast<double>(height)});
    context().setShadow({0, 0}, test.blur, Color::black());
    context().fillShadow(BezierPath::rect(test.shape));
    const auto picture = image();

    // Three boxes of width 2r + 1 for a Gaussian of sigma blur / 2.
    const double sigma = test.blur / 2;
    // A box of width w has variance (w * w - 1) / 12, so three add up to sigma squared when w is
    // the root of 4 * sigma * sigma + 1. The radius is (w - 1) / 2, rounded and at least 1: blurs
    // of 2, 4, 6 and 9 give 1, 2, 3 and 4.
    const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    std::vector<int> mask(static_cast<std::size_t>(width) * height, 0);
    for (int y = static_cast<int>(test.shape.y()); y < test.shape.maxY(); ++y) {
      for (int x = static_cast<int>(test.shape.x()); x < test.shape.maxX(); ++x) mask[y * width + x] = 255;
    }
    const auto blurLine = [&](int start, int count, int step) {
      // The sums need the old values, but results go back into the mask as they are made, so the
      // line is copied first.
      std::vector<int> line(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) line[i] = mask[start + i * step];
      for (int i = 0; i < count; ++i) {
        int sum = 0;
        for (int j = i - radius; j <= i + radius; ++j) sum += j >= 0 && j < count ? line[j] : 0;
        // The divisor stays at the full box width even where the box passes the edge, so missing
        // neighbours count as zero. Adding radius rounds to nearest: with radius 1 a sum of 254
        // gives 255 / 3 = 85.
        mask[start + i * step] = (sum + radius) / (2 * radius + 1);
      }
    };
    // Each line is rounded to whole numbers before the next pass, so the order of rows and columns
    // can affect the result and must be kept for an exact match.
    for (int pass = 0; pass < 3; ++pass) {
      for (int y = 0; y < height; ++y) blurLine(y * width, width, 1);
      // A step of one row width walks down the column that starts at x.
      for (int x = 0; x < width; ++x) blurLine(x, height, width);
    }
    int differing = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Turns the alpha fraction back into its 0 to 255 value, so the comparison with the mask
        // is exact.
        const int alpha = static_cast<int>(std::lround(picture->colorAt(x, y).alpha * 255));
        if (alpha != mask[y * width + x]) ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(DrawingContextTest, AShadowIsBlurredAroundWhatIsDrawnNotOverTheWholeClip) {
  // A 20-point shape on a 600-point picture: each shadow's mask is its ink
  // and the blur's reach (a few points) on each side.
  const Rect shape(100, 100, 20, 20);
  const auto ring = [&] {
    // With its line width of 2 the ring is 22 points across, slightly more than the other shapes.
    auto path = BezierPath::circle({110, 110}, 10);
    path.setLineWidth(2);
    return path;
  };
  const auto picture = quadrants(20, 20);
  struct Case {
    const char* what;
    std::function<void()> draw;
  };
  // No bitmap exists yet when this table is built. The lambdas call context() only when run, after
  // begin() in the loop.
  const Case cases[] = {
      {"a filled rectangle", [&] { context().fillRect(shape, kDrawRed); }},
      {"a filled path", [&] { context().fillPath(BezierPath::roundedRect(shape, 4), kDrawRed); }},
      {"a stroked path", [&] { context().strokePath(ring(), kDrawRed); }},
      {"a picture", [&] { context().drawImage(*picture, shape); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    begin({600, 600}, 1);
    context().setShadow({1, 1}, 2, Color::black());
    // The counter keeps its value between cases, so only the difference across one draw is
    // meaningful.
    const std::size_t before = RenderCaches::shadowBlurPixels();
    test.draw();
    const std::size_t blurred = RenderCaches::shadowBlurPixels() - before;
    EXPECT_GT(blurred, 0u);
    // Blurring over the whole clip would take 600 * 600 = 360000 pixels. The ink is at most 22
    // across and a blur of 2 reaches 3 pixels each side, so 40 x 40 leaves some room.
    EXPECT_LE(blurred, std::size_t{40} * 40);
    EXPECT_LT(image()->colorAt(122, 111).alpha, 1) << "the shadow beside the shape";
    EXPECT_GT(image()->colorAt(122, 111).alpha, 0) << "the shadow beside the shape";
  }
}

TEST_F(DrawingContextTest, LinearGradientsInterpolateAndExtendWhenAsked) {
  begin({100, 10});
  // Without locations the colours are spread evenly, so the midpoint between 20 and 80, x = 50, is
  // half red and half blue.
  Gradient gradient{{kDrawRed, kDrawBlue}, {}};
  context().drawLinearGradient(gradient, {20, 0}, {80, 0});
  auto none = image();
  EXPECT_TRUE(pixelIs(*none, 10, 5, kClear)) << "before the start";
  EXPECT_TRUE(pixelIs(*none, 21, 5, kDrawRed, 0.05));
  EXPECT_TRUE(pixelIs(*none, 50, 5, Color::rgba(0.5, 0, 0.5), 0.05));
  EXPECT_TRUE(pixelIs(*none, 90, 5, kClear)) << "after the end";

  begin({100, 10});
  // The first flag extends the start colour backwards and the second the end colour forwards, so
  // only the area before x = 20 is filled here.
  context().drawLinearGradient(gradient, {20, 0}, {80, 0}, true, false);
  auto before = image();
  EXPECT_TRUE(pixelIs(*before, 5, 5, kDrawRed));
  EXPECT_TRUE(pixelIs(*before, 90, 5, kClear));

  begin({100, 10});
  // The location 0.25 puts pure green at x = 25; even spacing would have put it at x = 50.
  context().drawLinearGradient({{kDrawRed, kDrawGreen, kDrawBlue}, {0, 0.25, 1}}, {0, 0}, {100, 0}, true, true);
  auto located = image();
  EXPECT_TRUE(pixelIs(*located, 25, 5, kDrawGreen, 0.05));
  EXPECT_TRUE(pixelIs(*located, 99, 5, kDrawBlue, 0.05));
}

TEST_F(DrawingContextTest, BlendModesAndCustomDrawing) {
  begin({10, 10});
  context().fillRect(Rect(0, 0, 10, 10), Color::rgba(1, 1, 0));
  context().setBlendMode(BlendMode::multiply);
  // Multiplying yellow 1, 1, 0 by cyan 0, 1, 1 component by component leaves green.
  context().fillRect(Rect(0, 0, 5, 10), Color::rgba(0, 1, 1));
  context().setBlendMode(BlendMode::copy);
  // Copy replaces alpha as well as colour. Normal blending over the opaque yellow would have kept
  // the alpha at 1.
  context().fillRect(Rect(5, 0, 5, 5), kDrawBlue.withAlpha(0.5));
  context().setBlendMode(BlendMode::normal);
  bool called = false;
  // The callback runs before drawWithEffects returns, so it may capture locals by reference. It
  // receives the same cairo context that native() gives.
  context().drawWithEffects([&](cairo_t* cr) {
    called = cr != nullptr;
    EXPECT_EQ(cr, context().native());
  });
  EXPECT_TRUE(called);
  auto picture = image();
  EXPECT_TRUE(pixelIs(*picture, 2, 2, Color::rgba(0, 1, 0)));
  EXPECT_TRUE(pixelIs(*picture, 7, 2, kDrawBlue.withAlpha(0.5))) << "copy replaces";
  EXPECT_TRUE(pixelIs(*picture, 7, 7, Color::rgba(1, 1, 0)));
}

}  // namespace
}  // namespace graphics
