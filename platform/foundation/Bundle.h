// The app bundle: the read-only resources folder shipped with the app.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace foundation {

class Bundle {
 public:
  // The resources folder: set by the app at start (or by tests); defaults to
  // the source tree's resources/ folder compiled into the build.
  static std::filesystem::path resourceDirectory();
  static void setResourceDirectory(const std::filesystem::path& directory);

  // "name" + "." + type inside the resources folder (searched recursively,
  // first match by sorted path); nullopt when absent. An empty type means
  // name is the whole file name. Names with "/" or ".." are refused. The
  // folder is read once after each setResourceDirectory(): files added to it
  // later are not seen.
  static std::optional<std::filesystem::path> pathForResource(std::string_view name,
                                                              std::string_view type);
};

}  // namespace foundation
