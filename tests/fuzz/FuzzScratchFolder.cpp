/*
 * Makes the folder on the first call and deletes it when statics are destroyed.
 */
#include "FuzzScratchFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace fuzz {

FuzzScratchFolder::FuzzScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brimel-fuzz-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) std::abort();
  _path = pattern;
}

FuzzScratchFolder::~FuzzScratchFolder() {
  std::error_code error;
  std::filesystem::remove_all(_path, error);
}

const std::filesystem::path& FuzzScratchFolder::path() {
  static const FuzzScratchFolder folder;
  return folder._path;
}

}  // namespace fuzz
