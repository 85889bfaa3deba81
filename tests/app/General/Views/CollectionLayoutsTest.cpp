/*
 * Checks a waterfall layout with columns, a flow layout with a fixed gap, and a refresh picture
 * tied to a scroll view. For the layouts, a data object supplies item counts and heights, show
 * puts a collection view on screen and forces a layout, and the tests read the resulting
 * attributes. The refresh test instead drags a scroll view whose delegate hands each scroll to the
 * picture, and follows the picture's state from pull to refresh to reset.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "app/General/Views/BaseCollectionViewFlowLayout.h"
#include "app/General/Views/CFCollectionViewLayout.h"
#include "app/General/Views/RefreshIamgeView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Scrolling.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using ui::testing::advance;

// Items of given heights in section 0, through the waterfall's delegate.
class Heights : public ui::CollectionViewDataSource, public MyCollectionViewLayoutDelegete {
 public:
  // One object answers both the collection view and the waterfall, so the item count and the item
  // heights come from the same vector and cannot disagree.
  explicit Heights(std::vector<double> heights) : heights(std::move(heights)) {}
  long numberOfSectionsInCollectionView(ui::CollectionView&) override { return sections; }
  long numberOfItemsInSection(ui::CollectionView&, long) override { return static_cast<long>(heights.size()); }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& path) override {
    return view.dequeueReusableCell("cell", path);
  }
  double heightForItemAtIndexPath(ui::CollectionView&, CFCollectionViewLayout&, const ui::IndexPath& path) override {
    return heights[static_cast<std::size_t>(path.item())];
  }
  std::vector<double> heights;
  long sections = 1;
};

class CollectionLayoutsTest : public AppWindowFixture {
 protected:
  // Returns with the layout already done, because layoutIfNeeded runs after the cell class and
  // data source are in place. A waterfall must have its delegate set before this call, since the
  // item heights come from it.
  std::shared_ptr<ui::CollectionView> show(const std::shared_ptr<ui::CollectionViewLayout>& layout,
                                           const std::shared_ptr<Heights>& data, double width = 375) {
    auto view = ui::CollectionView::create({0, 0, width, 600}, layout);
    view->registerClass<ui::CollectionViewCell>("cell");
    view->setDataSource(data);
    rootController->view()->addSubview(view);
    view->layoutIfNeeded();
    return view;
  }
};

TEST_F(CollectionLayoutsTest, PlazaColumnsOnA375PointScreen) {
  auto layout = CFCollectionViewLayout::create();
  const double side = 375.0 / 36;
  layout->setSectionInset({0, side, 0, side});
  auto data = std::make_shared<Heights>(std::vector<double>{100, 50});
  layout->setDelegate(data);
  show(layout, data);

  // The insets leave 375 - 2 * 10.4167 = 354.1667 points. Two columns of 171.875 take 343.75 of
  // them, and the remaining 10.4167 becomes a spacing of 10, which puts the second column at
  // 10.4167 + 171.875 + 10 = 192.2917.
  EXPECT_DOUBLE_EQ(layout->itemWidth(), 171.875);
  EXPECT_DOUBLE_EQ(layout->interitemSpacing(), 10);
  ASSERT_EQ(layout->itemAttributes().size(), 2u);
  EXPECT_NEAR(layout->itemAttributes()[0].frame().x(), 10.4166667, 1e-6);
  EXPECT_NEAR(layout->itemAttributes()[1].frame().x(), 192.2916667, 1e-6);
}

TEST_F(CollectionLayoutsTest, EachItemGoesToTheShortestColumnUnderTheHeader) {
  auto layout = CFCollectionViewLayout::create();
  layout->setItemWidth(180);
  layout->setCollectionHeaderSize({375, 40});
  auto data = std::make_shared<Heights>(std::vector<double>{100, 50, 80, 20});
  layout->setDelegate(data);
  show(layout, data, 370);

  // 370 - 2 * 180 leaves 10 points between the columns; the same 10 separate the items within a
  // column.
  EXPECT_DOUBLE_EQ(layout->interitemSpacing(), 10);
  const auto& items = layout->itemAttributes();
  EXPECT_EQ(items[0].frame(), ui::Rect(0, 40, 180, 100));
  EXPECT_EQ(items[1].frame(), ui::Rect(190, 40, 180, 50));
  // The columns end at 140 and 90 when the third item is placed, so it goes right, at 90 + 10 =
  // 100.
  EXPECT_EQ(items[2].frame(), ui::Rect(190, 100, 180, 80));
  // Columns end at 150 and 190: the fourth goes left.
  EXPECT_EQ(items[3].frame(), ui::Rect(0, 150, 180, 20));
  // The left column ends at 150 + 20 = 170 and the right at 100 + 80 = 180. The content is as tall
  // as the longer one, with no gap added below it.
  EXPECT_EQ(layout->collectionViewContentSize(), ui::Size(370, 180));
  EXPECT_EQ(layout->longestColumnIndex(), 1u);
}

TEST_F(CollectionLayoutsTest, TiesGoLeftAndAColumnCountBelowTwoIsTwo) {
  auto layout = CFCollectionViewLayout::create();
  layout->setColumnCount(1);
  EXPECT_EQ(layout->columnCount(), 2u);
  layout->setItemWidth(100);
  auto data = std::make_shared<Heights>(std::vector<double>{60, 60, 60});
  layout->setDelegate(data);
  show(layout, data, 300);
  const auto& items = layout->itemAttributes();
  EXPECT_DOUBLE_EQ(items[0].frame().x(), 0);
  // Two columns of 100 in a width of 300 leave a spacing of 100, so the second starts at 100 + 100
  // = 200.
  EXPECT_DOUBLE_EQ(items[1].frame().x(), 200);
  // Both columns are equally tall after two items of 60, and the tie goes to the left one.
  EXPECT_DOUBLE_EQ(items[2].frame().x(), 0);
}

TEST_F(CollectionLayoutsTest, HeaderComesBackForEveryRectangle) {
  struct Case {
    std::vector<double> heights;
    ui::Size header;
  };
  // The cases are two items under a header, a header of no size, and a header with no items; its
  // attributes must come back in all three.
  for (const Case& c : {Case{{100, 100}, {375, 40}}, Case{{100}, {0, 0}}, Case{{}, {375, 40}}}) {
    auto layout = CFCollectionViewLayout::create();
    layout->setCollectionHeaderSize(c.header);
    auto data = std::make_shared<Heights>(c.heights);
    layout->setDelegate(data);
    show(layout, data);
    // The second rectangle starts at 5000, far below the content, yet the header is still found at
    // the end of the result.
    for (const ui::Rect& rect : {ui::Rect(0, 0, 375, 600), ui::Rect(0, 5000, 375, 600)}) {
      auto found = layout->layoutAttributesForElementsInRect(rect);
      ASSERT_FALSE(found.empty());
      EXPECT_EQ(found.back().representedElementKind(), CFCollectionViewLayout::kHeaderKind);
      EXPECT_EQ(found.back().frame(), ui::Rect(ui::Point{0, 0}, c.header));
    }
    // With no items the content size is zero, even though the 40 point header is still reported.
    if (c.heights.empty()) {
      EXPECT_EQ(layout->collectionViewContentSize(), ui::Size(0, 0));
    }
  }
}

TEST_F(CollectionLayoutsTest, OnlyAWidthChangeRelaysOut) {
  auto layout = CFCollectionViewLayout::create();
  auto data = std::make_shared<Heights>(std::vector<double>{10});
  layout->setDelegate(data);
  show(layout, data);
  // The view was laid out 375 wide. Going to 320 needs new columns; a new offset and height at the
  // same width do not.
  EXPECT_TRUE(layout->shouldInvalidateLayoutForBoundsChange({0, 0, 320, 600}));
  EXPECT_FALSE(layout->shouldInvalidateLayoutForBoundsChange({0, 300, 375, 900}));
}

TEST_F(CollectionLayoutsTest, FlowLayoutPullsItemsToAFixedGap) {
  auto layout = BaseCollectionViewFlowLayout::create();
  layout->setItemSize({80, 30});
  layout->setMinimumInteritemSpacing(10);
  layout->setMaxmumSpacing(4);
  // The flow layout has one fixed item size, so the zeros here serve to set the number of items,
  // six.
  auto data = std::make_shared<Heights>(std::vector<double>(6, 0));
  auto view = show(layout, data, 300);
  // Three items and two minimum gaps take 3 * 80 + 2 * 10 = 260 of the 300 points, and a fourth
  // would need 350, so a row holds three. The gap is then cut to 4, giving 80 + 4 = 84 and 84 + 80
  // + 4 = 168.
  auto found = layout->layoutAttributesForElementsInRect({0, 0, 300, 600});
  ASSERT_GE(found.size(), 6u);
  // A row of three: each item 4 points after the one before it.
  EXPECT_DOUBLE_EQ(found[0].frame().x(), 0);
  EXPECT_DOUBLE_EQ(found[1].frame().x(), 84);
  EXPECT_DOUBLE_EQ(found[2].frame().x(), 168);
  // The first of the next row keeps its place.
  EXPECT_DOUBLE_EQ(found[3].frame().x(), 0);
  EXPECT_GT(found[3].frame().y(), found[2].frame().y());
}

// The owner of a refresh picture, as a list screen would be.
class PullOwner : public ui::ScrollViewDelegate {
 public:
  void scrollViewDidScroll(ui::ScrollView& scrollView) override {
    // Passes the scroll view on, so that the picture can take its state from the current pull.
    // Until a picture is set there is nothing to tell.
    if (picture) picture->appearDependOnScollView(scrollView);
  }
  std::shared_ptr<RefreshIamgeView> picture;
};

TEST_F(CollectionLayoutsTest, RefreshPictureFollowsThePullSpinsAndEnds) {
  auto scroll = ui::ScrollView::create({0, 0, 375, 600});
  scroll->setContentSize({375, 1200});
  scroll->setAlwaysBounceVertical(true);
  rootController->view()->addSubview(scroll);
  auto owner = std::make_shared<PullOwner>();
  owner->picture = RefreshIamgeView::getInstanceWithFactherView(rootController->view(),
                                                                graphics::Image::named("icon_returnb"), {170, 30, 30, 30});
  scroll->setDelegate(owner);
  int starts = 0;
  owner->picture->setStartBlock([&] { ++starts; });
  EXPECT_TRUE(owner->picture->isHidden());

  // The finger stays down after this call, so the pulled state can be checked before the release
  // turns it into refreshing.
  auto finger = ui::testing::beginDrag(scroll, {0, -200});
  EXPECT_FALSE(owner->picture->isHidden());
  EXPECT_EQ(owner->picture->state(), RefreshIamgeView::State::pulledFarEnough);
  ui::testing::release(finger, scroll);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(owner->picture->state(), RefreshIamgeView::State::refreshing);
  // Taken after the release, so turning done by the pull does not count as spin. In 0.1 seconds
  // the picture must then turn more than 9 * pi / 20, which is 81 degrees.
  const double turned = owner->picture->angle();
  advance(0.1);
  EXPECT_GT(owner->picture->angle(), turned + 9 * std::numbers::pi / 20);

  owner->picture->endRefresh();
  // Ending has two stages: the picture is soon invisible, but it stays in the ending state until
  // the reset delay has passed and it is idle again.
  advance(0.02);
  EXPECT_EQ(owner->picture->state(), RefreshIamgeView::State::ending);
  EXPECT_DOUBLE_EQ(owner->picture->alpha(), 0);
  advance(RefreshIamgeView::kResetDelay + 0.01);
  EXPECT_EQ(owner->picture->state(), RefreshIamgeView::State::idle);
  // The next pull runs the start block again.
  auto again = ui::testing::beginDrag(scroll, {0, -200});
  ui::testing::release(again, scroll);
  EXPECT_EQ(starts, 2);
}

}  // namespace
