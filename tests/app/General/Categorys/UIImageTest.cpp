/*
 * Checks the picture, font size and path helpers against known sizes, scales and pixels. Pictures
 * are mostly made from a plain colour, passed through one helper and then measured, so no picture
 * file is needed except for the bundle and badge tests. Several results depend on the screen size
 * or scale of the shared Device, which a test must set before it calls the helper. Size is counted
 * in points, whereas pixelWidth and colorAt count pixels, so the two differ when the scale is not
 * 1.
 */
#include <gtest/gtest.h>

#include "app/General/Categorys/UIBezierPathHelp.h"
#include "app/General/Categorys/UIFontSize.h"
#include "app/General/Categorys/UIImageCircleExtension.h"
#include "app/General/Categorys/UIImageColorUility.h"
#include "app/General/Categorys/UIImageGx_type.h"
#include "app/General/Categorys/UIImageHelp.h"
#include "platform/foundation/Device.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/testing/WindowDriver.h"

using foundation::Rect;
using foundation::Size;
using graphics::Color;

namespace {

// Tests here change the shared Device, so the fixture holds a UIStateReset for the length of each
// test.
class UIImageTest : public ::testing::Test {
 protected:
  ui::testing::UIStateReset _reset;
};

// Sizes are given for a screen 375 points wide and scaled by the real width: 15 * 320 / 375 is
// 12.8, and 15 * 414 / 375 is 16.56.
TEST_F(UIImageTest, FontSizesFollowTheScreenWidth) {
  EXPECT_DOUBLE_EQ(UIFontSize::customFontSize(15).pointSize(), 15);
  foundation::Device::current().setScreenSize({320, 568});
  EXPECT_DOUBLE_EQ(UIFontSize::customFontSize(15).pointSize(), 12.8);
  foundation::Device::current().setScreenSize({414, 736});
  EXPECT_NEAR(UIFontSize::customFontSize(15).pointSize(), 16.56, 1e-9);
}

TEST_F(UIImageTest, ColourPictures) {
  const auto one = UIImageColorUility::createImageWithColor(Color::hex(0xff0000));
  EXPECT_EQ(one->size(), (Size{1, 1}));
  EXPECT_EQ(one->scale(), 1);
  const auto eight = UIImageHelp::imageWithColor(Color::hex(0x00ff00));
  EXPECT_EQ(eight->size(), (Size{8, 8}));
  EXPECT_EQ(eight->colorAt(4, 4), Color::hex(0x00ff00));
  EXPECT_EQ(UIImageHelp::imageWithColor(Color::black(), {30, 2})->pixelWidth(), 30);
}

// An inset of zero is replaced by a cap of 12, and fractions are cut off rather than rounded, so
// 15.7 becomes 15. The insets are listed as top, left, bottom, right; the last two do not affect
// the caps checked here.
TEST_F(UIImageTest, StretchableCapsComeFromTheLeftAndTopInsets) {
  const auto image = UIImageHelp::imageWithColor(Color::black(), {40, 40});
  const auto zero = UIImageHelp::stretchableImage(image, {});
  EXPECT_EQ(zero->capInsets().left, 12);
  EXPECT_EQ(zero->capInsets().top, 12);
  const auto given = UIImageHelp::stretchableImage(image, {15.7, 10.2, 3, 3});
  EXPECT_EQ(given->capInsets().top, 15);
  EXPECT_EQ(given->capInsets().left, 10);
  EXPECT_EQ(UIImageHelp::stretchableImage(nullptr, {}), nullptr);
}

// A name that climbs out of the bundle with ".." gives null, just as a missing picture does,
// whether it comes as one path or in the directory argument.
TEST_F(UIImageTest, BundleFilesAreReadDirectlyAndStayInTheBundle) {
  EXPECT_EQ(UIImageHelp::imageNoCache("no_such_picture.png"), nullptr);
  EXPECT_EQ(UIImageHelp::imageNoCache("../CMakeLists.txt"), nullptr);
  EXPECT_EQ(UIImageHelp::imageFromBundle("..", "", "CMakeLists.txt"), nullptr);
  const auto arrow = UIImageHelp::imageNoCache("images/arrow.png");
  ASSERT_NE(arrow, nullptr);
  EXPECT_FALSE(arrow->isEmpty());
  EXPECT_NE(UIImageHelp::imageFromBundle("images", "", "arrow.png"), nullptr);
}

// At scale 2 the 20 point circle is 40 pixels wide. Pixel (20, 20) is therefore its middle and
// keeps the colour, while (0, 0) lies outside the circle and must be transparent.
TEST_F(UIImageTest, CircleImageClearsTheCorners) {
  foundation::Device::current().setScreenScale(2);
  const auto square = UIImageHelp::imageWithColor(Color::hex(0x3366ff), {20, 20});
  const auto circle = UIImageCircleExtension::circleImage(square);
  EXPECT_EQ(circle->size(), (Size{20, 20}));
  EXPECT_EQ(circle->scale(), 2);
  EXPECT_EQ(circle->colorAt(0, 0).alpha, 0);
  EXPECT_EQ(circle->colorAt(20, 20), Color::hex(0x3366ff));
}

TEST_F(UIImageTest, ResizingHelpers) {
  const auto wide = UIImageHelp::imageWithColor(Color::black(), {200, 100});
  EXPECT_EQ(UIImageHelp::imageWithImageSimple(wide, {50, 50})->size(), (Size{50, 50}));
  // The picture keeps its proportions and covers the whole target, so the larger ratio wins: 60 /
  // 200 is 0.3 and 40 / 100 is 0.4, giving 80 by 40. For the tall picture the width decides, with
  // 0.6.
  EXPECT_EQ(UIImageHelp::imageWithImageCenterSimple(wide, {60, 40})->size(), (Size{80, 40}));
  const auto tall = UIImageHelp::imageWithColor(Color::black(), {100, 200});
  EXPECT_EQ(UIImageHelp::imageWithImageCenterSimple(tall, {60, 40})->size(), (Size{60, 120}));
  // Cropping cuts the largest area with the target's proportions and does not scale it down: 4 to
  // 1 out of 200 by 100 is 200 by 50, not 100 by 25.
  EXPECT_EQ(UIImageHelp::croppedImageCenterSimple(wide, {100, 25})->size(), (Size{200, 50}));
  EXPECT_EQ(UIImageHelp::croppedImageCenterSimple(wide, {50, 50})->size(), (Size{100, 100}));
  // The limit applies to the longer side, whichever that is, and a null picture measures zero.
  EXPECT_EQ(UIImageHelp::scaleImage(wide, 100), (Size{100, 50}));
  EXPECT_EQ(UIImageHelp::scaleImage(tall, 100), (Size{50, 100}));
  EXPECT_EQ(UIImageHelp::scaleImage(nullptr, 100), (Size{0, 0}));
  EXPECT_EQ(UIImageHelp::makeThumbnailFromImage(wide, 0.5)->size(), (Size{100, 50}));
  foundation::Device::current().setScreenScale(3);
  // The target is in points, so 20 points on a screen of scale 3 become 60 pixels. The result
  // itself has scale 1, so its size counts those pixels directly.
  const auto shrunk = UIImageHelp::shrinkImage(wide, {20, 10});
  EXPECT_EQ(shrunk->pixelWidth(), 60);
  EXPECT_EQ(shrunk->scale(), 1);
}

// A snapshot of the whole view uses the screen scale, so 30 points become 60 pixels, and the
// view's own origin (10, 10) does not shift the content. A snapshot of a part has scale 1 whatever
// the screen, so 20 by 8 points stay 20 by 8 pixels.
TEST_F(UIImageTest, ViewSnapshots) {
  foundation::Device::current().setScreenScale(2);
  auto view = ui::View::create({10, 10, 30, 20});
  view->setBackgroundColor(Color::hex(0xff0000));
  const auto picture = UIImageHelp::imageWithView(*view);
  EXPECT_EQ(picture->size(), (Size{30, 20}));
  EXPECT_EQ(picture->pixelWidth(), 60);
  EXPECT_EQ(picture->colorAt(30, 20), Color::hex(0xff0000));
  const auto part = UIImageHelp::imageWithView(*view, {10, 0, 20, 8});
  EXPECT_EQ(part->scale(), 1);
  EXPECT_EQ(part->pixelWidth(), 20);
  EXPECT_EQ(part->pixelHeight(), 8);
}

// The number in the icon name is not the type number: 6 maps to 1 and 9 to 7. Types may arrive as
// numbers or as text, and 0 and 11 fall outside the range, giving no name and hence no picture. A
// missing status is treated like "1", but an empty one gives the finished icon.
TEST_F(UIImageTest, BookBadges) {
  using foundation::Value;
  EXPECT_EQ(UIImageGx_type::imageNameWithGx_type(6), "icon_tab_1");
  EXPECT_EQ(UIImageGx_type::imageNameWithGx_type("9"), "icon_tab_7");
  EXPECT_EQ(UIImageGx_type::imageNameWithGx_type(1), "icon_tab_6");
  EXPECT_EQ(UIImageGx_type::imageNameWithGx_type(10), "icon_tab_10");
  EXPECT_EQ(UIImageGx_type::imageNameWithGx_type(0), std::nullopt);
  EXPECT_EQ(UIImageGx_type::imageNameWithGx_type(11), std::nullopt);
  EXPECT_EQ(UIImageGx_type::imageWithGx_type(11), nullptr);
  EXPECT_NE(UIImageGx_type::imageWithGx_type(3), nullptr);
  EXPECT_EQ(UIImageGx_type::imageNameWithStatus(std::nullopt), "icon_lianzaizhong");
  EXPECT_EQ(UIImageGx_type::imageNameWithStatus("1"), "icon_lianzaizhong");
  EXPECT_EQ(UIImageGx_type::imageNameWithStatus("2"), "icon_stopped");
  EXPECT_EQ(UIImageGx_type::imageNameWithStatus("3"), "icon_finished");
  EXPECT_EQ(UIImageGx_type::imageNameWithStatus(""), "icon_finished");
}

TEST_F(UIImageTest, PathMeasuresIncludeTheOrigin) {
  graphics::BezierPath line;
  line.moveTo({10, 20});
  line.lineTo({30, 50});
  // The rectangle is stretched to take in (0, 0), so it starts there and not at (10, 20). The
  // centre ignores this and lies midway between the ends: (10 + 30) / 2 and (20 + 50) / 2.
  EXPECT_EQ(UIBezierPathHelp::realRectOfBezierPath(line), Rect(0, 0, 30, 50));
  EXPECT_EQ(UIBezierPathHelp::centerAtBezierPath(line), (foundation::Point{20, 35}));

  graphics::BezierPath across;
  across.moveTo({-10, -20});
  across.lineTo({30, 50});
  EXPECT_EQ(UIBezierPathHelp::realRectOfBezierPath(across), Rect(-10, -20, 40, 70));

  graphics::BezierPath curve;
  curve.moveTo({0, 0});
  curve.curveTo({30, 0}, {10, 40}, {20, 40});
  curve.closeSubpath();
  // Control points count as points of the path. The curve itself climbs to 30, yet the height is
  // 40 because both control points lie there.
  EXPECT_EQ(UIBezierPathHelp::realRectOfBezierPath(curve), Rect(0, 0, 30, 40));
  EXPECT_EQ(UIBezierPathHelp::centerAtBezierPath(curve), (foundation::Point{15, 20}));

  EXPECT_EQ(UIBezierPathHelp::realRectOfBezierPath(graphics::BezierPath()), Rect());
  EXPECT_EQ(UIBezierPathHelp::centerAtBezierPath(graphics::BezierPath()), (foundation::Point{}));
}

}  // namespace
