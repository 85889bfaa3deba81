#include "platform/foundation/Bundle.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace foundation {

namespace fs = std::filesystem;

namespace {

// The files of a resources folder by file name (the first by sorted path where
// names repeat), read once per folder setting: the bundle does not change
// while the app runs.
class BundleIndex {
 public:
  explicit BundleIndex(const fs::path& root) {
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      std::error_code entryError;
      if (!it->is_regular_file(entryError)) continue;
      const fs::path& path = it->path();
      auto [found, added] = _files.try_emplace(path.filename().string(), path);
      if (!added && path < found->second) found->second = path;
    }
  }

  std::optional<fs::path> find(const std::string& fileName) const {
    auto found = _files.find(fileName);
    if (found == _files.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, fs::path, std::less<>> _files;
};

struct BundleState {
  std::mutex mutex;
  fs::path directory = BRIMEL_RESOURCE_DIR;
  std::shared_ptr<const BundleIndex> index;  // of directory; made at the first look-up
};

// Never destroyed: work on the background queues may still look up resources
// while the process exits.
BundleState& bundleState() {
  static BundleState* const state = new BundleState;
  return *state;
}

bool isPlainName(std::string_view name) {
  return name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::shared_ptr<const BundleIndex> currentIndex() {
  BundleState& state = bundleState();
  fs::path directory;
  {
    std::lock_guard lock(state.mutex);
    if (state.index) return state.index;
    directory = state.directory;
  }
  // Read outside the lock; a folder set meanwhile keeps its own index.
  auto index = std::make_shared<const BundleIndex>(directory);
  std::lock_guard lock(state.mutex);
  if (state.directory != directory) return index;
  if (!state.index) state.index = index;
  return state.index;
}

}  // namespace

fs::path Bundle::resourceDirectory() {
  BundleState& state = bundleState();
  std::lock_guard lock(state.mutex);
  return state.directory;
}

void Bundle::setResourceDirectory(const fs::path& directory) {
  BundleState& state = bundleState();
  std::lock_guard lock(state.mutex);
  state.directory = directory.empty() ? fs::path(BRIMEL_RESOURCE_DIR) : directory;
  state.index.reset();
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
  return currentIndex()->find(fileName);
}

}  // namespace foundation
