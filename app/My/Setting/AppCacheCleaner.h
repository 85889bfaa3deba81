// The caches the settings list sizes and clears: the in-memory pictures and
// URL caches of the three image downloaders, and the files under
// Library/Caches and tmp/NVNovel. A database file that is open in this
// process stays, with its journal files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class AppCacheCleaner {
 public:
  // The disk bytes of the three URL caches.
  static std::uint64_t cacheBytes();
  // "%.1fM" of the bytes.
  static std::string sizeText(std::uint64_t bytes);

  // Empties the downloaders' caches now, then the folders on a background
  // queue; `finished` runs on the main thread once the folders are empty.
  static void clear(std::function<void()> finished);

  // Removes everything inside the folder except open database files (the
  // folders holding them stay). The folder itself stays.
  static void emptyFolder(const std::filesystem::path& folder);
};
