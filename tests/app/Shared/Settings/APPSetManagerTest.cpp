/*
 * Runs the settings store against a real property list on disk and a bundled template. Loading
 * keeps the user's file while its shape and titles match the template and otherwise replaces it. A
 * setter changes the value in memory at once, then a write runs on the executor and posts a
 * read-back to the loop, so tests must drain both before they look at the file. The last tests
 * answer the two configuration requests by hand through the recorded calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Shell/ShellTestSupport.h"
#include "platform/foundation/PropertyList.h"

namespace {

namespace fs = std::filesystem;
using foundation::Value;

class APPSetManagerTest : public ShellTestFixture {
 protected:
  // Looked up on each call instead of kept, because resetForTesting drops the state of the current
  // run and later calls must reach the store of the new one.
  static APPSetManager& store() { return APPSetManager::sharedAPPSetManager(); }

  static Value templateArray() {
    auto path = APPSetManager::templatePath();
    EXPECT_TRUE(path);
    return foundation::PropertyList::readFile(*path).value_or(Value());
  }

  // Reads the disk, not the store's memory, so a test can tell a pending change from a written
  // one. A file that can't be read gives a null Value.
  static Value fileArray() {
    return foundation::PropertyList::readFile(APPSetManager::appSetPath()).value_or(Value());
  }

  static void writeFile(const Value& sections) {
    // The directory may not exist before the first load, and the write needs it.
    fs::create_directories(APPSetManager::appSetPath().parent_path());
    ASSERT_TRUE(foundation::PropertyList::writeFile(APPSetManager::appSetPath(), sections));
  }

  // The template with the options of one row changed.
  static Value templateWith(std::size_t section, std::size_t row, const std::string& options) {
    Value sections = templateArray();
    // Options are strings, even for switches: "0" is off and "1" is on.
    sections[section][row]["options"] = options;
    return sections;
  }

  // Runs the background write and the read-back it posts.
  void finishWrites() { drain(); }
};

TEST_F(APPSetManagerTest, TheTemplateHasTheFixedPositions) {
  const Value sections = templateArray();
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].size(), 3u);
  EXPECT_EQ(sections[1].size(), 5u);
  EXPECT_EQ(sections[2].size(), 4u);
  for (const Value& row : sections[2]) EXPECT_FALSE(foundation::hasKey(row, "options"));
  EXPECT_FALSE(foundation::hasKey(sections[1][4], "options"));
  // These seven rows, three in section 0 and four in section 1, are the ones that carry a value.
  // The getters and setters rely on these positions, for example [1][1] for the barrage switch, so
  // moving a template row breaks them.
  for (auto [section, row] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}) {
    EXPECT_TRUE(sections[section][row]["options"].is_string()) << section << "," << row;
  }
}

TEST_F(APPSetManagerTest, FirstRunCopiesTheTemplate) {
  store().loadAppSet();
  EXPECT_EQ(fileArray(), templateArray());
  EXPECT_EQ(store().appSetArray(), templateArray());
  EXPECT_TRUE(store().appMobileNetworkRemind());
  EXPECT_EQ(store().appWifiNetQuality(), 0u);
  EXPECT_EQ(store().appMobileNetQuality(), 1u);
}

TEST_F(APPSetManagerTest, AFileLikeTheTemplateKeepsTheUsersValues) {
  // The template has "1" here, so reading "0" after the load proves that the user's value
  // survived.
  writeFile(templateWith(1, 1, "0"));
  store().loadAppSet();
  EXPECT_FALSE(store().appBarrageOpenedByDefault());
  EXPECT_EQ(fileArray()[1][1]["options"], "0");
}

TEST_F(APPSetManagerTest, AFileThatNoLongerMatchesTheTemplateIsMadeAnew) {
  // Each stale file also carries "0" at [1][1]. The switch reading as on afterwards shows that the
  // whole file was replaced, not merged with the old values.
  Value renamed = templateWith(1, 1, "0");
  renamed[2][3]["title"] = "old title";
  Value fewerSections = templateWith(1, 1, "0");
  fewerSections.erase(2);
  Value extraRow = templateWith(1, 1, "0");
  extraRow[0].push_back(Value{{"title", "new row"}, {"options", "1"}});

  for (const Value& stale : {renamed, fewerSections, extraRow}) {
    writeFile(stale);
    store().loadAppSet();
    EXPECT_EQ(fileArray(), templateArray());
    EXPECT_TRUE(store().appBarrageOpenedByDefault());
  }
}

TEST_F(APPSetManagerTest, AnUnreadableFileIsMadeAnew) {
  fs::create_directories(APPSetManager::appSetPath().parent_path());
  std::ofstream(APPSetManager::appSetPath()) << "not a property list";
  store().loadAppSet();
  EXPECT_EQ(fileArray(), templateArray());
}

TEST_F(APPSetManagerTest, SettersChangeAtOnceAndWriteInTheBackground) {
  store().loadAppSet();
  store().setAppBarrageOpenedByDefault(false);
  store().setAppWifiNetQuality(2);
  store().setAppMobileNetWorkDownloadRemind(false);
  EXPECT_FALSE(store().appBarrageOpenedByDefault());
  EXPECT_EQ(store().appWifiNetQuality(), 2u);
  EXPECT_EQ(store().appSetArray()[1][1]["options"], "0");
  // The write is still queued on the executor, so the file keeps the template's "1" while memory
  // already has "0".
  EXPECT_EQ(fileArray()[1][1]["options"], "1");  // not written yet

  finishWrites();
  const Value written = fileArray();
  EXPECT_EQ(written[1][1]["options"], "0");
  EXPECT_EQ(written[1][2]["options"], "2");
  EXPECT_EQ(written[0][1]["options"], "0");
  EXPECT_FALSE(store().appMobileNetWorkDownloadRemind());

  // A later launch reads what was written.
  APPSetManager::resetForTesting();
  // After the reset the values can come only from the file, which makes this a check of the
  // written data and not of memory.
  store().loadAppSet();
  EXPECT_FALSE(store().appBarrageOpenedByDefault());
  EXPECT_EQ(store().appWifiNetQuality(), 2u);
  EXPECT_FALSE(store().appMobileNetWorkDownloadRemind());
  // Was never set, so it must still have the template's value after the other rows were rewritten.
  EXPECT_TRUE(store().appMobileNetworkRemind());
}

TEST_F(APPSetManagerTest, AnOvertakenReadBackDoesNotUndoALaterChange) {
  store().loadAppSet();
  store().setAppReadingOnlookersRemind(false);
  // Runs just the first write: the file now holds "0", and a read-back of that state waits on the
  // loop.
  executor().runOne();  // the first write and its read-back post
  store().setAppReadingOnlookersRemind(true);
  loop().drain();       // the first read-back arrives after the second change
  // Memory was set back to "1" before the read-back of "0" arrived. Taking the older state over
  // would flip the switch off until the second write finished.
  EXPECT_TRUE(store().appReadingOnlookersRemind());
  finishWrites();
  EXPECT_TRUE(store().appReadingOnlookersRemind());
  EXPECT_EQ(fileArray()[1][0]["options"], "1");
}

TEST_F(APPSetManagerTest, AnIndexOutsideTheSettingsChangesNothing) {
  store().loadAppSet();
  // Section 2 has four rows, so row 9 is out of range; in the next call section 7 is, as there are
  // only three sections.
  store().updateAppSetWithIndexPath(2, 9, "1");
  store().updateAppSetWithIndexPath(7, 0, "1");
  finishWrites();
  EXPECT_EQ(store().appSetArray(), templateArray());
  EXPECT_EQ(fileArray(), templateArray());
}

TEST_F(APPSetManagerTest, InitializingAsksForTheConfigurationOnce) {
  store().initializeUserAppSet();
  store().initializeUserAppSet();
  // Two calls, yet one request of each kind: the second call sends nothing, even though the first
  // pair is still unanswered.
  EXPECT_EQ(requests->names(), (std::vector<std::string>{"remind", "evaluate"}));
  EXPECT_EQ(requests->calls[0].parameters["userid"], "0");
  // Until the answers come, the count is unset and the day is 0.
  EXPECT_FALSE(store().appSetNotifyCount());
  EXPECT_EQ(store().appSetRequestPraiseAfterDay(), 0);

  // Mixes numbers and strings on purpose: 3 is read as "3", while the day "5" below becomes the
  // number 5 and the code "0" counts as accepted.
  requests->answer("remind", Value{{"code", 0},
                                   {"data",
                                    {{"read_chapter_a", 3},
                                     {"read_chapter_b", "8"},
                                     {"notify_count", "2"},
                                     {"notify_again", "7"}}}});
  requests->answer("evaluate", Value{{"code", "0"}, {"data", {{"day", "5"}}}});
  EXPECT_EQ(store().appSetReadChapterA(), "3");
  EXPECT_EQ(store().appSetReadChapterB(), "8");
  EXPECT_EQ(store().appSetNotifyCount(), "2");
  EXPECT_EQ(store().appSetNotifyAgain(), "7");
  EXPECT_EQ(store().appSetRequestPraiseAfterDay(), 5);
}

TEST_F(APPSetManagerTest, ARefusedConfigurationLeavesTheValuesUnset) {
  store().initializeUserAppSet();
  // The refused reply still carries a notify_count, which must be ignored because its code is 1.
  // The other request fails without a reply, and both leave the initial values in place.
  requests->answer("remind", Value{{"code", 1}, {"data", {{"notify_count", "2"}}}});
  requests->fail("evaluate");
  EXPECT_FALSE(store().appSetNotifyCount());
  EXPECT_FALSE(store().appSetReadChapterA());
  EXPECT_EQ(store().appSetRequestPraiseAfterDay(), 0);
}

}  // namespace
