// The app's home folder and the standard folders inside it.
//
// Every file the app keeps lives under one home folder: Documents/,
// Library/Caches/, Library/Preferences/ and tmp/. The app sets the home once
// at start (from --home or BRIMEL_HOME); tests point it at a fresh temporary
// folder. The folder accessors create their folder on demand.
#pragma once

#include <filesystem>

namespace foundation {

class Sandbox {
 public:
  // The home folder: the one set last, else BRIMEL_HOME, else ~/.brimel.
  static std::filesystem::path homeDirectory();
  // Made absolute; an empty path goes back to the default above.
  static void setHomeDirectory(const std::filesystem::path& home);
  // Takes the home from "--home DIR" or "--home=DIR" among the arguments,
  // else from BRIMEL_HOME, else the default; sets and returns it.
  static std::filesystem::path configure(int argc, const char* const* argv);

  static std::filesystem::path documentsDirectory();    // Documents
  static std::filesystem::path libraryDirectory();      // Library
  static std::filesystem::path cachesDirectory();       // Library/Caches
  static std::filesystem::path preferencesDirectory();  // Library/Preferences
  static std::filesystem::path temporaryDirectory();    // tmp
};

}  // namespace foundation
