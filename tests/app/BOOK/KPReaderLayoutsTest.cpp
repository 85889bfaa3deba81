/*
 * These tests lay out pages of known sizes with the vertical and horizontal reader layouts and
 * compare the resulting frames and content sizes with numbers worked out by hand. Each test
 * creates a layout, sets any footer size on it, and passes it to the fixture, which puts it in a
 * collection view inside a window and forces a layout pass. Frames are read back from the layout
 * object afterwards, so they mean nothing before that pass. The default view is 375 by 667, and
 * the centring figures depend on it.
 */
#include <gtest/gtest.h>

#include "app/BOOK/KPCollectionViewHoriLayout.h"
#include "app/BOOK/KPCollectionViewVertLayout.h"
#include "app/General/Views/ViewsTestSupport.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionView.h"

namespace {

using foundation::Rect;
using foundation::Size;

// Answers with a fixed item count for whichever section is asked. The reuse identifiers "cell" and
// "footer" must match the ones registered in show().
class PageCount : public ui::CollectionViewDataSource {
 public:
  explicit PageCount(long count) : count(count) {}
  long numberOfItemsInSection(ui::CollectionView&, long) override { return count; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& path) override {
    return view.dequeueReusableCell("cell", path);
  }
  std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElementOfKind(ui::CollectionView& view,
                                                                               const std::string& kind,
                                                                               const ui::IndexPath& path) override {
    return view.dequeueReusableSupplementaryView(kind, "footer", path);
  }
  long count;
};

// The layout takes its page sizes as text, so each size goes through foundation::toString first.
std::vector<std::string> sizeTexts(const std::vector<Size>& sizes) {
  std::vector<std::string> texts;
  for (const Size& size : sizes) texts.push_back(foundation::toString(size));
  return texts;
}

class KPReaderLayoutsTest : public AppWindowFixture {
 protected:
  // Item count and layout sizes come from the same vector, so they cannot disagree. Cell and
  // footer classes are registered before the data source is set and the layout pass runs, because
  // that pass may dequeue them. The fixture's data member keeps the source alive after this
  // returns; a second call replaces it.
  std::shared_ptr<ui::CollectionView> show(const std::shared_ptr<KPSpringCollectionViewFlowLayout>& layout,
                                           const std::vector<Size>& pages, Size viewSize = {375, 667}) {
    data = std::make_shared<PageCount>(static_cast<long>(pages.size()));
    layout->setMinimumLineSpacing(0);
    layout->setLayoutSizes(sizeTexts(pages));
    auto view = ui::CollectionView::create({0, 0, viewSize.width, viewSize.height}, layout);
    view->registerClass<ui::CollectionViewCell>("cell");
    view->registerSupplementaryClass<ui::CollectionReusableView>(ui::CollectionView::kSectionFooter, "footer");
    view->setDataSource(data);
    rootController->view()->addSubview(view);
    view->layoutIfNeeded();
    return view;
  }
  // Footers appear here too, after the pages, as the footer tests expect.
  static std::vector<Rect> frames(const KPSpringCollectionViewFlowLayout& layout) {
    std::vector<Rect> all;
    for (const auto& attributes : layout.items()) all.push_back(attributes.frame());
    return all;
  }
  std::shared_ptr<PageCount> data;
};

TEST_F(KPReaderLayoutsTest, VerticalPagesStackWithoutGaps) {
  auto layout = KPCollectionViewVertLayout::create();
  auto view = show(layout, {{375, 300}, {375, 400}});
  EXPECT_EQ(view->contentSize(), (Size{375, 700}));
  EXPECT_EQ(frames(*layout), (std::vector<Rect>{{0, 0, 375, 300}, {0, 300, 375, 400}}));
  EXPECT_EQ(view->decelerationRate(), ui::ScrollPhysics::kFastDecelerationRate);
}

TEST_F(KPReaderLayoutsTest, AVerticalChapterShorterThanTheScreenIsCentred) {
  auto layout = KPCollectionViewVertLayout::create();
  auto view = show(layout, {{375, 200}});
  EXPECT_EQ(view->contentSize(), (Size{375, 200}));
  // The spare height is split evenly: (667 - 200) / 2 = 233.5. The content size stays at 200, so
  // centring moves the frames without enlarging the content.
  EXPECT_EQ(frames(*layout), (std::vector<Rect>{{0, 233.5, 375, 200}}));
}

TEST_F(KPReaderLayoutsTest, TheFooterFollowsThePages) {
  auto layout = KPCollectionViewVertLayout::create();
  layout->setFooterReferenceSize({375, 500});
  auto view = show(layout, {{375, 600}, {375, 400}});
  // 600 + 400 for the pages plus 500 for the footer gives 1500, and the footer starts at 1000.
  EXPECT_EQ(view->contentSize(), (Size{375, 1500}));
  EXPECT_EQ(frames(*layout), (std::vector<Rect>{{0, 0, 375, 600}, {0, 600, 375, 400}, {0, 1000, 375, 500}}));
  auto footer = layout->layoutAttributesForSupplementaryViewOfKind(ui::CollectionView::kSectionFooter,
                                                                   ui::IndexPath::forItem(0, 0));
  ASSERT_TRUE(footer.has_value());
  EXPECT_EQ(footer->frame(), Rect(0, 1000, 375, 500));
}

TEST_F(KPReaderLayoutsTest, CentringKeepsTheFooterItsOwnSizeBelowThePages) {
  auto layout = KPCollectionViewVertLayout::create();
  layout->setFooterReferenceSize({375, 100});
  show(layout, {{375, 200}, {375, 100}});
  // 400 of 667 high: everything moves down by 133.5.
  EXPECT_EQ(frames(*layout),
            (std::vector<Rect>{{0, 133.5, 375, 200}, {0, 333.5, 375, 100}, {0, 433.5, 375, 100}}));
}

TEST_F(KPReaderLayoutsTest, HorizontalSlotsCentreEachPage) {
  auto layout = KPCollectionViewHoriLayout::create();
  auto view = show(layout, {{375, 667}, {375, 500}, {200, 667}});
  // Each page gets a slot as wide as the view, whatever its own width: 3 * 375 = 1125.
  EXPECT_EQ(view->contentSize(), (Size{1125, 667}));
  // The second page is centred vertically, (667 - 500) / 2 = 83.5. The third is centred in the
  // slot starting at 750: 750 + (375 - 200) / 2 = 837.5.
  EXPECT_EQ(frames(*layout),
            (std::vector<Rect>{{0, 0, 375, 667}, {375, 83.5, 375, 500}, {837.5, 0, 200, 667}}));
  EXPECT_EQ(layout->layoutAttributesForItemAtIndexPath(ui::IndexPath::forItem(1, 0))->frame(),
            Rect(375, 83.5, 375, 500));
}

// Zero pages must give zero length along the scrolling axis and no attributes, in both layouts.
TEST_F(KPReaderLayoutsTest, AChapterWithoutPagesHasNoContent) {
  auto vertical = KPCollectionViewVertLayout::create();
  EXPECT_EQ(show(vertical, {})->contentSize().height, 0);
  EXPECT_TRUE(vertical->items().empty());
  auto horizontal = KPCollectionViewHoriLayout::create();
  EXPECT_EQ(show(horizontal, {})->contentSize().width, 0);
  EXPECT_TRUE(horizontal->items().empty());
}

TEST_F(KPReaderLayoutsTest, OnlyElementsInTheRectAreAnswered) {
  auto layout = KPCollectionViewVertLayout::create();
  show(layout, {{375, 700}, {375, 700}, {375, 700}});
  // The rect spans 800 to 900, wholly inside the second page (700 to 1400), so one match with
  // index 1 is expected.
  auto found = layout->layoutAttributesForElementsInRect({0, 800, 375, 100});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].indexPath().item(), 1);
}

}  // namespace
