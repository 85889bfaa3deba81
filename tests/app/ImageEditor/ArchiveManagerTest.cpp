#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ImageEditor/Controller/ArchiveManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

namespace fs = std::filesystem;

class ArchiveManagerTest : public MainLoopFixture {
 protected:
  ArchiveManagerTest() { foundation::UserDefaults::resetStandardUserDefaults(); }
  ~ArchiveManagerTest() override { foundation::UserDefaults::resetStandardUserDefaults(); }

  static DraftPageRecord page(std::size_t index, const std::string& ending, int styleIndex) {
    DraftPageRecord record;
    record.fileName = std::to_string(index) + "." + ending;
    record.model = std::make_shared<EditViewCacheModel>();
    record.model->storyBoardStyleIndex = styleIndex;
    if (ending == "sb") record.model->storyBoardArray.push_back(std::make_shared<StoryBoardCacheModel>());
    if (index == 0) record.cover = graphics::Image::solidColor(graphics::Color::hex(0xffc107), {8, 8}, 2);
    return record;
  }

  static std::string folder(const std::string& name) { return (ArchiveManager::archiveRoot() / name).string(); }

  bool write(const std::string& path, std::vector<DraftPageRecord> pages) {
    bool written = false;
    bool done = false;
    ArchiveManager::shareInstance().writeDraft(path, std::move(pages), [&](bool ok) {
      written = ok;
      done = true;
    });
    EXPECT_TRUE(runUntil([&] { return done; }));
    return written;
  }

  testsupport::TemporarySandbox _sandbox;
};

TEST_F(ArchiveManagerTest, AFreshInstallHasNoDraftsAndTheCounterAdvancesByStep) {
  auto& archive = ArchiveManager::shareInstance();
  EXPECT_TRUE(archive.searchArchiveFileList().empty());
  EXPECT_EQ(archive.cacheArchiveCountChangeVithDigital(0), 0);
  EXPECT_EQ(archive.cacheArchiveCountChangeVithDigital(1), 1);
  EXPECT_EQ(archive.cacheArchiveCountChangeVithDigital(1), 2);
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().integerForKey("key_CacheArchiveCount"), 2);
}

TEST_F(ArchiveManagerTest, ADraftIsListedWithItsPagesInOrderAndSurvivesARestart) {
  ASSERT_TRUE(write(folder("1765800000.000000"), {page(0, "sb", 1), page(1, "sg", 0)}));
  const fs::path written = folder("1765800000.000000");
  EXPECT_TRUE(fs::exists(written / "cover.png"));
  EXPECT_TRUE(fs::exists(written / "0.sb"));
  EXPECT_TRUE(fs::exists(written / "1.sg"));

  // What a new start of the app reads from disk.
  const auto drafts = ArchiveManager::shareInstance().searchArchiveFileList();
  ASSERT_EQ(drafts.size(), 1u);
  EXPECT_EQ(drafts[0]->filePath, written.string());
  EXPECT_EQ(drafts[0]->date, "2025-12-15");
  ASSERT_TRUE(drafts[0]->cover);
  ASSERT_EQ(drafts[0]->models.size(), 2u);
  EXPECT_TRUE(drafts[0]->models[0]->isStoryBoardPage());
  EXPECT_EQ(drafts[0]->models[0]->storyBoardStyleIndex, 1);
  EXPECT_FALSE(drafts[0]->models[1]->isStoryBoardPage());
}

TEST_F(ArchiveManagerTest, ARewriteReplacesTheDraftWholeAndDropsDeletedPages) {
  const std::string path = folder("1765800000.000000");
  ASSERT_TRUE(write(path, {page(0, "sb", 1), page(1, "sg", 0), page(2, "sg", 0)}));
  ASSERT_TRUE(write(path, {page(0, "sb", 1)}));
  const auto drafts = ArchiveManager::shareInstance().searchArchiveFileList();
  ASSERT_EQ(drafts.size(), 1u);
  EXPECT_EQ(drafts[0]->models.size(), 1u);
  EXPECT_FALSE(fs::exists(fs::path(path) / "2.sg"));
}

TEST_F(ArchiveManagerTest, AFailedWriteLeavesTheDraftAsItWas) {
  const std::string path = folder("1765800000.000000");
  ASSERT_TRUE(write(path, {page(0, "sb", 1), page(1, "sg", 0)}));
  // A page without a record cannot be written: the whole save fails.
  std::vector<DraftPageRecord> broken{page(0, "sb", 3), DraftPageRecord{"1.sg", nullptr, nullptr}};
  EXPECT_FALSE(write(path, std::move(broken)));
  const auto drafts = ArchiveManager::shareInstance().searchArchiveFileList();
  ASSERT_EQ(drafts.size(), 1u);
  ASSERT_EQ(drafts[0]->models.size(), 2u);
  EXPECT_EQ(drafts[0]->models[0]->storyBoardStyleIndex, 1);
}

TEST_F(ArchiveManagerTest, FoldersWithoutACoverAndDamagedPagesAreLeftOut) {
  ASSERT_TRUE(write(folder("1765800001.000000"), {page(0, "sb", 0), page(1, "sg", 0)}));
  ASSERT_TRUE(foundation::FileManager::createDirectory(folder("1765800002.000000")));
  ASSERT_TRUE(foundation::FileManager::writeAtomically(fs::path(folder("1765800001.000000")) / "1.sg", "not an archive"));
  ASSERT_TRUE(foundation::FileManager::writeAtomically(ArchiveManager::archiveRoot() / "stray.txt", "x"));
  const auto drafts = ArchiveManager::shareInstance().searchArchiveFileList();
  ASSERT_EQ(drafts.size(), 1u);
  EXPECT_EQ(drafts[0]->models.size(), 1u);
}

TEST_F(ArchiveManagerTest, DeletingADraftRemovesItsFolderAndKeepsTheCounter) {
  auto& archive = ArchiveManager::shareInstance();
  archive.cacheArchiveCountChangeVithDigital(1);
  ASSERT_TRUE(write(folder("1765800000.000000"), {page(0, "sg", 0)}));
  archive.deleteFileByPaths(folder("1765800000.000000"));
  EXPECT_TRUE(archive.searchArchiveFileList().empty());
  EXPECT_FALSE(fs::exists(folder("1765800000.000000")));
  EXPECT_EQ(archive.cacheArchiveCountChangeVithDigital(0), 1);
}

}  // namespace
