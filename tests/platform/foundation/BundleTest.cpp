/*
 * Checks how a resource name and type are turned into a path, using a small folder of files built
 * in a temporary sandbox. The fixture writes the files, then points Bundle at the folder, and
 * undoes that after each test because the setting is static and would carry over. Tests that add
 * files or links later set the folder again before expecting them to be found. The cases cover
 * name matching, links, a changed folder and the return to the built-in resources.
 */
#include "platform/foundation/Bundle.h"

#include <fstream>

#include <gtest/gtest.h>

#include "testing/TemporarySandbox.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;

class BundleTest : public ::testing::Test {
 protected:
  // Files are written before the folder is set, since setting it is what reads it. "emoticons/b"
  // is made before "emoticons/a" so that creation order cannot pass for sorted order, and
  // "folder.png/inner" makes a folder whose name looks like a picture.
  void SetUp() override {
    _resources = _sandbox.path("Bundle");
    for (const char* relative : {"Info.plist", "words.txt", "emoticons/b/smile.png",
                                 "emoticons/a/smile.png", "LICENSE", "folder.png/inner"}) {
      fs::create_directories((_resources / relative).parent_path());
      // The unnamed stream closes at the end of the statement, so the file is complete before
      // Bundle looks at the folder.
      std::ofstream(_resources / relative) << relative;
    }
    Bundle::setResourceDirectory(_resources);
  }
  void TearDown() override { Bundle::setResourceDirectory({}); }

  testsupport::TemporarySandbox _sandbox;
  fs::path _resources;
};

TEST_F(BundleTest, FindsResourcesByNameAndType) {
  EXPECT_EQ(Bundle::resourceDirectory(), _resources);
  struct Case {
    const char* name;
    const char* type;
    const char* expected;  // nullptr: not found
  };
  // With an empty type the name must be the whole file name, as for "words.txt". A file is found
  // by its bare name at any depth, but a slash in the name or type matches nothing, even where the
  // joined path exists, as with "emoticons/a/smile".
  const Case cases[] = {
      {"Info", "plist", "Info.plist"},
      {"words", "txt", "words.txt"},
      {"smile", "png", "emoticons/a/smile.png"},  // first by sorted path
      {"LICENSE", "", "LICENSE"},
      {"words.txt", "", "words.txt"},
      {"folder", "png", nullptr},  // a folder is no resource
      {"missing", "png", nullptr},
      {"Info", "json", nullptr},
      {"", "plist", nullptr},
      {"../Bundle/Info", "plist", nullptr},
      {"emoticons/a/smile", "png", nullptr},
      {"Info", "/plist", nullptr},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(std::string(entry.name) + " . " + entry.type);
    auto path = Bundle::pathForResource(entry.name, entry.type);
    if (entry.expected) {
      EXPECT_EQ(path, _resources / entry.expected);
    } else {
      EXPECT_EQ(path, std::nullopt);
    }
  }
}

TEST_F(BundleTest, LinksToFilesCountButLinkedFoldersAreNotWalked) {
  fs::path outside = _sandbox.path("Outside");
  fs::create_directories(outside);
  std::ofstream(outside / "far.txt") << "far";
  fs::create_symlink(outside / "far.txt", _resources / "near.txt");
  fs::create_directory_symlink(outside, _resources / "linked");
  fs::create_symlink(_resources / "missing.txt", _resources / "dangling.txt");
  // SetUp read the folder before these links existed, so it has to be set again.
  Bundle::setResourceDirectory(_resources);

  // The answer is the link's own path, not that of its target.
  EXPECT_EQ(Bundle::pathForResource("near", "txt"), _resources / "near.txt");
  EXPECT_EQ(Bundle::pathForResource("far", "txt"), std::nullopt);
  EXPECT_EQ(Bundle::pathForResource("dangling", "txt"), std::nullopt);
  // An ordinary file is still found, so the links do not cut the walk short.
  EXPECT_EQ(Bundle::pathForResource("smile", "png"), _resources / "emoticons/a/smile.png");
}

TEST_F(BundleTest, SettingTheFolderReadsItAgain) {
  // Asking before the file exists also shows that an earlier miss is not kept once the folder is
  // set again.
  ASSERT_EQ(Bundle::pathForResource("added", "txt"), std::nullopt);
  std::ofstream(_resources / "emoticons" / "added.txt") << "added";
  std::ofstream(_resources / "Info.json") << "{}";

  Bundle::setResourceDirectory(_resources);
  EXPECT_EQ(Bundle::pathForResource("added", "txt"), _resources / "emoticons" / "added.txt");
  EXPECT_EQ(Bundle::pathForResource("Info", "json"), _resources / "Info.json");

  fs::path other = _sandbox.path("Other");
  fs::create_directories(other);
  std::ofstream(other / "words.txt") << "other";
  Bundle::setResourceDirectory(other);
  // Both folders hold a "words.txt", so this tells them apart; the missing "Info.plist" then shows
  // that the new folder replaces the old one and is not added to it.
  EXPECT_EQ(Bundle::pathForResource("words", "txt"), other / "words.txt");
  EXPECT_EQ(Bundle::pathForResource("Info", "plist"), std::nullopt);
}

TEST_F(BundleTest, EmptyDirectoryGoesBackToTheBuiltInResources) {
  Bundle::setResourceDirectory({});
  fs::path builtIn = Bundle::resourceDirectory();
  EXPECT_NE(builtIn, _resources);
  EXPECT_EQ(builtIn.filename(), "resources");
  EXPECT_TRUE(fs::is_directory(builtIn));
}

}  // namespace
}  // namespace foundation
