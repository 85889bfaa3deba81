// Drawing kept between renders: a node's kept drawing (BackingStore), the
// picture of a translucent node's contents (KeptGroup), the
// cache of filtered pictures, views hidden under an opaque one, and memory
// kept by bitmap contexts. Every kept render is held against the same tree
// drawn afresh with the caches off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/KeptGroup.h"
#include "platform/graphics/PicturePreparation.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/graphics/RenderNode.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/ScaledImageCache.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"

namespace graphics {
namespace {


// The largest difference of one byte between two pictures of one size; -1
// when the sizes differ.
int largestByteDifference(const Image& first, const Image& second) {
  if (first.pixelWidth() != second.pixelWidth() || first.pixelHeight() != second.pixelHeight()) return -1;
  int largest = 0;
  auto a = first.pixels();
  auto b = second.pixels();
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      largest = std::max(largest, std::abs(static_cast<int>((a[i] >> shift) & 0xff) -
                                           static_cast<int>((b[i] >> shift) & 0xff)));
    }
  }
  return largest;
}

// A picture with smooth and sharp parts, so filtering shows.
std::shared_ptr<const Image> coverPicture(Color tint) {
  auto bitmap = BitmapContext::begin({300, 400}, false, 1);
  bitmap->context().drawLinearGradient({{tint, Color::rgba(0.1, 0.1, 0.5)}, {}}, {0, 0}, {300, 400}, true, true);
  for (int i = 0; i < 6; ++i) {
    bitmap->context().fillPath(BezierPath::oval(Rect(20 + i * 40, 30 + i * 55, 90, 90)), Color::white(1, 0.4));
  }
  return bitmap->image();
}

// A kept drawing made afresh runs the draw callback twice: once to measure
// where it puts ink, once to draw it.
constexpr int kCallsToKeep = 2;

class RetainedDrawingTest : public ::testing::Test {
 protected:
  RetainedDrawingTest() { RenderCaches::clear(); }
  ~RetainedDrawingTest() override { RenderCaches::setEnabled(true); }

  // A white root with a node whose draw callback writes text and a shape,
  // counting its calls; the node keeps its drawing.
  std::shared_ptr<RenderNode> sceneWithText(const Rect& frame) {
    auto root = RenderNode::create(Rect(0, 0, 220, 120));
    root->backgroundColor = Color::whiteColor();
    auto label = RenderNode::create(frame);
    label->backingStore = BackingStore::create();
    label->draw = [this](DrawingContext& context, const Rect& bounds) {
      ++drawCalls;
      context.fillPath(BezierPath::roundedRect(Rect(2.5, 2.5, 30, 12), 4), Color::rgba(0.9, 0.2, 0.1, 0.7));
      auto text = TextLayout::create(
          AttributedString("Kept 漫画 text", TextAttributes().withFont(Font::systemFont(15)).withForegroundColor(
                                                 Color::rgba(0.2, 0.2, 0.2))),
          bounds.width());
      text->draw(context.native(), {bounds.x() + 3, bounds.y() + 16});
    };
    root->addChild(label);
    _label = label;
    return root;
  }

  std::shared_ptr<const Image> renderAfresh(const RenderNode& root, double scale = 2) {
    RenderCaches::setEnabled(false);
    auto picture = Renderer::render(root, scale);
    RenderCaches::setEnabled(true);
    return picture;
  }

  int drawCalls = 0;
  std::shared_ptr<RenderNode> _label;
};

TEST_F(RetainedDrawingTest, AKeptDrawingIsDrawnOnceAndThenCopiedAsDrawnAfresh) {
  auto root = sceneWithText(Rect(10.5, 20.25, 160, 40));
  auto first = Renderer::render(*root, 2);
  auto second = Renderer::render(*root, 2);
  EXPECT_EQ(drawCalls, kCallsToKeep);
  auto fresh = renderAfresh(*root);
  EXPECT_EQ(drawCalls, kCallsToKeep + 1);
  EXPECT_EQ(largestByteDifference(*first, *fresh), 0);
  EXPECT_EQ(largestByteDifference(*second, *fresh), 0);
}

TEST_F(RetainedDrawingTest, WhatChangesTheDrawingDrawsItAgain) {
  struct Case {
    const char* what;
    std::function<void(RenderNode& label, double& scale)> change;
    bool drawsAgain;
  };
  const std::vector<Case> cases = {
      {"invalidated", [](RenderNode& label, double&) { label.backingStore->invalidate(); }, true},
      {"resized", [](RenderNode& label, double&) { label.frame.size.width += 10; }, true},
      {"another scale", [](RenderNode&, double& scale) { scale = 3; }, true},
      {"half a pixel over", [](RenderNode& label, double&) { label.frame.origin.x += 0.25; }, true},
      {"scrolled inside", [](RenderNode& label, double&) { label.boundsOrigin.y += 5; }, true},
      {"whole pixels over", [](RenderNode& label, double&) { label.frame.origin.y += 7.5; }, false},
      {"caches cleared", [](RenderNode&, double&) { RenderCaches::clear(); }, true},
  };
  for (const auto& test : cases) {
    drawCalls = 0;
    auto root = sceneWithText(Rect(10, 20, 160, 40));
    Renderer::render(*root, 2);
    double scale = 2;
    test.change(*_label, scale);
    auto kept = Renderer::render(*root, scale);
    EXPECT_EQ(drawCalls, test.drawsAgain ? 2 * kCallsToKeep : kCallsToKeep) << test.what;
    EXPECT_EQ(largestByteDifference(*kept, *renderAfresh(*root, scale)), 0) << test.what;
  }
}

TEST_F(RetainedDrawingTest, KeptDrawingsLookTheSameUnderAlphaRoundedClipsAndShadows) {
  auto root = sceneWithText(Rect(10, 20, 160, 40));
  auto parent = RenderNode::create(Rect(5, 5, 200, 100));
  parent->alpha = 0.6;
  parent->cornerRadius = 14;
  parent->clipsToBounds = true;
  parent->backgroundColor = Color::rgba(0.9, 0.95, 1, 0.8);
  parent->shadow.opacity = 0.5;
  parent->children = root->children;
  root->children = {parent};
  Renderer::render(*root, 2);
  auto kept = Renderer::render(*root, 2);
  EXPECT_EQ(drawCalls, kCallsToKeep);
  EXPECT_EQ(largestByteDifference(*kept, *renderAfresh(*root)), 0);
}

// The first and the last card are cut by the list's edges, and the last
// one scrolls in.
TEST_F(RetainedDrawingTest, ACardsShadowScrolledByWholePixelsIsNotBlurredAgain) {
  auto root = RenderNode::create(Rect(0, 0, 200, 200));
  root->backgroundColor = Color::whiteColor();
  auto list = RenderNode::create(Rect(0, 10.25, 200, 180));
  list->clipsToBounds = true;
  for (int i = -1; i < 4; ++i) {
    auto card = RenderNode::create(Rect(10, 30 + 50 * i, 180, 40));
    card->backgroundColor = Color::rgba(0.9, 0.9, 1);
    card->shadow.opacity = 0.5;
    card->shadow.offset = {0, 2};
    card->shadow.path = BezierPath::roundedRect(Rect(0, 0, 180, 40), 6);
    list->addChild(card);
  }
  root->addChild(list);
  Renderer::render(*root, 2);
  for (const double offset : {0.5, 3.0, 7.5, 12.0}) {
    SCOPED_TRACE(offset);
    list->boundsOrigin = {0, offset};
    const std::size_t blurred = RenderCaches::shadowBlurCount();
    auto kept = Renderer::render(*root, 2);
    EXPECT_EQ(RenderCaches::shadowBlurCount(), blurred);
    EXPECT_EQ(largestByteDifference(*kept, *renderAfresh(*root)), 0);
  }
}

TEST_F(RetainedDrawingTest, ACardsShadowKeptAheadIsNotBlurredInTheFrame) {
  auto root = RenderNode::create(Rect(0, 0, 200, 200));
  root->backgroundColor = Color::whiteColor();
  auto card = RenderNode::create(Rect(10, 30.25, 180, 40));
  card->backgroundColor = Color::rgba(0.9, 0.9, 1);
  card->shadow.opacity = 0.5;
  card->shadow.offset = {0, 2};
  card->shadow.path = BezierPath::roundedRect(Rect(0, 0, 180, 45), 6);
  root->addChild(card);
  // Ahead, in a scratch context of a pixel placed as the frame places root.
  auto scratch = BitmapContext::begin({1, 1}, false, 2);
  ASSERT_TRUE(scratch);
  Renderer::drawKeptDrawingsAhead(*card, scratch->context());
  const std::size_t blurred = RenderCaches::shadowBlurCount();
  auto kept = Renderer::render(*root, 2);
  EXPECT_EQ(RenderCaches::shadowBlurCount(), blurred);
  EXPECT_EQ(largestByteDifference(*kept, *renderAfresh(*root)), 0);
}

// A shadow of a node drawn as just its opaque background is the shadow of
// its rounded bounds: worked out once and kept, within a level or two of the
// shadow blurred from the drawn ink.
TEST_F(RetainedDrawingTest, AnOpaqueBarsShadowWithoutAPathIsKeptLikeAShapesShadow) {
  struct Case {
    std::string name;
    double cornerRadius;
    bool clipsAChild;
  };
  const std::vector<Case> cases = {{"a bar", 0, false}, {"a rounded card clipping its child", 6, true}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    RenderCaches::clear();
    auto root = RenderNode::create(Rect(0, 0, 200, 120));
    root->backgroundColor = Color::whiteColor();
    auto bar = RenderNode::create(Rect(10, 60.25, 180, 40));
    bar->backgroundColor = Color::rgba(0.95, 0.95, 1);
    bar->cornerRadius = each.cornerRadius;
    bar->shadow.opacity = 0.5;
    bar->shadow.offset = {1, 1};
    bar->shadow.radius = 2;
    if (each.clipsAChild) {
      bar->clipsToBounds = true;
      // On whole pixels, where the clip leaves its edges alike.
      auto child = RenderNode::create(Rect(4, 3.75, 30, 20));
      child->backgroundColor = Color::rgba(0.2, 0.4, 0.8);
      bar->addChild(child);
    }
    root->addChild(bar);
    auto first = Renderer::render(*root, 2);
    const std::size_t blurred = RenderCaches::shadowBlurCount();
    auto second = Renderer::render(*root, 2);
    EXPECT_EQ(RenderCaches::shadowBlurCount(), blurred);
    EXPECT_EQ(largestByteDifference(*second, *renderAfresh(*root)), 0);
    // The ink casts it once the node draws past its bounds: an empty child
    // and no clip leave the same ink.
    bar->clipsToBounds = false;
    bar->addChild(RenderNode::create(Rect(0, 0, 0, 0)));
    EXPECT_LE(largestByteDifference(*second, *renderAfresh(*root)), 2);
  }
}

TEST_F(RetainedDrawingTest, DrawingFarPastTheBoundsIsKeptToo) {
  auto root = RenderNode::create(Rect(0, 0, 200, 100));
  root->backgroundColor = Color::whiteColor();
  auto node = RenderNode::create(Rect(120, 40, 30, 20));
  node->backingStore = BackingStore::create();
  node->draw = [this](DrawingContext& context, const Rect&) {
    ++drawCalls;
    context.fillRect(Rect(-100, -30, 60, 40), Color::rgba(0, 0.5, 0));
    context.fillRect(Rect(2, 2, 10, 10), Color::rgba(0, 0, 0.8));
  };
  root->addChild(node);
  auto first = Renderer::render(*root, 2);
  auto second = Renderer::render(*root, 2);
  EXPECT_EQ(drawCalls, kCallsToKeep);
  EXPECT_EQ(largestByteDifference(*second, *renderAfresh(*root)), 0);
  EXPECT_EQ(largestByteDifference(*first, *second), 0);
}

// Filtering a picture into a kept copy can round a level differently from
// filtering it in place, as painting the same picture a few pixels over in
// place already does; never more than that.
constexpr int kFilterRounding = 2;

TEST_F(RetainedDrawingTest, PicturesAreFilteredOnceForTheSizeAndPixelPositionTheyAreShownAt) {
  auto picture = coverPicture(Color::rgba(0.9, 0.8, 0.2));
  auto root = RenderNode::create(Rect(0, 0, 360, 200));
  root->backgroundColor = Color::whiteColor();
  for (int i = 0; i < 3; ++i) {
    auto cover = RenderNode::create(Rect(12 + i * 115.33, 10.25, 110.33, 147.1));
    cover->image = picture;
    cover->contentMode = RenderNode::ContentMode::scaleAspectFill;
    cover->clipsToBounds = true;
    cover->cornerRadius = 4;
    cover->backgroundColor = Color::rgba(0.9, 0.9, 0.9);
    root->addChild(cover);
  }
  auto first = Renderer::render(*root, 2);
  const std::size_t kept = ScaledImageCache::shared().bytes();
  EXPECT_GT(kept, 0u);
  auto second = Renderer::render(*root, 2);
  EXPECT_EQ(ScaledImageCache::shared().bytes(), kept);
  EXPECT_EQ(largestByteDifference(*first, *second), 0);
  const int difference = largestByteDifference(*second, *renderAfresh(*root));
  EXPECT_GE(difference, 0);
  EXPECT_LE(difference, kFilterRounding);
}

TEST_F(RetainedDrawingTest, ALongListOfPicturesFlungBackOverIsCopied) {
  // Ten full-width pictures, about 19 MB of filtered pixels at 2x: the few
  // screens of a long list of posts the cache holds.
  std::vector<std::shared_ptr<const Image>> pictures;
  for (int i = 0; i < 10; ++i) pictures.push_back(Image::solidColor(Color::rgba(0.02 * i, 0.5, 0.3), {6, 8}));
  ASSERT_LT(pictures.size() * 600 * 801 * 4, ScaledImageCache::budgetBytes());
  auto root = RenderNode::create(Rect(0, 0, 300, 400));
  auto cover = RenderNode::create(Rect(0, 0, 300, 400.25));
  root->addChild(cover);
  const std::size_t before = ScaledImageCache::shared().insertionCount();
  for (const auto& picture : pictures) {
    cover->image = picture;
    Renderer::render(*root, 2);
  }
  const std::size_t filtered = ScaledImageCache::shared().insertionCount();
  ASSERT_EQ(filtered - before, pictures.size());
  for (const auto& picture : pictures) {
    cover->image = picture;
    Renderer::render(*root, 2);
  }
  EXPECT_EQ(ScaledImageCache::shared().insertionCount(), filtered);
}

TEST_F(RetainedDrawingTest, APictureShownAgainAtItsSizeIsCopiedAndAChangeFiltersItAgain) {
  struct Case {
    const char* what;
    std::function<void(RenderNode& cover, double& scale)> change;
    bool filtersAgain;
  };
  const std::vector<Case> cases = {
      {"shown again", [](RenderNode&, double&) {}, false},
      {"whole pixels over", [](RenderNode& cover, double&) { cover.frame.origin.x += 6.5; }, false},
      {"resized", [](RenderNode& cover, double&) { cover.frame.size.width += 8; }, true},
      {"another scale", [](RenderNode&, double& scale) { scale = 3; }, true},
      {"a quarter pixel over", [](RenderNode& cover, double&) { cover.frame.origin.y += 0.125; }, true},
      {"another picture", [](RenderNode& cover, double&) { cover.image = coverPicture(Color::rgba(0.2, 0.7, 0.3)); },
       true},
  };
  for (const auto& test : cases) {
    auto root = RenderNode::create(Rect(0, 0, 200, 200));
    root->backgroundColor = Color::whiteColor();
    auto cover = RenderNode::create(Rect(10.25, 12, 110.5, 147.25));
    cover->image = coverPicture(Color::rgba(0.9, 0.5, 0.2));
    cover->contentMode = RenderNode::ContentMode::scaleAspectFill;
    cover->clipsToBounds = true;
    root->addChild(cover);
    Renderer::render(*root, 2);
    const std::size_t filtered = ScaledImageCache::shared().insertionCount();
    double scale = 2;
    test.change(*cover, scale);
    auto kept = Renderer::render(*root, scale);
    EXPECT_EQ(ScaledImageCache::shared().insertionCount() - filtered, test.filtersAgain ? 1u : 0u) << test.what;
    // Shown once more, the painting kept above is copied as it is.
    auto again = Renderer::render(*root, scale);
    EXPECT_EQ(ScaledImageCache::shared().insertionCount() - filtered, test.filtersAgain ? 1u : 0u) << test.what;
    EXPECT_EQ(largestByteDifference(*again, *kept), 0) << test.what;
    const int difference = largestByteDifference(*kept, *renderAfresh(*root, scale));
    EXPECT_GE(difference, 0) << test.what;
    EXPECT_LE(difference, kFilterRounding) << test.what;
  }
}

TEST_F(RetainedDrawingTest, FewAndManyPicturesComeOutAsDrawnAfresh) {
  // Many pictures are filtered with the painting workers' help, a few on
  // the drawing thread alone; both must give what drawing afresh gives.
  constexpr int kSourcePixels = 300 * 400;
  for (const int count : {2, 24}) {
    SCOPED_TRACE(count);
    if (count > 2) {
      ASSERT_GT(std::size_t(count * kSourcePixels), PicturePreparation::kPixelsPerHelper);
    }
    auto root = RenderNode::create(Rect(0, 0, 380, 700));
    root->backgroundColor = Color::whiteColor();
    for (int i = 0; i < count; ++i) {
      auto cover = RenderNode::create(Rect(4 + (i % 6) * 62.5, 6 + (i / 6) * 90.25, 58.25, 80));
      cover->image = coverPicture(Color::rgba(0.1 + 0.03 * i, 0.8, 0.9 - 0.03 * i));
      cover->contentMode = RenderNode::ContentMode::scaleAspectFill;
      cover->clipsToBounds = true;
      cover->cornerRadius = 4;
      root->addChild(cover);
    }
    RenderCaches::clear();
    auto kept = Renderer::render(*root, 2);
    const int difference = largestByteDifference(*kept, *renderAfresh(*root));
    EXPECT_GE(difference, 0);
    EXPECT_LE(difference, kFilterRounding);
  }
}

TEST_F(RetainedDrawingTest, AFilteredPictureIsNeverShownForANewPictureInItsPlace) {
  auto root = RenderNode::create(Rect(0, 0, 120, 150));
  auto cover = RenderNode::create(Rect(5, 5, 110, 140));
  cover->contentMode = RenderNode::ContentMode::scaleToFill;
  root->addChild(cover);
  for (Color tint : {Color::rgba(0.9, 0.1, 0.1), Color::rgba(0.1, 0.9, 0.1), Color::rgba(0.1, 0.1, 0.9)}) {
    // The previous picture is gone before the next is made, so the new one
    // may well get its memory.
    cover->image = nullptr;
    cover->image = coverPicture(tint);
    auto kept = Renderer::render(*root, 2);
    const int difference = largestByteDifference(*kept, *renderAfresh(*root));
    EXPECT_GE(difference, 0);
    EXPECT_LE(difference, kFilterRounding);
  }
}

TEST_F(RetainedDrawingTest, APictureFlungOffAndBackIsDrawnFromItsFilteredCopyWithoutDecoding) {
  // Pictures of one size from two files, decoded as a downloader does.
  auto fileOf = [](Color tint) {
    const auto png = *coverPicture(tint)->pngData();
    return std::make_shared<const std::string>(png.begin(), png.end());
  };
  const auto firstFile = fileOf(Color::rgba(0.9, 0.5, 0.2));
  const auto secondFile = fileOf(Color::rgba(0.2, 0.7, 0.3));
  auto root = RenderNode::create(Rect(0, 0, 200, 200));
  root->backgroundColor = Color::whiteColor();
  auto list = RenderNode::create(Rect(0, 0, 200, 200));
  list->clipsToBounds = true;
  root->addChild(list);
  auto cover = RenderNode::create(Rect(10.25, 12, 110.5, 147.25));
  cover->contentMode = RenderNode::ContentMode::scaleAspectFill;
  cover->clipsToBounds = true;
  list->addChild(cover);
  cover->image = Image::decodeFile(firstFile);
  auto first = Renderer::render(*root, 2);

  struct Case {
    const char* what;
    std::shared_ptr<const std::string> file;
    double width;  // of the picture's row when it comes back
    std::size_t decodes;
    std::size_t filters;
  };
  const std::vector<Case> cases = {
      {"the same file", firstFile, 110.5, 0, 0},
      {"another file", secondFile, 110.5, 1, 1},
      {"the first file after the other", firstFile, 110.5, 0, 0},
      {"the first file in a narrower row", firstFile, 100.5, 1, 1},
  };
  for (const auto& test : cases) {
    // Flung off: the row lets its picture go, and the memory cache too.
    list->boundsOrigin = {0, 1000};
    cover->image = nullptr;
    Renderer::render(*root, 2);
    // And back: the picture comes again from its file.
    list->boundsOrigin = {0, 0};
    cover->frame.size.width = test.width;
    const std::size_t decoded = ImageCodec::decodeCount();
    const std::size_t filtered = ScaledImageCache::shared().insertionCount();
    cover->image = Image::decodeFile(test.file);
    auto kept = Renderer::render(*root, 2);
    EXPECT_EQ(ImageCodec::decodeCount() - decoded, test.decodes) << test.what;
    EXPECT_EQ(ScaledImageCache::shared().insertionCount() - filtered, test.filters) << test.what;
    const int difference = largestByteDifference(*kept, *renderAfresh(*root));
    EXPECT_GE(difference, 0) << test.what;
    EXPECT_LE(difference, kFilterRounding) << test.what;
    if (test.file == firstFile && test.width == 110.5) {
      EXPECT_EQ(largestByteDifference(*kept, *first), 0) << test.what;
    }
  }
}

TEST_F(RetainedDrawingTest, APagerPreparesItsNeighbourPagesSoThatOneScrolledInIsACopy) {
  auto root = RenderNode::create(Rect(0, 0, 200, 120));
  root->backgroundColor = Color::whiteColor();
  auto pager = RenderNode::create(Rect(0, 10.25, 200, 100));
  pager->clipsToBounds = true;
  pager->preparesNeighbourPages = true;
  const std::vector<Color> tints = {Color::rgba(0.9, 0.5, 0.2), Color::rgba(0.2, 0.7, 0.3), Color::rgba(0.3, 0.2, 0.8),
                                    Color::rgba(0.8, 0.8, 0.1)};
  for (std::size_t page = 0; page < tints.size(); ++page) {
    auto picture = RenderNode::create(Rect(200.0 * static_cast<double>(page), 0, 200, 100));
    picture->image = coverPicture(tints[page]);
    picture->contentMode = RenderNode::ContentMode::scaleToFill;
    pager->addChild(picture);
  }
  root->addChild(pager);
  // Each step: where the pager shows, and how many pictures it filters.
  struct Step {
    double offset;
    bool prepares;
    std::size_t filters;
  };
  const std::vector<Step> steps = {
      {0, true, 2},      // the first page and the next
      {200, true, 1},    // the second page was a copy; the third is new
      {400, false, 0},   // the third was prepared
      {600, false, 1},   // the fourth was not
  };
  for (const auto& step : steps) {
    pager->boundsOrigin = {step.offset, 0};
    pager->preparesNeighbourPages = step.prepares;
    const std::size_t filtered = ScaledImageCache::shared().insertionCount();
    auto kept = Renderer::render(*root, 2);
    EXPECT_EQ(ScaledImageCache::shared().insertionCount() - filtered, step.filters) << step.offset;
    const int difference = largestByteDifference(*kept, *renderAfresh(*root));
    EXPECT_GE(difference, 0) << step.offset;
    EXPECT_LE(difference, kFilterRounding) << step.offset;
  }
}

// A list of covers laid out between pixels, in a scrolled node (a scroll
// view) whose own frame is between pixels too; its content holds a kept
// drawing as well.
struct ScrolledList {
  std::shared_ptr<RenderNode> root;
  std::shared_ptr<RenderNode> list;
};

ScrolledList scrolledList(const std::vector<std::shared_ptr<const Image>>& pictures, double offset,
                          double contentShift) {
  ScrolledList scene;
  scene.root = RenderNode::create(Rect(0, 0, 200, 320));
  scene.root->backgroundColor = Color::whiteColor();
  scene.list = RenderNode::create(Rect(0, 20.25, 200, 290));
  scene.list->backgroundColor = Color::rgba(0.95, 0.9, 0.8);
  scene.list->clipsToBounds = true;
  scene.list->boundsOrigin = {0, offset};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    auto cover = RenderNode::create(Rect(8.25 + 62.5 * static_cast<double>(i), 10.75 - contentShift, 58.5, 77.75));
    cover->image = pictures[i];
    cover->contentMode = RenderNode::ContentMode::scaleAspectFill;
    cover->clipsToBounds = true;
    cover->cornerRadius = 4;
    scene.list->addChild(cover);
  }
  auto caption = RenderNode::create(Rect(8.5, 120.25 - contentShift, 180, 30));
  caption->text = RenderNode::Text{"滚动 scrolled", 15};
  scene.list->addChild(caption);
  scene.root->addChild(scene.list);
  return scene;
}

TEST_F(RetainedDrawingTest, ScrolledContentMovesByWholePixelsAndItsPicturesAreFilteredOnce) {
  const std::vector<std::shared_ptr<const Image>> pictures = {coverPicture(Color::rgba(0.9, 0.8, 0.2)),
                                                              coverPicture(Color::rgba(0.2, 0.6, 0.9)),
                                                              coverPicture(Color::rgba(0.8, 0.3, 0.5))};
  auto scene = scrolledList(pictures, 0, 0);
  Renderer::render(*scene.root, 2);
  const std::size_t filtered = ScaledImageCache::shared().insertionCount();
  // Offsets a deceleration passes through, between pixels and on them; the
  // content lands on the nearest whole device pixel (half a point at 2x).
  for (const double offset : {0.3, 1.7, 2.5, 13.26, 21.49, 30.0, 40.9, 41.1, -3.3}) {
    SCOPED_TRACE(offset);
    scene.list->boundsOrigin = {0, offset};
    auto scrolled = Renderer::render(*scene.root, 2);
    EXPECT_EQ(ScaledImageCache::shared().insertionCount(), filtered);
    // The same content laid out that many whole pixels higher, unscrolled:
    // the list's own background and clip stay where its frame is.
    auto placed = scrolledList(pictures, 0, std::round(offset * 2) / 2);
    EXPECT_EQ(largestByteDifference(*scrolled, *Renderer::render(*placed.root, 2)), 0);
  }
}

TEST_F(RetainedDrawingTest, APositionARoundingErrorFromAWholePixelIsOnIt) {
  // Offsets added up in another order land a hair beside the whole pixel.
  for (const double hair : {-1e-12, 1e-12, -1e-9}) {
    SCOPED_TRACE(hair);
    RenderCaches::clear();
    drawCalls = 0;
    auto root = sceneWithText(Rect(10, 20, 160, 40));
    auto cover = RenderNode::create(Rect(20, 60, 58.5, 50));
    cover->image = coverPicture(Color::rgba(0.3, 0.7, 0.6));
    cover->contentMode = RenderNode::ContentMode::scaleAspectFill;
    cover->clipsToBounds = true;
    root->addChild(cover);
    auto first = Renderer::render(*root, 2);
    const std::size_t filtered = ScaledImageCache::shared().insertionCount();
    for (const auto& node : {_label, cover}) node->frame.origin.y += hair;
    auto moved = Renderer::render(*root, 2);
    EXPECT_EQ(ScaledImageCache::shared().insertionCount(), filtered);
    EXPECT_EQ(drawCalls, kCallsToKeep);
    EXPECT_EQ(largestByteDifference(*moved, *first), 0);
  }
}

TEST_F(RetainedDrawingTest, NodesUnderAnOpaqueNodeCoveringTheClipAreNotDrawn) {
  struct Case {
    const char* what;
    std::function<void(RenderNode& cover)> setUp;
    bool hidesBelow;
  };
  const std::vector<Case> cases = {
      {"opaque", [](RenderNode&) {}, true},
      {"translucent", [](RenderNode& cover) { cover.alpha = 0.9; }, false},
      {"translucent colour", [](RenderNode& cover) { cover.backgroundColor = Color::rgba(1, 1, 1, 0.5); }, false},
      {"rounded", [](RenderNode& cover) { cover.cornerRadius = 6; }, false},
      {"short of the edge", [](RenderNode& cover) { cover.frame.size.width -= 0.25; }, false},
      {"hidden", [](RenderNode& cover) { cover.hidden = true; }, false},
  };
  // The cover above the drawing node, or its own child: it hides the
  // node's own contents then.
  for (const bool ownChild : {false, true}) {
    for (const auto& test : cases) {
      const std::string what = std::string(test.what) + (ownChild ? ", the drawing's child" : ", above the drawing");
      drawCalls = 0;
      auto root = sceneWithText(Rect(10, 20, 160, 40));
      _label->backingStore = nullptr;
      auto cover = RenderNode::create(ownChild ? Rect(-10, -20, 220, 120) : Rect(0, 0, 220, 120));
      cover->backgroundColor = Color::rgba(1, 0.76, 0.03);
      test.setUp(*cover);
      (ownChild ? *_label : *root).addChild(cover);
      auto kept = Renderer::render(*root, 2);
      EXPECT_EQ(drawCalls, test.hidesBelow ? 0 : 1) << what;
      EXPECT_EQ(largestByteDifference(*kept, *renderAfresh(*root)), 0) << what;
    }
  }
}

// A page of a pager out of sight, or a row past the screen's edge: a
// drawing that keeps near its bounds (a reach) is not drawn there; one that
// may reach anywhere is.
TEST_F(RetainedDrawingTest, AKeptDrawingWhollyOutsideTheClipIsNotDrawn) {
  struct Case {
    const char* what;
    Rect frame;
    std::optional<double> reach;
    int calls;
  };
  const std::vector<Case> cases = {
      {"past the right edge", Rect(230, 20, 160, 40), 6, 0},
      {"its reach short of the edge", Rect(225, 20, 160, 40), 4, 0},
      {"its reach over the edge", Rect(225, 20, 160, 40), 6, kCallsToKeep},
      {"partly in sight", Rect(150, 20, 160, 40), 6, kCallsToKeep},
      {"without a reach", Rect(230, 20, 160, 40), std::nullopt, kCallsToKeep},
  };
  for (const auto& test : cases) {
    drawCalls = 0;
    auto root = sceneWithText(test.frame);
    _label->drawReach = test.reach;
    auto kept = Renderer::render(*root, 2);
    EXPECT_EQ(drawCalls, test.calls) << test.what;
    EXPECT_EQ(largestByteDifference(*kept, *renderAfresh(*root)), 0) << test.what;
  }
}

// A full-screen loading view fading over a page: a fresh tree every frame,
// as the views build it, and one KeptGroup for the view from frame to frame.
struct FadingScene {
  double alpha = 1;
  Color panel = Color::rgba(0.95, 0.95, 0.97);
  double spinnerX = 60;
  double viewX = 0;
  std::string caption = "加载中 Loading";
  std::shared_ptr<const Image> picture;
  std::shared_ptr<BackingStore> captionStore = BackingStore::create();
  std::shared_ptr<KeptGroup> group = KeptGroup::create();
  bool keptCaption = true;

  // Groups a render draws afresh: the view is a group only where its
  // children draw (the spinner, the caption, the cover), its panel blended
  // straight in around them.
  std::size_t places() const { return picture ? 3 : 2; }

  std::shared_ptr<RenderNode> tree() const {
    auto root = RenderNode::create(Rect(0, 0, 160, 240));
    root->backgroundColor = Color::whiteColor();
    auto page = RenderNode::create(Rect(10, 10, 140, 60));
    page->backgroundColor = Color::rgba(0.2, 0.5, 0.8);
    root->addChild(page);
    auto loading = RenderNode::create(Rect(viewX, 0, 160, 240));
    loading->alpha = alpha;
    loading->backgroundColor = panel;
    loading->keptGroup = group;
    auto spinner = RenderNode::create(Rect(spinnerX, 100, 40, 40));
    RenderNode::Shape ring;
    ring.path = BezierPath::oval(Rect(0, 0, 40, 40));
    ring.fillColor = Color::rgba(0.9, 0.3, 0.2, 0.8);
    spinner->shape = ring;
    loading->addChild(spinner);
    auto label = RenderNode::create(Rect(10, 150, 140, 30));
    label->backingStore = keptCaption ? captionStore : nullptr;
    label->backingStoreVersion = captionStore->version();
    label->drawReach = 4;
    const std::string text = caption;
    label->draw = [text](DrawingContext& context, const Rect& bounds) {
      auto layout = TextLayout::create(
          AttributedString(text, TextAttributes().withFont(Font::systemFont(14)).withForegroundColor(Color::black())),
          bounds.width());
      layout->draw(context.native(), {bounds.x(), bounds.y() + 14});
    };
    loading->addChild(label);
    if (picture) {
      auto cover = RenderNode::create(Rect(20, 20, 60, 70));
      cover->image = picture;
      loading->addChild(cover);
    }
    root->addChild(loading);
    return root;
  }
};

TEST_F(RetainedDrawingTest, AFadingViewIsCompositedFromItsKeptGroupUntilItsContentsChange) {
  struct Case {
    const char* what;
    std::function<void(FadingScene&, double& scale)> change;
    bool drawsAgain;
  };
  const std::vector<Case> cases = {
      {"alpha alone", [](FadingScene& scene, double&) { scene.alpha = 0.35; }, false},
      {"its background", [](FadingScene& scene, double&) { scene.panel = Color::rgba(0.9, 0.9, 0.6); }, true},
      {"a child moved", [](FadingScene& scene, double&) { scene.spinnerX += 3; }, true},
      {"its kept drawing invalidated", [](FadingScene& scene, double&) { scene.captionStore->invalidate(); }, true},
      {"a drawing that is not kept", [](FadingScene& scene, double&) { scene.keptCaption = false; }, true},
      {"a picture added", [](FadingScene& scene, double&) { scene.picture = coverPicture(Color::rgba(1, 0.5, 0)); }, true},
      {"moved a fraction of a pixel", [](FadingScene& scene, double&) { scene.viewX = 0.25; }, true},
      {"another scale", [](FadingScene&, double& scale) { scale = 3; }, true},
      {"caches cleared", [](FadingScene&, double&) { RenderCaches::clear(); }, true},
  };
  for (const auto& test : cases) {
    FadingScene scene;
    double scale = 2;
    // The fade: drawn once, then composited with each new alpha.
    const std::size_t before = Renderer::groupsDrawn();
    for (const double alpha : {0.9, 0.7, 0.5}) {
      scene.alpha = alpha;
      auto tree = scene.tree();
      auto frame = Renderer::render(*tree, scale);
      EXPECT_EQ(largestByteDifference(*frame, *renderAfresh(*tree, scale)), 0) << test.what << " at " << alpha;
    }
    // Each fresh render draws its groups too.
    EXPECT_EQ(Renderer::groupsDrawn() - before, (1u + 3u) * scene.places()) << test.what;
    test.change(scene, scale);
    for (int frame = 0; frame < 2; ++frame) {
      auto tree = scene.tree();
      const std::size_t drawn = Renderer::groupsDrawn();
      auto kept = Renderer::render(*tree, scale);
      const bool keptDrawing = scene.keptCaption;
      const std::size_t expected = test.drawsAgain && (frame == 0 || !keptDrawing) ? scene.places() : 0;
      EXPECT_EQ(Renderer::groupsDrawn() - drawn, expected) << test.what << ", frame " << frame;
      EXPECT_EQ(largestByteDifference(*kept, *renderAfresh(*tree, scale)), 0) << test.what << ", frame " << frame;
      scene.alpha -= 0.1;
    }
  }
}

// A translucent view whose own ink is its background is a group only where
// its children draw: each pixel blends as the view drawn as one group does
// (the same view with a drawing of its own that inks nothing).
TEST_F(RetainedDrawingTest, AFadingViewDrawnInPlacesBlendsAsOneGroupDoes) {
  struct Case {
    const char* what;
    std::function<void(FadingScene&, RenderNode& view, double& scale)> change;
  };
  const std::vector<Case> cases = {
      {"as it is", [](FadingScene&, RenderNode&, double&) {}},
      {"a third of a pixel over", [](FadingScene&, RenderNode& view, double& scale) {
         view.frame.origin.x = 0.3;
         scale = 3;
       }},
      {"rounded", [](FadingScene&, RenderNode& view, double&) { view.cornerRadius = 24; }},
      {"scrolled inside", [](FadingScene&, RenderNode& view, double&) { view.boundsOrigin = {0.25, 5.5}; }},
      {"a child past its edge",
       [](FadingScene&, RenderNode& view, double&) { view.children.front()->frame.origin = {140, -10}; }},
      {"with a picture", [](FadingScene& scene, RenderNode&, double&) {
         scene.picture = coverPicture(Color::rgba(1, 0.5, 0));
       }},
  };
  for (const Case& test : cases) {
    FadingScene scene;
    scene.alpha = 0.6;
    scene.keptCaption = false;
    double scale = 2;
    test.change(scene, *scene.tree()->children.back(), scale);
    const auto build = [&](bool asOneGroup) {
      auto tree = scene.tree();
      RenderNode& view = *tree->children.back();
      test.change(scene, view, scale);
      if (asOneGroup) view.draw = [](DrawingContext&, const Rect&) {};
      return tree;
    };
    const std::size_t before = Renderer::groupsDrawn();
    auto inPlaces = renderAfresh(*build(false), scale);
    EXPECT_EQ(Renderer::groupsDrawn() - before, scene.places()) << test.what;
    auto whole = renderAfresh(*build(true), scale);
    EXPECT_LE(largestByteDifference(*inPlaces, *whole), 1) << test.what;
    EXPECT_GE(largestByteDifference(*inPlaces, *whole), 0) << test.what;
  }
}

TEST_F(RetainedDrawingTest, AKeptGroupIsLetGoOnceItsNodeIsOpaqueOrHidden) {
  for (const bool hide : {false, true}) {
    FadingScene scene;
    scene.alpha = 0.5;
    Renderer::render(*scene.tree(), 2);
    EXPECT_TRUE(scene.group->holds());
    scene.alpha = hide ? 0 : 1;
    Renderer::render(*scene.tree(), 2);
    EXPECT_FALSE(scene.group->holds()) << (hide ? "hidden" : "opaque");
  }
}

// The group keeps a copy of the node it was drawn from; that copy must not
// keep the group, or neither ever goes.
TEST_F(RetainedDrawingTest, AKeptGroupGoesWithItsLastNode) {
  std::weak_ptr<KeptGroup> group;
  {
    FadingScene scene;
    scene.alpha = 0.5;
    Renderer::render(*scene.tree(), 2);
    ASSERT_TRUE(scene.group->holds());
    group = scene.group;
  }
  EXPECT_TRUE(group.expired());
}

TEST_F(RetainedDrawingTest, AKeptBitmapIsClearedForTheNextPictureAndItsPicturesStayAsTaken) {
  auto bitmap = BitmapContext::begin({10, 10}, false, 2);
  bitmap->context().fillRect(Rect(0, 0, 10, 10), Color::rgba(1, 0, 0));
  auto red = bitmap->image();
  bitmap->clear();
  EXPECT_EQ(bitmap->pixels()[0], 0u);
  bitmap->context().fillRect(Rect(0, 0, 5, 5), Color::rgba(0, 0, 1));
  auto blue = bitmap->finishImage();
  bitmap->context().fillRect(Rect(0, 0, 10, 10), Color::rgba(0, 1, 0));
  EXPECT_EQ(red->pixelAt(0, 0), 0xffff0000u);
  EXPECT_EQ(blue->pixelAt(0, 0), 0xff0000ffu);
  EXPECT_EQ(blue->pixelAt(15, 15), 0u);
  EXPECT_FALSE(blue->isOpaque());

  auto opaque = BitmapContext::begin({4, 4}, true, 1);
  opaque->context().fillRect(Rect(0, 0, 2, 2), Color::rgba(0, 1, 0));
  opaque->clear();
  auto black = opaque->image();
  EXPECT_TRUE(black->isOpaque());
  EXPECT_EQ(black->pixelAt(0, 0), 0xff000000u);
}

}  // namespace
}  // namespace graphics
