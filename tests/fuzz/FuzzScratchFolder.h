// A private folder under the system's temporary folder for targets that
// read files, made once per process and removed with everything in it when
// the process ends.
#pragma once

#include <filesystem>

namespace fuzz {

class FuzzScratchFolder {
 public:
  // The process's folder, made on first use.
  static const std::filesystem::path& path();

 private:
  FuzzScratchFolder();
  ~FuzzScratchFolder();
  FuzzScratchFolder(const FuzzScratchFolder&) = delete;
  FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

  std::filesystem::path _path;
};

}  // namespace fuzz
