/*
 * Asks how much space is free where Documents lives and turns the number into short size text. A
 * replaceable source, once set, takes the place of the real query. Both report failure as nullopt,
 * which refresh turns into 0, so the text then reads "0.0B".
 */
#include "app/General/Utility/DiskMemoryWatcher.h"

#include <cstdio>

#include "platform/foundation/DebugLog.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"

namespace {

std::function<std::optional<double>()>& freeSpaceSource() {
  static std::function<std::optional<double>()> source;
  return source;
}

std::optional<double> systemFreeSpace() {
  const auto free = foundation::FileManager::freeDiskSpace(foundation::Sandbox::documentsDirectory());
  if (!free) return std::nullopt;
  return static_cast<double>(*free);
}

}  // namespace

// Passing an empty function brings the system query back, since refresh tests the source before
// calling it.
void DiskMemoryWatcher::setFreeSpaceSourceForTesting(std::function<std::optional<double>()> source) {
  freeSpaceSource() = std::move(source);
}

double DiskMemoryWatcher::refresh() {
  const auto free = freeSpaceSource() ? freeSpaceSource()() : systemFreeSpace();
  if (!free) {
    foundation::debugLog("Error Obtaining System Memory Info: Domain = NSCocoaErrorDomain, Code = 260");
    return 0;
  }
  return *free;
}

std::string DiskMemoryWatcher::getFreeSizeString() { return sizeString(refresh()); }

// The comparisons are strict, so a bound belongs to the larger unit: 1023 gives "1023.0B", 1024
// gives "1.0K" and 1536 gives "1.5K".
std::string DiskMemoryWatcher::sizeString(double bytes) {
  char text[64];
  if (bytes < 1024) {
    std::snprintf(text, sizeof text, "%.1fB", bytes);
  } else if (bytes < 1048576) {
    std::snprintf(text, sizeof text, "%.1fK", bytes / 1024);
  } else if (bytes < 1073741824) {
    std::snprintf(text, sizeof text, "%.1fM", bytes / 1048576);
  } else {
    std::snprintf(text, sizeof text, "%.1fG", bytes / 1073741824);
  }
  return text;
}
