/*
 * Builds zip archives with minizip, unpacks them through Zip, and compares the resulting trees,
 * error codes and leftovers. Archives are written under _root while destinations lie in _work, so
 * whatever an unpack leaves behind shows up in _work. The failure tests craft odd entries or
 * change bytes of a finished archive, then check that the destination is absent or exactly as it
 * was. Another group plants folders named like unfinished unpacks and checks which ones the sweeps
 * remove. The fixture makes a fresh root for each test and deletes it afterwards.
 */
#include "platform/foundation/Zip.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <minizip/zip.h>

namespace foundation {
namespace {

namespace fs = std::filesystem;

// The defaults make {"a.txt", "A"} a deflated file without a mode, and a name ending in "/" stands
// for a folder. Method 0 stores the data as it is, so a test can find and change a given content
// byte in the archive.
struct ArchiveEntry {
  std::string name;
  std::string data;
  // Unix mode in the upper half of the external attributes; 0 for none.
  unsigned mode = 0;
  int method = Z_DEFLATED;
};

// Names go into the archive exactly as given, with no cleaning, which is how entries such as
// "../evil" can be made. Returns false if the archive can't be created or any step fails.
bool writeArchive(const fs::path& path, const std::vector<ArchiveEntry>& entries) {
  zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (archive == nullptr) {
    return false;
  }
  // Once a step fails, ok stays false and the short-circuit skips the remaining minizip calls, yet
  // the loop still runs on to the close below.
  bool ok = true;
  for (const ArchiveEntry& entry : entries) {
    zip_fileinfo info{};
    // The Unix mode sits in the upper 16 bits. For 0120777 that includes the file type bits
    // 0120000, which mark a symbolic link.
    info.external_fa = static_cast<uLong>(entry.mode) << 16;
    // The high byte 3 names Unix as the system that made the entry, and 20 stands for version 2.0
    // of the format. The host byte is what gives the mode bits above their Unix meaning.
    const uLong madeByUnix = (3u << 8) | 20u;
    // The negative window size asks for raw deflate data without a zlib header, as the zip format
    // requires.
    ok = ok && zipOpenNewFileInZip4_64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                       nullptr, entry.method, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                       DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeByUnix, 0,
                                       0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(archive, entry.data.data(),
                                   static_cast<unsigned>(entry.data.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(archive) == ZIP_OK;
  }
  // zipClose stands first in the condition so that it also runs after a failed step; with ok in
  // front, the handle would leak.
  return zipClose(archive, nullptr) == ZIP_OK && ok;
}

// A file that can't be opened reads as empty text, just like an empty file, so tests that care
// about the difference also check for existence.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes missing parent folders and replaces a file that is already there.
void writeFile(const fs::path& path, std::string_view data) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Every file and folder under root with file contents ("<dir>" for folders).
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> tree;
  if (!fs::exists(root)) {
    return tree;
  }
  // The iterator doesn't descend into linked folders by default, so the snapshot stays inside
  // root.
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    const std::string relative = item.path().lexically_relative(root).generic_string();
    // Has to be tested before is_directory(), which follows links and would report a linked folder
    // as an ordinary one.
    if (item.is_symlink()) {
      tree[relative] = "<link>";
    } else if (item.is_directory()) {
      tree[relative] = "<dir>";
    } else {
      tree[relative] = readFile(item.path());
    }
  }
  return tree;
}

// Writes the value with its lowest byte first, the order used in zip headers: 10 becomes 0a 00 00
// 00. There is no bounds check, so offset + 4 must not exceed the size of bytes.
void patch32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
  }
}

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string; afterwards
    // pattern holds the name of the folder it made.
    std::string pattern = (fs::temp_directory_path() / "ZipTest-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
    _work = _root / "work";  // the parent folder of every destination
    fs::create_directories(_work);
  }
  void TearDown() override { fs::remove_all(_root); }

  // Uses EXPECT because ASSERT can't be used in a function that returns a value. A second call
  // with the same name overwrites the first archive, so archives needed at the same time must be
  // given different names.
  fs::path archive(const std::vector<ArchiveEntry>& entries, std::string_view name = "in.zip") {
    fs::path path = _root / name;
    EXPECT_TRUE(writeArchive(path, entries));
    return path;
  }

  // Nothing but the named destination may be left in its parent folder.
  void expectNoLeftovers(std::set<std::string> allowed = {"book"}) {
    // Looks at the direct children of _work alone. The set says what may be there, not what must
    // be, so a missing "book" goes unreported; passing {} demands an empty folder.
    for (const auto& item : fs::directory_iterator(_work)) {
      EXPECT_TRUE(allowed.count(item.path().filename().string()))
          << "left behind: " << item.path().filename();
    }
  }

  fs::path _root;
  fs::path _work;
};

TEST_F(ZipTest, UnpacksFilesAndFoldersIntoNewDestination) {
  // "chapter/text" has no entry of its own and must be made on account of its file. The explicit
  // length 10 counts the two picture bytes, the space and the seven letters.
  const fs::path zip = archive({
      {"chapter/", ""},
      {"chapter/001.jpg", std::string("\xff\xd8 picture", 10)},
      {"chapter/text/page.txt", "第一页"},
      {"./index.json", "{}", 0, 0},
      {"stored.bin", std::string(1000, 'z'), 0, 0},
  });
  const fs::path destination = _work / "book";
  const UnzipResult result = Zip::unzipFile(zip, destination);
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(result.error, ZipError::None);
  // The list holds files only, with the leading "./" removed; folders appear in the tree below but
  // not here.
  EXPECT_EQ(result.files,
            (std::vector<std::string>{"chapter/001.jpg", "chapter/text/page.txt", "index.json", "stored.bin"}));
  const std::map<std::string, std::string> expected{
      {"chapter", "<dir>"},
      {"chapter/001.jpg", std::string("\xff\xd8 picture", 10)},
      {"chapter/text", "<dir>"},
      {"chapter/text/page.txt", "第一页"},
      {"index.json", "{}"},
      {"stored.bin", std::string(1000, 'z')},
  };
  EXPECT_EQ(snapshot(destination), expected);
  expectNoLeftovers();
}

TEST_F(ZipTest, CreatesMissingParentFolders) {
  const fs::path zip = archive({{"a.txt", "A"}});
  const fs::path destination = _work / "book" / "deep" / "er";
  ASSERT_TRUE(Zip::unzipFile(zip, destination));
  EXPECT_EQ(readFile(destination / "a.txt"), "A");
}

TEST_F(ZipTest, AFailedUnpackRemovesTheParentFoldersItMade) {
  std::string story(4000, 's');
  const fs::path damaged = archive({{"story.txt", story, 0, 0}}, "damaged.zip");
  std::string bytes = readFile(damaged);
  // A local file header takes 30 bytes, followed by the 9 characters of the name, so this flips
  // byte 100 of the stored data, at offset 139. All sizes still match, so just the checksum can
  // reveal the change, after data has been written.
  bytes[30 + std::string("story.txt").size() + 100] ^= 0x55;
  writeFile(damaged, bytes);
  UnzipLimits small;
  // The entry declares 4000 bytes against a cap of 100, so this case can fail before anything is
  // unpacked.
  small.maxTotalBytes = 100;
  struct Case {
    const char* label;
    fs::path archive;
    UnzipLimits limits;
    ZipError expected;
  };
  const Case cases[] = {
      {"damaged data, found while writing", damaged, {}, ZipError::Corrupt},
      {"over the cap, found before writing", archive({{"big.txt", story}}, "big.zip"), small, ZipError::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const UnzipResult result = Zip::unzipFile(c.archive, _work / "shelf" / "deep" / "book", c.limits);
    EXPECT_EQ(result.error, c.expected) << Zip::errorName(result.error) << " " << result.message;
    // "shelf" and "deep" were both made for this unpack, so both have to go, while _work was there
    // before and stays.
    EXPECT_FALSE(fs::exists(_work / "shelf"));
    EXPECT_TRUE(fs::is_directory(_work));
    // A parent that was there before stays, and so does what it holds.
    writeFile(_work / "shelf" / "keep.txt", "mine");
    EXPECT_FALSE(Zip::unzipFile(c.archive, _work / "shelf" / "deep" / "book", c.limits));
    // Now "shelf" exists beforehand, so only "deep" may be removed again.
    EXPECT_EQ(snapshot(_work / "shelf"), (std::map<std::string, std::string>{{"keep.txt", "mine"}}));
    // Clears the folder so that the next case also starts without any parents.
    fs::remove_all(_work / "shelf");
  }
}

TEST_F(ZipTest, RemovesUnpackFoldersLeftByAnEndedProcess) {
  // Named as the unpack names them: "." + destination + ".unzip-" + six characters.
  const std::vector<fs::path> unfinished = {
      _work / ".book.unzip-Ab12Cd",
      _work / "book" / "chapters" / ".7.unzip-000000",
      _work / "book" / ".a.b.unzip-zzZZzz",
  };
  for (const fs::path& folder : unfinished) {
    writeFile(folder / "page" / "1.json", "half");
  }
  // A finished chapter right beside the leftover ".7" folder must survive the sweep.
  writeFile(_work / "book" / "chapters" / "7" / "1.json", "done");
  const std::vector<fs::path> others = {
      _work / ".hidden" / "x",            // another hidden folder
      _work / "book.unzip-Ab12Cd" / "x",  // no leading dot
      _work / ".book.unzip-Ab12C" / "x",  // five characters
      _work / ".book.unzip-Ab12C!" / "x", // not what mkdtemp picks
      _work / ".file.unzip-Ab12Cd",       // a file, not a folder
  };
  for (const fs::path& path : others) {
    writeFile(path, "keep");
  }
  // Links are not followed, nor removed.
  const fs::path outside = _root / "outside";
  writeFile(outside / ".x.unzip-Ab12Cd" / "x", "keep");
  // Two separate traps: "linked" leads to a folder with a matching name that must not be entered,
  // and ".y.unzip-Ab12Cd" is a link whose own name matches.
  fs::create_directory_symlink(outside, _work / "linked");
  fs::create_directory_symlink(outside / ".x.unzip-Ab12Cd", _work / ".y.unzip-Ab12Cd");

  // The result counts removed folders, not the files inside them: 3 here.
  EXPECT_EQ(Zip::removeUnfinishedUnpacks(_work), unfinished.size());
  for (const fs::path& folder : unfinished) {
    EXPECT_FALSE(fs::exists(folder)) << folder;
  }
  for (const fs::path& path : others) {
    EXPECT_EQ(readFile(path), "keep") << path;
  }
  EXPECT_EQ(readFile(_work / "book" / "chapters" / "7" / "1.json"), "done");
  EXPECT_EQ(readFile(outside / ".x.unzip-Ab12Cd" / "x"), "keep");
  EXPECT_TRUE(fs::is_symlink(_work / ".y.unzip-Ab12Cd"));
  // A root that doesn't exist counts as nothing to remove, not as an error.
  EXPECT_EQ(Zip::removeUnfinishedUnpacks(_root / "missing"), 0u);
}

TEST_F(ZipTest, TheSweepPassesOverUnpacksRunningInThisProcess) {
  // An abandoned folder for the same destination as the running unpack below. Their names have the
  // same form, so the name alone can't tell them apart.
  writeFile(_work / ".book.unzip-Ab12Cd" / "page" / "1.json", "half");
  {
    // Held in a block so that its destructor runs, and removes the folder, before the final check
    // that _work is empty.
    Zip::UnpackFolder running(_work / "book");
    ASSERT_FALSE(running.path().empty());
    EXPECT_EQ(running.path().parent_path(), _work);
    EXPECT_TRUE(running.path().filename().string().starts_with(".book.unzip-")) << running.path();
    writeFile(running.path() / "page" / "2.json", "being written");
    // Named through another path to the same folder, it is still known.
    const fs::path linked = _root / "linked";
    fs::create_directory_symlink(_work, linked);

    // The 1 is the abandoned folder; the running one is neither counted nor removed.
    EXPECT_EQ(Zip::removeUnfinishedUnpacks(linked), 1u);
    EXPECT_FALSE(fs::exists(_work / ".book.unzip-Ab12Cd"));
    EXPECT_EQ(readFile(running.path() / "page" / "2.json"), "being written");
    // With the abandoned folder gone, just the running one matches, so nothing is left to remove.
    EXPECT_EQ(Zip::removeUnfinishedUnpacks(_work), 0u);
    EXPECT_TRUE(fs::is_directory(running.path()));
  }
  // An unpack that ended takes its folder along.
  EXPECT_TRUE(fs::is_empty(_work));
}

TEST_F(ZipTest, TheSweepOfOneFolderLooksDirectlyInsideItAlone) {
  const fs::path chapters = _work / "book" / "chapters";
  const std::vector<fs::path> unfinished = {chapters / ".7.unzip-000000", chapters / ".8.unzip-Ab12Cd"};
  for (const fs::path& folder : unfinished) writeFile(folder / "page" / "1.json", "half");
  const std::vector<fs::path> others = {
      chapters / "7" / "1.json",                      // a chapter unpacked
      chapters / "7" / ".x.unzip-Ab12Cd" / "1.json",  // deeper down
      _work / "book" / ".chapters.unzip-Ab12Cd" / "x",  // above
      chapters / ".file.unzip-Ab12Cd",                // a file
  };
  for (const fs::path& path : others) writeFile(path, "keep");
  // A running unpack in the very folder being swept; it must be missing from the count of 2 below.
  Zip::UnpackFolder running(chapters / "9");
  ASSERT_EQ(running.path().parent_path(), chapters);

  EXPECT_EQ(Zip::removeUnfinishedUnpacksIn(chapters), unfinished.size());
  for (const fs::path& folder : unfinished) EXPECT_FALSE(fs::exists(folder)) << folder;
  for (const fs::path& path : others) EXPECT_EQ(readFile(path), "keep") << path;
  EXPECT_TRUE(fs::is_directory(running.path()));
  EXPECT_EQ(Zip::removeUnfinishedUnpacksIn(_work / "missing"), 0u);
}

TEST_F(ZipTest, RefusesHostileEntries) {
  struct Case {
    const char* label;
    ArchiveEntry entry;
  };
  // Backslashes must count as separators too, although on Unix "..\evil" would be an ordinary file
  // name. "chapter/../../evil" goes down one level and up two, so it ends outside. For the link
  // entries, the data is the target the link would point to.
  const Case cases[] = {
      {"parent", {"../evil", "x"}},
      {"nested parent", {"chapter/../../evil", "x"}},
      {"backslash parent", {"..\\evil", "x"}},
      {"absolute", {"/tmp/abs-evil", "x"}},
      {"backslash absolute", {"\\abs-evil", "x"}},
      {"drive letter", {"C:/evil", "x"}},
      {"symbolic link", {"link", "/etc/passwd", 0120777}},
      {"link in folder", {"chapter/link", "..", 0120755}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A harmless entry first: it must not survive the refusal either.
    const fs::path zip = archive({{"good.txt", "fine"}, c.entry});
    const UnzipResult result = Zip::unzipFile(zip, _work / "book");
    EXPECT_EQ(result.error, ZipError::UnsafeEntry) << Zip::errorName(result.error);
    EXPECT_FALSE(result.message.empty());
    EXPECT_TRUE(result.files.empty());
    EXPECT_FALSE(fs::exists(_work / "book"));
    // From a folder directly in _work, "../evil" would land in _work/evil; this line covers one
    // level higher.
    EXPECT_FALSE(fs::exists(_root / "evil"));
    EXPECT_FALSE(fs::exists(_work / "evil"));
    EXPECT_FALSE(fs::exists("/tmp/abs-evil"));
    expectNoLeftovers({});
  }
}

TEST_F(ZipTest, RefusesArchivesOverTheCap) {
  UnzipLimits limits;
  limits.maxTotalBytes = 1024 * 1024;
  struct Case {
    const char* label;
    std::vector<ArchiveEntry> entries;
  };
  // The zeros shrink to a small archive, so the cap has to apply to the unpacked size. In the
  // second case each file of 600 KiB is below the cap of 1024 KiB, but the two add up to 1200 KiB.
  const Case cases[] = {
      {"one bomb", {{"zeros.bin", std::string(2 * 1024 * 1024, '\0')}}},
      {"many small", {{"a", std::string(600 * 1024, 'a')}, {"b", std::string(600 * 1024, 'b')}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const UnzipResult result = Zip::unzipFile(archive(c.entries), _work / "book", limits);
    EXPECT_EQ(result.error, ZipError::TooLarge);
    EXPECT_FALSE(fs::exists(_work / "book"));
    expectNoLeftovers({});
  }
  // Exactly at the cap is allowed.
  EXPECT_TRUE(Zip::unzipFile(archive({{"full", std::string(1024 * 1024, 'f')}}), _work / "book", limits));
}

TEST_F(ZipTest, RefusesTooManyEntries) {
  UnzipLimits limits;
  // The three entries hold one byte each, so it is their number that is refused; the error is the
  // same as for too many bytes.
  limits.maxEntries = 2;
  const UnzipResult result =
      Zip::unzipFile(archive({{"a", "1"}, {"b", "2"}, {"c", "3"}}), _work / "book", limits);
  EXPECT_EQ(result.error, ZipError::TooLarge);
  EXPECT_FALSE(fs::exists(_work / "book"));
}

TEST_F(ZipTest, DoesNotTrustDeclaredSizes) {
  // A 2 MiB entry whose headers claim 10 bytes passes the declared-size check.
  const fs::path zip = archive({{"liar.bin", std::string(2 * 1024 * 1024, '\0')}});
  std::string bytes = readFile(zip);
  const std::size_t local = bytes.find("PK\x03\x04");
  const std::size_t central = bytes.find("PK\x01\x02");
  ASSERT_NE(local, std::string::npos);
  ASSERT_NE(central, std::string::npos);
  // The unpacked size stands at offset 22 of the local header and at offset 24 of the central
  // directory entry. Both are changed so that the two headers agree with each other.
  patch32(bytes, local + 22, 10);
  patch32(bytes, central + 24, 10);
  writeFile(zip, bytes);
  UnzipLimits limits;
  limits.maxTotalBytes = 1024 * 1024;
  const UnzipResult result = Zip::unzipFile(zip, _work / "book", limits);
  // Reading stops at the declared size, where the checksum no longer matches.
  EXPECT_EQ(result.error, ZipError::Corrupt) << Zip::errorName(result.error);
  EXPECT_FALSE(fs::exists(_work / "book"));
  expectNoLeftovers({});
}

TEST_F(ZipTest, ReportsDamagedArchives) {
  const std::string text = "Once upon a time there was a reader who read every night. ";
  std::string story;
  // The running numbers vary the text, which keeps its compressed form long enough to reach the
  // bytes that a case below flips.
  for (int i = 0; i < 200; ++i) {
    story += text + std::to_string(i);
  }
  struct Case {
    const char* label;
    int method;
    // Changes the archive bytes; the data of the only entry begins at dataStart.
    std::function<void(std::string& bytes, std::size_t dataStart)> damage;
    ZipError expected;
  };
  // Damage inside the data leaves the archive readable and shows up as Corrupt while unpacking. A
  // zip keeps its directory at the end, so cutting off the second half loses it and the archive
  // can't even be opened.
  const Case cases[] = {
      {"flipped stored byte", 0, [](std::string& b, std::size_t s) { b[s + 100] ^= 0x55; }, ZipError::Corrupt},
      {"flipped deflated bytes", Z_DEFLATED,
       [](std::string& b, std::size_t s) {
         for (std::size_t i = 20; i < 60; ++i) b[s + i] ^= 0x5a;
       },
       ZipError::Corrupt},
      {"truncated", Z_DEFLATED, [](std::string& b, std::size_t) { b.resize(b.size() / 2); },
       ZipError::CannotOpen},
      {"not a zip", 0, [](std::string& b, std::size_t) { b = "just some text, no archive"; },
       ZipError::CannotOpen},
      {"empty file", 0, [](std::string& b, std::size_t) { b.clear(); }, ZipError::CannotOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Writes the archive anew in every pass, so each kind of damage starts from an intact one.
    const fs::path zip = archive({{"story.txt", story, 0, c.method}});
    std::string bytes = readFile(zip);
    // 30 header bytes plus 9 for the name put the data at offset 39.
    const std::size_t dataStart = 30 + std::string("story.txt").size();
    c.damage(bytes, dataStart);
    writeFile(zip, bytes);
    const UnzipResult result = Zip::unzipFile(zip, _work / "book");
    EXPECT_EQ(result.error, c.expected) << Zip::errorName(result.error) << " " << result.message;
    EXPECT_FALSE(fs::exists(_work / "book"));
    expectNoLeftovers({});
  }
  // A missing archive gives the same error as a file that isn't a zip.
  EXPECT_EQ(Zip::unzipFile(_root / "missing.zip", _work / "book").error, ZipError::CannotOpen);
}

TEST_F(ZipTest, MergesIntoExistingDestination) {
  const fs::path destination = _work / "book";
  writeFile(destination / "keep.txt", "mine");
  writeFile(destination / "images" / "old.jpg", "old picture");
  writeFile(destination / "page1.txt", "old page");
  // Covers the ways a merge can go: a file replaced, a file added to a folder that already has
  // one, and a new folder. "keep.txt" and "images/old.jpg" are not in the archive and must stay.
  const fs::path zip = archive({
      {"page1.txt", "new page"},
      {"images/new.jpg", "new picture"},
      {"chapter2/", ""},
      {"chapter2/p.txt", "p"},
  });
  const UnzipResult result = Zip::unzipFile(zip, destination);
  ASSERT_TRUE(result) << result.message;
  const std::map<std::string, std::string> expected{
      {"keep.txt", "mine"},
      {"images", "<dir>"},
      {"images/old.jpg", "old picture"},
      {"images/new.jpg", "new picture"},
      {"page1.txt", "new page"},
      {"chapter2", "<dir>"},
      {"chapter2/p.txt", "p"},
  };
  EXPECT_EQ(snapshot(destination), expected);
  expectNoLeftovers();
}

TEST_F(ZipTest, FailureKeepsExistingDestination) {
  const fs::path destination = _work / "book";
  writeFile(destination / "keep.txt", "mine");
  writeFile(destination / "page1.txt", "old page");
  // Taken once before the loop: each case must leave the tree unchanged, so it serves them all.
  const auto before = snapshot(destination);
  struct Case {
    const char* label;
    std::vector<ArchiveEntry> entries;
    ZipError expected;
  };
  // In the first two cases a good entry comes before the refused one, and "page1.txt" must still
  // hold its old text. The conflicts arise from what is on disk: "keep.txt" is a file but would
  // have to be a folder, and "page1.txt/" asks for a folder where a file stands.
  const Case cases[] = {
      {"hostile after good", {{"page1.txt", "replaced?"}, {"../evil", "x"}}, ZipError::UnsafeEntry},
      {"file over folder", {{"page1.txt", "replaced?"}, {"keep.txt/inner", "x"}}, ZipError::DestinationConflict},
      {"folder over file", {{"page1.txt/", ""}}, ZipError::DestinationConflict},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const UnzipResult result = Zip::unzipFile(archive(c.entries), destination);
    EXPECT_EQ(result.error, c.expected) << Zip::errorName(result.error) << " " << result.message;
    EXPECT_EQ(snapshot(destination), before);
    expectNoLeftovers();
  }
}

TEST_F(ZipTest, WillNotWriteThroughLinksInDestination) {
  const fs::path destination = _work / "book";
  const fs::path outside = _root / "outside";
  fs::create_directories(outside);
  fs::create_directories(destination);
  // The entry name "link/planted.txt" is harmless in itself; just a look at the destination shows
  // that it would lead out of it. Hence the conflict error and not the one for unsafe entries.
  fs::create_directory_symlink(outside, destination / "link");
  const UnzipResult result = Zip::unzipFile(archive({{"link/planted.txt", "x"}}), destination);
  EXPECT_EQ(result.error, ZipError::DestinationConflict);
  EXPECT_TRUE(fs::is_empty(outside));
  expectNoLeftovers();
}

TEST_F(ZipTest, DestinationThatIsAFileIsRefused) {
  // A file stands where the destination folder should be. It must be refused and keep its
  // contents, not be replaced by a folder.
  writeFile(_work / "book", "a file");
  const UnzipResult result = Zip::unzipFile(archive({{"a.txt", "A"}}), _work / "book");
  EXPECT_EQ(result.error, ZipError::DestinationConflict);
  EXPECT_EQ(readFile(_work / "book"), "a file");
}

}  // namespace
}  // namespace foundation
