/*
 * Builds small trees of render nodes, draws them and checks single pixels, so that a wrong order,
 * offset or clip shows up as a wrong colour at a named point. The path runs from box() through
 * Renderer::render to expectProbes; text is checked by counting inked pixels or rows, and PNG
 * output by reading the file back. The last test looks at no pixels: it compares two trees and
 * checks the rectangle that RenderDamage reports between them.
 */
#include "platform/graphics/Renderer.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>

#include <gtest/gtest.h>

#include "platform/graphics/BackingStore.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/RenderDamage.h"
#include "platform/graphics/RenderNode.h"
#include "testing/TemporarySandbox.h"
#include "tests/platform/graphics/PixelCheck.h"

namespace graphics {
namespace {

constexpr Color kRenderRed = Color::rgba(1, 0, 0);
constexpr Color kRenderGreen = Color::rgba(0, 1, 0);
constexpr Color kRenderBlue = Color::rgba(0, 0, 1);
constexpr Color kRenderWhite = Color::rgba(1, 1, 1);
constexpr Color kRenderClear = Color::clear();

using ContentMode = RenderNode::ContentMode;

// The frame is in the coordinates of the parent the box is added to. With nullopt the node paints
// no background, so whatever lies behind it stays visible.
std::shared_ptr<RenderNode> box(const Rect& frame, std::optional<Color> background) {
  auto node = RenderNode::create(frame);
  node->backgroundColor = background;
  return node;
}

// Checks points of a rendered tree, in points of the root.
struct Probe {
  const char* what;
  Point point;
  Color color;
};

void expectProbes(const Image& image, std::initializer_list<Probe> probes, double tolerance = 0.02) {
  for (const auto& probe : probes) {
    // Points become device pixels by multiplying with the image's scale and cutting off the
    // fraction: {10.5, 10.5} at scale 2 is pixel (21, 21). A probe therefore stays valid when a
    // test changes its scale, as long as the point is inside the image.
    int x = static_cast<int>(probe.point.x * image.scale());
    int y = static_cast<int>(probe.point.y * image.scale());
    EXPECT_TRUE(pixelIs(image, x, y, probe.color, tolerance)) << probe.what;
  }
}

TEST(RendererTest, SmallTreeGivesExpectedPixels) {
  auto root = box(Rect(0, 0, 100, 100), kRenderWhite);
  root->addChild(box(Rect(10, 10, 20, 20), kRenderRed));

  auto clipper = box(Rect(40, 10, 20, 20), kRenderGreen);
  clipper->clipsToBounds = true;
  // In the root this child covers x 50 to 90 and y 20 to 60, but its parent ends at x 60 and y 30.
  // So (55, 25) is blue, while (62, 25) is cut off and shows the white root.
  clipper->addChild(box(Rect(10, 10, 40, 40), kRenderBlue));  // reaches out of its parent
  root->addChild(clipper);

  auto spill = box(Rect(70, 10, 20, 20), kRenderGreen);
  // Covers x 80 to 100 in the root, while its parent ends at x 90. The probe at (92, 25) is past
  // that edge and has to be blue, since the parent does not clip.
  spill->addChild(box(Rect(10, 10, 20, 20), kRenderBlue));  // not clipped
  root->addChild(spill);

  auto halfBlue = box(Rect(10, 40, 20, 20), kRenderBlue);
  halfBlue->alpha = 0.5;
  root->addChild(halfBlue);

  auto hidden = box(Rect(40, 40, 20, 20), kRenderRed);
  hidden->hidden = true;
  root->addChild(hidden);

  auto moved = box(Rect(0, 0, 10, 10), kRenderRed);
  // The box is drawn at x 75 to 85 and y 45 to 55, so one probe looks there and another at (5, 5),
  // where the frame still is, to see that nothing was left behind.
  moved->transform = AffineTransform{1, 0, 0, 1, 75, 45};  // frame stays, drawn moved
  root->addChild(moved);

  auto collapsed = box(Rect(40, 70, 20, 20), kRenderRed);
  // A matrix of zeros has no inverse, so drawing that needs one must cope with it; the node is
  // expected to leave no trace.
  collapsed->transform = AffineTransform{0, 0, 0, 0, 0, 0};  // scaled to nothing
  root->addChild(collapsed);

  auto image = Renderer::render(*root, 2);
  ASSERT_TRUE(image);
  // The size stays in points whatever the scale: 100 x 100 points here, though the image is
  // rendered at two pixels a point.
  EXPECT_EQ(image->size(), (Size{100, 100}));
  EXPECT_EQ(image->scale(), 2);
  expectProbes(*image, {
                           {"background", {5, 5}, kRenderWhite},
                           {"red child", {20, 20}, kRenderRed},
                           {"clipping parent", {45, 15}, kRenderGreen},
                           {"clipped child inside", {55, 25}, kRenderBlue},
                           {"clipped child outside", {62, 25}, kRenderWhite},
                           {"unclipped child outside", {92, 25}, kRenderBlue},
                           {"half alpha over white", {20, 50}, Color::rgba(0.5, 0.5, 1)},
                           {"hidden child", {50, 50}, kRenderWhite},
                           {"translated child", {80, 50}, kRenderRed},
                           {"translated away from its frame", {5, 5}, kRenderWhite},
                           {"scaled to nothing", {50, 80}, kRenderWhite},
                       });
}

TEST(RendererTest, RotationIsAboutTheAnchorPoint) {
  auto root = box(Rect(0, 0, 60, 60), kRenderWhite);
  auto bar = box(Rect(10, 25, 40, 10), kRenderRed);  // horizontal bar through the centre
  // The matrix takes (x, y) to (-y, x), which is clockwise with y pointing down. About the centre
  // (30, 30), the bar covering x 10 to 50 and y 25 to 35 ends up covering x 25 to 35 and y 10 to
  // 50.
  bar->transform = AffineTransform{0, 1, -1, 0, 0, 0};  // a quarter turn
  root->addChild(bar);
  auto image = Renderer::render(*root, 1);
  expectProbes(*image, {
                           {"centre", {30, 30}, kRenderRed},
                           {"now vertical", {30, 14}, kRenderRed},
                           {"no longer horizontal", {14, 30}, kRenderWhite},
                       });

  auto corner = box(Rect(0, 0, 60, 60), kRenderWhite);
  auto turned = box(Rect(20, 20, 20, 10), kRenderBlue);
  turned->anchorPoint = {0, 0};  // turn about the top-left corner
  // The same turn about the corner at (20, 20) swings the box to x 10 to 20 and y 20 to 40. That
  // is left of its frame, hence a blue probe at (15, 35) and a white one at (30, 25).
  turned->transform = AffineTransform{0, 1, -1, 0, 0, 0};
  corner->addChild(turned);
  auto turnedImage = Renderer::render(*corner, 1);
  expectProbes(*turnedImage, {
                                 {"below and left of the corner", {15, 35}, kRenderBlue},
                                 {"where the frame was", {30, 25}, kRenderWhite},
                             });
}

TEST(RendererTest, BoundsOriginScrollsChildren) {
  auto root = box(Rect(0, 0, 50, 50), kRenderWhite);
  auto scroller = box(Rect(0, 0, 50, 50), std::nullopt);
  // The bounds origin is subtracted from the children's positions: the red box at y 0 lands at
  // -30, above the clip, and the blue one at y 35 lands at 5.
  scroller->boundsOrigin = {0, 30};
  scroller->clipsToBounds = true;
  scroller->addChild(box(Rect(0, 0, 50, 10), kRenderRed));    // scrolled out of view
  scroller->addChild(box(Rect(0, 35, 50, 10), kRenderBlue));  // shows at 5...15
  root->addChild(scroller);
  auto image = Renderer::render(*root, 1);
  expectProbes(*image, {
                           {"scrolled content", {25, 10}, kRenderBlue},
                           {"below it", {25, 20}, kRenderWhite},
                           {"content scrolled away", {25, 2}, kRenderWhite},
                       });

  // Rendering a scrolled node by itself shows its visible part too.
  auto alone = Renderer::render(*scroller, 1);
  // Without the white root behind it, the scroller's empty part stays transparent, so the second
  // probe expects clear here where the tree above gave white.
  expectProbes(*alone, {{"visible part", {25, 10}, kRenderBlue}, {"nothing else", {25, 30}, kRenderClear}});
}

// The child fills the whole card, so each probe tells two orders of drawing apart: the border has
// to come after the children, and the rounded clip has to cut the child as well. The root has no
// background, which lets the cut corner show as clear.
TEST(RendererTest, CornersBordersAndClipping) {
  auto root = box(Rect(0, 0, 60, 60), std::nullopt);
  auto card = box(Rect(10, 10, 40, 40), kRenderRed);
  card->cornerRadius = 10;
  card->borderWidth = 4;
  card->borderColor = kRenderBlue;
  card->clipsToBounds = true;
  card->addChild(box(Rect(0, 0, 40, 40), kRenderGreen));  // fills the card, corners cut
  root->addChild(card);
  auto image = Renderer::render(*root, 2);
  expectProbes(*image, {
                           {"rounded corner is transparent", {10.5, 10.5}, kRenderClear},
                           {"border on top of children", {30, 11}, kRenderBlue},
                           {"clipped child", {30, 30}, kRenderGreen},
                           {"outside", {5, 5}, kRenderClear},
                       });
}

TEST(RendererTest, ShapesGradientsAndPictures) {
  auto root = box(Rect(0, 0, 100, 40), kRenderWhite);

  auto shape = RenderNode::create(Rect(0, 0, 40, 40));
  RenderNode::Shape circle;
  circle.path = BezierPath::circle({20, 20}, 15);
  // The stroke straddles the path, covering radii 13 to 17. At the bottom (20, 35) lies on it and
  // is red; at the top (20, 6) is inside the same band, but past the stroke's end, so the green
  // fill shows through.
  circle.path.setLineWidth(4);
  circle.fillColor = kRenderGreen;
  circle.strokeColor = kRenderRed;
  circle.strokeEnd = 0.5;  // clockwise from 3 o'clock to 9 o'clock: the lower half
  shape->shape = circle;
  root->addChild(shape);

  auto gradient = RenderNode::create(Rect(40, 0, 20, 40));
  // Start and end are fractions of the node's bounds, so this runs straight down the middle from
  // the top edge to the bottom one, red first.
  gradient->gradient = RenderNode::GradientFill{{kRenderRed, kRenderBlue}, {}, {0.5, 0}, {0.5, 1}};
  root->addChild(gradient);

  auto picture = RenderNode::create(Rect(60, 0, 40, 40));
  // Fitting 10 x 20 into 40 x 40 takes the smaller of the factors 4 and 2. The picture becomes 20
  // x 40 at x 70 to 90, which leaves (65, 20) in the white margin.
  picture->image = Image::solidColor(kRenderBlue, {10, 20});
  picture->contentMode = ContentMode::scaleAspectFit;  // 20 x 40 in the middle
  root->addChild(picture);

  auto image = Renderer::render(*root, 1);
  expectProbes(*image, {
                           {"shape fill", {20, 20}, kRenderGreen},
                           {"stroke start drawn", {20, 35}, kRenderRed},
                           {"stroke past its end not drawn", {20, 6}, kRenderGreen},
                           {"gradient top", {50, 0}, kRenderRed},
                           {"gradient bottom", {50, 39}, kRenderBlue},
                           {"aspect fit picture", {80, 20}, kRenderBlue},
                           {"aspect fit margin", {65, 20}, kRenderWhite},
                       },
               0.06);
}

TEST(RendererTest, ContentModesPlacePictures) {
  Rect bounds(0, 0, 100, 50);
  // The content has the same 2:1 shape as the bounds, so fitting and stretching agree here. The
  // modes that keep the size place it by the leftover space: centred, x is (100 - 20) / 2 = 40 and
  // y is (50 - 10) / 2 = 20.
  Size content{20, 10};
  struct Case {
    ContentMode mode;
    Rect expected;
  };
  const Case cases[] = {
      {ContentMode::scaleToFill, Rect(0, 0, 100, 50)},
      {ContentMode::scaleAspectFit, Rect(0, 0, 100, 50)},
      {ContentMode::center, Rect(40, 20, 20, 10)},
      {ContentMode::top, Rect(40, 0, 20, 10)},
      {ContentMode::bottom, Rect(40, 40, 20, 10)},
      {ContentMode::left, Rect(0, 20, 20, 10)},
      {ContentMode::right, Rect(80, 20, 20, 10)},
      {ContentMode::topLeft, Rect(0, 0, 20, 10)},
      {ContentMode::bottomRight, Rect(80, 40, 20, 10)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RenderNode::rectForContentMode(c.mode, content, bounds), c.expected) << static_cast<int>(c.mode);
  }
  // A square tells fill and fit apart. Filling takes the larger factor, 100 / 10 = 10, and
  // overhangs by 25 above and below; fitting takes 50 / 10 = 5 and leaves 25 free on either side.
  EXPECT_EQ(RenderNode::rectForContentMode(ContentMode::scaleAspectFill, {10, 10}, bounds), Rect(0, -25, 100, 100));
  EXPECT_EQ(RenderNode::rectForContentMode(ContentMode::scaleAspectFit, {10, 10}, bounds), Rect(25, 0, 50, 50));
}

TEST(RendererTest, TemplatePicturesTakeTheTint) {
  auto node = RenderNode::create(Rect(0, 0, 10, 10));
  // The source is black so that a green result can come only from the tint: a template lends its
  // coverage, not its colours.
  node->image = Image::solidColor(Color::black(), {10, 10})->asTemplate();
  node->tintColor = kRenderGreen;
  expectProbes(*Renderer::render(*node, 1), {{"tinted", {5, 5}, kRenderGreen}});
}

// Masks and shadow paths are given in the node's own coordinates, not the root's. A mask keeps
// what it covers and hides the rest of the node.
TEST(RendererTest, MasksAndShadows) {
  auto root = box(Rect(0, 0, 100, 50), kRenderWhite);

  auto masked = box(Rect(0, 0, 40, 40), kRenderRed);
  masked->maskPath = BezierPath::rect(Rect(0, 0, 20, 40));
  root->addChild(masked);

  auto nodeMasked = box(Rect(50, 0, 40, 40), kRenderBlue);
  // Inside a node that starts at x 50, this mask covers x 70 to 90 of the root. So (80, 20) keeps
  // its blue and (60, 20) shows the white root.
  nodeMasked->maskNode = box(Rect(20, 0, 20, 40), Color::black());
  root->addChild(nodeMasked);

  auto image = Renderer::render(*root, 1);
  expectProbes(*image, {
                           {"inside mask path", {10, 20}, kRenderRed},
                           {"outside mask path", {30, 20}, kRenderWhite},
                           {"outside mask node", {60, 20}, kRenderWhite},
                           {"inside mask node", {80, 20}, kRenderBlue},
                       });

  auto shadowed = box(Rect(0, 0, 60, 60), kRenderWhite);
  auto card = box(Rect(10, 10, 20, 20), kRenderRed);
  card->shadow.opacity = 1;
  // The shadow of the box at 10 to 30 falls at 20 to 40, and with a radius of 0 its edge is sharp.
  // The probe at (35, 35) is beyond the card itself, so it sees the shadow alone.
  card->shadow.offset = {10, 10};
  card->shadow.radius = 0;
  shadowed->addChild(card);
  // This node has no background and so no ink to cast a shadow; the path has to supply the shape.
  // Black at half opacity over white gives the middle grey that is expected.
  auto pathShadow = box(Rect(10, 40, 10, 10), std::nullopt);
  pathShadow->shadow.opacity = 0.5;
  pathShadow->shadow.radius = 0;
  pathShadow->shadow.offset = {0, 0};
  pathShadow->shadow.path = BezierPath::rect(Rect(0, 0, 10, 10));
  shadowed->addChild(pathShadow);
  auto shadowImage = Renderer::render(*shadowed, 1);
  expectProbes(*shadowImage, {
                                 {"card", {15, 15}, kRenderRed},
                                 {"its shadow", {35, 35}, Color::black()},
                                 {"shadow path", {15, 45}, Color::white(0.5)},
                             });
}

TEST(RendererTest, CustomDrawingGetsBoundsInNodeCoordinates) {
  auto root = box(Rect(0, 0, 40, 40), kRenderWhite);
  auto custom = RenderNode::create(Rect(10, 10, 20, 20));
  // With this origin the node's top-left corner is (5, 5) in its own coordinates, which is (10,
  // 10) in the root. The callback must be handed those bounds, and its fill from (5, 5) must land
  // on x 10 to 20 of the root.
  custom->boundsOrigin = {5, 5};
  Rect received;
  custom->draw = [&](DrawingContext& context, const Rect& bounds) {
    received = bounds;
    context.fillRect(Rect(5, 5, 10, 10), kRenderBlue);  // top-left quarter of the node
  };
  root->addChild(custom);
  auto image = Renderer::render(*root, 1);
  EXPECT_EQ(received, Rect(5, 5, 20, 20));
  expectProbes(*image, {{"drawn", {12, 12}, kRenderBlue}, {"beyond it", {25, 25}, kRenderWhite}});
}

TEST(RendererTest, PlainTextIsDrawn) {
  auto root = box(Rect(0, 0, 300, 40), kRenderWhite);
  auto label = RenderNode::create(Rect(0, 0, 300, 40));
  label->text = RenderNode::Text{"漫画 Comics", 24, true, Color::black(), RenderNode::Text::Alignment::center, 1};
  root->addChild(label);
  auto image = Renderer::render(*root, 1);
  int dark = 0;
  int darkOutsideMiddle = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 300; ++x) {
      if (image->colorAt(x, y).red < 0.5) {
        ++dark;
        // Centred text of this length must stay within the middle columns 60 to 240 of 300; text
        // aligned to the left edge would leave ink below column 60.
        if (x < 60 || x > 240) ++darkOutsideMiddle;
      }
    }
  }
  EXPECT_GT(dark, 100) << "glyphs were drawn";
  EXPECT_EQ(darkOutsideMiddle, 0) << "centred";

}

// The height of the band of rows holding ink.
double inkHeight(const Image& image) {
  // A value of -1 means that no inked row has been found yet. Alpha tells ink from background, so
  // this suits pictures whose background is transparent, such as a label rendered alone.
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < image.pixelHeight(); ++y) {
    for (int x = 0; x < image.pixelWidth(); ++x) {
      if (image.colorAt(x, y).alpha > 0.5) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  // Both end rows count, so ink from row 5 to row 20 is 16 high, and blank rows between lines of
  // text are included. A picture without ink gives 0.
  return top < 0 ? 0 : bottom - top + 1;
}

TEST(RendererTest, LongTextKeepsTheRowsThatFit) {
  // 16-point lines are about 23 points high.
  auto label = RenderNode::create();
  // The 40 characters, each about 16 points wide, fit nine to a row of 150 points and so need five
  // rows, more than any height below can hold. A line count of 0 sets no limit, which leaves the
  // height to decide.
  label->text = RenderNode::Text{"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十", 16,
                                 false, Color::black(), RenderNode::Text::Alignment::left, 0};
  struct Case {
    double height;
    int numberOfLines;
    double minimumInk, maximumInk;
  };
  const Case cases[] = {
      {30, 0, 10, 23},    // one row fits
      {100, 0, 60, 100},  // four rows fit
      {100, 2, 30, 46},   // two rows asked for
      {100, 1, 10, 23},
  };
  for (const auto& c : cases) {
    // One label serves all the cases, so both the height and the line count have to be set anew on
    // every pass.
    label->frame = Rect(0, 0, 150, c.height);
    label->text->numberOfLines = c.numberOfLines;
    auto image = Renderer::render(*label, 1);
    ASSERT_TRUE(image);
    // Ink is bounded from both sides: too little means that a row was dropped, too much that an
    // extra one was drawn. For two rows the upper limit is 2 x 23 = 46.
    double ink = inkHeight(*image);
    EXPECT_GE(ink, c.minimumInk) << c.height << " high, " << c.numberOfLines << " lines";
    EXPECT_LE(ink, c.maximumInk) << c.height << " high, " << c.numberOfLines << " lines";
  }
}

// A tree with CJK text a person can look at: set BRIMEL_SNAPSHOT_DIR to keep it.
TEST(RendererTest, WritesAReadableSnapshot) {
  auto root = box(Rect(0, 0, 320, 160), kRenderWhite);
  auto card = box(Rect(16, 16, 288, 128), Color::hex(0xfff3e0));
  card->cornerRadius = 12;
  card->borderWidth = 1;
  card->borderColor = Color::hex(0xff9800);
  card->shadow.opacity = 0.3;
  card->shadow.offset = {0, 2};
  card->shadow.radius = 4;
  auto title = RenderNode::create(Rect(16, 12, 256, 40));
  title->text = RenderNode::Text{"第一章 初遇", 24, true, Color::hex(0x333333), RenderNode::Text::Alignment::left, 1};
  auto body = RenderNode::create(Rect(16, 56, 256, 60));
  body->text = RenderNode::Text{"春风十里，不如你。漫画与小说，都在这里。", 16, false, Color::hex(0x666666),
                                RenderNode::Text::Alignment::left, 2};
  card->addChild(title);
  card->addChild(body);
  root->addChild(card);

  testsupport::TemporarySandbox sandbox;
  std::filesystem::path folder = sandbox.home();
  // An empty value counts as unset, and the picture then goes to the sandbox's folder.
  if (const char* kept = std::getenv("BRIMEL_SNAPSHOT_DIR"); kept && *kept) folder = kept;
  auto path = folder / "renderer-snapshot.png";
  ASSERT_TRUE(Renderer::renderToPNG(*root, path, 2));
  auto decoded = Image::fromFile(path);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->size(), (Size{640, 320})) << "read back at scale 1";
}

// Failure is reported through the return value: a frame without width and a scale of 0 both give
// no image, and a path in a missing folder gives false.
TEST(RendererTest, RenderingRefusesEmptyFramesAndWritesPNG) {
  auto empty = RenderNode::create(Rect(0, 0, 0, 10));
  EXPECT_FALSE(Renderer::render(*empty));
  auto root = box(Rect(5, 5, 30, 20), kRenderBlue);
  EXPECT_FALSE(Renderer::render(*root, 0));

  testsupport::TemporarySandbox sandbox;
  auto path = sandbox.path("tree.png");
  ASSERT_TRUE(Renderer::renderToPNG(*root, path, 2));
  auto decoded = Image::fromFile(path);
  ASSERT_TRUE(decoded);
  // The root's frame starts at (5, 5), but a tree rendered by itself begins at its own corner: 30
  // x 20 points at scale 2 make 60 x 40 pixels, with no margin for the offset.
  EXPECT_EQ(decoded->pixelWidth(), 60);
  EXPECT_EQ(decoded->pixelHeight(), 40);
  EXPECT_TRUE(pixelIs(*decoded, 30, 20, kRenderBlue));
  EXPECT_FALSE(Renderer::renderToPNG(*root, sandbox.path("missing/folder/tree.png")));
}

TEST(RendererTest, DrawAppliesTheNodeFrameInAContext) {
  auto node = box(Rect(5, 5, 10, 10), kRenderRed);
  auto bitmap = BitmapContext::begin({20, 20}, false, 1);
  bitmap->context().setAlpha(0.5);
  // Unlike render(), draw() honours the frame's origin, so the box lands at 5 to 15 in the context
  // and (2, 2) stays clear. The alpha set beforehand must carry over into the node.
  Renderer::draw(*node, bitmap->context());
  auto image = bitmap->image();
  EXPECT_TRUE(pixelIs(*image, 2, 2, kRenderClear));
  EXPECT_TRUE(pixelIs(*image, 10, 10, kRenderRed.withAlpha(0.5))) << "the caller's alpha applies to the node";
}

}  // namespace
// Where a changed tree must be drawn again: a root of 200 x 200 with a
// plain box, a box with a kept drawing and a shadowed box; each case
// changes the later tree and names the damage (nullopt: the whole root).
TEST(RenderDamageTest, CoversWhatChangedAndNothingElse) {
  // Both trees of a case share this store. Draw callbacks cannot be compared with one another, so
  // the store is what ties the drawing in one tree to the drawing in the other.
  const std::shared_ptr<BackingStore> kept = BackingStore::create();
  const auto scene = [&kept] {
    auto root = box({0, 0, 200, 200}, kRenderWhite);
    root->addChild(box({10, 10, 20, 20}, kRenderRed));
    auto drawn = box({100, 10, 40, 20}, std::nullopt);
    drawn->draw = [](DrawingContext&, const Rect&) {};
    drawn->drawReach = 3;
    drawn->backingStore = kept;
    root->addChild(drawn);
    // Translucent, so its ink casts its shadow.
    auto shadowed = box({100, 100, 50, 50}, kRenderBlue.withAlpha(0.8));
    shadowed->shadow.opacity = 1;
    shadowed->shadow.radius = 2;
    // The shadow reaches 5 beyond the box on each side and is then moved 4 down, so its right edge
    // is 150 + 5 = 155 and its bottom edge 150 + 5 + 4 = 159. These are the far edges of the
    // damage when a box moves under it.
    shadowed->shadow.offset = {0, 4};
    root->addChild(shadowed);
    return root;
  };
  struct Case {
    const char* what;
    std::function<void(RenderNode& root)> change;
    std::optional<Rect> damage;
  };
  // An empty rectangle means that nothing has to be drawn, which differs from nullopt. A move
  // damages the old and the new place together: 10 to 30 joined with x 40 to 60 and y 50 to 70
  // gives 50 x 60 from (10, 10). The moved drawing first grows by its reach of 3, so x 90 to 140
  // becomes 87 to 143.
  const std::vector<Case> cases = {
      {"nothing", [](RenderNode&) {}, Rect()},
      {"a box recoloured", [](RenderNode& root) { root.children[0]->backgroundColor = kRenderGreen; },
       Rect(10, 10, 20, 20)},
      {"a box moved", [](RenderNode& root) { root.children[0]->frame = {40, 50, 20, 20}; }, Rect(10, 10, 50, 60)},
      {"a box hidden", [](RenderNode& root) { root.children[0]->hidden = true; }, Rect(10, 10, 20, 20)},
      {"a box turned a quarter",
       [](RenderNode& root) { root.children[0]->transform = AffineTransform::rotation(std::numbers::pi / 2); },
       Rect(10, 10, 20, 20)},
      {"a drawing with its reach moved", [](RenderNode& root) { root.children[1]->frame.origin.x = 90; },
       Rect(87, 7, 56, 26)},
      {"a drawing that may reach anywhere",
       [](RenderNode& root) {
         // Without a reach there is no bound on where the callback may put ink, so no rectangle
         // short of the whole root would do.
         root.children[1]->drawReach.reset();
         root.children[1]->frame.origin.x = 90;
       },
       std::nullopt},
      // The shadowed box is blurred from its whole ink, so it is drawn
      // again whole: its shadow spreads 2 x 2 + 1 around it, 4 down (or up).
      {"a box moved under a shadow", [](RenderNode& root) { root.children[0]->frame = {120, 120, 20, 20}; },
       Rect(10, 10, 145, 149)},
      {"the root recoloured", [](RenderNode& root) { root.backgroundColor = kRenderGreen; }, Rect(0, 0, 200, 200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto earlier = scene();
    // The later tree is built anew instead of altering the earlier one, so the two share no nodes
    // and the change is found by comparing their values.
    auto later = scene();
    c.change(*later);
    const std::optional<Rect> damage = RenderDamage::between(*earlier, *later);
    // This has to stop the test on a mismatch, since the lines below read both optionals.
    ASSERT_EQ(damage.has_value(), c.damage.has_value());
    if (!damage) continue;
    // The quarter turn goes through sines and cosines of a rounded pi / 2, so its edges may miss
    // whole numbers by a hair; exact equality would be too strict.
    EXPECT_NEAR(damage->x(), c.damage->x(), 1e-9);
    EXPECT_NEAR(damage->y(), c.damage->y(), 1e-9);
    EXPECT_NEAR(damage->width(), c.damage->width(), 1e-9);
    EXPECT_NEAR(damage->height(), c.damage->height(), 1e-9);
  }
}

}  // namespace graphics
