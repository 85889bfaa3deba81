/*
 * Empties a folder by trying to remove each item whole, and calls itself only for a subfolder
 * where that failed, so whatever can go inside it still goes.
 */
#include "app/General/Categorys/NSFileManagerDelete.h"

#include "platform/foundation/FileManager.h"

using foundation::FileManager;

void NSFileManagerDelete::deleteDirectory(const std::filesystem::path& path) {
  const auto items = FileManager::contentsOfDirectory(path, FileManager::Order::Unsorted);
  if (!items) return;
  for (const std::string& item : *items) {
    const std::filesystem::path itemPath = path / item;
    if (!FileManager::removeItem(itemPath) && FileManager::isDirectory(itemPath)) deleteDirectory(itemPath);
  }
}
