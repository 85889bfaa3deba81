#include "platform/graphics/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <set>

namespace graphics {

namespace {

struct ConfigState {
  FcConfig* config = nullptr;
  std::string family;
  bool pinned = false;
  std::vector<std::filesystem::path> files;
};

std::string escapeXml(std::string_view text) {
  std::string result;
  for (char c : text) {
    switch (c) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '"': result += "&quot;"; break;
      default: result += c;
    }
  }
  return result;
}

// The files of a family's regular and bold faces as the machine's fontconfig
// knows them. Other weights (from extra packages) are left out so that a
// weight maps to the same face on every machine.
std::vector<std::filesystem::path> familyFiles(FcConfig* system, const std::string& family) {
  std::vector<std::filesystem::path> files;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_WEIGHT, nullptr);
  FcFontSet* set = FcFontList(system, pattern, objects);
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      int weight = 0;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file &&
          FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight) == FcResultMatch &&
          (weight == FC_WEIGHT_REGULAR || weight == FC_WEIGHT_BOLD)) {
        files.emplace_back(reinterpret_cast<const char*>(file));
      }
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

// The pinned family's files, then those of the fallback families that are
// installed; none when the pinned family is missing.
std::vector<std::filesystem::path> configuredFiles(FcConfig* system) {
  std::vector<std::filesystem::path> files = familyFiles(system, std::string(FontConfiguration::kPinnedFamily));
  if (files.empty()) return files;
  for (std::string_view fallback : FontConfiguration::kFallbackFamilies) {
    for (auto& file : familyFiles(system, std::string(fallback))) {
      if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
    }
  }
  return files;
}

// A configuration reading the folders of those files through the system's
// caches and accepting only the files themselves. (Faces are selected by file
// glob: fontconfig 2.14 keeps selectfont patterns where leak checkers cannot
// see them.)
FcConfig* pinnedConfig(FcConfig* system, const std::vector<std::filesystem::path>& files) {
  std::set<std::string> folders;
  for (const auto& file : files) folders.insert(file.parent_path().string());
  std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  for (const auto& folder : folders) xml += "<dir>" + escapeXml(folder) + "</dir>\n";
  if (FcStrList* cacheDirs = FcConfigGetCacheDirs(system)) {
    while (FcChar8* dir = FcStrListNext(cacheDirs)) {
      xml += "<cachedir>" + escapeXml(reinterpret_cast<const char*>(dir)) + "</cachedir>\n";
    }
    FcStrListDone(cacheDirs);
  }
  xml += "<selectfont><acceptfont>";
  for (const auto& file : files) xml += "<glob>" + escapeXml(file.string()) + "</glob>";
  xml += "</acceptfont><rejectfont><glob>*</glob></rejectfont></selectfont>\n</fontconfig>\n";
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse) ||
      !FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    return nullptr;
  }
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  if (!fonts || fonts->nfont == 0) {
    FcConfigDestroy(config);
    return nullptr;
  }
  return config;
}

const ConfigState& state() {
  static const ConfigState* instance = [] {
    auto* result = new ConfigState;  // kept for the process, as fontconfig keeps its own
    // The machine's configuration, which Pango loads anyway, tells where the
    // family's files are.
    FcInit();
    FcConfig* system = FcConfigReference(nullptr);
    auto files = system ? configuredFiles(system) : std::vector<std::filesystem::path>{};
    FcConfig* pinned = files.empty() ? nullptr : pinnedConfig(system, files);
    if (pinned) {
      result->config = pinned;
      result->family = std::string(FontConfiguration::kPinnedFamily);
      result->pinned = true;
      result->files = std::move(files);
      if (system) FcConfigDestroy(system);
    } else {
      result->config = system;  // keeps the reference
      result->family = "sans-serif";
    }
    return result;
  }();
  return *instance;
}

}  // namespace

const std::string& FontConfiguration::familyName() { return state().family; }

bool FontConfiguration::hasPinnedFamily() { return state().pinned; }

const std::vector<std::filesystem::path>& FontConfiguration::fontFiles() { return state().files; }

FcConfig* FontConfiguration::config() { return state().config; }

}  // namespace graphics
