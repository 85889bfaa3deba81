// Emptying a folder.
#pragma once

#include <filesystem>

class NSFileManagerDelete {
 public:
  // Removes every item inside the folder and keeps the folder itself; a
  // subfolder that cannot be removed whole is emptied instead. Failures are
  // skipped; a missing folder is left alone.
  static void deleteDirectory(const std::filesystem::path& path);
};
