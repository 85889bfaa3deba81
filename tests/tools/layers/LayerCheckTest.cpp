// The layer check on small fixture trees in a temporary folder: a clean tree
// passes, an upward include, a two-way pair, a longer cycle inside a layer, an
// include between sibling areas, a file at the root of app/, an area the table
// does not place and a stale allowance each fail with the file and include
// line named.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "tools/layers/LayerCheck.h"

namespace {

// The table that most tests write to app/Layers.txt. Lowest first, services is at index 0,
// features 1, screens 2 and shell 3, which is how the parser test addresses them. The text ends in
// a newline, so a test can append an allow line directly.
constexpr const char* kTable = R"(# fixture layers, lowest first
layer services  shared services
  Base          utilities
  Net           requests
layer features  feature areas
  Books         the books
  Comments      the comments
  Shelf         the shelf
layer screens   screens that are siblings
  Home          the home page
  Reader        the reader
layer shell     the shell
  Shell         the application delegate
siblings screens
)";

// A fresh folder for one test, removed afterwards.
class TemporaryFolder {
 public:
  // mkdtemp() replaces the X's in place, so the pattern must be a writable string and holds the
  // real name only after the call. On failure _path stays empty, which tells the destructor that
  // there is nothing to remove.
  TemporaryFolder() {
    std::error_code error;
    const auto base = std::filesystem::temp_directory_path(error);
    std::string pattern = (error ? std::filesystem::path("/tmp") : base) / "brimel-layers-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "could not make a temporary folder";
      return;
    }
    _path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code error;
    // The overload with an error code reports a filesystem failure instead of throwing, as a throw
    // out of a destructor would end the program.
    if (!_path.empty()) std::filesystem::remove_all(_path, error);
  }
  // A copy would remove the same folder a second time, and too early for the other owner.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& home() const { return _path; }
  std::filesystem::path path(const std::string& relative) const { return _path / relative; }

 private:
  std::filesystem::path _path;
};

class LayerCheckTest : public ::testing::Test {
 protected:
  // Makes the parent folders first, since a file stream does not. Opening truncates, so writing a
  // path again replaces the file, which is how tests spoil one file of the clean tree. The stream
  // is a temporary, closed at the end of its statement, so the text is on disk before run() reads
  // it.
  void write(const std::string& path, const std::string& text) {
    const auto file = _home.path(path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // A clean tree: every include goes down or stays in its area, and same-layer
  // areas include each other one way.
  void writeCleanTree() {
    // Some included headers, such as app/Comments/Comment.h, are never written. The tree must pass
    // all the same, so the check may not require an included file to exist.
    write("app/Layers.txt", kTable);
    write("app/Base/Strings.h", "#pragma once\n");
    write("app/Net/Request.h", "#pragma once\n#include \"app/Base/Strings.h\"\n");
    write("app/Net/Request.cpp", "#include \"app/Net/Request.h\"\n");
    write("app/Books/Book.h", "#pragma once\n#include \"app/Net/Request.h\"\n");
    write("app/Comments/Comment.cpp", "#include \"app/Books/Book.h\"\n#include \"app/Base/Strings.h\"\n");
    // With Comment.cpp including Books, this gives Shelf to Comments to Books, one way. The pair
    // and cycle tests each add one include that closes a loop with these.
    write("app/Shelf/Shelf.cpp", "#include \"app/Comments/Comment.h\"\n");
    write("app/Home/Home.cpp", "#include \"app/Shelf/Shelf.h\"\n");
    write("app/Reader/Reader.cpp", "#include \"app/Books/Book.h\"\n");
    write("app/Shell/AppDelegate.cpp", "#include \"app/Shelf/Shelf.h\"\n#include \"app/Home/Home.h\"\n");
  }

  // Reads the table and the tree from disk on each call, so a test can change a file and run
  // again.
  layers::Report run() {
    return layers::check(layers::readTable(_home.path("app/Layers.txt")), _home.home());
  }

  // One problem a line, so that a test can search for a fragment whatever the order of the
  // problems, and print them all when it fails.
  static std::string joined(const layers::Report& report) {
    std::string text;
    for (const auto& problem : report.problems) text += problem + "\n";
    return text;
  }

  // GoogleTest makes a new fixture object for each test, so no files carry over from one test to
  // another.
  TemporaryFolder _home;
};

TEST_F(LayerCheckTest, ReadsLayersAreasAndAllowances) {
  const auto table = layers::parseTable(std::string(kTable) + "allow app/Base/A.cpp app/Books/Book.h\n");
  ASSERT_EQ(table.layers.size(), 4u);
  EXPECT_EQ(table.layers[0].name, "services");
  EXPECT_EQ(table.layers[0].description, "shared services");
  // Areas keep the order of the table and lose their descriptions.
  EXPECT_EQ(table.layers[1].areas, (std::vector<std::string>{"Books", "Comments", "Shelf"}));
  EXPECT_FALSE(table.layers[1].siblings);
  // The siblings line comes after all the layers and marks one of them by name, here index 2.
  EXPECT_TRUE(table.layers[2].siblings);
  EXPECT_EQ(table.allowed.size(), 1u);
  EXPECT_TRUE(table.errors.empty());
}

// The area is the folder right under app/, however deep the file lies: app/BOOK/Unlock/X.cpp gives
// BOOK. A path outside app/ gives an empty string.
TEST_F(LayerCheckTest, AreasOfPaths) {
  EXPECT_EQ(layers::areaOf("app/BOOK/Unlock/X.cpp"), "BOOK");
  EXPECT_EQ(layers::areaOf("app/Shell/AppDelegate.h"), "Shell");
  EXPECT_EQ(layers::areaOf("platform/ui/View.h"), "");
}

TEST_F(LayerCheckTest, CleanTreePasses) {
  writeCleanTree();
  const auto report = run();
  EXPECT_TRUE(report.ok()) << joined(report);
  // Each area here includes the next one. Shell also includes Shelf directly, but the way through
  // Home is longer. Reader is absent because no area includes it and its own chain, Reader, Books,
  // Net, Base, has only four.
  EXPECT_EQ(report.longestChain,
            (std::vector<std::string>{"Shell", "Home", "Shelf", "Comments", "Books", "Net", "Base"}));
}

TEST_F(LayerCheckTest, UpwardIncludeFailsWithFileAndLine) {
  writeCleanTree();
  // The first include stays inside Net and is legal, so the reported line must be 2, counted from
  // 1.
  write("app/Net/Request.cpp", "#include \"app/Net/Request.h\"\n#include \"app/Books/Book.h\"\n");
  const auto report = run();
  ASSERT_FALSE(report.ok());
  const std::string text = joined(report);
  EXPECT_NE(text.find("app/Net/Request.cpp:2: #include \"app/Books/Book.h\": upward include"), std::string::npos)
      << text;
}

TEST_F(LayerCheckTest, IncludeOfTheShellFromBelowFails) {
  writeCleanTree();
  write("app/Base/Strings.cpp", "#include \"app/Shell/AppDelegate.h\"\n");
  const std::string text = joined(run());
  EXPECT_NE(text.find("app/Base/Strings.cpp:1: #include \"app/Shell/AppDelegate.h\": upward include"),
            std::string::npos)
      << text;
}

// Either way round, one include between two sibling areas fails, though it
// makes no cycle.
TEST_F(LayerCheckTest, IncludeBetweenSiblingAreasFails) {
  // The clean tree is written again on each pass, which undoes the include that the previous pass
  // put in. Otherwise the second pass would test a two-way pair instead of a single include.
  for (const auto& [file, included] : {std::pair<std::string, std::string>{"app/Home/Home.cpp", "app/Reader/Reader.h"},
                                       {"app/Reader/Reader.cpp", "app/Home/Home.h"}}) {
    writeCleanTree();
    write(file, "#include \"app/Books/Book.h\"\n#include \"" + included + "\"\n");
    const std::string text = joined(run());
    EXPECT_NE(text.find(file + ":2: #include \"" + included + "\": sibling include"), std::string::npos) << text;
  }
}

TEST_F(LayerCheckTest, SourceFileAtTheRootOfAppFails) {
  writeCleanTree();
  write("app/main.cpp", "#include \"app/Shell/AppDelegate.h\"\n");
  const std::string text = joined(run());
  // No line number is expected here, because the place of the file is the problem and not one of
  // its includes.
  EXPECT_NE(text.find("app/main.cpp: the root of app/ holds folders only"), std::string::npos) << text;
}

TEST_F(LayerCheckTest, TwoWayPairFails) {
  writeCleanTree();
  // Comment.cpp of the clean tree already includes Books, so this one line completes the pair.
  // Both include lines must be named, since removing either would break it.
  write("app/Books/Book.cpp", "#include \"app/Books/Book.h\"\n#include \"app/Comments/Comment.h\"\n");
  const auto report = run();
  ASSERT_FALSE(report.ok());
  const std::string text = joined(report);
  EXPECT_NE(text.find("two-way include: Books and Comments include each other"), std::string::npos) << text;
  EXPECT_NE(text.find("app/Books/Book.cpp:2: #include \"app/Comments/Comment.h\""), std::string::npos) << text;
  EXPECT_NE(text.find("app/Comments/Comment.cpp:1: #include \"app/Books/Book.h\""), std::string::npos) << text;
}

TEST_F(LayerCheckTest, TwoWayPairInTheLowestLayerFails) {
  writeCleanTree();
  // Request.h already includes Base. Both areas are in services, so this counts as a pair and not
  // as an upward include.
  write("app/Base/Strings.cpp", "#include \"app/Net/Request.h\"\n");
  const std::string text = joined(run());
  EXPECT_NE(text.find("two-way include: Base and Net"), std::string::npos) << text;
}

TEST_F(LayerCheckTest, LongerCycleInALayerFails) {
  writeCleanTree();
  // Shelf reaches Books through Comments, so this closes a cycle of three areas in which no two
  // include each other directly.
  write("app/Books/Book.cpp", "#include \"app/Shelf/Shelf.h\"\n");
  const std::string text = joined(run());
  EXPECT_NE(text.find("cycle of includes among areas of one layer: Books -> Shelf"), std::string::npos) << text;
  EXPECT_NE(text.find("app/Books/Book.cpp:1: #include \"app/Shelf/Shelf.h\""), std::string::npos) << text;
}

TEST_F(LayerCheckTest, AreaOutsideTheTableFails) {
  writeCleanTree();
  // The include itself goes down to Base and would be legal; only the missing place in the table
  // is at fault.
  write("app/Circle/Circle.cpp", "#include \"app/Base/Strings.h\"\n");
  const std::string text = joined(run());
  EXPECT_NE(text.find("area Circle (app/Circle) is in no layer"), std::string::npos) << text;
}

TEST_F(LayerCheckTest, AllowedIncludePassesAndStaleAllowanceFails) {
  writeCleanTree();
  write("app/Net/Request.cpp", "#include \"app/Books/Book.h\"\n");
  // An allow line names the including file first, then the included one. It excuses the upward
  // include from Net to Books.
  write("app/Layers.txt", std::string(kTable) + "allow app/Net/Request.cpp app/Books/Book.h\n");
  EXPECT_TRUE(run().ok()) << joined(run());

  // The include is gone but its allow line remains, and that alone must fail.
  write("app/Net/Request.cpp", "#include \"app/Net/Request.h\"\n");
  const std::string text = joined(run());
  EXPECT_NE(text.find("allow app/Net/Request.cpp app/Books/Book.h: no such include any more"), std::string::npos)
      << text;
}

TEST_F(LayerCheckTest, MalformedTableLinesAreProblems) {
  const auto table =
      layers::parseTable("  Orphan before any layer\nlayers x\nlayer a one\n  A\n  A again\nsiblings b\n");
  // Of the six lines only "layer a one" and the first "A" are well formed. The others are an area
  // before any layer, an unknown word, a repeated area and siblings of an unknown layer.
  EXPECT_EQ(table.errors.size(), 4u);
}

}  // namespace
