#include "app/Shared/PhotoPicker/JKAssetsGroupsView.h"

#include <gtest/gtest.h>

#include "platform/sdk/PhotoLibrary.h"

namespace {

std::vector<std::shared_ptr<sdk::PhotoAssetsGroup>> albums(std::size_t count) {
  std::vector<std::shared_ptr<sdk::PhotoAssetsGroup>> groups;
  for (std::size_t index = 0; index < count; ++index) {
    groups.push_back(std::make_shared<sdk::PhotoAssetsGroup>("album" + std::to_string(index), true,
                                                             std::vector<std::shared_ptr<sdk::PhotoAsset>>{}));
  }
  return groups;
}

TEST(JKAssetsGroupsViewTest, TheListShowsAtMostFourRows) {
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
  view->addAssetSelected(asset);
  EXPECT_TRUE(view->selectAssetsGroup(*groups[1]));
  view->removeAssetSelected(asset);
  EXPECT_TRUE(view->selectAssetsGroup(*groups[1]));
  view->removeAssetSelected(asset);
  EXPECT_FALSE(view->selectAssetsGroup(*groups[1]));
  EXPECT_TRUE(view->selectedAssetCount().empty());
}

}  // namespace
