/*
 * Checks that pictures saved to the PhotoAlbum or filed in the PhotoLibrary reach their folder
 * whole and leave earlier ones alone. Saves answer through the main loop, so each is followed by
 * drain(). To look at the disk at the critical moment, a KillPoint runs a callback with the source
 * and target paths before the new file is in place, and the test inspects both sides there.
 */
#include "platform/sdk/PhotoAlbum.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "testing/KillPoint.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

namespace fs = std::filesystem;

class PhotoAlbumTest : public MainLoopFixture {
 protected:
  // The sandbox member is built before this body and destroyed after the destructor's body, so
  // both resets run while it exists.
  PhotoAlbumTest() {
    sdk::PhotoAlbum::resetForTesting();
    sdk::PhotoLibrary::resetForTesting();
  }
  ~PhotoAlbumTest() override {
    sdk::PhotoAlbum::resetForTesting();
    sdk::PhotoLibrary::resetForTesting();
  }

  // Width is what tells pictures apart after they are read back. At scale 1 a width of 20 gives a
  // pixelWidth() of 20.
  static std::shared_ptr<const graphics::Image> picture(std::uint32_t rgb, double width) {
    return graphics::Image::solidColor(graphics::Color::hex(rgb), {width, 10}, 1);
  }

  std::string save(const std::shared_ptr<const graphics::Image>& image) {
    // Success is an empty answer, so this starting text exposes a callback that never ran. The
    // callback writes to this local, which is why drain() must come before the return.
    std::string error = "no answer";
    sdk::PhotoAlbum::shared().save(image, [&](const std::string& answer) { error = answer; });
    drain();
    return error;
  }

  // The pictures in the folder, each decoded: a half-written one fails.
  static std::vector<std::string> wholePicturesIn(const fs::path& folder) {
    std::vector<std::string> names;
    // A folder that cannot be listed counts as empty. Files with another extension are skipped, so
    // an unfinished file under such a name would not count as a shown picture.
    for (const auto& name : foundation::FileManager::contentsOfDirectory(folder).value_or(std::vector<std::string>{})) {
      if (fs::path(name).extension() != ".png") continue;
      EXPECT_TRUE(graphics::Image::fromFile(folder / name)) << name << " is not whole";
      names.push_back(name);
    }
    return names;
  }

  testsupport::TemporarySandbox _sandbox;
};

TEST_F(PhotoAlbumTest, APictureSavedAfterARestartKeepsTheEarlierOnes) {
  ASSERT_EQ(save(picture(0xff0000, 20)), "");
  const fs::path first = sdk::PhotoAlbum::shared().savedFiles().at(0);
  sdk::PhotoAlbum::resetForTesting();  // the next run of the app
  ASSERT_EQ(save(picture(0x0000ff, 30)), "");
  // The list of saved files starts again after the reset, so the second picture is also at index
  // 0. The first file is still on disk, and the new name must avoid it.
  const fs::path second = sdk::PhotoAlbum::shared().savedFiles().at(0);
  EXPECT_NE(second, first);
  EXPECT_EQ(graphics::Image::fromFile(first)->pixelWidth(), 20);
  EXPECT_EQ(graphics::Image::fromFile(second)->pixelWidth(), 30);
}

// At the moment a kill would land the album shows only whole pictures: the
// new one is complete beside them and not yet in place.
TEST_F(PhotoAlbumTest, AKillBeforeTheRenameShowsNoHalfPicture) {
  ASSERT_EQ(save(picture(0xff0000, 20)), "");
  const fs::path folder = sdk::PhotoAlbum::shared().folder();
  std::vector<std::string> atKill;
  bool killed = false;
  {
    // The callback only observes: the save goes on afterwards and must still succeed. Moves into
    // other folders are ignored, and killed proves that the expected one happened.
    testsupport::KillPoint kill([&](const fs::path& from, const fs::path& to) {
      if (to.parent_path() != folder) return;
      killed = true;
      atKill = wholePicturesIn(folder);
      EXPECT_TRUE(graphics::Image::fromFile(from)) << "the new picture is whole before it is put in place";
    });
    ASSERT_EQ(save(picture(0x0000ff, 30)), "");
  }
  EXPECT_TRUE(killed);
  // The listing made inside the callback has only the first picture, although the second is
  // already complete at its source path.
  EXPECT_EQ(atKill, std::vector<std::string>{"IMG_1.png"});
  EXPECT_EQ(wholePicturesIn(folder), (std::vector<std::string>{"IMG_1.png", "IMG_2.png"}));
}

TEST_F(PhotoAlbumTest, FilingALibraryPhotoIntoAnAlbumCopiesItWhole) {
  auto& library = sdk::PhotoLibrary::shared();
  library.setAuthorizationStatus(sdk::PhotoAuthorizationStatus::authorized);
  std::shared_ptr<sdk::PhotoAsset> saved;
  library.saveImage(picture(0x00ff00, 40), "旅行", [&](std::shared_ptr<sdk::PhotoAsset> asset, const std::string&) {
    saved = std::move(asset);
  });
  drain();
  ASSERT_TRUE(saved);
  std::vector<std::string> atKill;
  bool killed = false;
  std::shared_ptr<sdk::PhotoAsset> filed;
  {
    testsupport::KillPoint kill([&](const fs::path& from, const fs::path& to) {
      if (to.parent_path() != library.folder() / "家人") return;
      killed = true;
      atKill = wholePicturesIn(to.parent_path());
      EXPECT_EQ(graphics::Image::fromFile(from)->pixelWidth(), 40);
    });
    library.addAssetToAlbum(saved->identity(), "家人", [&](std::shared_ptr<sdk::PhotoAsset> asset, const std::string&) {
      filed = std::move(asset);
    });
    drain();
  }
  EXPECT_TRUE(killed);
  // The album held nothing before, so no PNG may be visible in it until the copy is put in place.
  EXPECT_TRUE(atKill.empty());
  ASSERT_TRUE(filed);
  EXPECT_EQ(graphics::Image::fromFile(filed->path())->pixelWidth(), 40);
  EXPECT_EQ(graphics::Image::fromFile(saved->path())->pixelWidth(), 40) << "the original stays";
}

}  // namespace
