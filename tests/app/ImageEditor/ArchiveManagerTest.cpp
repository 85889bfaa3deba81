/*
 * Checks how drafts are stored on disk: each draft is a folder with one file per page and a
 * cover.png, and the folder is replaced as a whole when saved again. The tests write through the
 * shared ArchiveManager, either with the queued writeDraft or the direct writeDraftNow, then list
 * the drafts and look at the folders themselves. Nothing is kept between write and listing except
 * the files and the user defaults, so a listing stands for a fresh start of the app. The later
 * tests lay out the remains of interrupted saves by hand, or copy the disk in the middle of a
 * save, and run the start-up sweep over them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ImageEditor/Controller/ArchiveManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "testing/KillPoint.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

namespace fs = std::filesystem;

// ArchiveManager is reached through a shared instance, so what one test leaves behind could reach
// the next. The user defaults are therefore reset on both sides of a test. The sandbox is a
// member, so it is built before the constructor body runs and destroyed after the destructor body,
// which means both resets happen while it exists.
class ArchiveManagerTest : public MainLoopFixture {
 protected:
  ArchiveManagerTest() { foundation::UserDefaults::resetStandardUserDefaults(); }
  ~ArchiveManagerTest() override { foundation::UserDefaults::resetStandardUserDefaults(); }

  // Builds one page record in memory. The ending decides the kind of page: "sb" gets one empty
  // panel, which makes it a storyboard page, while any other ending leaves the panel list empty.
  // page(0, "sb", 1) gives the file name "0.sb", style 1, one panel and a cover.
  static DraftPageRecord page(std::size_t index, const std::string& ending, int styleIndex) {
    DraftPageRecord record;
    record.fileName = std::to_string(index) + "." + ending;
    record.model = std::make_shared<EditViewCacheModel>();
    record.model->storyBoardStyleIndex = styleIndex;
    if (ending == "sb") record.model->storyBoardArray.push_back(std::make_shared<StoryBoardCacheModel>());
    // Only page 0 carries a cover. A draft folder without one is left out of the listing, so a
    // test that expects to find its draft has to include page 0.
    if (index == 0) record.cover = graphics::Image::solidColor(graphics::Color::hex(0xffc107), {8, 8}, 2);
    return record;
  }

  static std::string folder(const std::string& name) { return (ArchiveManager::archiveRoot() / name).string(); }

  // Turns the queued write into a blocking call: the main loop runs until the completion callback
  // has stored its result. The callback captures the locals by reference, so the function has to
  // stay in the loop until it has been called.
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

  // What is in the folder, hidden items included, by name.
  static std::vector<std::string> namesIn(const fs::path& folder) {
    // A folder that cannot be listed comes back as an empty list, the same as an empty folder.
    return foundation::FileManager::contentsOfDirectory(folder).value_or(std::vector<std::string>{});
  }

  // Puts a file in place and creates its parent folders first. The ASSERT macros need a void
  // function and leave only this helper when they fail; the calling test is marked failed but
  // carries on.
  static void lay(const fs::path& path, const std::string& bytes) {
    ASSERT_TRUE(foundation::FileManager::createDirectory(path.parent_path()));
    ASSERT_TRUE(foundation::FileManager::writeAtomically(path, bytes));
  }

  testsupport::TemporarySandbox _sandbox;
};

TEST_F(ArchiveManagerTest, AFreshInstallHasNoDraftsAndTheCounterAdvancesByStep) {
  auto& archive = ArchiveManager::shareInstance();
  EXPECT_TRUE(archive.searchArchiveFileList().empty());
  // A step of 0 reads the counter without moving it, and a step of 1 returns the value after
  // adding. The calls therefore give 0, 1 and 2, and 2 is what the user defaults hold.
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
  // The folder name is a time in seconds since 1970, and the date comes from it. 1765800000 is
  // noon UTC on 15 December 2025, so the day stays the same in time zones up to almost twelve
  // hours either side.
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
  // The second save names one page where the first had three. If pages were merely written over
  // the old folder, 1.sg and 2.sg would remain and the draft would still list three pages.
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
  // Page 0 of the broken save is valid and carries style 3, while the draft on disk has style 1.
  // Finding two pages and style 1 afterwards shows that not even the valid page reached the draft.
  EXPECT_FALSE(write(path, std::move(broken)));
  const auto drafts = ArchiveManager::shareInstance().searchArchiveFileList();
  ASSERT_EQ(drafts.size(), 1u);
  ASSERT_EQ(drafts[0]->models.size(), 2u);
  EXPECT_EQ(drafts[0]->models[0]->storyBoardStyleIndex, 1);
}

TEST_F(ArchiveManagerTest, FoldersWithoutACoverAndDamagedPagesAreLeftOut) {
  ASSERT_TRUE(write(folder("1765800001.000000"), {page(0, "sb", 0), page(1, "sg", 0)}));
  ASSERT_TRUE(foundation::FileManager::createDirectory(folder("1765800002.000000")));
  // Overwrites a page that was written properly, so the folder keeps its cover and stays listed.
  // Only page 0 can still be read, which leaves one model out of two.
  ASSERT_TRUE(foundation::FileManager::writeAtomically(fs::path(folder("1765800001.000000")) / "1.sg", "not an archive"));
  ASSERT_TRUE(foundation::FileManager::writeAtomically(ArchiveManager::archiveRoot() / "stray.txt", "x"));
  const auto drafts = ArchiveManager::shareInstance().searchArchiveFileList();
  ASSERT_EQ(drafts.size(), 1u);
  EXPECT_EQ(drafts[0]->models.size(), 1u);
}

// A kill may land before any rename of a save: each page, the cover, the
// swap of the new draft for the old. The disk is copied at each of those
// moments; a start on each copy finds the old draft or the new one, whole,
// and nothing else once the start-up sweep has run.
TEST_F(ArchiveManagerTest, AKillAtAnyMomentOfASaveLeavesTheOldDraftOrTheNewOneWhole) {
  const std::string name = "1765800000.000000";
  // The old draft has two pages of style 1 and the new one three pages of style 7. A mixture of
  // the two is caught either by the page count or by a style that does not match it.
  ASSERT_TRUE(write(folder(name), {page(0, "sb", 1), page(1, "sg", 1)}));

  const fs::path copies = _sandbox.path("copies");
  std::vector<fs::path> disks;
  {
    // The copies go to a folder beside Documents and tmp, so a copy never contains the earlier
    // copies. The block ends the life of the kill point before the copies are swept and listed.
    testsupport::KillPoint kill([&](const fs::path&, const fs::path&) {
      const fs::path disk = copies / std::to_string(disks.size());
      for (const char* top : {"Documents", "tmp"}) {
        std::error_code error;
        if (!fs::exists(_sandbox.path(top))) continue;
        fs::create_directories(disk / top, error);
        fs::copy(_sandbox.path(top), disk / top, fs::copy_options::recursive, error);
        // A failed assertion returns from the callback only, so an incomplete copy is not added to
        // the list of disks.
        ASSERT_FALSE(error) << error.message();
      }
      disks.push_back(disk);
    });
    // The direct write finishes before it returns, so the whole save takes place while the kill
    // point is alive. A queued write could run after the block.
    ASSERT_TRUE(ArchiveManager::writeDraftNow(folder(name), {page(0, "sg", 7), page(1, "sg", 7), page(2, "sb", 7)}));
  }
  ASSERT_FALSE(disks.empty());

  bool oldSeen = false;
  for (const fs::path& disk : disks) {
    SCOPED_TRACE("a kill at moment " + disk.filename().string());
    // Moving the home directory makes archiveRoot and the temporary directory resolve inside the
    // copy. The sweep runs before the listing, as at a start of the app.
    foundation::Sandbox::setHomeDirectory(disk);
    ArchiveManager::removeUnfinishedWritesNow();
    const auto drafts = ArchiveManager::shareInstance().searchArchiveFileList();
    ASSERT_EQ(drafts.size(), 1u);
    ASSERT_TRUE(drafts[0]->cover);
    const bool old = drafts[0]->models.size() == 2;
    oldSeen = oldSeen || old;
    ASSERT_EQ(drafts[0]->models.size(), old ? 2u : 3u);
    for (const auto& model : drafts[0]->models) EXPECT_EQ(model->storyBoardStyleIndex, old ? 1 : 7);
    EXPECT_EQ(namesIn(ArchiveManager::archiveRoot()), std::vector<std::string>{name}) << "nothing beside the draft";
    EXPECT_FALSE(fs::exists(foundation::Sandbox::temporaryDirectory() / "ArchiveWrite"));
  }
  EXPECT_TRUE(oldSeen) << "the old draft stays until the new one is complete";

  // Goes back to the real sandbox, where the save was not interrupted. Without this the last
  // checks would read the last copy again.
  foundation::Sandbox::setHomeDirectory(_sandbox.home());
  const auto drafts = ArchiveManager::shareInstance().searchArchiveFileList();
  ASSERT_EQ(drafts.size(), 1u);
  EXPECT_EQ(drafts[0]->models.size(), 3u);
  EXPECT_EQ(namesIn(ArchiveManager::archiveRoot()), std::vector<std::string>{name});
}

// What saves cut short left: a half-written next version beside a draft, a
// previous version set aside whose draft never came back, temporary files,
// a folder that never got its draft (only its index), the old staging folder.
TEST_F(ArchiveManagerTest, TheStartUpSweepRemovesWhatInterruptedSavesLeft) {
  const fs::path root = ArchiveManager::archiveRoot();
  ASSERT_TRUE(write(folder("1765800001.000000"), {page(0, "sb", 1), page(1, "sg", 0)}));
  ASSERT_TRUE(write(folder("1765800002.000000"), {page(0, "sg", 2)}));
  // With its folder renamed to the hidden .old name, this draft has no current version. The sweep
  // has to bring it back, whereas the .old folder laid beside the first draft has to go because
  // that draft is present.
  ASSERT_TRUE(foundation::FileManager::moveItem(root / "1765800002.000000", root / ".1765800002.000000.old"));
  lay(root / ".1765800001.000000.new" / "0.sg", "half a page");
  lay(root / ".1765800001.000000.old" / "0.sg", "an older version");
  lay(root / "1765800001.000000" / ".cover.png.Ab12Cd", "half a cover");
  lay(root / "1765800003.000000" / "archiveIndex.idx", "3");
  lay(root / "1765800004.000000" / ".archiveIndex.idx.Xy34Zw", "4");
  lay(foundation::Sandbox::temporaryDirectory() / "ArchiveWrite" / "1765800001.000000.new0" / "0.sb", "half");

  ArchiveManager::shareInstance().removeUnfinishedWrites();
  // The sweep is queued, so the folders are compared only after the queue has emptied.
  ArchiveManager::shareInstance().waitForWrites();

  EXPECT_EQ(namesIn(root), (std::vector<std::string>{"1765800001.000000", "1765800002.000000"}));
  EXPECT_EQ(namesIn(root / "1765800001.000000"), (std::vector<std::string>{"0.sb", "1.sg", "cover.png"}));
  EXPECT_FALSE(fs::exists(foundation::Sandbox::temporaryDirectory() / "ArchiveWrite"));
  const auto drafts = ArchiveManager::shareInstance().searchArchiveFileList();
  ASSERT_EQ(drafts.size(), 2u);
  EXPECT_EQ(drafts[0]->models.size(), 2u);
  ASSERT_EQ(drafts[1]->models.size(), 1u);
  EXPECT_EQ(drafts[1]->models[0]->storyBoardStyleIndex, 2);
}

TEST_F(ArchiveManagerTest, AFinishedNextVersionBesideADraftIsNotListedTwice) {
  ASSERT_TRUE(write(folder("1765800001.000000"), {page(0, "sg", 1)}));
  // The copy has a cover and readable pages, so its contents alone would qualify it as a draft.
  // Only the hidden .new name tells it apart.
  ASSERT_TRUE(foundation::FileManager::copyItem(folder("1765800001.000000"),
                                                ArchiveManager::archiveRoot() / ".1765800001.000000.new"));
  EXPECT_EQ(ArchiveManager::shareInstance().searchArchiveFileList().size(), 1u);
}

TEST_F(ArchiveManagerTest, DeletingADraftRemovesItsFolderAndKeepsTheCounter) {
  auto& archive = ArchiveManager::shareInstance();
  archive.cacheArchiveCountChangeVithDigital(1);
  ASSERT_TRUE(write(folder("1765800000.000000"), {page(0, "sg", 0)}));
  // The checks below follow without waiting, so the folder has to be gone when this call returns.
  // The counter stays at 1: it does not follow the number of drafts that exist.
  archive.deleteFileByPaths(folder("1765800000.000000"));
  EXPECT_TRUE(archive.searchArchiveFileList().empty());
  EXPECT_FALSE(fs::exists(folder("1765800000.000000")));
  EXPECT_EQ(archive.cacheArchiveCountChangeVithDigital(0), 1);
}

}  // namespace
