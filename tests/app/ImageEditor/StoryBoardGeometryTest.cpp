#include <gtest/gtest.h>

#include "app/ImageEditor/Model/StoryBoardGeometry.h"
#include "app/ImageEditor/Model/storyBoardModel.h"

namespace {

using foundation::Rect;
using foundation::Size;
using foundation::Value;

// A 710 x 996 pixel design canvas laid onto a 355 x 498 point canvas: the
// halving is the only scaling.
const Size kDesign = StoryBoardGeometry::superSize(Value{{"size", "{710, 996}"}});
const Size kCanvas{355, 498};

TEST(StoryBoardGeometryTest, TheDesignCanvasIsHalved) { EXPECT_EQ(kDesign, (Size{355, 498})); }

TEST(StoryBoardGeometryTest, TwoPointsMakeTheRectangleBetweenThem) {
  const Value panel{{"pointArray", Value::array({"{0, 432}", "{400, 996}"})}};
  EXPECT_EQ(StoryBoardGeometry::rectWithArray(panel["pointArray"], kDesign, kCanvas), (Rect{0, 216, 200, 282}));
  const auto outline = StoryBoardGeometry::outline(panel, kDesign, kCanvas);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->bounds(), (Rect{0, 0, 200, 282}));
  EXPECT_TRUE(outline->contains({199, 281}));
}

TEST(StoryBoardGeometryTest, FourPointsMakeTheQuadrilateralInThePanelsOwnCoordinates) {
  const Value panel{{"pointArray", Value::array({"{0, 432}", "{400, 432}", "{320, 996}", "{0, 996}"})}};
  EXPECT_EQ(StoryBoardGeometry::rectWithArray(panel["pointArray"], kDesign, kCanvas), (Rect{0, 216, 200, 282}));
  const auto outline = StoryBoardGeometry::outline(panel, kDesign, kCanvas);
  ASSERT_TRUE(outline);
  EXPECT_TRUE(outline->contains({10, 270}));
  // Inside the rectangle, right of the slanted edge.
  EXPECT_FALSE(outline->contains({195, 270}));
}

TEST(StoryBoardGeometryTest, APanelWithoutPointsHasAZeroFrameAndNoOutline) {
  const Value panel = Value::object();
  EXPECT_EQ(StoryBoardGeometry::rectWithArray(Value(), kDesign, kCanvas), Rect());
  EXPECT_FALSE(StoryBoardGeometry::outline(panel, kDesign, kCanvas));
}

TEST(StoryBoardGeometryTest, PointsScaleToAWiderCanvas) {
  const Value points = Value::array({"{355, 0}", "{710, 498}"});
  EXPECT_EQ(StoryBoardGeometry::rectWithArray(points, kDesign, {710, 498}), (Rect{355, 0, 355, 249}));
}

TEST(StoryBoardGeometryTest, ScaleHelpersTreatZeroAsOne) {
  EXPECT_EQ(StoryBoardGeometry::rectScaleWithRect({2, 4, 6, 8}, 0), (Rect{2, 4, 6, 8}));
  EXPECT_EQ(StoryBoardGeometry::rectScaleWithRect({2, 4, 6, 8}, 2), (Rect{1, 2, 3, 4}));
}

TEST(StoryBoardGeometryTest, TheBundledLibraryHasTemplatesWithPanelsAndPreviews) {
  const auto library = storyBoardModel::library();
  ASSERT_GE(library.size(), 3u);
  for (const auto& entry : library) {
    EXPECT_FALSE(entry->PreviewImageName.empty());
    EXPECT_FALSE(entry->SubViewArray.empty());
    EXPECT_EQ(StoryBoardGeometry::superSize(entry->SuperViewInfo), kDesign);
  }
}

}  // namespace
