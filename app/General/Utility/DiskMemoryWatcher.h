// The free space of the file system that holds Documents, as bytes and as
// size text.
#pragma once

#include <functional>
#include <optional>
#include <string>

class DiskMemoryWatcher {
 public:
  // Free bytes; 0 (with a debug line) when the file system cannot be asked.
  static double refresh();
  static std::string getFreeSizeString();
  // Bytes as "%.1fB", "%.1fK", "%.1fM" or "%.1fG", in steps of 1024.
  static std::string sizeString(double bytes);
  // Tests fix the free space: the real one moves while other programs write.
  static void setFreeSpaceSourceForTesting(std::function<std::optional<double>()> source);
};
