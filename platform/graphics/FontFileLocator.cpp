/*
 * Loads fontconfig configurations and asks them which files hold a family's faces. The quick way
 * reads the main file, strips its include elements and builds fonts from what is left; the slow
 * way takes the full configuration that fontconfig loads itself. Either result can be passed to
 * the family lookups, which read it and leave its release to the caller.
 */
#include "platform/graphics/FontFileLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace graphics {

namespace {

// Where fontconfig reads its main file when no variable moves it.
constexpr const char* kMainFile = "/etc/fonts/fonts.conf";

// One set variable is enough; a variable holding an empty string counts as not set.
bool configurationMoved() {
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

// Here "at" marks the first character neither copied nor dropped yet. With 10 characters before an
// element that ends at 40, those 10 are copied and "at" becomes 40. An element that is never
// closed ends the loop, and the text from "at" on is then kept as it stands.
std::string FontFileLocator::withoutIncludes(std::string_view text) {
  constexpr std::string_view kOpen = "<include";
  constexpr std::string_view kClose = "</include>";
  std::string result;
  std::size_t at = 0;
  while (true) {
    const std::size_t start = text.find(kOpen, at);
    if (start == std::string_view::npos) break;
    // "<include" and nothing longer ("<includes" is another element).
    const char next = start + kOpen.size() < text.size() ? text[start + kOpen.size()] : '\0';
    if (next != '>' && next != '/' && next != ' ' && next != '\t' && next != '\n' && next != '\r') {
      result += text.substr(at, start + kOpen.size() - at);
      at = start + kOpen.size();
      continue;
    }
    const std::size_t tagEnd = text.find('>', start);
    if (tagEnd == std::string_view::npos) break;
    std::size_t end = tagEnd + 1;
    // A self-closing element ends at its own bracket; searching for a closing tag would drop
    // everything up to the end of a later include.
    if (text[tagEnd - 1] != '/') {
      const std::size_t close = text.find(kClose, tagEnd);
      if (close == std::string_view::npos) break;
      end = close + kClose.size();
    }
    result += text.substr(at, start - at);
    at = end;
  }
  result += text.substr(at);
  return result;
}

FcConfig* FontFileLocator::mainFileFolders() {
  if (configurationMoved()) return nullptr;
  std::ifstream file(kMainFile, std::ios::binary);
  if (!file) return nullptr;
  std::ostringstream text;
  text << file.rdbuf();
  return fromText(withoutIncludes(text.str()));
}

FcConfig* FontFileLocator::fromText(const std::string& configurationText) {
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  // Parsing records folders and rules, and building then lists the fonts in them. If either fails,
  // the configuration is destroyed here, so the caller gets a usable one or nullptr.
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(configurationText.c_str()), FcTrue) ||
      !FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    return nullptr;
  }
  return config;
}

FcConfig* FontFileLocator::machineConfiguration() {
  // FcInit loads the default configuration unless one is already current. The null argument below
  // stands for the current one, whose count goes up by one for the caller.
  FcInit();
  return FcConfigReference(nullptr);
}

std::vector<std::filesystem::path> FontFileLocator::familyFiles(FcConfig* config, std::string_view family) {
  std::vector<std::filesystem::path> files;
  const std::string name(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // Listed patterns carry just the properties named here, so without the weight the test below
  // would reject every face.
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_WEIGHT, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      int weight = 0;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file &&
          FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight) == FcResultMatch &&
          (weight == FC_WEIGHT_REGULAR || weight == FC_WEIGHT_BOLD)) {
        // The path is copied now because the string belongs to the pattern, which goes away with
        // the set.
        files.emplace_back(reinterpret_cast<const char*>(file));
      }
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  // A collection file is listed once per matching face; sorting puts equal paths side by side so
  // that unique can drop the repeats.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

std::vector<std::filesystem::path> FontFileLocator::familiesFiles(FcConfig* config,
                                                                 const std::vector<std::string_view>& families) {
  if (families.empty()) return {};
  std::vector<std::filesystem::path> files = familyFiles(config, families.front());
  // Fallback files alone must not be returned: FontConfiguration takes an empty result as the sign
  // to try the whole machine configuration.
  if (files.empty()) return files;
  for (auto family = families.begin() + 1; family != families.end(); ++family) {
    for (auto& file : familyFiles(config, *family)) {
      if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
    }
  }
  return files;
}

}  // namespace graphics
