// Finds the font files of families as the machine's fontconfig knows them.
//
// The machine's full configuration (its main file and every file it
// includes, dozens of rules) takes long to read, yet only its font and cache
// folders matter for finding files: mainFileFolders() reads the main file
// alone, without what it includes, and lists fonts from the same caches.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

typedef struct _FcConfig FcConfig;

namespace graphics {

class FontFileLocator {
 public:
  // A configuration of the folders the machine's main configuration file
  // names, fonts built from their caches; nullptr when the file is not the
  // usual one (fontconfig's variables point elsewhere) or cannot be read.
  // The caller destroys it.
  static FcConfig* mainFileFolders();
  // A configuration read from its text, fonts built; nullptr when the text
  // does not parse. The caller destroys it.
  static FcConfig* fromText(const std::string& configurationText);
  // The whole machine configuration, loaded the usual way and made current;
  // a reference the caller destroys.
  static FcConfig* machineConfiguration();

  // The files of a family's regular and bold faces, sorted. Other weights
  // (from extra packages) are left out so that a weight maps to the same face
  // on every machine.
  static std::vector<std::filesystem::path> familyFiles(FcConfig* config, std::string_view family);
  // The first family's files, then those of the others that are installed;
  // none when the first family is missing.
  static std::vector<std::filesystem::path> familiesFiles(FcConfig* config,
                                                         const std::vector<std::string_view>& families);

  // The text of a configuration file without its <include> elements.
  static std::string withoutIncludes(std::string_view configurationText);
};

}  // namespace graphics
