// The layer check of app/: reads the declared layer table (app/Layers.txt),
// scans every #include "app/..." of the .h and .cpp files under app/, and
// reports each include that goes up a layer, each cycle of areas inside one
// layer (two areas that include each other are the shortest), each include
// between two areas of a layer whose areas are siblings, each area that the
// table does not place, each source file at the root of app/ (it holds
// folders only), and each allowance line that no longer matches an include. Standard library only, so CI needs nothing else to run it.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace layers {

// One layer of the table: its name, the line that says what belongs there,
// and its areas (a folder directly under app/, or a file of app/ by its name
// without extension).
struct Layer {
  std::string name;
  std::string description;
  std::vector<std::string> areas;
  bool siblings = false;  // its areas include none of each other
};

struct Table {
  std::vector<Layer> layers;  // lowest first
  // Includes the check lets pass for now: (file, included path), both relative
  // to the project root, e.g. ("app/General/X.cpp", "app/My/Y.h").
  std::set<std::pair<std::string, std::string>> allowed;
  // Problems found while reading the table (unknown keyword, area listed twice).
  std::vector<std::string> errors;
};

// Reads the table's text. Lines: "# ..." comments; "layer NAME WHAT BELONGS
// THERE" starts a layer; an indented "AREA what it holds" adds an area to
// the layer above it; "siblings NAME" says the areas of layer NAME include
// none of each other; "allow FILE INCLUDE" lets one include pass.
Table parseTable(const std::string& text);
Table readTable(const std::filesystem::path& file);

// The area of a path relative to the project root ("app/BOOK/X.cpp" -> "BOOK",
// "app/AppDelegate.h" -> "AppDelegate"); "" for a path outside app/.
std::string areaOf(const std::string& path);

// One include between two areas.
struct Include {
  std::string file;      // relative to the project root
  int line = 0;
  std::string included;  // the path in the include, e.g. "app/General/User/UserManager.h"
};

struct Report {
  std::vector<std::string> problems;  // one readable line each; empty when the tree is clean
  // The longest chain of areas each including the next, from the top.
  std::vector<std::string> longestChain;
  bool ok() const { return problems.empty(); }
};

// Checks the tree under root/app against the table.
Report check(const Table& table, const std::filesystem::path& root);

}  // namespace layers
