#include "platform/foundation/Bundle.h"

#include <dirent.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace foundation {

namespace fs = std::filesystem;

namespace {

// The files of a resources folder by file name (the first by sorted path where
// names repeat), read once per folder setting: the bundle does not change
// while the app runs. The folder is read with readdir, whose entries tell
// their type: an index of the app's hundreds of pictures costs a fraction
// of what a directory iterator building a path per entry does.
class BundleIndex {
 public:
  explicit BundleIndex(const fs::path& root) { addFolder(root.string()); }

  std::optional<fs::path> find(const std::string& fileName) const {
    auto found = _files.find(fileName);
    if (found == _files.end()) return std::nullopt;
    return fs::path(found->second);
  }

 private:
  struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
  };

  // Files count when they are regular files, also through a link; folders
  // are walked, but not through a link.
  void addFolder(const std::string& folderPath) {
    std::unique_ptr<DIR, FolderCloser> folder(opendir(folderPath.c_str()));
    if (!folder) return;
    while (const dirent* entry = readdir(folder.get())) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      std::string path = folderPath;
      if (path.empty() || path.back() != '/') path += '/';
      path += name;
      unsigned char type = entry->d_type;
      if (type == DT_UNKNOWN) type = typeOf(path, lstat);
      if (type == DT_DIR) {
        addFolder(path);
      } else if (type == DT_REG || (type == DT_LNK && typeOf(path, stat) == DT_REG)) {
        addFile(std::string(name), std::move(path));
      }
    }
  }

  static unsigned char typeOf(const std::string& path, int (*look)(const char*, struct stat*)) {
    struct stat status {};
    if (look(path.c_str(), &status) != 0) return DT_UNKNOWN;
    if (S_ISREG(status.st_mode)) return DT_REG;
    if (S_ISDIR(status.st_mode)) return DT_DIR;
    if (S_ISLNK(status.st_mode)) return DT_LNK;
    return DT_UNKNOWN;
  }

  void addFile(std::string name, std::string path) {
    auto [found, added] = _files.try_emplace(std::move(name), path);
    if (!added && fs::path(path) < fs::path(found->second)) found->second = std::move(path);
  }

  std::map<std::string, std::string, std::less<>> _files;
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
