/*
 * Saves pictures through the album manager into the shared photo library, then checks both what
 * the completion reports and what the library holds afterwards. Each test first sets the
 * authorization status, then calls save(), which starts the request, drains the main loop and
 * returns the reported asset and error. The tests read the library back through its image groups,
 * where the camera roll comes first and the albums follow.
 */
#include "app/Shared/PhotoPicker/PhotoAlbumManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/graphics/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

class PhotoAlbumManagerTest : public MainLoopFixture {
 protected:
  // The library is one object for the whole process, so it is reset on both sides of a test. The
  // destructor's body runs before the sandbox member is destroyed, so the last reset still has its
  // temporary folder.
  PhotoAlbumManagerTest() { sdk::PhotoLibrary::resetForTesting(); }
  ~PhotoAlbumManagerTest() override { sdk::PhotoLibrary::resetForTesting(); }

  struct Saved {
    std::shared_ptr<sdk::PhotoAsset> asset;
    std::string error;
    // Tells a save that never answered from one that answered without an asset.
    bool called = false;
  };
  Saved save(const std::string& album) {
    Saved saved;
    // The completion writes to a local through a reference, so it has to run before this method
    // returns; drain() gives it that chance.
    PhotoAlbumManager::sharedManager().saveImage(graphics::Image::solidColor(graphics::Color::black(), {8, 8}), album,
                                                 [&](auto asset, const std::string& error) {
                                                   saved = {asset, error, true};
                                                 });
    drain();
    return saved;
  }
  static std::size_t cameraRollCount() {
    const auto groups = sdk::PhotoLibrary::shared().assetsGroups(sdk::PhotoMediaType::image);
    // With no group yet there is no camera roll to ask, which counts as zero pictures.
    return groups.empty() ? 0 : groups.front()->numberOfAssets();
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
  // The camera roll plus two albums, "Brimel" and "brimel".
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0]->numberOfAssets(), 2u);  // the camera roll holds both
  EXPECT_EQ(groups[1]->name(), "Brimel");
  EXPECT_EQ(groups[1]->assets().front()->identity(), saved.asset->identity());
}

TEST_F(PhotoAlbumManagerTest, APictureTheAlbumCannotTakeStaysInTheCameraRoll) {
  sdk::PhotoLibrary::shared().setAuthorizationStatus(sdk::PhotoAuthorizationStatus::authorized);
  const auto folder = sdk::PhotoLibrary::shared().folder();
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Blocked") << "a file where the album's folder would go";
  // One name contains a path separator, the other is already taken by the plain file written
  // above.
  for (const std::string album : {"a/b", "Blocked"}) {
    SCOPED_TRACE(album);
    // Measured anew in each pass, because the picture of the first failed save stays behind and
    // raises the starting count of the second.
    const std::size_t before = cameraRollCount();
    const Saved saved = save(album);
    ASSERT_TRUE(saved.called);
    EXPECT_FALSE(saved.asset);
    EXPECT_FALSE(saved.error.empty());
    EXPECT_EQ(cameraRollCount(), before + 1);
  }
  // Just the camera roll: a failed save must not leave an empty album listed.
  EXPECT_EQ(sdk::PhotoLibrary::shared().assetsGroups(sdk::PhotoMediaType::image).size(), 1u);
}

TEST_F(PhotoAlbumManagerTest, AnAlbumThatExistsKeepsItsPicturesAndTakesTheNewOne) {
  sdk::PhotoLibrary::shared().setAuthorizationStatus(sdk::PhotoAuthorizationStatus::authorized);
  ASSERT_TRUE(save("Brimel").asset);
  const Saved saved = save("Brimel");
  ASSERT_TRUE(saved.asset);
  const auto groups = sdk::PhotoLibrary::shared().assetsGroups(sdk::PhotoMediaType::image);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->numberOfAssets(), 2u);
  EXPECT_EQ(groups[1]->numberOfAssets(), 2u);
  bool filed = false;
  // Looks the picture up by identity, so the test doesn't depend on the order of pictures within
  // an album.
  for (const auto& asset : groups[1]->assets()) filed |= asset->identity() == saved.asset->identity();
  EXPECT_TRUE(filed);
}

TEST_F(PhotoAlbumManagerTest, DeniedAccessGivesAnErrorAndNoAsset) {
  sdk::PhotoLibrary::shared().setAuthorizationStatus(sdk::PhotoAuthorizationStatus::denied);
  const Saved saved = save("Brimel");
  ASSERT_TRUE(saved.called);
  EXPECT_FALSE(saved.asset);
  EXPECT_FALSE(saved.error.empty());
}

}  // namespace
