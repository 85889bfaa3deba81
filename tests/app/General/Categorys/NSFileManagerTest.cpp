/*
 * Checks file sizes, backup exclusion and the emptying of folders on real files. The tests build a
 * small tree with write() inside a temporary sandbox and then call the helpers on paths in it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/General/Categorys/NSFileManagerAddskip.h"
#include "app/General/Categorys/NSFileManagerDelete.h"
#include "platform/foundation/FileManager.h"
#include "testing/TemporarySandbox.h"

using foundation::FileManager;

namespace {

class NSFileManagerTest : public ::testing::Test {
 protected:
  // The folder is made first because the file is written into it. A failed ASSERT in this helper
  // marks the test as failed but only leaves the helper, so the calling test goes on.
  void write(const std::string& relative, std::size_t bytes) {
    const auto path = _sandbox.path(relative);
    ASSERT_TRUE(FileManager::createDirectory(path.parent_path()));
    ASSERT_TRUE(FileManager::writeAtomically(path, std::string(bytes, 'x')));
  }

  testsupport::TemporarySandbox _sandbox;
};

TEST_F(NSFileManagerTest, SizesOfFilesAndNestedFolders) {
  write("comic/1/a.jpg", 524288);
  write("comic/1/pages/b.jpg", 262144);
  write("comic/2/c.jpg", 262144);
  EXPECT_EQ(NSFileManagerAddskip::fileSizeAtPath(_sandbox.path("comic/1/a.jpg")), 524288);
  EXPECT_EQ(NSFileManagerAddskip::fileSizeAtPath(_sandbox.path("comic/none.jpg")), 0);
  // 524288 + 262144 + 262144 is 1048576 bytes, which is 1.0 in units of 1024 * 1024. Files in
  // nested folders count too: "comic/1" gives 0.75 only with the page inside "pages".
  EXPECT_FLOAT_EQ(NSFileManagerAddskip::folderSizeAtPath(_sandbox.path("comic")), 1.0f);
  EXPECT_FLOAT_EQ(NSFileManagerAddskip::folderSizeAtPath(_sandbox.path("comic/1")), 0.75f);
  EXPECT_EQ(NSFileManagerAddskip::folderSizeAtPath(_sandbox.path("missing")), 0);
}

TEST_F(NSFileManagerTest, BackupExclusionNeedsAnExistingItem) {
  write("Documents/Caches/event.db", 10);
  EXPECT_TRUE(NSFileManagerAddskip::addSkipBackupAttributeToItemAtPath(_sandbox.path("Documents/Caches")));
  EXPECT_FALSE(NSFileManagerAddskip::addSkipBackupAttributeToItemAtPath(_sandbox.path("Documents/none")));
}

TEST_F(NSFileManagerTest, DeleteDirectoryEmptiesTheFolderAndKeepsIt) {
  write("NVNovel/bookID_1/1.json", 5);
  write("NVNovel/bookID_1/deep/2.zip", 5);
  write("NVNovel/top.txt", 5);
  NSFileManagerDelete::deleteDirectory(_sandbox.path("NVNovel"));
  EXPECT_TRUE(FileManager::isDirectory(_sandbox.path("NVNovel")));
  EXPECT_EQ(FileManager::contentsOfDirectory(_sandbox.path("NVNovel")), std::vector<std::string>{});

  // Emptying a missing folder must not create it.
  NSFileManagerDelete::deleteDirectory(_sandbox.path("missing"));
  EXPECT_FALSE(FileManager::exists(_sandbox.path("missing")));
}

}  // namespace
