/*
 * Unpacks an archive in two passes. unzipFile() first has listEntries() check every header into a
 * list of Entry values, then rewinds and has writeEntry() write each one under a temporary
 * UnpackFolder. The finished tree is renamed to the destination, or, if that folder exists,
 * compared by findConflict() and then moved in piecewise by mergeInto(). Each step hands back an
 * UnzipResult whose first failure ends the unpack, and destructors do the cleaning up. Unpacks and
 * the two sweeps for leftover folders share one locked set of folder identities, which tells a
 * running unpack from an abandoned one.
 */
#include "platform/foundation/Zip.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include <minizip/unzip.h>
#include <zlib.h>

namespace foundation {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr unsigned kFileTypeMask = 0170000;
constexpr unsigned kSymbolicLinkType = 0120000;
constexpr unsigned kDirectoryType = 0040000;
constexpr unsigned long kEncryptedFlag = 1;
// The temporary folder beside a destination: "." + its name + ".unzip-" and
// the six characters mkdtemp() picks.
constexpr std::string_view kUnpackFolderMarker = ".unzip-";
constexpr std::string_view kUnpackFolderRandom = "XXXXXX";

struct ArchiveCloser {
  void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

struct FileCloser {
  // unique_ptr calls its deleter only for a non-null pointer, so a failed fopen() never reaches
  // fclose().
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The list of files stays empty, so a failed unpack reports no files even when some were written
// to the temporary folder.
UnzipResult failure(ZipError error, std::string message) {
  UnzipResult result;
  result.error = error;
  result.message = std::move(message);
  return result;
}

// A checked entry: its path split into safe components.
struct Entry {
  // After checkName() these hold no separator, no empty part, no "." and no "..", so appending
  // them to a root cannot climb out of it.
  std::vector<std::string> components;
  bool isDirectory = false;
  std::uint64_t declaredSize = 0;
  unsigned long crc = 0;

  // Joins the cleaned components, so an entry named "a\b//./c" is reported as "a/b/c".
  std::string relativePath() const {
    std::string path;
    for (const std::string& component : components) {
      if (!path.empty()) {
        path.push_back('/');
      }
      path += component;
    }
    return path;
  }
};

// Splits an entry name into components, or explains why it is refused.
std::optional<std::string> checkName(std::string_view name, Entry& entry) {
  if (name.empty()) {
    return "an entry has no name";
  }
  if (name.find('\0') != std::string_view::npos) {
    return "entry name contains a NUL byte";
  }
  if (name.front() == '/' || name.front() == '\\') {
    return "absolute path";
  }
  // Refuses a colon in second place whatever the first character is, so "C:x" and "1:x" both fail.
  if (name.size() >= 2 && name[1] == ':') {
    return "drive letter path";
  }
  std::size_t start = 0;
  // The bound is inclusive so that a name ending in a separator gets a last, empty component,
  // which is then skipped. For "a/" the rounds start at 0 and 2, and the next start, 3, ends the
  // loop.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) {
      end = name.size();
    }
    std::string_view component = name.substr(start, end - start);
    if (component == "..") {
      return "parent folder component";
    }
    if (!component.empty() && component != ".") {
      entry.components.emplace_back(component);
    }
    start = end + 1;
  }
  // Names made of nothing but "." and separators, such as "./", end up here. Without this they
  // would stand for the root folder itself.
  if (entry.components.empty()) {
    return "an entry names no file";
  }
  const char last = name.back();
  // Either sign is enough: the mode bits that readEntry() looked at before, or a trailing
  // separator, which also works for archives that store no Unix mode.
  entry.isDirectory = entry.isDirectory || last == '/' || last == '\\';
  return std::nullopt;
}

// Reads the entry the archive is positioned on and checks it.
UnzipResult readEntry(void* archive, Entry& entry) {
  unz_file_info64 info{};
  std::array<char, 4096> nameBuffer{};
  if (unzGetCurrentFileInfo64(archive, &info, nameBuffer.data(), nameBuffer.size(), nullptr, 0,
                              nullptr, 0) != UNZ_OK) {
    return failure(ZipError::Corrupt, "cannot read an entry of the archive");
  }
  // The longest accepted name is 4095 bytes. A longer one would not fit the buffer whole, and the
  // view built below would run past its end.
  if (info.size_filename >= nameBuffer.size()) {
    return failure(ZipError::UnsafeEntry, "entry name too long");
  }
  // The length comes from the header and not from a terminator, so a NUL inside the name stays
  // visible to checkName().
  const std::string_view name(nameBuffer.data(), info.size_filename);
  // Archives written on Unix keep the file mode in the upper 16 bits of the external attributes.
  // Where those bits are zero, neither type test below matches.
  const unsigned mode = static_cast<unsigned>(info.external_fa >> 16);
  if ((mode & kFileTypeMask) == kSymbolicLinkType) {
    return failure(ZipError::UnsafeEntry, "symbolic link entry: " + std::string(name));
  }
  // Must be set before checkName(), which keeps a true value and adds the trailing separator test
  // to it.
  entry.isDirectory = (mode & kFileTypeMask) == kDirectoryType;
  if (std::optional<std::string> problem = checkName(name, entry)) {
    return failure(ZipError::UnsafeEntry, *problem + ": " + std::string(name));
  }
  if ((info.flag & kEncryptedFlag) != 0) {
    return failure(ZipError::Unsupported, "encrypted entry: " + std::string(name));
  }
  entry.declaredSize = info.uncompressed_size;
  entry.crc = info.crc;
  return {};
}

// Reads every entry header before anything is written.
UnzipResult listEntries(void* archive, const UnzipLimits& limits, std::vector<Entry>& entries) {
  int status = unzGoToFirstFile(archive);
  std::uint64_t declaredTotal = 0;
  while (status == UNZ_OK) {
    // Tested before the entry is read, so exactly maxEntries entries pass and the next one fails.
    // With the default, entry 100,001 is refused.
    if (entries.size() >= limits.maxEntries) {
      return failure(ZipError::TooLarge, "more than " + std::to_string(limits.maxEntries) + " entries");
    }
    Entry entry;
    if (UnzipResult result = readEntry(archive, entry); !result) {
      return result;
    }
    declaredTotal += entry.declaredSize;
    // The entry's own size is tested as well because the sum can wrap. With 10 bytes so far, a
    // declared size of 2^64 - 5 brings the total to 5, which alone would look fine.
    if (entry.declaredSize > limits.maxTotalBytes || declaredTotal > limits.maxTotalBytes) {
      return failure(ZipError::TooLarge, "unpacked size over " + std::to_string(limits.maxTotalBytes) +
                                             " bytes");
    }
    entries.push_back(std::move(entry));
    status = unzGoToNextFile(archive);
  }
  // The loop also stops on a read error, so only the end-of-list status means that every entry was
  // seen.
  if (status != UNZ_END_OF_LIST_OF_FILE) {
    return failure(ZipError::Corrupt, "damaged entry list");
  }
  return {};
}

// Writes the entry the archive is positioned on, so the caller must keep entry and archive
// position in step. total runs on across calls, which makes the byte limit apply to the whole
// archive.
UnzipResult writeEntry(void* archive, const Entry& entry, const fs::path& root,
                       const UnzipLimits& limits, std::uint64_t& total) {
  const std::string relative = entry.relativePath();
  fs::path target = root;
  for (const std::string& component : entry.components) {
    target /= component;
  }
  std::error_code error;
  if (entry.isDirectory) {
    fs::create_directories(target, error);
    // Also fails the entry when an earlier one already put a file where this folder should be.
    if (error || !fs::is_directory(target)) {
      return failure(ZipError::WriteFailed, "cannot create folder " + relative);
    }
    return {};
  }
  fs::create_directories(target.parent_path(), error);
  if (error || !fs::is_directory(target.parent_path())) {
    return failure(ZipError::WriteFailed, "cannot create folder for " + relative);
  }
  if (fs::is_directory(target)) {
    return failure(ZipError::WriteFailed, "a folder already has the name " + relative);
  }
  // From here on the entry is open inside the archive, so each early return in the rest of the
  // function closes it first. The output file is closed by its File owner.
  if (unzOpenCurrentFile(archive) != UNZ_OK) {
    return failure(ZipError::Corrupt, "cannot open entry " + relative);
  }
  // Mode "wb" empties an existing file, so when an archive names a file twice the later entry wins
  // and the name is listed twice in the result.
  File file(std::fopen(target.c_str(), "wb"));
  if (!file) {
    unzCloseCurrentFile(archive);
    return failure(ZipError::WriteFailed, "cannot write " + relative);
  }
  std::vector<char> buffer(kReadChunk);
  std::uint64_t written = 0;
  // Called with a null buffer, crc32() returns the starting value for a running checksum.
  uLong crc = crc32(0L, Z_NULL, 0);
  while (true) {
    // A negative count is an error, zero is the end of the entry, and a positive count is the
    // number of bytes now in the buffer.
    const int count = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (count < 0) {
      unzCloseCurrentFile(archive);
      return failure(ZipError::Corrupt, "damaged data in " + relative);
    }
    if (count == 0) {
      break;
    }
    total += static_cast<std::uint64_t>(count);
    written += static_cast<std::uint64_t>(count);
    // Checked before the write, so the chunk that crosses the limit never reaches the disk.
    if (total > limits.maxTotalBytes) {
      unzCloseCurrentFile(archive);
      return failure(ZipError::TooLarge,
                     "unpacked size over " + std::to_string(limits.maxTotalBytes) + " bytes");
    }
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(count));
    if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(count), file.get()) !=
        static_cast<std::size_t>(count)) {
      unzCloseCurrentFile(archive);
      return failure(ZipError::WriteFailed, "cannot write " + relative);
    }
  }
  if (unzCloseCurrentFile(archive) != UNZ_OK) {
    return failure(ZipError::Corrupt, "checksum mismatch in " + relative);
  }
  // minizip checks the checksum only when the declared size was reached.
  if (written != entry.declaredSize || crc != entry.crc) {
    return failure(ZipError::Corrupt, "size or checksum mismatch in " + relative);
  }
  // Buffered bytes may only fail to reach the disk here, for example when it is full, so both
  // results count. release() gives up ownership before fclose(), otherwise the deleter would close
  // the file a second time.
  if (std::fflush(file.get()) != 0 || std::fclose(file.release()) != 0) {
    return failure(ZipError::WriteFailed, "cannot write " + relative);
  }
  UnzipResult result;
  result.files.push_back(relative);
  return result;
}

// The temporary folders this process is unpacking into, known by device and
// inode whatever path names them. A folder is made and noted under the lock,
// and the sweep checks and removes under it too, so it never takes a folder
// that an unpack is writing.
struct UnpacksInProgress {
  std::mutex mutex;
  std::set<std::pair<dev_t, ino_t>> folders;
};

// lstat() does not follow links, so a symbolic link to a folder gets no identity and is never
// treated as an unpack folder.
std::optional<std::pair<dev_t, ino_t>> folderIdentity(const fs::path& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return std::nullopt;
  }
  return std::pair(info.st_dev, info.st_ino);
}

UnpacksInProgress& unpacksInProgress() {
  static UnpacksInProgress* unpacks = new UnpacksInProgress;  // kept for the process: threads may still unpack at exit
  return *unpacks;
}

// The folders missing on the way to a folder, made on request and removed
// again (those still empty) when this goes, unless kept.
class UnzipMadeFolders {
 public:
  UnzipMadeFolders() = default;
  ~UnzipMadeFolders() {
    for (const fs::path& folder : _made) {  // deepest first
      std::error_code ignored;
      fs::remove(folder, ignored);
    }
  }
  UnzipMadeFolders(const UnzipMadeFolders&) = delete;
  UnzipMadeFolders& operator=(const UnzipMadeFolders&) = delete;

  void make(const fs::path& folder) {
    std::error_code error;
    // Walks upwards and notes each missing level. If only /a exists and /a/b/c is wanted, _made
    // becomes /a/b/c, then /a/b, the order in which the destructor can remove them.
    // symlink_status() makes a dangling link count as present, so it is not noted for removal.
    for (fs::path missing = folder; !missing.empty() && !fs::exists(fs::symlink_status(missing, error));
         missing = missing.parent_path()) {
      _made.push_back(missing);
      // The parent of a root is the root itself, so without this stop a missing root would loop
      // forever.
      if (missing == missing.parent_path()) {
        break;
      }
    }
    // The error is dropped here. If the folder could not be made, mkdtemp() fails inside it and
    // unzipFile() reports that.
    fs::create_directories(folder, error);
  }
  void keep() { _made.clear(); }

 private:
  std::vector<fs::path> _made;
};

bool isUnpackFolderName(std::string_view name) {
  // The tail is 7 + 6 = 13 characters, and a name needs 2 more: the leading dot and at least one
  // character of the destination's name. ".ch1.unzip-aB3xY9" has 17 characters and its marker
  // starts at 17 - 13 = 4, so it matches, while ".unzip-aB3xY9" is too short.
  const std::size_t tail = kUnpackFolderMarker.size() + kUnpackFolderRandom.size();
  if (name.size() < 2 + tail || name.front() != '.' ||
      name.substr(name.size() - tail, kUnpackFolderMarker.size()) != kUnpackFolderMarker) {
    return false;
  }
  return std::all_of(name.end() - static_cast<std::ptrdiff_t>(kUnpackFolderRandom.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Would moving source's tree into destination replace a file by a folder (or
// the reverse) or go through a symbolic link?
std::optional<std::string> findConflict(const fs::path& source, const fs::path& destination) {
  std::error_code error;
  // Parents are visited before their children, so a link or file standing where a folder is needed
  // is reported before any path below it is looked up.
  for (auto it = fs::recursive_directory_iterator(source, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::path relative = it->path().lexically_relative(source);
    const fs::file_status existing = fs::symlink_status(destination / relative, error);
    if (error && error != std::errc::no_such_file_or_directory) {
      return relative.generic_string();
    }
    // A name missing from the destination is the normal case. error is also the loop's condition,
    // so leaving it set would end the walk at that name.
    error.clear();
    if (!fs::exists(existing)) {
      continue;
    }
    const bool sourceIsFolder = it->is_directory();
    // Anything in the destination that is neither a folder nor a regular file, such as a socket,
    // is a conflict too.
    if (fs::is_symlink(existing) || (sourceIsFolder && !fs::is_directory(existing)) ||
        (!sourceIsFolder && !fs::is_regular_file(existing))) {
      return relative.generic_string();
    }
  }
  if (error) {
    return std::string("(unreadable temporary folder)");
  }
  return std::nullopt;
}

// Moves source's entries into destination: new names move whole, folders that
// exist on both sides merge, files replace files.
bool mergeInto(const fs::path& source, const fs::path& destination) {
  std::error_code error;
  for (auto it = fs::directory_iterator(source, error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    const fs::path target = destination / it->path().filename();
    const fs::file_status existing = fs::symlink_status(target);
    // rename() cannot put a folder over one that has content, so two folders are merged entry by
    // entry. The emptied source folder stays behind and goes with the temporary folder.
    if (fs::is_directory(existing) && it->is_directory()) {
      if (!mergeInto(it->path(), target)) {
        return false;
      }
      continue;
    }
    std::error_code renameError;
    fs::rename(it->path(), target, renameError);
    if (renameError) {
      return false;
    }
  }
  return !error;
}

// Removes the unpack folders found, except those of unpacks running here.
std::size_t removeUnpackFolders(const std::vector<fs::path>& found) {
  std::size_t removed = 0;
  UnpacksInProgress& unpacks = unpacksInProgress();
  for (const fs::path& folder : found) {
    // Taken anew for each folder, so unpacks can start between two removals. The identity is read
    // under the lock because the list was gathered without it, and a folder may have gone or been
    // registered since.
    std::lock_guard lock(unpacks.mutex);
    const auto identity = folderIdentity(folder);
    if (!identity || unpacks.folders.contains(*identity)) {
      continue;
    }
    std::error_code removeError;
    fs::remove_all(folder, removeError);
    if (!removeError) {
      ++removed;
    }
  }
  return removed;
}

// symlink_status() keeps a link with a matching name from being taken for an unpack folder.
bool isUnpackFolder(const fs::directory_entry& entry) {
  std::error_code statusError;
  return isUnpackFolderName(entry.path().filename().string()) && fs::is_directory(entry.symlink_status(statusError));
}

}  // namespace

// For /books/ch1 the pattern is /books/.ch1.unzip-XXXXXX. mkdtemp() replaces the six X in place,
// so afterwards the string is the real path. On failure _path stays empty, which both unzipFile()
// and the destructor test.
Zip::UnpackFolder::UnpackFolder(const fs::path& destination) {
  std::string pattern = (destination.parent_path() / ("." + destination.filename().string() +
                                                      std::string(kUnpackFolderMarker) +
                                                      std::string(kUnpackFolderRandom)))
                            .string();
  UnpacksInProgress& unpacks = unpacksInProgress();
  std::lock_guard lock(unpacks.mutex);
  if (mkdtemp(pattern.data()) == nullptr) {
    return;
  }
  const auto identity = folderIdentity(pattern);
  if (!identity) {
    std::error_code ignored;
    fs::remove(pattern, ignored);
    return;
  }
  _path = pattern;
  _identity = *identity;
  unpacks.folders.insert(_identity);
}

// After unzipFile() has renamed the folder into place the old path no longer exists, and
// remove_all() finds nothing to do. The set entry is erased by the stored identity, since the path
// can no longer be looked up then.
Zip::UnpackFolder::~UnpackFolder() {
  if (_path.empty()) {
    return;
  }
  std::error_code ignored;
  fs::remove_all(_path, ignored);
  UnpacksInProgress& unpacks = unpacksInProgress();
  std::lock_guard lock(unpacks.mutex);
  unpacks.folders.erase(_identity);
}

UnzipResult Zip::unzipFile(const fs::path& archivePath, const fs::path& destinationPath,
                           const UnzipLimits& limits) {
  std::error_code error;
  fs::path destination = fs::absolute(destinationPath, error).lexically_normal();
  if (error) {
    return failure(ZipError::WriteFailed, "bad destination " + destinationPath.string());
  }
  if (!destination.has_filename()) {
    destination = destination.parent_path();  // "folder/" names the folder
  }
  // status() follows links, so a destination that is itself a link to a folder is accepted. Links
  // inside it are refused later by findConflict().
  const fs::file_status destinationStatus = fs::status(destination, error);
  if (fs::exists(destinationStatus) && !fs::is_directory(destinationStatus)) {
    return failure(ZipError::DestinationConflict, "destination is not a folder");
  }

  Archive archive(unzOpen64(archivePath.c_str()));
  if (!archive) {
    return failure(ZipError::CannotOpen, "cannot open archive " + archivePath.filename().string());
  }
  std::vector<Entry> entries;
  if (UnzipResult listed = listEntries(archive.get(), limits, entries); !listed) {
    return listed;
  }

  // Declared before the temporary folder and so destroyed after it: remove() takes only empty
  // folders, and these parents are empty only once the temporary folder is gone.
  UnzipMadeFolders parents;
  parents.make(destination.parent_path());
  Zip::UnpackFolder temporary(destination);
  if (temporary.path().empty()) {
    return failure(ZipError::WriteFailed, "cannot create a folder beside " + destination.string());
  }

  UnzipResult result;
  std::uint64_t total = 0;
  // Rewinds for the second pass. The entries were listed in this same order, so one step in the
  // archive goes with one step in the list.
  int status = unzGoToFirstFile(archive.get());
  for (const Entry& entry : entries) {
    if (status != UNZ_OK) {
      return failure(ZipError::Corrupt, "damaged entry list");
    }
    UnzipResult written = writeEntry(archive.get(), entry, temporary.path(), limits, total);
    if (!written) {
      return written;
    }
    result.files.insert(result.files.end(), written.files.begin(), written.files.end());
    status = unzGoToNextFile(archive.get());
  }

  // With no destination yet, a single rename puts the whole tree in place.
  if (!fs::exists(destination)) {
    fs::rename(temporary.path(), destination, error);
    if (error) {
      return failure(ZipError::WriteFailed, "cannot move the unpacked folder into place");
    }
    // Without this the destructor would try to remove the new parents again. The merge below needs
    // no such call: an existing destination already had its parents, so none were noted.
    parents.keep();
    return result;
  }
  // Must run to its end before mergeInto(), which moves entries as it goes and has no way back.
  if (std::optional<std::string> conflict = findConflict(temporary.path(), destination)) {
    return failure(ZipError::DestinationConflict, "destination already has " + *conflict);
  }
  if (!mergeInto(temporary.path(), destination)) {
    return failure(ZipError::WriteFailed, "cannot move unpacked files into the destination");
  }
  return result;
}

// Gathers first and removes afterwards, so the walk never steps through a tree being deleted. If
// the walk breaks off with an error, the folders found up to then are still removed.
std::size_t Zip::removeUnfinishedUnpacks(const fs::path& root) {
  std::vector<fs::path> found;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (isUnpackFolder(*it)) {
      found.push_back(it->path());
      // The whole folder is going to be removed, so there is no need to look inside it.
      it.disable_recursion_pending();
    }
  }
  return removeUnpackFolders(found);
}

std::size_t Zip::removeUnfinishedUnpacksIn(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
    if (isUnpackFolder(*it)) found.push_back(it->path());
  }
  return removeUnpackFolders(found);
}

// The switch has no default, which lets a compiler warn when a new error lacks a name. The last
// return serves values outside the enumeration.
const char* Zip::errorName(ZipError error) {
  switch (error) {
    case ZipError::None:
      return "None";
    case ZipError::CannotOpen:
      return "CannotOpen";
    case ZipError::Corrupt:
      return "Corrupt";
    case ZipError::UnsafeEntry:
      return "UnsafeEntry";
    case ZipError::Unsupported:
      return "Unsupported";
    case ZipError::TooLarge:
      return "TooLarge";
    case ZipError::DestinationConflict:
      return "DestinationConflict";
    case ZipError::WriteFailed:
      return "WriteFailed";
  }
  return "Unknown";
}

}  // namespace foundation
