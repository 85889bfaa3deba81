/*
 * Checks the password store from two sides: what its calls return, and what they leave on disk in
 * the sandbox. Passwords go in under a service and an account, and the tests read them back
 * through the same pair while watching that neighbouring pairs stay as they were. The file checks
 * read permission bits through modeOf and list the directories around the store. The last two
 * tests plant unreadable contents at the store's path before the first call, so that lookup meets
 * a bad file and the next write has to begin a sound one.
 */
#include "platform/foundation/Keychain.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/foundation/DamagedPropertyLists.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "testing/TemporarySandbox.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The mask drops the file type, so a regular file's 0100600 comes back as 0600. A failed stat
// gives 0, which makes a missing file fail a comparison with 0600 instead of passing unnoticed.
unsigned modeOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return 0;
  }
  return info.st_mode & 07777;
}

class KeychainTest : public ::testing::Test {
 protected:
  testsupport::TemporarySandbox _sandbox;
};

TEST_F(KeychainTest, SetGetReplaceAndDelete) {
  EXPECT_EQ(Keychain::passwordForService("login", "reader"), std::nullopt);
  ASSERT_TRUE(Keychain::setPassword("first", "login", "reader"));
  ASSERT_TRUE(Keychain::setPassword("other", "login", "writer"));
  ASSERT_TRUE(Keychain::setPassword("token", "push", "reader"));
  EXPECT_EQ(Keychain::passwordForService("login", "reader"), "first");

  // The s suffix keeps the full length, so the NUL and the 0xff behind it belong to the password;
  // a plain literal would end at the NUL. This call also replaces "first" under the same pair.
  ASSERT_TRUE(Keychain::setPassword("second \xe5\xaf\x86\x00\xff"s, "login", "reader"));
  EXPECT_EQ(Keychain::passwordForService("login", "reader"), "second \xe5\xaf\x86\x00\xff"s);
  EXPECT_EQ(Keychain::passwordForService("login", "writer"), "other");
  EXPECT_EQ(Keychain::passwordForService("push", "reader"), "token");

  EXPECT_TRUE(Keychain::deletePasswordForService("login", "reader"));
  EXPECT_EQ(Keychain::passwordForService("login", "reader"), std::nullopt);
  EXPECT_EQ(Keychain::passwordForService("login", "writer"), "other");
  // A second delete finds nothing and says so with false, just as one for a pair that was never
  // stored.
  EXPECT_FALSE(Keychain::deletePasswordForService("login", "reader"));
  EXPECT_FALSE(Keychain::deletePasswordForService("nothing", "nobody"));
}

TEST_F(KeychainTest, StoreIsOwnerOnlyAndStaysSo) {
  auto path = Keychain::storePath();
  EXPECT_EQ(path, _sandbox.path("Library/Keychain/items.plist"));
  ASSERT_TRUE(Keychain::setPassword("secret", "login", "reader"));
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(modeOf(path.parent_path()), 0700u);

  // Loosened by someone else, it is tightened again on the next write.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  ASSERT_TRUE(Keychain::setPassword("again", "login", "reader"));
  EXPECT_EQ(modeOf(path), 0600u);
  // Removing the last item still leaves a file behind: modeOf would give 0 below if it had gone.
  ASSERT_TRUE(Keychain::deletePasswordForService("login", "reader"));
  EXPECT_EQ(modeOf(path), 0600u);
  // A single name in the listing also shows that no temporary file stays beside the store after
  // the writes.
  EXPECT_EQ(FileManager::contentsOfDirectory(path.parent_path()),
            std::vector<std::string>{"items.plist"});
}

TEST_F(KeychainTest, PasswordsNeverReachTheUserDefaults) {
  const std::string secret = "hunter2-unique-secret";
  ASSERT_TRUE(Keychain::setPassword(secret, "login", "reader"));
  auto& defaults = UserDefaults::standardUserDefaults();
  defaults.setString("unrelated", "value");
  // The search of the files below needs the defaults on disk, so they are written out first.
  ASSERT_TRUE(defaults.synchronize());

  EXPECT_EQ(writeJSON(defaults.dictionaryRepresentation()).find(secret), std::string::npos);
  for (const auto& name : FileManager::subpathsOfDirectory(Sandbox::preferencesDirectory())
                              .value_or(std::vector<std::string>{})) {
    auto bytes = FileManager::readFile(Sandbox::preferencesDirectory() / name);
    if (bytes) {
      EXPECT_EQ(bytes->find(secret), std::string::npos) << name;
      // Bytes may be stored in base64, where a search for the plain text would miss them.
      EXPECT_EQ(bytes->find(PropertyList::base64Encode(secret)), std::string::npos) << name;
    }
  }
}

TEST_F(KeychainTest, ACorruptStoreReadsAsEmptyAndIsReplaced) {
  auto path = Keychain::storePath();
  // Nothing has gone through the Keychain yet in this sandbox, so the directory is made by hand
  // for the planted file.
  fs::create_directories(path.parent_path());
  ASSERT_TRUE(FileManager::writeAtomically(path, "not a property list", 0600));
  EXPECT_EQ(Keychain::passwordForService("login", "reader"), std::nullopt);
  ASSERT_TRUE(Keychain::setPassword("fresh", "login", "reader"));
  EXPECT_EQ(Keychain::passwordForService("login", "reader"), "fresh");
  EXPECT_TRUE(PropertyList::readFile(path));
}

TEST_F(KeychainTest, ADamagedStoreIsSetAsideOwnerOnlyAndStartsOver) {
  auto path = Keychain::storePath();
  auto damaged = PropertyList::damagedFilePath(path);
  fs::create_directories(path.parent_path());
  // Every round overwrites the sound store left by the round before, and the set-aside copy has to
  // become the newest damaged one.
  for (const auto& content : testsupport::damagedStoreContents()) {
    SCOPED_TRACE(content.name);
    ASSERT_TRUE(FileManager::writeAtomically(path, content.bytes, 0600));

    // The lookup is what moves the bad file aside, so it has to come before the two checks on the
    // damaged copy.
    EXPECT_EQ(Keychain::passwordForService("login", "reader"), std::nullopt);
    EXPECT_EQ(FileManager::readFile(damaged), content.bytes);
    EXPECT_EQ(modeOf(damaged), 0600u);
    ASSERT_TRUE(Keychain::setPassword("fresh", "login", "reader"));
    EXPECT_EQ(Keychain::passwordForService("login", "reader"), "fresh");
    EXPECT_EQ(modeOf(path), 0600u);
  }
}

}  // namespace
}  // namespace foundation
