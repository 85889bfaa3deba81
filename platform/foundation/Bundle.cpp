#include "platform/foundation/Bundle.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace foundation {

namespace fs = std::filesystem;

namespace {

std::mutex& bundleMutex() {
  static std::mutex mutex;
  return mutex;
}

fs::path& configuredResources() {
  static fs::path directory = BRIMEL_RESOURCE_DIR;
  return directory;
}

bool isPlainName(std::string_view name) {
  return name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace

fs::path Bundle::resourceDirectory() {
  std::lock_guard lock(bundleMutex());
  return configuredResources();
}

void Bundle::setResourceDirectory(const fs::path& directory) {
  std::lock_guard lock(bundleMutex());
  configuredResources() = directory.empty() ? fs::path(BRIMEL_RESOURCE_DIR) : directory;
}

std::optional<fs::path> Bundle::pathForResource(std::string_view name, std::string_view type) {
  if (name.empty() || !isPlainName(name) || !isPlainName(type)) {
    return std::nullopt;
  }
  std::string fileName(name);
  if (!type.empty()) {
    fileName += '.';
    fileName += type;
  }
  const fs::path root = resourceDirectory();
  std::error_code error;
  std::vector<fs::path> matches;
  fs::recursive_directory_iterator it(root, fs::directory_options::none, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code entryError;
    if (it->path().filename() == fileName && it->is_regular_file(entryError)) {
      matches.push_back(it->path());
    }
  }
  if (matches.empty()) {
    return std::nullopt;
  }
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace foundation
