#include "platform/graphics/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <set>

#include "platform/graphics/FontFileLocator.h"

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

// The pinned family's files, then those of the fallback families that are
// installed; none when the pinned family is missing.
std::vector<std::filesystem::path> configuredFiles(FcConfig* machine) {
  std::vector<std::string_view> families = {FontConfiguration::kPinnedFamily};
  families.insert(families.end(), FontConfiguration::kFallbackFamilies.begin(),
                  FontConfiguration::kFallbackFamilies.end());
  return FontFileLocator::familiesFiles(machine, families);
}

bool hasFamily(FcPattern* face, std::string_view family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (family == reinterpret_cast<const char*>(name)) return true;
  }
  return false;
}

std::string fileOf(FcPattern* face) {
  FcChar8* file = nullptr;
  return FcPatternGetString(face, FC_FILE, 0, &file) == FcResultMatch ? reinterpret_cast<const char*>(file) : "";
}

// The pinned family's files are collections whose other faces (the same
// glyphs for other regions, and their monospaced cuts) cover exactly the
// same characters, so they can never draw a character the pinned face
// lacks. They are dropped from the set: every font sort would otherwise
// rank them and merge their large character sets again.
void dropOtherFacesOfPinnedFiles(FcFontSet& fonts) {
  std::set<std::string> pinnedFiles;
  for (int i = 0; i < fonts.nfont; ++i) {
    if (hasFamily(fonts.fonts[i], FontConfiguration::kPinnedFamily)) pinnedFiles.insert(fileOf(fonts.fonts[i]));
  }
  int kept = 0;
  for (int i = 0; i < fonts.nfont; ++i) {
    FcPattern* face = fonts.fonts[i];
    if (pinnedFiles.contains(fileOf(face)) && !hasFamily(face, FontConfiguration::kPinnedFamily)) {
      FcPatternDestroy(face);
    } else {
      fonts.fonts[kept++] = face;
    }
  }
  fonts.nfont = kept;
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
  FcConfig* config = FontFileLocator::fromText(xml);
  if (!config) return nullptr;
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  if (!fonts || fonts->nfont == 0) {
    FcConfigDestroy(config);
    return nullptr;
  }
  dropOtherFacesOfPinnedFiles(*fonts);
  return config;
}

const ConfigState& state() {
  static const ConfigState* instance = [] {
    auto* result = new ConfigState;  // kept for the process, as fontconfig keeps its own
    // The machine's configuration tells where the families' files are. Its
    // main file's folders are enough and quick to read; the whole of it
    // (which Pango would otherwise load too) only when they do not have the
    // pinned family.
    FcConfig* machine = FontFileLocator::mainFileFolders();
    std::vector<std::filesystem::path> files = machine ? configuredFiles(machine) : std::vector<std::filesystem::path>{};
    if (files.empty()) {
      if (machine) FcConfigDestroy(machine);
      machine = FontFileLocator::machineConfiguration();
      if (machine) files = configuredFiles(machine);
    }
    FcConfig* pinned = files.empty() ? nullptr : pinnedConfig(machine, files);
    if (pinned) {
      result->config = pinned;
      result->family = std::string(FontConfiguration::kPinnedFamily);
      result->pinned = true;
      result->files = std::move(files);
      // Pango starts fontconfig's own set-up on a thread when a font map is
      // made; with a current configuration that set-up reads nothing.
      FcConfigSetCurrent(pinned);
      if (machine) FcConfigDestroy(machine);
    } else {
      // Without the pinned family: the machine's own configuration.
      if (machine) FcConfigDestroy(machine);
      result->config = FontFileLocator::machineConfiguration();  // keeps the reference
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
