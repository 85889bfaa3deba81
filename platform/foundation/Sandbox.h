// The app's home folder and the standard folders inside it.
//
// Every file the app keeps lives under one home folder: Documents/,
// Library/Caches/, Library/Preferences/ and tmp/. The app sets the home once
// at start (from --home or BRIMEL_HOME); tests point it at a fresh temporary
// folder. The folder accessors create their folder on demand.
//
// Work cut short by the end of the process leaves files behind: a download's
// partial file in tmp/, an unpack's hidden folder beside its destination.
// removeStaleDownloads() clears tmp/ once at start, before any download
// begins; Zip::removeUnfinishedUnpacks() may walk the rest of the home later,
// beside running unpacks. removeStaleFiles() does both at once.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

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

  // A download's file in tmp/: "download-<id>.part" while it runs, renamed
  // "download-<id>.resume" when resume data that names it is handed out.
  static constexpr std::string_view kDownloadFilePrefix = "download-";
  static constexpr std::string_view kRunningDownloadSuffix = ".part";
  static constexpr std::string_view kResumableDownloadSuffix = ".resume";
  // A resumable download not written to for this long (seconds) is dropped.
  static constexpr double kResumableDownloadLifetime = 7 * 24 * 60 * 60;

  // Whether resume data may outlive a launch: an app that keeps it only in
  // memory has no use for any resumable file of an earlier run.
  enum class ResumableDownloads { keepForALifetime, removeAll };

  // Removes the running downloads' files in tmp/ (nothing can resume them)
  // and resumable ones older than the lifetime above (or all of them). Call
  // once at start, before any download begins: it cannot tell a running
  // download's file from one left by an earlier run. Reads tmp/ alone, so
  // its cost does not grow with what the home keeps. Returns how many it
  // removed.
  static std::size_t removeStaleDownloads(ResumableDownloads resumable = ResumableDownloads::keepForALifetime);
  // removeStaleDownloads() and the unfinished unpack folders anywhere in the
  // home (Zip::removeUnfinishedUnpacks, a walk of the whole home).
  static std::size_t removeStaleFiles(ResumableDownloads resumable = ResumableDownloads::keepForALifetime);
};

}  // namespace foundation
