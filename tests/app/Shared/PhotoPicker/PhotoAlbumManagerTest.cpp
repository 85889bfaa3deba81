#include "app/Shared/PhotoPicker/PhotoAlbumManager.h"

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

class PhotoAlbumManagerTest : public MainLoopFixture {
 protected:
  PhotoAlbumManagerTest() { sdk::PhotoLibrary::resetForTesting(); }
  ~PhotoAlbumManagerTest() override { sdk::PhotoLibrary::resetForTesting(); }

  struct Saved {
    std::shared_ptr<sdk::PhotoAsset> asset;
    std::string error;
    bool called = false;
  };
  Saved save(const std::string& album) {
    Saved saved;
    PhotoAlbumManager::sharedManager().saveImage(graphics::Image::solidColor(graphics::Color::black(), {8, 8}), album,
                                                 [&](auto asset, const std::string& error) {
                                                   saved = {asset, error, true};
                                                 });
    drain();
    return saved;
  }

  testsupport::TemporarySandbox sandbox;
};

TEST_F(PhotoAlbumManagerTest, SavingFilesThePictureIntoItsAlbumMadeWhenMissing) {
  sdk::PhotoLibrary::shared().setAuthorizationStatus(sdk::PhotoAuthorizationStatus::authorized);
  const Saved saved = save("Brimel");
  ASSERT_TRUE(saved.called);
  ASSERT_TRUE(saved.asset);
  EXPECT_TRUE(saved.error.empty());
  save("brimel");  // names differing in case are different albums
  const auto groups = sdk::PhotoLibrary::shared().assetsGroups(sdk::PhotoMediaType::image);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0]->numberOfAssets(), 2u);  // the camera roll holds both
  EXPECT_EQ(groups[1]->name(), "Brimel");
  EXPECT_EQ(groups[1]->assets().front()->identity(), saved.asset->identity());
}

TEST_F(PhotoAlbumManagerTest, DeniedAccessGivesAnErrorAndNoAsset) {
  sdk::PhotoLibrary::shared().setAuthorizationStatus(sdk::PhotoAuthorizationStatus::denied);
  const Saved saved = save("Brimel");
  ASSERT_TRUE(saved.called);
  EXPECT_FALSE(saved.asset);
  EXPECT_FALSE(saved.error.empty());
}

}  // namespace
