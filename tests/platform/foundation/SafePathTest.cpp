/*
 * Tests joining an untrusted relative path to a base folder, and the matching check on whole
 * paths, against a real tree of folders and symbolic links. SetUp builds that tree inside a
 * temporary sandbox, so links are followed on disk and not just compared as text. A refused join
 * gives nullopt, while an accepted one gives a path that still has the link names in it.
 */
#include "platform/foundation/SafePath.h"

#include <fstream>

#include <gtest/gtest.h>

#include "testing/TemporarySandbox.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// base/ holds: sub/ (a folder), in -> sub, self -> base, out -> a folder
// outside, dangling -> a missing file outside, hop -> hop2 -> outside,
// relative-out -> ../outside.
class SafePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _base = _sandbox.path("base");
    _outside = _sandbox.path("outside");
    fs::create_directories(_base / "sub");
    fs::create_directories(_outside);
    // Gives out/secret an existing target, while out/new-file names one that does not exist; both
    // must be refused.
    std::ofstream(_outside / "secret") << "s";
    fs::create_directory_symlink(_base / "sub", _base / "in");
    fs::create_directory_symlink(_base, _base / "self");
    fs::create_directory_symlink(_outside, _base / "out");
    // Writing through this link would create a file outside the base. An existence check that
    // follows links sees nothing here, so a missing target must not count as harmless.
    fs::create_symlink(_outside / "created-by-write", _base / "dangling");
    fs::create_symlink(_base / "hop2", _base / "hop");
    fs::create_symlink(_outside / "missing", _base / "hop2");
    // A relative target is read from the folder that holds the link, so this one leads from base/
    // to its sibling.
    fs::create_symlink("../outside", _base / "relative-out");
  }

  testsupport::TemporarySandbox _sandbox;
  fs::path _base;
  fs::path _outside;
};

TEST_F(SafePathTest, RefusesPathsThatLeaveTheBase) {
  // The s suffix keeps the NUL bytes: without it "a/\0/b" would end at the NUL and become "a/", an
  // ordinary path. "self" is refused because it resolves to the base itself, though paths below it
  // can be accepted.
  const std::string hostile[] = {
      "",
      "/",
      "/etc/passwd",
      "\\windows\\system32",
      "..",
      "../x",
      "a/../../x",
      "a/../b",  // stays inside, but any ".." is refused
      "a\\..\\..\\x",
      ".",
      "./",
      "a/\0/b"s,
      "name\0.jpg"s,
      "out",
      "out/secret",
      "out/new-file",
      "relative-out/secret",
      "dangling",
      "hop",
      "hop/below",
      "in/../../outside",
      "self",
  };
  for (const auto& relative : hostile) {
    SCOPED_TRACE("path: " + relative);
    EXPECT_EQ(SafePath::join(_base, relative), std::nullopt);
  }
}

TEST_F(SafePathTest, JoinsPathsThatStayInside) {
  struct Case {
    const char* relative;
    const char* expected;
  };
  // Dot parts, doubled slashes and a trailing slash disappear, and a backslash separates parts
  // like a slash. Only a part that is exactly ".." is refused, so "..." and "..hidden" are plain
  // names.
  const Case cases[] = {
      {"file.jpg", "file.jpg"},
      {"comics/123/page-1.webp", "comics/123/page-1.webp"},
      {"./a//b/", "a/b"},
      {"a\\b.txt", "a/b.txt"},
      {"...", "..."},
      {"..hidden", "..hidden"},
      {"in/page.jpg", "in/page.jpg"},
      {"self/sub/x", "self/sub/x"},
      {"sub", "sub"},
      {"new/folder/file", "new/folder/file"},
      {"\xe6\xbc\xab\xe7\x94\xbb/\xe7\xac\xac\x31\xe8\xaf\x9d.txt",
       "\xe6\xbc\xab\xe7\x94\xbb/\xe7\xac\xac\x31\xe8\xaf\x9d.txt"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.relative);
    EXPECT_EQ(SafePath::join(_base, entry.relative), _base / entry.expected);
  }
}

TEST_F(SafePathTest, BaseThatIsALinkOrMissingStillWorks) {
  // The base is resolved for the check, yet the result starts with the base as the caller spelled
  // it. Going through the link must not hide that out/ leaves the tree.
  fs::create_directory_symlink(_base, _sandbox.path("base-link"));
  EXPECT_EQ(SafePath::join(_sandbox.path("base-link"), "sub/x"),
            _sandbox.path("base-link") / "sub/x");
  EXPECT_EQ(SafePath::join(_sandbox.path("base-link"), "out/x"), std::nullopt);
  EXPECT_EQ(SafePath::join(_sandbox.path("not-yet"), "a/b"), _sandbox.path("not-yet") / "a/b");
  // An empty base is refused, whereas a base that does not exist yet is accepted.
  EXPECT_EQ(SafePath::join(fs::path(), "a"), std::nullopt);
}

TEST_F(SafePathTest, IsInsideComparesWholeParts) {
  struct Case {
    fs::path path;
    bool inside;
  };
  // The base does not count as inside itself. In the last row sub/.. leads back to the base and
  // the next ".." leaves it.
  const Case cases[] = {
      {_base / "sub/x", true},
      {_base / "in/x", true},
      {_base, false},
      {_base / "out/secret", false},
      {_sandbox.path("base-other/x"), false},  // shares the prefix text only
      {_base / "sub/../../outside", false},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.path.string());
    EXPECT_EQ(SafePath::isInside(_base, entry.path), entry.inside);
  }
}

}  // namespace
}  // namespace foundation
