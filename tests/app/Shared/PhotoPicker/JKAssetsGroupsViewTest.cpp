/*
 * Feeds made-up albums to the photo picker's album list and checks what the view then shows. A
 * test hands albums over through setAssetsGroups, then reports ticked and unticked assets, whose
 * groupName ties them to an album. Heights and counts are read from the view; rows, pictures and
 * check marks are looked up by accessibility id.
 */
#include "app/Shared/PhotoPicker/JKAssetsGroupsView.h"

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/testing/Query.h"
#include "testing/ScreenExpectations.h"

namespace {

std::vector<std::shared_ptr<sdk::PhotoAssetsGroup>> albums(std::size_t count) {
  std::vector<std::shared_ptr<sdk::PhotoAssetsGroup>> groups;
  for (std::size_t index = 0; index < count; ++index) {
    // Names run album0, album1 and so on, so groups[1] is "album1", the name the tests put in
    // asset.groupName. The asset list is empty, which leaves the row without a poster.
    groups.push_back(std::make_shared<sdk::PhotoAssetsGroup>("album" + std::to_string(index), true,
                                                             std::vector<std::shared_ptr<sdk::PhotoAsset>>{}));
  }
  return groups;
}

std::vector<std::shared_ptr<ui::View>> withId(const std::shared_ptr<ui::View>& root, const std::string& identifier) {
  std::vector<std::shared_ptr<ui::View>> found;
  for (const auto& view : ui::testing::allViews(root)) {
    if (view->accessibilityIdentifier() == identifier) found.push_back(view);
  }
  return found;
}

TEST(JKAssetsGroupsViewTest, TheListShowsAtMostFourRows) {
  // A row is 86 high: one album gives 86, four give 4 * 86 = 344, and ten stay at 344 because the
  // height stops growing there.
  for (const auto& [count, height] : std::vector<std::pair<std::size_t, double>>{{1, 86}, {4, 344}, {10, 344}}) {
    auto view = JKAssetsGroupsView::create(ui::Rect{0, 0, 375, 603});
    view->setAssetsGroups(albums(count));
    EXPECT_DOUBLE_EQ(view->tableHeight(), height) << count;
  }
}

TEST(JKAssetsGroupsViewTest, SelectedCountsFollowTicksAndUnticks) {
  auto view = JKAssetsGroupsView::create(ui::Rect{0, 0, 375, 603});
  const auto groups = albums(2);
  view->setAssetsGroups(groups);
  sdk::PhotoAsset asset("album1/a.png", "a.png");
  asset.groupName = "album1";
  EXPECT_FALSE(view->selectAssetsGroup(*groups[1]));
  view->addAssetSelected(asset);
  // Counts go up per call, not per distinct asset: the same photo added twice needs two removals
  // before album1 counts as unselected.
  view->addAssetSelected(asset);
  EXPECT_TRUE(view->selectAssetsGroup(*groups[1]));
  view->removeAssetSelected(asset);
  EXPECT_TRUE(view->selectAssetsGroup(*groups[1]));
  view->removeAssetSelected(asset);
  EXPECT_FALSE(view->selectAssetsGroup(*groups[1]));
  // At zero the album's entry leaves the map instead of staying with a count of 0.
  EXPECT_TRUE(view->selectedAssetCount().empty());
}

// An album without a poster shows three placeholders stacked back to front,
// each in its white frame.
TEST(JKAssetsGroupsViewTest, AnAlbumWithoutAPosterShowsThreeStackedPlaceholders) {
  auto view = JKAssetsGroupsView::create(ui::Rect{0, 0, 375, 603});
  view->setAssetsGroups(albums(1));
  EXPECT_TRUE(testsupport::viewTreeLooksRight(view));
  const auto placeholder = graphics::Image::named("assets_placeholder_picture");
  ASSERT_TRUE(placeholder);
  std::vector<ui::Rect> shown;
  for (const auto& picture : ui::testing::findAll<ui::ImageView>(ui::testing::findByAccessibilityId(view, "picker.group.0"))) {
    if (picture->image() != placeholder) continue;
    EXPECT_TRUE(testsupport::seesPicture(picture, view));
    shown.push_back(ui::testing::visibleRectInRoot(*picture));
  }
  ASSERT_EQ(shown.size(), 3u);
  // Back to front: each lower and larger than the one behind it.
  for (std::size_t index = 1; index < shown.size(); ++index) {
    // Compares neighbours in the order findAll returns them, so that order has to be back to
    // front.
    EXPECT_GT(shown[index].maxY(), shown[index - 1].maxY());
    EXPECT_GT(shown[index].width(), shown[index - 1].width());
  }
}

// Ticking a photo marks its album's row in place: the rows stay the same
// views, only the mark changes.
TEST(JKAssetsGroupsViewTest, ATickMarksItsAlbumWithoutRemakingTheRows) {
  auto view = JKAssetsGroupsView::create(ui::Rect{0, 0, 375, 603});
  view->setAssetsGroups(albums(3));
  // Holding the row's shared pointer keeps the old view alive, so a remade row could not reuse its
  // address and the comparisons below would fail.
  const auto rowsBefore = withId(view, "picker.group.1");
  ASSERT_EQ(rowsBefore.size(), 1u);
  const auto marks = [&] {
    std::size_t count = 0;
    for (const auto& mark : withId(view, "picker.group.checked")) {
      if (testsupport::seesPicture(std::dynamic_pointer_cast<ui::ImageView>(mark), view)) ++count;
    }
    return count;
  };
  EXPECT_EQ(marks(), 0u);
  sdk::PhotoAsset asset("album1/a.png", "a.png");
  asset.groupName = "album1";
  view->addAssetSelected(asset);
  EXPECT_EQ(withId(view, "picker.group.1"), rowsBefore);
  EXPECT_EQ(marks(), 1u);
  view->removeAssetSelected(asset);
  EXPECT_EQ(withId(view, "picker.group.1"), rowsBefore);
  EXPECT_EQ(marks(), 0u);
}

}  // namespace
