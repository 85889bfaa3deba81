// A synced atomic write puts its rename on the disk as well as its bytes:
// the file is synced before the rename, its folder after it. This program's
// fsync notes what each call syncs and hands the call on to the system.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "testing/KillPoint.h"
#include "testing/TemporarySandbox.h"

namespace {

struct SyncLog {
  std::mutex mutex;
  bool recording = false;
  std::vector<std::string> events;

  static SyncLog& shared() {
    static auto* log = new SyncLog();
    return *log;
  }
  void note(std::string event) {
    std::lock_guard lock(mutex);
    if (recording) events.push_back(std::move(event));
  }
};

std::string inodeOf(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? std::to_string(info.st_ino) : std::string("missing");
}

}  // namespace

extern "C" int fsync(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0) {
    SyncLog::shared().note((S_ISDIR(info.st_mode) ? "folder " : "file ") + std::to_string(info.st_ino));
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace foundation {
namespace {

class AtomicWriteSyncTest : public ::testing::Test {
 protected:
  // The syncs and the rename of one write, in order.
  std::vector<std::string> eventsOfWrite(const std::filesystem::path& path, FileManager::Durability durability) {
    std::string written;
    testsupport::KillPoint rename([&](const std::filesystem::path& from, const std::filesystem::path&) {
      written = inodeOf(from);
      SyncLog::shared().note("rename");
    });
    SyncLog& log = SyncLog::shared();
    {
      std::lock_guard lock(log.mutex);
      log.events.clear();
      log.recording = true;
    }
    EXPECT_TRUE(FileManager::writeAtomically(path, "settings", 0644, durability));
    std::lock_guard lock(log.mutex);
    log.recording = false;
    std::vector<std::string> events;
    for (const std::string& event : log.events) {
      events.push_back(event == "file " + written ? "the new file" : event);
    }
    return events;
  }

  testsupport::TemporarySandbox _sandbox;
};

TEST_F(AtomicWriteSyncTest, ASyncedWriteSyncsItsFolderAfterTheRename) {
  const auto folder = Sandbox::preferencesDirectory();
  const auto path = folder / "settings.plist";
  EXPECT_EQ(eventsOfWrite(path, FileManager::Durability::synced),
            (std::vector<std::string>{"the new file", "rename", "folder " + inodeOf(folder)}));
  // Replacing a file syncs the same way.
  EXPECT_EQ(eventsOfWrite(path, FileManager::Durability::synced),
            (std::vector<std::string>{"the new file", "rename", "folder " + inodeOf(folder)}));
}

TEST_F(AtomicWriteSyncTest, ACachedWriteLeavesTheFlushToTheSystem) {
  EXPECT_EQ(eventsOfWrite(Sandbox::cachesDirectory() / "screen.png", FileManager::Durability::cached),
            std::vector<std::string>{"rename"});
}

}  // namespace
}  // namespace foundation
