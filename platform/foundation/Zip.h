// Unpacking zip archives from outside sources (chapter downloads, packages).
//
// An archive is unpacked first into a temporary folder beside the
// destination; only when every entry has been read and checked is it moved
// into place. On failure the temporary folder is removed and the destination
// is left exactly as it was (or absent, if it did not exist, along with the
// parent folders the unpack made for it). The temporary folder is named
// ".<destination name>.unzip-XXXXXX"; one left by a process that ended half
// way is removed by removeUnfinishedUnpacks(), which leaves the folders of
// unpacks still running in this process alone.
//
// On success the entries are MERGED into the destination: files already
// there that the archive does not name are kept, a file the archive names is
// replaced, and folders are combined. If a name in the archive would turn an
// existing file into a folder or the reverse, or would pass through a
// symbolic link in the destination, nothing is moved and the result is
// DestinationConflict. (Should the file system refuse a move half way, the
// files moved so far stay; nothing the archive does not name is touched.)
//
// Refused entries (the whole archive fails): absolute paths ("/x", "C:x"),
// any ".." component, symbolic links, encrypted entries. Backslashes count
// as path separators.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace foundation {

enum class ZipError {
  None,
  CannotOpen,           // missing file or not a zip archive
  Corrupt,              // damaged data, bad checksum, sizes that do not match
  UnsafeEntry,          // absolute path, "..", symbolic link
  Unsupported,          // encrypted entries
  TooLarge,             // over the limits below
  DestinationConflict,  // see above
  WriteFailed,          // the file system refused (space, permissions)
};

struct UnzipLimits {
  // Sum of the uncompressed sizes of all entries, counted as bytes are
  // written (a size the archive declares is not trusted).
  std::uint64_t maxTotalBytes = 512ull * 1024 * 1024;
  std::uint64_t maxEntries = 100'000;
};

struct UnzipResult {
  ZipError error = ZipError::None;
  std::string message;                 // empty on success
  std::vector<std::string> files;      // paths of files written, relative, '/'-separated

  bool ok() const { return error == ZipError::None; }
  explicit operator bool() const { return ok(); }
};

class Zip {
 public:
  // Unpacks archive into destination (created with its parents if needed).
  static UnzipResult unzipFile(const std::filesystem::path& archive,
                               const std::filesystem::path& destination,
                               const UnzipLimits& limits = {});

  static const char* errorName(ZipError error);

  // Removes every temporary unpack folder under root (symbolic links are not
  // followed) except those of unpacks running in this process; returns how
  // many. Safe beside running unpacks, on any thread.
  static std::size_t removeUnfinishedUnpacks(const std::filesystem::path& root);
  // The same for the temporary unpack folders directly inside folder, where
  // unpacks into its subfolders put them: reads that one folder alone.
  static std::size_t removeUnfinishedUnpacksIn(const std::filesystem::path& folder);

  // The temporary folder an unpack writes into, made beside destination and
  // marked as in progress while this lives; removed when this goes, unless
  // it was moved away. An empty path when it could not be made.
  class UnpackFolder {
   public:
    explicit UnpackFolder(const std::filesystem::path& destination);
    ~UnpackFolder();
    UnpackFolder(const UnpackFolder&) = delete;
    UnpackFolder& operator=(const UnpackFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

   private:
    std::filesystem::path _path;
    std::pair<dev_t, ino_t> _identity{};
  };
};

}  // namespace foundation
