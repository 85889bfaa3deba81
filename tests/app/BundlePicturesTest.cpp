// Every picture name the app's code asks the bundle for has a file in the
// resources: a missing one draws as nothing. The names are read from the
// source: the string literals inside Image::named(...) and AnimatedImage::
// named(...), the first argument of the helpers that hand a name on to them
// (functions named "...Picture(" or "...ImageName(", as
// JKPromptView::showWithImageName), and every literal shaped like a picture
// name ("icon_...", "bg_..."), which covers names handed through tables.
// Names put together at run time are listed below with every value the code
// can give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Image.h"

namespace {

namespace fs = std::filesystem;

// A name built from a literal and a value: "%@" or "%ld" in the literal
// stands for the value, otherwise the value is appended.
struct BuiltName {
  std::string literal;
  std::vector<std::string> values;
};

std::vector<std::string> levelValues() {
  std::vector<std::string> values;
  for (int level = 1; level <= 20; ++level) values.push_back(std::to_string(level));
  return values;
}

// Comment writers' levels come from the server's "exp_lv_id"; award props are
// the six goods; the list badges with a second picture are types 6 and 10;
// the rank medals and avatar rings mark places 1 to 3.
const std::vector<BuiltName>& builtNames() {
  static const std::vector<BuiltName> kBuilt = {
      {"icon_level_", levelValues()},
      {"icon_level_%@", levelValues()},
      {"icon_award_prop_0", {"1", "2", "3", "4", "5", "6"}},
      {"icon_tab2_", {"6", "10"}},
      {"icon_rank_", {"1", "2", "3"}},
      {"icon_quan_", {"1", "2", "3"}},
      {"circle_gx", {"1", "2", "3"}},
      {"rank", {"1", "2", "3"}},
      {"xingbie_", {"1", "2"}},
      {"shuxing_", {"1", "2", "3", "4", "5", "6"}},
      {"pianhao_", {"1", "2", "3", "4", "5", "6"}},
      {"aihao_", {"1", "2", "3", "4", "5", "6"}},
      // The editor's speech-bubble styles.
      {"bg_dialog_0%lu", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {"bg_dialog_0%d", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
  };
  return kBuilt;
}

std::vector<std::string> expanded(const BuiltName& built) {
  std::vector<std::string> names;
  for (const std::string& value : built.values) {
    std::string name = built.literal;
    const std::size_t mark = name.find('%');
    if (mark == std::string::npos) {
      name += value;
    } else {
      const std::size_t end = name.find_first_of("@ds", mark);
      name.replace(mark, end == std::string::npos ? std::string::npos : end - mark + 1, value);
    }
    names.push_back(name);
  }
  return names;
}

struct SourceLiteral {
  std::string text;
  std::string where;        // file:line
  bool partOfName = false;  // joined with "+" or a format
};

// The source with comments blanked out, keeping line breaks and literals.
std::string withoutComments(const std::string& source) {
  std::string out = source;
  std::size_t i = 0;
  while (i < out.size()) {
    const char c = out[i];
    if (c == '"' || c == '\'') {
      for (++i; i < out.size() && out[i] != c; ++i) {
        if (out[i] == '\\') ++i;
      }
      ++i;
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
      const std::size_t end = out.find("*/", i + 2);
      const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
      for (; i < stop; ++i) {
        if (out[i] != '\n') out[i] = ' ';
      }
    } else {
      ++i;
    }
  }
  return out;
}

char neighbour(const std::string& source, std::size_t from, int step) {
  for (auto i = static_cast<std::ptrdiff_t>(from); i >= 0 && i < static_cast<std::ptrdiff_t>(source.size());
       i += step) {
    if (!std::isspace(static_cast<unsigned char>(source[static_cast<std::size_t>(i)]))) {
      return source[static_cast<std::size_t>(i)];
    }
  }
  return '\0';
}

struct LiteralSpan {
  std::size_t begin = 0;  // the opening quote
  std::size_t end = 0;    // past the closing quote
};

std::vector<LiteralSpan> literalSpans(const std::string& source) {
  std::vector<LiteralSpan> spans;
  std::size_t i = 0;
  while (i < source.size()) {
    const char c = source[i];
    if (c != '"' && c != '\'') {
      ++i;
      continue;
    }
    const std::size_t begin = i;
    for (++i; i < source.size() && source[i] != c; ++i) {
      if (source[i] == '\\') ++i;
    }
    ++i;
    if (c == '"') spans.push_back({begin, std::min(i, source.size())});
  }
  return spans;
}

// The ranges of the arguments of every named(...) call.
std::vector<LiteralSpan> loaderArguments(const std::string& source, const std::vector<LiteralSpan>& literals) {
  std::vector<LiteralSpan> ranges;
  const std::string call = "Image::named(";
  for (std::size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
    const std::size_t open = at + call.size() - 1;
    int depth = 0;
    std::size_t i = open;
    auto literal = literals.begin();
    for (; i < source.size(); ++i) {
      while (literal != literals.end() && literal->end <= i) ++literal;
      if (literal != literals.end() && literal->begin == i) {
        i = literal->end - 1;
        continue;
      }
      if (source[i] == '(') ++depth;
      if (source[i] == ')' && --depth == 0) break;
    }
    ranges.push_back({open, i});
  }
  return ranges;
}

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the literal opening at quote is the first argument of a picture
// helper's call: a call of a function whose name ends in "Picture" or
// "ImageName" (with something before that ending).
bool isHelperNameArgument(const std::string& source, std::size_t quote) {
  if (quote == 0 || neighbour(source, quote - 1, -1) != '(') return false;
  std::size_t open = quote - 1;
  while (source[open] != '(') --open;
  std::size_t begin = open;
  while (begin > 0 && isIdentifierChar(source[begin - 1])) --begin;
  const std::string_view name(source.data() + begin, open - begin);
  for (const std::string_view ending : {std::string_view("Picture"), std::string_view("ImageName")}) {
    if (name.size() > ending.size() && name.ends_with(ending)) return true;
  }
  return false;
}

// A prefix ("icon", "iocn", "bg", "nv_icon", "anim"), letters or digits, an
// underscore, then letters, digits or underscores, maybe with ".png" or ".jpg".
bool looksLikePictureName(std::string_view text) {
  for (const std::string_view extension : {std::string_view(".png"), std::string_view(".jpg")}) {
    if (text.ends_with(extension)) {
      text.remove_suffix(extension.size());
      break;
    }
  }
  if (!std::all_of(text.begin(), text.end(), isIdentifierChar)) return false;
  for (const std::string_view prefix : {"icon", "iocn", "bg", "nv_icon", "anim"}) {
    if (text.starts_with(prefix) && text.find('_', prefix.size()) != std::string_view::npos) return true;
  }
  return false;
}

// The picture-name literals of one source file.
std::vector<SourceLiteral> pictureLiterals(const fs::path& file, const std::string& relative) {
  std::ifstream stream(file, std::ios::binary);
  const std::string source =
      withoutComments(std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>()));
  const std::vector<LiteralSpan> literals = literalSpans(source);
  const std::vector<LiteralSpan> arguments = loaderArguments(source, literals);
  std::vector<SourceLiteral> found;
  std::size_t lineStart = 0;
  std::ptrdiff_t line = 1;
  for (const LiteralSpan& span : literals) {
    const std::string text = source.substr(span.begin + 1, span.end - span.begin - 2);
    const bool inLoader = isHelperNameArgument(source, span.begin) ||
                          std::any_of(arguments.begin(), arguments.end(), [&](const LiteralSpan& argument) {
                            return span.begin > argument.begin && span.end <= argument.end;
                          });
    if (text.empty() || (!inLoader && !looksLikePictureName(text))) continue;
    SourceLiteral literal;
    literal.text = text;
    line += std::count(source.begin() + static_cast<std::ptrdiff_t>(lineStart),
                       source.begin() + static_cast<std::ptrdiff_t>(span.begin), '\n');
    lineStart = span.begin;
    literal.where = relative + ":" + std::to_string(line);
    literal.partOfName = neighbour(source, span.end, 1) == '+' ||
                         (span.begin > 0 && neighbour(source, span.begin - 1, -1) == '+') ||
                         text.find('%') != std::string::npos;
    found.push_back(std::move(literal));
  }
  return found;
}

class BundlePicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    foundation::Bundle::setResourceDirectory({});
    graphics::Image::clearNamedCache();
    _appFolder = foundation::Bundle::resourceDirectory().parent_path() / "app";
  }
  void TearDown() override { graphics::Image::clearNamedCache(); }

  // Read once per run: both tests look through the same sources.
  const std::vector<SourceLiteral>& allPictureLiterals() const {
    static const std::vector<SourceLiteral> kAll = readPictureLiterals(_appFolder);
    return kAll;
  }

  static std::vector<SourceLiteral> readPictureLiterals(const fs::path& appFolder) {
    std::vector<SourceLiteral> all;
    for (const auto& entry : fs::recursive_directory_iterator(appFolder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      auto found = pictureLiterals(entry.path(), fs::relative(entry.path(), appFolder.parent_path()).string());
      std::move(found.begin(), found.end(), std::back_inserter(all));
    }
    return all;
  }

  static bool hasPicture(const std::string& name) { return !graphics::Image::named(name)->isEmpty(); }

  fs::path _appFolder;
};

TEST_F(BundlePicturesTest, EveryNamedPictureHasAFile) {
  ASSERT_TRUE(fs::is_directory(_appFolder)) << _appFolder;
  const std::vector<SourceLiteral> literals = allPictureLiterals();
  ASSERT_FALSE(literals.empty());
  std::map<std::string, std::string> missing;
  for (const SourceLiteral& literal : literals) {
    if (!literal.partOfName && !hasPicture(literal.text)) missing.emplace(literal.text, literal.where);
  }
  std::string report;
  for (const auto& [name, where] : missing) report += "  " + name + " (" + where + ")\n";
  EXPECT_TRUE(missing.empty()) << "pictures without a file:\n" << report;
}

TEST_F(BundlePicturesTest, EveryBuiltNameHasItsValuesListedAndDrawn) {
  std::set<std::string> listed;
  for (const BuiltName& built : builtNames()) listed.insert(built.literal);
  std::set<std::string> unlisted;
  std::set<std::string> used;
  for (const SourceLiteral& literal : allPictureLiterals()) {
    if (!literal.partOfName) continue;
    used.insert(literal.text);
    if (!listed.contains(literal.text)) unlisted.insert(literal.text + " (" + literal.where + ")");
  }
  for (const std::string& name : unlisted)
    ADD_FAILURE() << "a picture name built at run time needs its values listed: " << name;
  for (const BuiltName& built : builtNames()) {
    EXPECT_TRUE(used.contains(built.literal)) << "no longer in the code: " << built.literal;
    for (const std::string& name : expanded(built)) EXPECT_TRUE(hasPicture(name)) << "no file for " << name;
  }
}

}  // namespace
