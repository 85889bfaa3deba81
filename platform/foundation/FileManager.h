// File operations the app uses. None throws: failures give false, nullopt or
// an empty result.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class FileManager {
 public:
  using Path = std::filesystem::path;
  using Date = std::chrono::system_clock::time_point;

  enum class Order { Unsorted, ByName };

  // A link to a folder counts as a folder; a dangling link still exists as
  // an item (it can be removed).
  static bool exists(const Path& path);
  static bool exists(const Path& path, bool& isDirectory);
  static bool isDirectory(const Path& path);

  // Creates the folder and any missing parents; true when it exists after.
  static bool createDirectory(const Path& path);

  // Names of the items directly in the folder; nullopt when it cannot be read.
  static std::optional<std::vector<std::string>> contentsOfDirectory(
      const Path& path, Order order = Order::ByName);
  // Every file and folder below, as relative paths with "/" ("a", "a/b.txt").
  // Linked folders are listed but not entered. ByName sorts the relative paths.
  static std::optional<std::vector<std::string>> subpathsOfDirectory(
      const Path& path, Order order = Order::ByName);

  // Size of a regular file; nullopt for a folder or a missing item.
  static std::optional<std::uint64_t> fileSize(const Path& path);
  // Total size of the regular files below a folder (links not followed), or
  // the size of a file.
  static std::optional<std::uint64_t> folderSize(const Path& path);

  // Fails when the destination exists, as the platform does. Moves across
  // file systems by copying.
  static bool moveItem(const Path& from, const Path& to);
  // Swaps two items in one step, so each path always names a whole item;
  // false where the file system cannot, and then nothing has changed.
  static bool exchangeItems(const Path& first, const Path& second);
  // Copies a file or a whole folder; fails when the destination exists.
  static bool copyItem(const Path& from, const Path& to);
  // Removes a file, a link or a whole folder; false when nothing was there.
  static bool removeItem(const Path& path);
  // Removes everything inside the folder and keeps the folder.
  static bool emptyDirectory(const Path& path);

  // How far a write goes before it returns: synced waits until the bytes are
  // on the disk (what the user did must outlast a power cut); cached leaves
  // the flush to the system (records remade from a server's next reply).
  enum class Durability { synced, cached };

  // Writes the bytes to a temporary file beside the destination
  // (".NAME.XXXXXX"), then renames it over the destination, so readers see
  // the old or the new content, never a part. Synced, the folder is synced
  // after the rename too. The folder must exist. The file gets exactly the
  // given mode.
  static bool writeAtomically(const Path& path, std::string_view bytes,
                              unsigned mode = 0644, Durability durability = Durability::synced);
  // Whether name is that of writeAtomically's temporary file, which a write
  // cut short by the end of the process leaves behind.
  static bool isUnfinishedAtomicWrite(std::string_view name);
  // Removes such temporary files from folder and from its subfolders down to
  // depth levels below it (0: the folder alone), passing over those of the
  // writes under way in this process. Returns how many it removed.
  static std::size_t removeUnfinishedAtomicWrites(const Path& folder, int depth = 0);
  static std::optional<std::string> readFile(const Path& path);

  // Called on the writer's thread just before each rename that puts an item
  // in place (writeAtomically, moveItem, exchangeItems). Tests copy the disk
  // there to see what a kill at that moment would leave. Empty by default.
  using RenameWatcher = std::function<void(const Path& from, const Path& to)>;
  static void setRenameWatcherForTesting(RenameWatcher watcher);

  static std::optional<Date> modificationDate(const Path& path);
  static bool setModificationDate(const Path& path, Date date);

  // Bytes available to the app on the file system holding path.
  static std::optional<std::uint64_t> freeDiskSpace(const Path& path);

  // The mark that keeps an item out of backups: an extended attribute where
  // the file system has them; elsewhere setting it is accepted for any
  // existing item and reading it answers false.
  static bool setExcludedFromBackup(const Path& path, bool excluded);
  static bool isExcludedFromBackup(const Path& path);
};

}  // namespace foundation
