/*
 * Checks file operations on a real folder tree inside a temporary sandbox. The fixture's write()
 * prepares files through the standard library, so FileManager is tested against content it did not
 * make. An atomic write puts its bytes in a temporary file beside the destination and renames that
 * over it; a KillPoint calls back at the rename, which lets a test look at, copy or hold up the
 * state in between. The sweep tests build on this: leftovers of broken-off writes must go, while a
 * write still under way is left alone.
 */
#include "platform/foundation/FileManager.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/Sandbox.h"
#include "testing/KillPoint.h"
#include "testing/TemporarySandbox.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { _root = Sandbox::documentsDirectory(); }

  // Makes the parent folders first, since a stream does not create them. The stream is a
  // temporary, so the file is flushed and closed before the path is returned.
  fs::path write(const fs::path& relative, std::string_view bytes) {
    fs::path path = _root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // A failed read gives a text that no test expects, so it shows up as a failed comparison rather
  // than as access to an empty optional.
  std::string read(const fs::path& path) {
    return FileManager::readFile(path).value_or("<unreadable>");
  }

  // The mask keeps the permission, set-id and sticky bits and drops the file type. info starts
  // zeroed, so a failed stat gives 0, which matches none of the expected modes.
  static unsigned mode(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
  }

  // Names in the folder that do not belong to the expected set: leftovers.
  Names strayItems(const fs::path& folder, const std::set<std::string>& expected) {
    Names stray;
    // A folder that cannot be listed counts as empty here, so an empty result does not prove that
    // the folder exists.
    for (const auto& name : FileManager::contentsOfDirectory(folder).value_or(Names{})) {
      if (!expected.count(name)) {
        stray.push_back(name);
      }
    }
    return stray;
  }

  // As a member it is set up before SetUp() asks for the documents folder, and it lives until the
  // test is over.
  testsupport::TemporarySandbox _sandbox;
  fs::path _root;
};

TEST_F(FileManagerTest, ExistsTellsFilesFoldersLinksAndMissingItems) {
  fs::path file = write("file.txt", "x");
  fs::path folder = _root / "folder";
  fs::create_directory(folder);
  fs::create_directory_symlink(folder, _root / "folderLink");
  fs::create_symlink(_root / "nowhere", _root / "dangling");

  struct Case {
    const char* name;
    bool exists;
    bool isDirectory;
  };
  // A link is an item in its own right: the dangling one exists, though std::filesystem::exists
  // would follow it and say no. A link to a folder is reported as a folder.
  const Case cases[] = {
      {"file.txt", true, false}, {"folder", true, true},   {"folderLink", true, true},
      {"dangling", true, false}, {"missing", false, false},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
    // fails. That includes the missing item, for which it must be set to false.
    bool isDirectory = !entry.isDirectory;
    EXPECT_EQ(FileManager::exists(_root / entry.name, isDirectory), entry.exists);
    EXPECT_EQ(isDirectory, entry.isDirectory);
    EXPECT_EQ(FileManager::exists(_root / entry.name), entry.exists);
  }
}

TEST_F(FileManagerTest, CreateDirectoryMakesIntermediateFolders) {
  EXPECT_TRUE(FileManager::createDirectory(_root / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(_root / "a/b/c"));
  EXPECT_TRUE(FileManager::createDirectory(_root / "a/b/c")) << "existing folder is fine";
  // A plain file can neither pass for the folder asked for nor have a folder made below it.
  write("plain", "x");
  EXPECT_FALSE(FileManager::createDirectory(_root / "plain"));
  EXPECT_FALSE(FileManager::createDirectory(_root / "plain/below"));
}

TEST_F(FileManagerTest, ListsFolderContentsShallowAndDeep) {
  write("b.txt", "12");
  write("a/z.txt", "3");
  write("a/deeper/c.bin", "456");
  fs::create_directory(_root / "empty");
  fs::create_directory_symlink(_root / "a", _root / "c-link");

  EXPECT_EQ(FileManager::contentsOfDirectory(_root), (Names{"a", "b.txt", "c-link", "empty"}));
  // No order is promised here, so the names are sorted before they are compared.
  auto unsorted = FileManager::contentsOfDirectory(_root, FileManager::Order::Unsorted);
  ASSERT_TRUE(unsorted);
  std::sort(unsorted->begin(), unsorted->end());
  EXPECT_EQ(*unsorted, (Names{"a", "b.txt", "c-link", "empty"}));

  // The linked folder is listed but not entered.
  EXPECT_EQ(FileManager::subpathsOfDirectory(_root),
            (Names{"a", "a/deeper", "a/deeper/c.bin", "a/z.txt", "b.txt", "c-link", "empty"}));
  auto deepUnsorted = FileManager::subpathsOfDirectory(_root, FileManager::Order::Unsorted);
  ASSERT_TRUE(deepUnsorted);
  EXPECT_EQ(deepUnsorted->size(), 7u);

  // An empty folder gives an empty list, whereas a missing folder or a plain file gives no value,
  // so a caller can tell them apart.
  EXPECT_EQ(FileManager::contentsOfDirectory(_root / "empty"), Names{});
  EXPECT_FALSE(FileManager::contentsOfDirectory(_root / "missing"));
  EXPECT_FALSE(FileManager::contentsOfDirectory(_root / "b.txt"));
  EXPECT_FALSE(FileManager::subpathsOfDirectory(_root / "missing"));
}

TEST_F(FileManagerTest, SizesOfFilesAndFolders) {
  write("one", std::string(1000, 'x'));
  write("folder/two", std::string(20, 'y'));
  write("folder/sub/three", std::string(300, 'z'));
  write("folder/sub/empty", "");
  // A link to a big file elsewhere does not count.
  fs::path outside = Sandbox::cachesDirectory() / "big";
  std::ofstream(outside) << std::string(5000, 'b');
  fs::create_symlink(outside, _root / "folder/link");

  EXPECT_EQ(FileManager::fileSize(_root / "one"), 1000u);
  EXPECT_EQ(FileManager::fileSize(_root / "folder/sub/empty"), 0u);
  EXPECT_FALSE(FileManager::fileSize(_root / "folder"));
  EXPECT_FALSE(FileManager::fileSize(_root / "missing"));

  // 20 + 300 + 0 bytes, without the 5000 behind the link; the 1000 of "one" bring the root to
  // 1320. folderSize accepts a plain file, while fileSize above gives nothing for a folder.
  EXPECT_EQ(FileManager::folderSize(_root / "folder"), 320u);
  EXPECT_EQ(FileManager::folderSize(_root), 1320u);
  EXPECT_EQ(FileManager::folderSize(_root / "one"), 1000u);
  EXPECT_FALSE(FileManager::folderSize(_root / "missing"));
}

TEST_F(FileManagerTest, MoveRefusesAnExistingDestination) {
  fs::path from = write("from.txt", "new");
  fs::path taken = write("taken.txt", "old");

  // A bare POSIX rename would replace the existing file without a word, so the refusal has to come
  // from moveItem, and both files must keep their content.
  EXPECT_FALSE(FileManager::moveItem(from, taken));
  EXPECT_EQ(read(from), "new");
  EXPECT_EQ(read(taken), "old");

  EXPECT_TRUE(FileManager::moveItem(from, _root / "moved.txt"));
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(read(_root / "moved.txt"), "new");

  write("folder/inner/file", "deep");
  EXPECT_TRUE(FileManager::moveItem(_root / "folder", Sandbox::cachesDirectory() / "folder"));
  EXPECT_EQ(read(Sandbox::cachesDirectory() / "folder/inner/file"), "deep");

  EXPECT_FALSE(FileManager::moveItem(_root / "missing", _root / "elsewhere"));
  // The destination's parent folder is not created on the way; the move fails and the source
  // stays.
  EXPECT_FALSE(FileManager::moveItem(taken, _root / "no-folder/taken.txt"));
  EXPECT_EQ(read(taken), "old");
}

TEST_F(FileManagerTest, CopyFilesAndWholeFolders) {
  write("src/a.txt", "A");
  write("src/sub/b.txt", "B");
  fs::path other = write("other.txt", "O");

  EXPECT_TRUE(FileManager::copyItem(_root / "src", _root / "dst"));
  EXPECT_EQ(FileManager::subpathsOfDirectory(_root / "dst"),
            (Names{"a.txt", "sub", "sub/b.txt"}));
  EXPECT_EQ(read(_root / "dst/sub/b.txt"), "B");
  EXPECT_EQ(read(_root / "src/sub/b.txt"), "B") << "the source stays";

  EXPECT_TRUE(FileManager::copyItem(other, _root / "copy.txt"));
  EXPECT_EQ(read(_root / "copy.txt"), "O");

  // Both destinations exist by now: a copy neither overwrites a file nor merges into a folder.
  EXPECT_FALSE(FileManager::copyItem(other, _root / "copy.txt"));
  EXPECT_FALSE(FileManager::copyItem(_root / "src", _root / "dst"));
  EXPECT_FALSE(FileManager::copyItem(_root / "missing", _root / "nothing"));
  EXPECT_FALSE(fs::exists(_root / "nothing"));
}

TEST_F(FileManagerTest, RemoveAndEmpty) {
  fs::path file = write("file", "x");
  write("folder/a/b/c", "x");
  write("keep/one", "1");
  write("keep/sub/two", "2");
  fs::create_symlink(_root / "keep", _root / "link");

  EXPECT_TRUE(FileManager::removeItem(file));
  EXPECT_FALSE(fs::exists(file));
  // Removing an item that is already gone counts as a failure.
  EXPECT_FALSE(FileManager::removeItem(file));
  EXPECT_TRUE(FileManager::removeItem(_root / "folder"));
  EXPECT_FALSE(fs::exists(_root / "folder"));
  // Removing a link leaves what it points to.
  EXPECT_TRUE(FileManager::removeItem(_root / "link"));
  EXPECT_TRUE(fs::exists(_root / "keep/one"));

  EXPECT_TRUE(FileManager::emptyDirectory(_root / "keep"));
  EXPECT_TRUE(fs::is_directory(_root / "keep"));
  EXPECT_EQ(FileManager::contentsOfDirectory(_root / "keep"), Names{});
  EXPECT_FALSE(FileManager::emptyDirectory(_root / "missing"));
}

TEST_F(FileManagerTest, AtomicWriteReplacesWholeFilesWithTheGivenMode) {
  for (const auto durability : {FileManager::Durability::synced, FileManager::Durability::cached}) {
    SCOPED_TRACE(durability == FileManager::Durability::synced ? "synced" : "cached");
    fs::path path = _root / "data.bin";
    // The explicit length keeps the zero byte, at which a C string would end. That byte and \xff
    // must come back unchanged.
    std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(FileManager::writeAtomically(path, bytes, 0644, durability));
    EXPECT_EQ(FileManager::readFile(path), bytes);
    EXPECT_EQ(mode(path), 0644u);

    // Shorter content would show any old bytes left at the end, and the mode must be the one given
    // now, not that of the file replaced.
    ASSERT_TRUE(FileManager::writeAtomically(path, "shorter", 0600, durability));
    EXPECT_EQ(read(path), "shorter");
    EXPECT_EQ(mode(path), 0600u);

    // Empty content is a valid write that leaves an empty file.
    ASSERT_TRUE(FileManager::writeAtomically(path, "", 0644, durability));
    EXPECT_EQ(read(path), "");
    EXPECT_EQ(strayItems(_root, {"data.bin"}), Names{}) << "no temporary file is left";
    fs::remove(path);
  }
}

TEST_F(FileManagerTest, FailedAtomicWriteKeepsWhatWasThere) {
  // The destination folder is missing: nothing is made.
  EXPECT_FALSE(FileManager::writeAtomically(_root / "missing/file", "new"));
  EXPECT_FALSE(fs::exists(_root / "missing"));

  // The rename cannot replace a folder: the folder and its content stay, and
  // the temporary file is cleaned up.
  write("target/inside", "old");
  EXPECT_FALSE(FileManager::writeAtomically(_root / "target", "new"));
  EXPECT_EQ(read(_root / "target/inside"), "old");
  EXPECT_EQ(strayItems(_root, {"target"}), Names{});

  // The old file survives a write that fails because its folder is gone.
  fs::path kept = write("kept/file", "old");
  fs::rename(_root / "kept", _root / "kept-moved");
  EXPECT_FALSE(FileManager::writeAtomically(kept, "new"));
  EXPECT_EQ(read(_root / "kept-moved/file"), "old");
}

TEST_F(FileManagerTest, AKillBeforeTheRenameLeavesTheOldFileWhole) {
  const fs::path path = write("page.bin", "the old page");
  std::optional<std::string> destinationAtKill;
  std::optional<std::string> temporaryAtKill;
  fs::path temporary;
  {
    // Runs at the moment of the rename, so what it reads is what a process killed there would
    // leave on disk. The write itself then goes on and completes.
    testsupport::KillPoint kill([&](const fs::path& from, const fs::path& to) {
      if (to != path) return;
      destinationAtKill = FileManager::readFile(path);
      temporaryAtKill = FileManager::readFile(from);
      temporary = from;
    });
    ASSERT_TRUE(FileManager::writeAtomically(path, "the new page, longer than the old"));
  }
  // A kill there: the reader finds the old bytes; the new ones wait whole beside them.
  EXPECT_EQ(destinationAtKill, "the old page");
  EXPECT_EQ(temporaryAtKill, "the new page, longer than the old");
  EXPECT_EQ(temporary.parent_path(), path.parent_path()) << "the temporary file is in the same folder";
  EXPECT_EQ(read(path), "the new page, longer than the old");
  EXPECT_EQ(strayItems(_root, {"page.bin"}), Names{});
}

TEST(AtomicWriteNames, TheTemporaryFileOfAWriteIsToldApart) {
  // The form is a dot, a name, another dot and exactly six letters or digits.
  for (const char* name : {".queue.json.a1B2c3", ".receipt.XXXXXX", ".x.000000"}) {
    EXPECT_TRUE(FileManager::isUnfinishedAtomicWrite(name)) << name;
  }
  // Each of these misses one part: no leading dot, five characters at the end, a hyphen for the
  // second dot, an underscore among the six, no name between the dots, or no such ending at all.
  for (const char* name : {"queue.json.a1B2c3", ".queue.json.a1B2c", ".queue.json-a1B2c3", ".queue.json.a1B2_3",
                           ".a1B2c3", "..ABCDEF", ".keep", ".draft.new", ".5.unzip-a1B2c3", ""}) {
    EXPECT_FALSE(FileManager::isUnfinishedAtomicWrite(name)) << name;
  }
}

TEST_F(FileManagerTest, TheSweepTakesWhatKilledWritesLeftAndNothingElse) {
  // Three writes killed just before their renames, at three depths.
  const fs::path aside = _sandbox.home().string() + ".aside";
  fs::create_directories(aside);
  std::vector<std::pair<fs::path, fs::path>> killed;  // {temporary file, its copy aside}
  const Names files = {"top.plist", "one/page.json", "one/two/deep"};
  {
    // The write completes and its rename takes the temporary file away. A copy made at that moment
    // and later moved back to the old name therefore stands for what a killed write leaves.
    testsupport::KillPoint kill([&](const fs::path& from, const fs::path&) {
      const fs::path copy = aside / std::to_string(killed.size());
      fs::copy_file(from, copy);
      killed.emplace_back(from, copy);
    });
    for (const auto& file : files) {
      fs::create_directories((_root / file).parent_path());
      ASSERT_TRUE(FileManager::writeAtomically(_root / file, "whole " + file));
    }
  }
  ASSERT_EQ(killed.size(), 3u);
  // Done after the KillPoint's scope has ended, when all three writes are complete and their
  // destinations hold the new content.
  for (const auto& [temporary, copy] : killed) fs::rename(copy, temporary);
  fs::remove_all(aside);
  // Hidden items that are no such file.
  write(".keep", "");
  write(".page.abcde", "");
  write("one/.draft.new/page", "");
  fs::create_directories(_root / ".unpack.ABCDEF");

  EXPECT_EQ(FileManager::removeUnfinishedAtomicWrites(_root), 1u);
  EXPECT_FALSE(fs::exists(killed[0].first));
  EXPECT_TRUE(fs::exists(killed[1].first)) << "below the folder swept";
  // Without a depth the sweep took the one leftover directly in the folder. A depth of 2 also
  // reaches "one" and "one/two", which hold the other two.
  EXPECT_EQ(FileManager::removeUnfinishedAtomicWrites(_root, 2), 2u);
  for (const auto& [temporary, copy] : killed) EXPECT_FALSE(fs::exists(temporary)) << temporary;
  for (const auto& file : files) EXPECT_EQ(read(_root / file), "whole " + file);
  EXPECT_EQ(strayItems(_root, {"top.plist", "one", ".keep", ".page.abcde", ".unpack.ABCDEF"}), Names{});
  EXPECT_EQ(strayItems(_root / "one", {"page.json", "two", ".draft.new"}), Names{});
  // A missing folder counts as having nothing to remove.
  EXPECT_EQ(FileManager::removeUnfinishedAtomicWrites(_root / "missing", 3), 0u);
}

TEST_F(FileManagerTest, TheSweepPassesOverAWriteUnderWay) {
  const fs::path path = write("settings.plist", "old");
  std::promise<fs::path> atRename;
  std::promise<void> goOn;
  std::shared_future<void> mayGoOn = goOn.get_future().share();
  // Stops the writer when its temporary file is whole but not yet renamed, the moment at which it
  // looks just like a leftover by name.
  testsupport::KillPoint pause([&](const fs::path& from, const fs::path&) {
    // A promise can be set once, so this callback serves a single rename.
    atRename.set_value(from);
    mayGoOn.wait();
  });
  bool written = false;
  std::thread writer([&] { written = FileManager::writeAtomically(path, "new"); });
  // Returns when the writer has reached its rename, so the sweep below is certain to meet the
  // temporary file.
  const fs::path temporary = atRename.get_future().get();

  EXPECT_EQ(FileManager::removeUnfinishedAtomicWrites(_root), 0u);
  EXPECT_TRUE(fs::exists(temporary));
  // The writer waits for this inside the callback, so it has to come before the join. After the
  // join, written can be read without a lock.
  goOn.set_value();
  writer.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(read(path), "new");
  EXPECT_EQ(strayItems(_root, {"settings.plist"}), Names{});
}

TEST_F(FileManagerTest, ExchangeSwapsTwoItemsInOneStep) {
  write("draft/page", "old");
  write(".draft.new/page", "new");
  write(".draft.new/cover", "picture");
  // "cover" is on one side alone, so finding it on the other side, and gone from its own, shows
  // that the folders changed places whole instead of being merged.
  ASSERT_TRUE(FileManager::exchangeItems(_root / ".draft.new", _root / "draft"));
  EXPECT_EQ(read(_root / "draft/page"), "new");
  EXPECT_EQ(read(_root / "draft/cover"), "picture");
  EXPECT_EQ(read(_root / ".draft.new/page"), "old");
  EXPECT_FALSE(fs::exists(_root / ".draft.new/cover"));

  // With one side missing nothing moves.
  EXPECT_FALSE(FileManager::exchangeItems(_root / "missing", _root / "draft"));
  EXPECT_EQ(read(_root / "draft/page"), "new");
}

TEST_F(FileManagerTest, ReadFileGivesBytesOrNothing) {
  std::string bytes(70000, '\0');
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    // Since 7 is odd, cutting the product to one byte runs through all 256 values, zero included,
    // so no byte may be treated specially.
    bytes[index] = static_cast<char>(index * 7);
  }
  fs::path path = write("big", bytes);
  EXPECT_EQ(FileManager::readFile(path), bytes);
  EXPECT_FALSE(FileManager::readFile(_root / "missing"));
  EXPECT_FALSE(FileManager::readFile(_root)) << "a folder is not a file";
}

TEST_F(FileManagerTest, ModificationDateRoundTrip) {
  fs::path path = write("dated", "x");
  // The quarter of a second shows that the date is not cut to whole seconds on its way to the file
  // and back.
  auto date = std::chrono::system_clock::time_point(std::chrono::seconds(1500000000)) +
              std::chrono::milliseconds(250);
  ASSERT_TRUE(FileManager::setModificationDate(path, date));
  EXPECT_EQ(FileManager::modificationDate(path), date);
  EXPECT_FALSE(FileManager::modificationDate(_root / "missing"));
  EXPECT_FALSE(FileManager::setModificationDate(_root / "missing", date));
}

TEST_F(FileManagerTest, FreeDiskSpace) {
  auto space = FileManager::freeDiskSpace(Sandbox::homeDirectory());
  ASSERT_TRUE(space);
  EXPECT_GT(*space, 0u);
  EXPECT_FALSE(FileManager::freeDiskSpace(_root / "missing"));
}

TEST_F(FileManagerTest, BackupExclusionMark) {
  fs::path file = write("cache.bin", "x");
  fs::path folder = _root / "folder";
  fs::create_directory(folder);
  // Finds out whether this file system accepts user attributes. Where it does not, setting the
  // mark still reports success but the mark does not read back, so the expectation below follows
  // this probe.
  bool attributesWork = ::setxattr(file.c_str(), "user.probe", "1", 1, 0) == 0;

  for (const auto& path : {file, folder}) {
    SCOPED_TRACE(path.string());
    EXPECT_FALSE(FileManager::isExcludedFromBackup(path));
    EXPECT_TRUE(FileManager::setExcludedFromBackup(path, true));
    EXPECT_EQ(FileManager::isExcludedFromBackup(path), attributesWork);
    EXPECT_TRUE(FileManager::setExcludedFromBackup(path, false));
    EXPECT_FALSE(FileManager::isExcludedFromBackup(path));
    EXPECT_TRUE(FileManager::setExcludedFromBackup(path, false)) << "clearing twice is fine";
  }
  // Unlike missing attribute support, a missing item makes the setter fail; asked about, it reads
  // as not excluded.
  EXPECT_FALSE(FileManager::setExcludedFromBackup(_root / "missing", true));
  EXPECT_FALSE(FileManager::isExcludedFromBackup(_root / "missing"));
}

}  // namespace
}  // namespace foundation
