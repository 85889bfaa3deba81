/*
 * Works out where the app keeps its files and clears download leftovers from the temporary folder.
 * A home set explicitly sits in one mutex-guarded static path; while that is empty, each lookup
 * reads the environment again. The folder accessors derive their path from the current home on
 * every call, so a later change of home moves them all. Cleanup lists stale files first, then
 * deletes them.
 */
#include "platform/foundation/Sandbox.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/foundation/Zip.h"

namespace foundation {

namespace {

std::mutex& homeMutex() {
  static std::mutex mutex;
  return mutex;
}

// Handed out by reference, so read or assign it only while holding homeMutex(). An empty path
// means no home was set.
std::filesystem::path& configuredHome() {
  static std::filesystem::path home;
  return home;
}

// Normalising works on the text alone, so the folder need not exist: "/a/x/../b" becomes "/a/b".
// If the absolute path can't be had, the given path is normalised instead.
std::filesystem::path absolutePath(const std::filesystem::path& path) {
  std::error_code error;
  auto absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute).lexically_normal();
}

// A variable that is set but empty counts as unset.
std::filesystem::path defaultHome() {
  if (const char* home = std::getenv("BRIMEL_HOME"); home && *home) {
    return absolutePath(home);
  }
  if (const char* user = std::getenv("HOME"); user && *user) {
    return absolutePath(std::filesystem::path(user) / ".brimel");
  }
  std::error_code error;
  auto temporary = std::filesystem::temp_directory_path(error);
  return absolutePath((error ? std::filesystem::path("/tmp") : temporary) / "brimel");
}

// A failed creation is not reported: the path comes back anyway, and the caller's first use of the
// folder fails.
std::filesystem::path folderInHome(const std::filesystem::path& relative) {
  auto folder = Sandbox::homeDirectory() / relative;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

// A download file of an earlier run that no one will continue.
bool isStaleDownload(const std::filesystem::directory_entry& entry, Sandbox::ResumableDownloads resumable) {
  const std::string name = entry.path().filename().string();
  std::error_code error;
  // symlink_status() does not follow links, so a link with a download's name is left alone.
  if (!name.starts_with(Sandbox::kDownloadFilePrefix) ||
      !std::filesystem::is_regular_file(entry.symlink_status(error))) {
    return false;
  }
  if (name.ends_with(Sandbox::kRunningDownloadSuffix)) {
    return true;
  }
  if (!name.ends_with(Sandbox::kResumableDownloadSuffix)) {
    return false;
  }
  if (resumable == Sandbox::ResumableDownloads::removeAll) {
    return true;
  }
  const auto written = entry.last_write_time(error);
  // A file whose age can't be read is kept.
  if (error) {
    return false;
  }
  const std::chrono::duration<double> age = std::filesystem::file_time_type::clock::now() - written;
  return age.count() > Sandbox::kResumableDownloadLifetime;
}

}  // namespace

std::filesystem::path Sandbox::homeDirectory() {
  {
    std::lock_guard lock(homeMutex());
    if (!configuredHome().empty()) {
      return configuredHome();
    }
  }
  return defaultHome();
}

void Sandbox::setHomeDirectory(const std::filesystem::path& home) {
  auto absolute = home.empty() ? std::filesystem::path() : absolutePath(home);
  // "dir/" and "dir" name the same home.
  if (!absolute.empty() && !absolute.has_filename()) {
    // "/data/app/" has an empty file name, and its parent path is "/data/app".
    absolute = absolute.parent_path();
  }
  std::lock_guard lock(homeMutex());
  configuredHome() = absolute;
}

std::filesystem::path Sandbox::configure(int argc, const char* const* argv) {
  constexpr std::string_view kOption = "--home";
  for (int index = 1; index < argc && argv[index]; ++index) {
    std::string_view argument = argv[index];
    if (argument == kOption && index + 1 < argc && argv[index + 1]) {
      setHomeDirectory(argv[index + 1]);
      return homeDirectory();
    }
    // Checking the next character keeps "--homes=x" from matching. "--home=" passes an empty path,
    // which selects the default.
    if (argument.starts_with(kOption) && argument.size() > kOption.size() &&
        argument[kOption.size()] == '=') {
      setHomeDirectory(std::string(argument.substr(kOption.size() + 1)));
      return homeDirectory();
    }
  }
  // Without the option, a home set earlier is cleared too.
  setHomeDirectory({});
  return homeDirectory();
}

std::filesystem::path Sandbox::documentsDirectory() { return folderInHome("Documents"); }

std::filesystem::path Sandbox::libraryDirectory() { return folderInHome("Library"); }

std::filesystem::path Sandbox::cachesDirectory() { return folderInHome("Library/Caches"); }

std::filesystem::path Sandbox::preferencesDirectory() {
  return folderInHome("Library/Preferences");
}

std::filesystem::path Sandbox::temporaryDirectory() { return folderInHome("tmp"); }

std::size_t Sandbox::removeStaleDownloads(ResumableDownloads resumable) {
  // Deleting only after the walk keeps the directory unchanged while the iterator reads it.
  std::vector<std::filesystem::path> stale;
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(temporaryDirectory(), error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (isStaleDownload(*it, resumable)) {
      stale.push_back(it->path());
    }
  }
  std::size_t removed = 0;
  for (const auto& file : stale) {
    // remove() gives false for a file already gone or not deletable, so neither is counted.
    if (std::filesystem::remove(file, error)) {
      ++removed;
    }
  }
  return removed;
}

std::size_t Sandbox::removeStaleFiles(ResumableDownloads resumable) {
  return removeStaleDownloads(resumable) + Zip::removeUnfinishedUnpacks(homeDirectory());
}

}  // namespace foundation
