/*
 * Wraps file manager calls for backup marks and sizes; a folder's size is the sum of
 * fileSizeAtPath over its subpaths.
 */
#include "app/General/Categorys/NSFileManagerAddskip.h"

#include "platform/foundation/FileManager.h"

using foundation::FileManager;

bool NSFileManagerAddskip::addSkipBackupAttributeToItemAtPath(const std::filesystem::path& path) {
  if (!FileManager::exists(path)) return false;
  return FileManager::setExcludedFromBackup(path, true);
}

std::int64_t NSFileManagerAddskip::fileSizeAtPath(const std::filesystem::path& path) {
  return static_cast<std::int64_t>(FileManager::fileSize(path).value_or(0));
}

float NSFileManagerAddskip::folderSizeAtPath(const std::filesystem::path& path) {
  const auto items = FileManager::subpathsOfDirectory(path, FileManager::Order::Unsorted);
  if (!items) return 0;
  std::int64_t total = 0;
  // Subpaths are relative, so each is joined to the folder first; subfolders add 0. Bytes are
  // summed as integers and divided once, so 1572864 gives 1.5.
  for (const std::string& item : *items) total += fileSizeAtPath(path / item);
  return static_cast<float>(total / 1048576.0);
}
