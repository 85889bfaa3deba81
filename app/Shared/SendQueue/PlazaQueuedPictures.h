// The pictures of a queued work: the files "pic_<n>.png" of its folder under
// Documents/test/, in page order. A folder outside Documents/test/ has none.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class PlazaQueuedPictures {
 public:
  // The folder of imagePathsStr, or none when it leaves Documents/test/.
  static std::optional<std::filesystem::path> folder(const std::string& imagePathsStr);
  static std::vector<std::filesystem::path> pictures(const std::string& imagePathsStr);
  // Deletes the work's folder (only inside Documents/test/).
  static void removeFolder(const std::string& imagePathsStr);
};
