/*
 * Covers where the app's home folder comes from, the standard folders below it, and the start-up
 * sweep of leftover files. The chosen home is shared by the whole process, so each test first
 * creates a TemporarySandbox, which points it at a scratch folder and puts the former home back
 * when destroyed. Environment changes go through a scoped helper for the same reason.
 */
#include "platform/foundation/Sandbox.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/TemporarySandbox.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts it back after.
class ScopedEnvironment {
 public:
  // A null value clears the variable. The old value is copied because a later setenv may
  // invalidate the pointer from getenv. The name is kept as a bare pointer, so it must outlive
  // this object; the callers pass literals.
  ScopedEnvironment(const char* name, const char* value) : _name(name) {
    if (const char* old = ::getenv(name)) {
      _old = old;
    }
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    // An empty optional means the variable was not set before, which differs from set to an empty
    // string; that case is put back as empty.
    if (_old) {
      ::setenv(_name, _old->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(SandboxTest, StandardFoldersAreMadeOnDemandInsideTheHome) {
  testsupport::TemporarySandbox sandbox;
  const fs::path home = sandbox.home();
  EXPECT_EQ(Sandbox::homeDirectory(), home);
  EXPECT_FALSE(fs::exists(home / "Documents"));

  struct Case {
    fs::path (*folder)();
    const char* relative;
  };
  // Library comes before its subfolders; after them it would already exist as their parent, and
  // its own creation would go untested.
  const Case cases[] = {
      {&Sandbox::documentsDirectory, "Documents"},
      {&Sandbox::libraryDirectory, "Library"},
      {&Sandbox::cachesDirectory, "Library/Caches"},
      {&Sandbox::preferencesDirectory, "Library/Preferences"},
      {&Sandbox::temporaryDirectory, "tmp"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.relative);
    fs::path folder = entry.folder();
    EXPECT_EQ(folder, home / entry.relative);
    EXPECT_TRUE(fs::is_directory(folder));
  }
}

TEST(SandboxTest, TemporarySandboxRemovesItsFolderAndRestoresTheHome) {
  // Two nested sandboxes show that the inner one restores the outer home and not some default.
  testsupport::TemporarySandbox outer;
  fs::path inner;
  {
    testsupport::TemporarySandbox sandbox;
    inner = sandbox.home();
    EXPECT_NE(inner, outer.home());
    // Puts content in the folder, so the clean-up has to remove a tree that is not empty.
    fs::create_directories(Sandbox::documentsDirectory() / "a");
    EXPECT_TRUE(fs::exists(inner / "Documents" / "a"));
  }
  EXPECT_FALSE(fs::exists(inner));
  EXPECT_EQ(Sandbox::homeDirectory(), outer.home());
}

TEST(SandboxTest, ConfigureTakesTheHomeFromArgumentsThenEnvironment) {
  testsupport::TemporarySandbox sandbox;
  const std::string fromArguments = (sandbox.home() / "arguments").string();
  const std::string fromEnvironment = (sandbox.home() / "environment").string();
  const std::string joined = "--home=" + fromArguments;

  struct Case {
    const char* name;
    std::vector<const char*> arguments;
    std::string expected;
  };
  // The environment variable is set for every row, so the first two show that arguments win over
  // it. A trailing --home without a value falls back to the environment. The rows hold raw
  // pointers into the strings above, which must stay alive and unchanged.
  const Case cases[] = {
      {"separate value", {"brimel", "--verbose", "--home", fromArguments.c_str()}, fromArguments},
      {"joined value", {"brimel", joined.c_str()}, fromArguments},
      {"environment", {"brimel"}, fromEnvironment},
      {"option without value", {"brimel", "--home"}, fromEnvironment},
  };
  ScopedEnvironment environment("BRIMEL_HOME", fromEnvironment.c_str());
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    // Unlike the argv of main, this array has no null pointer after its last entry, so reading
    // must stop at the count.
    fs::path home = Sandbox::configure(static_cast<int>(entry.arguments.size()),
                                       entry.arguments.data());
    EXPECT_EQ(home, fs::path(entry.expected));
    EXPECT_EQ(Sandbox::homeDirectory(), fs::path(entry.expected));
  }
}

TEST(SandboxTest, WithoutSettingsTheHomeIsInTheUsersHome) {
  testsupport::TemporarySandbox sandbox;
  ScopedEnvironment noHome("BRIMEL_HOME", nullptr);
  // Points the user's home at the sandbox, so that the default is worked out there and not in the
  // real home of whoever runs the test.
  ScopedEnvironment user("HOME", sandbox.home().c_str());
  // An empty path drops the sandbox's choice, so the next query has to work out the default.
  Sandbox::setHomeDirectory({});
  EXPECT_EQ(Sandbox::homeDirectory(), sandbox.home() / ".brimel");
}

TEST(SandboxTest, RelativeHomeIsMadeAbsolute) {
  testsupport::TemporarySandbox sandbox;
  Sandbox::setHomeDirectory("relative/home/");
  fs::path home = Sandbox::homeDirectory();
  EXPECT_TRUE(home.is_absolute());
  // The expected path has no trailing slash, so the one passed in must be dropped as well.
  EXPECT_EQ(home, (fs::current_path() / "relative/home").lexically_normal());
}

TEST(SandboxTest, StartUpSweepRemovesWhatCutShortWorkLeft) {
  testsupport::TemporarySandbox sandbox;
  const fs::path tmp = Sandbox::temporaryDirectory();
  auto make = [](const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "bytes";
  };
  const auto now = fs::file_time_type::clock::now();
  const std::vector<fs::path> stale = {
      // A download that ended with its run, and a resumable one untouched for eight days.
      tmp / "download-00000000000000aa.part",
      tmp / "download-00000000000000bb.resume",
      // Unpacks cut short.
      sandbox.path("Documents/NVNovel/bookID_1/Volumes/2/chapters/.3.unzip-Ab12Cd"),
      sandbox.path("tmp/NVNovel/caches/.bookID_4.unzip-xY9zQ1"),
  };
  const std::vector<fs::path> kept = {
      // Resumable and written to yesterday.
      tmp / "download-00000000000000cc.resume",
      // Not a download's, or not where downloads go.
      tmp / "notes.part",
      tmp / "NVNovel" / "download-00000000000000dd.part",
      sandbox.path("Documents/comic/12/download-00000000000000ee.part"),
      sandbox.path("Documents/NVNovel/bookID_1/Volumes/2/chapters/3/1.json"),
  };
  // The dotted names are unpack folders, so they get a file inside, and the sweep must delete a
  // folder with its content. The other names are made as plain files.
  for (const fs::path& path : stale) {
    make(path.filename().string().starts_with(".") ? path / "page.txt" : path);  // folders hold a file
  }
  for (const fs::path& path : kept) {
    make(path);
  }
  fs::create_directories(tmp / "download-00000000000000ff.part");  // a folder of that name
  // Ages are set after the files are written, since writing stamps them with the current time. At
  // 192 hours the .resume file is stale, at 24 hours it is kept. The .part file in stale stays
  // fresh and must go all the same, so age does not protect it.
  fs::last_write_time(stale[1], now - std::chrono::hours(8 * 24));
  fs::last_write_time(kept[0], now - std::chrono::hours(24));

  // An unpack folder counts once, whatever it holds: two files and two folders make 4.
  EXPECT_EQ(Sandbox::removeStaleFiles(), stale.size());
  for (const fs::path& path : stale) {
    EXPECT_FALSE(fs::exists(path)) << path;
  }
  for (const fs::path& path : kept) {
    EXPECT_TRUE(fs::exists(path)) << path;
  }
  EXPECT_TRUE(fs::is_directory(tmp / "download-00000000000000ff.part"));
  // A second sweep finds nothing more, so the files just kept do not depend on how often it runs.
  EXPECT_EQ(Sandbox::removeStaleFiles(), 0u);

  // An app that keeps resume data for one launch drops yesterday's file too,
  // and still only download files in tmp/.
  EXPECT_EQ(Sandbox::removeStaleFiles(Sandbox::ResumableDownloads::removeAll), 1u);
  // Of the kept files only this one lies directly in tmp/ under a download's name, hence the count
  // of 1.
  EXPECT_FALSE(fs::exists(kept[0]));
  for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_TRUE(fs::exists(kept[i])) << kept[i];
}

}  // namespace
}  // namespace foundation
