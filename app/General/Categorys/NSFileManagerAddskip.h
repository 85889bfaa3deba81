// Backup exclusion and sizes of files and folders.
#pragma once

#include <cstdint>
#include <filesystem>

class NSFileManagerAddskip {
 public:
  // Marks the existing item as excluded from backup; false when nothing is
  // there or the mark could not be set.
  static bool addSkipBackupAttributeToItemAtPath(const std::filesystem::path& path);
  // Bytes of the file at path; 0 for a folder or when nothing is there.
  static std::int64_t fileSizeAtPath(const std::filesystem::path& path);
  // Megabytes of every file below the folder, at every depth; 0 when
  // nothing is there.
  static float folderSizeAtPath(const std::filesystem::path& path);
};
