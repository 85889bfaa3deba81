/*
 * Checks the key-value store in which an app keeps its settings: typed writes and reads, what
 * absent keys give, registered fallbacks, saving, and recovery from an unreadable file. Most tests
 * write through defaults(), call relaunch() to save and drop the state in memory, and then read
 * again, so the later reads have to come from the file. The order inside relaunch() matters, since
 * a reset without a save discards pending changes. The fixture's temporary sandbox decides which
 * file is behind the shared store, which keeps the tests apart although they all reach it through
 * one static accessor.
 */
#include "platform/foundation/UserDefaults.h"

#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/DamagedPropertyLists.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "testing/TemporarySandbox.h"

namespace foundation {
namespace {

class UserDefaultsTest : public ::testing::Test {
 protected:
  // Asks for the shared store at every use and keeps no reference, since a reset or a change of
  // sandbox in the middle of a test may put other contents behind it.
  UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

  // Saves, then starts over as a relaunched app would.
  void relaunch() {
    // A failed ASSERT leaves relaunch() but not the calling test: the reset is skipped and the
    // test goes on with the values still in memory.
    ASSERT_TRUE(defaults().synchronize());
    UserDefaults::resetStandardUserDefaults();
  }

  testsupport::TemporarySandbox _sandbox;
};

TEST_F(UserDefaultsTest, ValuesSurviveARelaunch) {
  defaults().setString("name", "\xe6\xbc\xab\xe7\x94\xbb");
  // 1 << 40 is 1099511627776, beyond 32 bits, so narrowing to int anywhere on the way to the file
  // and back would show.
  defaults().setInteger("big", std::int64_t{1} << 40);
  defaults().setInteger("negative", -7);
  defaults().setDouble("ratio", 0.625);
  // 0.3f has no exact decimal or binary form, unlike 0.625 (5/8), so the exact comparison below
  // also checks that no digits are lost in the file.
  defaults().setFloat("brightness", 0.3f);
  defaults().setBool("night", true);
  defaults().setObject("history", Value::array({"a", 2, Value{{"k", true}}}));
  defaults().setObject("user", Value{{"id", 12}, {"token", "abc"}});
  relaunch();

  EXPECT_EQ(defaults().stringForKey("name"), "\xe6\xbc\xab\xe7\x94\xbb");
  EXPECT_EQ(defaults().integerForKey("big"), std::int64_t{1} << 40);
  EXPECT_EQ(defaults().integerForKey("negative"), -7);
  EXPECT_EQ(defaults().doubleForKey("ratio"), 0.625);
  EXPECT_EQ(defaults().floatForKey("brightness"), 0.3f);
  EXPECT_TRUE(defaults().boolForKey("night"));
  EXPECT_EQ(defaults().arrayForKey("history"), Value::array({"a", 2, Value{{"k", true}}}));
  // The extra parentheses keep the macro from taking the commas inside the braces as separators
  // between its arguments.
  EXPECT_EQ(defaults().dictionaryForKey("user"), (Value{{"id", 12}, {"token", "abc"}}));
  EXPECT_EQ(defaults().objectForKey("ratio"), Value(0.625));
}

TEST_F(UserDefaultsTest, TheFileIsAPropertyListInPreferences) {
  defaults().setString("key", "value");
  relaunch();
  auto path = defaults().filePath();
  EXPECT_EQ(path.parent_path(), Sandbox::preferencesDirectory());
  EXPECT_EQ(PropertyList::readFile(path), (Value{{"key", "value"}}));
}

TEST_F(UserDefaultsTest, MissingKeysReadAsNothing) {
  EXPECT_TRUE(defaults().objectForKey("absent").is_null());
  EXPECT_EQ(defaults().stringForKey("absent"), "");
  EXPECT_EQ(defaults().integerForKey("absent"), 0);
  EXPECT_FALSE(defaults().boolForKey("absent"));
  EXPECT_EQ(defaults().arrayForKey("absent"), Value::array());
  EXPECT_EQ(defaults().dictionaryForKey("absent"), Value::object());
  defaults().setString("text", "5");
  EXPECT_EQ(defaults().integerForKey("text"), 5) << "text and numbers read alike";
  EXPECT_EQ(defaults().arrayForKey("text"), Value::array());
}

TEST_F(UserDefaultsTest, RemovingAndSettingNull) {
  defaults().setString("a", "1");
  defaults().setString("b", "2");
  defaults().setString("c", "3");
  relaunch();
  defaults().removeObjectForKey("a");
  // Setting a null value acts as a removal: after the second relaunch "b" is as absent as "a",
  // while "c" from the first save is still there.
  defaults().setObject("b", Value());
  relaunch();
  EXPECT_TRUE(defaults().objectForKey("a").is_null());
  EXPECT_TRUE(defaults().objectForKey("b").is_null());
  EXPECT_EQ(defaults().stringForKey("c"), "3");
}

TEST_F(UserDefaultsTest, NullsInsideValuesAreLeftOut) {
  // Property lists have no null. The key "nick" disappears, and [1, null, 2] closes up to [1, 2],
  // so elements behind a null move to a lower index.
  defaults().setObject("reply", Value{{"id", 3}, {"nick", nullptr}, {"list", {1, nullptr, 2}}});
  relaunch();
  EXPECT_EQ(defaults().objectForKey("reply"), (Value{{"id", 3}, {"list", {1, 2}}}));
}

TEST_F(UserDefaultsTest, UnsavedChangesAreLostOnReset) {
  defaults().setString("kept", "yes");
  relaunch();
  defaults().setString("unsaved", "no");
  // An addition and a removal are both pending here. The reset drops both, so "kept" comes back
  // from the file.
  defaults().removeObjectForKey("kept");
  UserDefaults::resetStandardUserDefaults();
  EXPECT_TRUE(defaults().objectForKey("unsaved").is_null());
  EXPECT_EQ(defaults().stringForKey("kept"), "yes");
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAnswerButAreNotSaved) {
  defaults().registerDefaults(Value{{"fontSize", 18}, {"night", false}});
  EXPECT_EQ(defaults().integerForKey("fontSize"), 18);
  defaults().setBool("night", true);
  EXPECT_TRUE(defaults().boolForKey("night"));
  // The dictionary merges both layers: 18 comes from the registered defaults, while the stored
  // true hides the registered false.
  EXPECT_EQ(defaults().dictionaryRepresentation(), (Value{{"fontSize", 18}, {"night", true}}));
  relaunch();
  // Registration lives in memory alone and has to be repeated after each start; the stored "night"
  // needs no such help.
  EXPECT_TRUE(defaults().objectForKey("fontSize").is_null());
  EXPECT_TRUE(defaults().boolForKey("night"));
}

TEST_F(UserDefaultsTest, EachSandboxHasItsOwnDefaults) {
  defaults().setString("where", "outer");
  ASSERT_TRUE(defaults().synchronize());
  {
    // While this object lives, the shared store answers for the inner sandbox. The value was saved
    // beforehand because the outer store may have to be read from its file again afterwards.
    testsupport::TemporarySandbox inner;
    EXPECT_TRUE(defaults().objectForKey("where").is_null());
  }
  EXPECT_EQ(defaults().stringForKey("where"), "outer");
}

TEST_F(UserDefaultsTest, ACorruptFileStartsEmptyAndIsReplaced) {
  auto path = Sandbox::preferencesDirectory() / (std::string(UserDefaults::kDomain) + ".plist");
  // Written before the first call to defaults() in this test, so the store meets the broken file
  // without a reset.
  ASSERT_TRUE(FileManager::writeAtomically(path, "bplist00 broken"));
  EXPECT_TRUE(defaults().objectForKey("anything").is_null());
  defaults().setInteger("fresh", 1);
  relaunch();
  EXPECT_EQ(defaults().integerForKey("fresh"), 1);
}

TEST_F(UserDefaultsTest, ADamagedFileIsSetAsideAndTheStoreStartsOver) {
  for (const auto& content : testsupport::damagedStoreContents()) {
    SCOPED_TRACE(content.name);
    auto path = defaults().filePath();
    ASSERT_TRUE(FileManager::writeAtomically(path, content.bytes));
    // Asking for the path has already brought the store up, so only a reset makes it read the
    // bytes just written.
    UserDefaults::resetStandardUserDefaults();

    EXPECT_TRUE(defaults().dictionaryRepresentation().empty());
    auto damaged = PropertyList::damagedFilePath(path);
    // Has to hold this round's bytes, even though an earlier round has already set its own aside.
    EXPECT_EQ(FileManager::readFile(damaged), content.bytes);
    defaults().setString("after", content.name);
    relaunch();
    EXPECT_EQ(defaults().stringForKey("after"), content.name);
    // Saving the new store must leave the copy set aside untouched.
    EXPECT_EQ(FileManager::readFile(damaged), content.bytes);
  }
}

TEST_F(UserDefaultsTest, SeparateStoresInTheirOwnFiles) {
  auto path = _sandbox.path("other.plist");
  {
    // The block ends this store before the file is opened again, so the value can't come from its
    // memory.
    UserDefaults store(path);
    store.setString("k", "v");
    ASSERT_TRUE(store.synchronize());
  }
  UserDefaults reopened(path);
  EXPECT_EQ(reopened.stringForKey("k"), "v");
  EXPECT_TRUE(defaults().objectForKey("k").is_null());
}

TEST_F(UserDefaultsTest, ThreadsMaySetAndReadAtOnce) {
  constexpr int kThreads = 4;
  constexpr int kKeys = 50;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([this, thread] {
      for (int key = 0; key < kKeys; ++key) {
        // Names such as "2-30" begin with the thread number. No two threads share a key, so each
        // can expect to read back exactly what it wrote.
        std::string name = std::to_string(thread) + "-" + std::to_string(key);
        defaults().setInteger(name, key);
        EXPECT_EQ(defaults().integerForKey(name), key);
        // Keys 0, 10, 20, 30 and 40 trigger a save, so saving runs alongside the other threads'
        // writes.
        if (key % 10 == 0) {
          defaults().synchronize();
        }
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  // All threads are joined by now; the reset must not happen while one of them still uses the
  // store.
  relaunch();
  // 4 threads with 50 keys each make 200 entries, so a single lost write shows in the count.
  EXPECT_EQ(defaults().dictionaryRepresentation().size(), std::size_t{kThreads * kKeys});
}

}  // namespace
}  // namespace foundation
