/*
 * Wraps POSIX, Linux and std::filesystem calls and reports failure through false or nullopt.
 * Moves, exchanges and atomic writes rest on renames, which are announced through aboutToRename()
 * first so that a test can watch them. An atomic write registers its temporary file in
 * WritesUnderWay, under the mutex that removeUnfinishedAtomicWrites() also takes, so the two can
 * work side by side in one process. Existence is judged without following links, while the
 * questions about directories and sizes follow a link given as the path.
 */
#include "platform/foundation/FileManager.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <system_error>

namespace foundation {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBackupAttribute = "user.brimel.exclude-from-backup";

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  ~FileDescriptor() { reset(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return _fd; }
  bool valid() const { return _fd >= 0; }
  // Closes now and reports whether the close succeeded.
  bool reset() {
    // Nothing open counts as success, so the destructor may run after an explicit reset().
    if (_fd < 0) {
      return true;
    }
    int result = ::close(_fd);
    // Cleared whatever close() returned: on Linux the number is free again even after an error,
    // and closing it twice could hit a file another thread has just opened.
    _fd = -1;
    return result == 0;
  }

 private:
  int _fd;
};

struct RenameWatch {
  std::mutex mutex;
  FileManager::RenameWatcher watcher;

  static RenameWatch& shared() {
    static RenameWatch watch;
    return watch;
  }
};

void aboutToRename(const fs::path& from, const fs::path& to) {
  RenameWatch& watch = RenameWatch::shared();
  FileManager::RenameWatcher watcher;
  {
    std::lock_guard lock(watch.mutex);
    // Copied so that it is called without the lock: a watcher may rename files through FileManager
    // or set another watcher.
    watcher = watch.watcher;
  }
  if (watcher) {
    watcher(from, to);
  }
}

// writeAtomically's temporary file: "." + name + "." + six letters or digits.
constexpr std::string_view kTemporaryMark = "XXXXXX";

// The temporary files of the atomic writes under way in this process, so a
// sweep never takes one from a writer.
struct WritesUnderWay {
  std::mutex mutex;
  std::set<std::string> temporaries;

  static WritesUnderWay& shared() {
    // Never destroyed, so a write on another thread still finds it while the process exits.
    static auto* writes = new WritesUnderWay();
    return *writes;
  }
};

// Makes the temporary file from pattern (mkstemp) and counts it as under way
// in the same step.
int makeTemporary(std::string& pattern) {
  WritesUnderWay& writes = WritesUnderWay::shared();
  // Held across mkstemp(), so a sweep cannot meet the new file before it is in the set.
  std::lock_guard lock(writes.mutex);
  // Fills in the six X in place: .notes.txt.XXXXXX may become .notes.txt.a1B2c3, and that is the
  // name stored here and renamed later.
  const int fd = ::mkstemp(pattern.data());
  if (fd >= 0) {
    writes.temporaries.insert(pattern);
  }
  return fd;
}

void writeEnded(const std::string& temporary) {
  WritesUnderWay& writes = WritesUnderWay::shared();
  std::lock_guard lock(writes.mutex);
  writes.temporaries.erase(temporary);
}

// Puts the renames of entries of folder on the disk.
bool syncFolder(const fs::path& folder) {
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return directory.valid() && ::fsync(directory.get()) == 0;
}

// Plain ASCII ranges, unlike isalnum(), whose answer depends on the locale.
bool isAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool itemExists(const fs::path& path) {
  std::error_code error;
  // A link whose target is gone still exists here. A lookup that fails, for example for lack of
  // permission, counts as not existing.
  return fs::exists(fs::symlink_status(path, error));
}

bool writeAll(int fd, std::string_view bytes) {
  // write() may take less than it was given: if it takes 60 of 100 bytes, the next round offers
  // the other 40.
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal came before anything was written, so the same bytes are offered again.
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool renameWithoutReplacing(const fs::path& from, const fs::path& to, int& failure) {
  aboutToRename(from, to);
  // The kernel checks that to is free and renames in one step, so nothing can appear there in
  // between.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  failure = errno;
  // EINVAL comes from a file system without this flag, ENOSYS from a kernel without the call.
  // Other errors, EEXIST among them, are final.
  if (failure != EINVAL && failure != ENOSYS) {
    return false;
  }
  // The file system cannot refuse by itself: check, then rename.
  if (itemExists(to)) {
    failure = EEXIST;
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) {
    return true;
  }
  failure = errno;
  return false;
}

std::optional<std::vector<std::string>> listing(const fs::path& path, bool deep,
                                                FileManager::Order order) {
  std::error_code error;
  if (!fs::is_directory(path, error)) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  if (deep) {
    fs::recursive_directory_iterator it(path, fs::directory_options::none, error);
    // Links to folders are listed but not entered, so a link that points back up cannot make this
    // endless.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      // Relative to the starting folder: /data/b/c.txt listed from /data becomes b/c.txt.
      names.push_back(it->path().lexically_relative(path).generic_string());
    }
  } else {
    fs::directory_iterator it(path, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
      names.push_back(it->path().filename().string());
    }
  }
  if (error) {
    // An error half way gives no list at all rather than a part of one.
    return std::nullopt;
  }
  if (order == FileManager::Order::ByName) {
    // Compares bytes, so B.txt comes before a.txt.
    std::sort(names.begin(), names.end());
  }
  return names;
}

}  // namespace

bool FileManager::exists(const Path& path) { return itemExists(path); }

bool FileManager::exists(const Path& path, bool& isDirectoryResult) {
  // This follows links and itemExists() does not: a link to a folder gives true for both, while a
  // dangling link exists but is no directory.
  isDirectoryResult = isDirectory(path);
  return itemExists(path);
}

bool FileManager::isDirectory(const Path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool FileManager::createDirectory(const Path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  // Asks for the outcome, because create_directories() also returns false when the folder was
  // there already.
  return fs::is_directory(path, error);
}

std::optional<std::vector<std::string>> FileManager::contentsOfDirectory(const Path& path,
                                                                         Order order) {
  return listing(path, false, order);
}

std::optional<std::vector<std::string>> FileManager::subpathsOfDirectory(const Path& path,
                                                                         Order order) {
  return listing(path, true, order);
}

std::optional<std::uint64_t> FileManager::fileSize(const Path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    return std::nullopt;
  }
  auto size = fs::file_size(path, error);
  if (error) {
    return std::nullopt;
  }
  return size;
}

std::optional<std::uint64_t> FileManager::folderSize(const Path& path) {
  std::error_code error;
  auto status = fs::status(path, error);
  if (fs::is_regular_file(status)) {
    return fileSize(path);
  }
  if (!fs::is_directory(status)) {
    return std::nullopt;
  }
  std::uint64_t total = 0;
  fs::recursive_directory_iterator it(path, fs::directory_options::none, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Kept apart from error: a file that vanishes during the walk is merely left out of the total,
    // while a failure of the walk itself gives nullopt.
    std::error_code entryError;
    // is_regular_file() follows links, so the second test is what keeps a linked file out of the
    // total.
    if (it->is_regular_file(entryError) && !it->is_symlink(entryError)) {
      auto size = it->file_size(entryError);
      if (!entryError) {
        total += size;
      }
    }
  }
  if (error) {
    return std::nullopt;
  }
  return total;
}

bool FileManager::moveItem(const Path& from, const Path& to) {
  if (!itemExists(from)) {
    return false;
  }
  int failure = 0;
  if (renameWithoutReplacing(from, to, failure)) {
    return true;
  }
  // EXDEV means that the paths lie on different file systems, where only a copy can move the data.
  if (failure != EXDEV) {
    return false;
  }
  if (!copyItem(from, to)) {
    return false;
  }
  // The original goes only after the copy is complete.
  return removeItem(from);
}

bool FileManager::exchangeItems(const Path& first, const Path& second) {
  if (!itemExists(first) || !itemExists(second)) {
    return false;
  }
  aboutToRename(first, second);
  // Swaps the two names in one step, so neither is missing at any moment. There is no second way:
  // a file system without this flag gives false.
  return ::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0;
}

bool FileManager::copyItem(const Path& from, const Path& to) {
  // The target must be free: fs::copy() would merge a folder into an existing one, and the
  // clean-up below removes to as a whole.
  if (!itemExists(from) || itemExists(to)) {
    return false;
  }
  std::error_code error;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
  if (error) {
    // Leave no half copy behind.
    std::error_code ignored;
    fs::remove_all(to, ignored);
    return false;
  }
  return true;
}

bool FileManager::removeItem(const Path& path) {
  // remove_all() takes a missing item for success; this test makes it false. A link is removed
  // itself, not its target.
  if (!itemExists(path)) {
    return false;
  }
  std::error_code error;
  fs::remove_all(path, error);
  return !error;
}

bool FileManager::emptyDirectory(const Path& path) {
  auto names = contentsOfDirectory(path, Order::Unsorted);
  if (!names) {
    return false;
  }
  bool removedAll = true;
  for (const auto& name : *names) {
    std::error_code error;
    fs::remove_all(path / name, error);
    // Goes on after a failure, so one stubborn entry does not keep the others; the answer is true
    // only if all of them went.
    removedAll = removedAll && !error;
  }
  return removedAll;
}

bool FileManager::writeAtomically(const Path& path, std::string_view bytes, unsigned mode, Durability durability) {
  if (!path.has_filename()) {
    return false;
  }
  // The temporary file goes into the target's own folder because rename() works only within one
  // file system. A bare notes.txt gives the folder . and the pattern ./.notes.txt.XXXXXX.
  Path folder = path.parent_path().empty() ? Path(".") : path.parent_path();
  std::string pattern = (folder / ("." + path.filename().string() + "." + std::string(kTemporaryMark))).string();
  FileDescriptor file(makeTemporary(pattern));
  if (!file.valid()) {
    return false;
  }
  // Stops at the first failure. mkstemp() makes the file readable and writable by its owner only,
  // so the mode must be set; fchmod() applies it without the umask.
  bool written = writeAll(file.get(), bytes) &&
                 ::fchmod(file.get(), static_cast<mode_t>(mode & 07777)) == 0 &&
                 (durability == Durability::cached || ::fsync(file.get()) == 0);
  // close() can report a late write error, so it counts too. reset() stands first because && would
  // otherwise skip it after a failed write.
  written = file.reset() && written;
  if (written) {
    aboutToRename(pattern, path);
  }
  // path keeps its old content on either failure, since the rename is the one step that replaces
  // it.
  if (!written || ::rename(pattern.c_str(), path.c_str()) != 0) {
    ::unlink(pattern.c_str());
    writeEnded(pattern);
    return false;
  }
  // Only now, with the temporary name gone from the folder; any earlier, a sweep could delete the
  // file ahead of the rename.
  writeEnded(pattern);
  // The rename itself outlasts a power cut only once the folder is synced.
  // The new content is in place either way, so that is what the answer says.
  if (durability == Durability::synced) {
    syncFolder(folder);
  }
  return true;
}

bool FileManager::isUnfinishedAtomicWrite(std::string_view name) {
  const std::size_t mark = kTemporaryMark.size();
  // At least "." + one character + "." + the mark.
  if (name.size() < mark + 3 || name.front() != '.' || name[name.size() - mark - 1] != '.') {
    return false;
  }
  // For .a.Ab12Cd, with 9 characters the shortest that can match, the test above finds the second
  // dot at index 9 - 6 - 1 = 2, and this one looks at Ab12Cd.
  return std::all_of(name.end() - static_cast<std::ptrdiff_t>(mark), name.end(), isAlphanumeric);
}

std::size_t FileManager::removeUnfinishedAtomicWrites(const Path& folder, int depth) {
  // Gathered first, so the folder is not changed while it is being iterated.
  std::vector<Path> leftovers;
  std::vector<Path> subfolders;
  std::error_code error;
  for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    std::error_code statusError;
    // Does not follow links, so a linked folder is not entered and a linked file is not taken for
    // a leftover.
    const fs::file_status status = it->symlink_status(statusError);
    if (fs::is_regular_file(status) && isUnfinishedAtomicWrite(it->path().filename().string())) {
      leftovers.push_back(it->path());
    } else if (depth > 0 && fs::is_directory(status)) {
      subfolders.push_back(it->path());
    }
  }
  std::size_t removed = 0;
  {
    WritesUnderWay& writes = WritesUnderWay::shared();
    // Covers the look-up and the unlink together, so makeTemporary() cannot add a file between
    // them. It must be released before the subfolders, because the recursive call locks the same
    // mutex.
    std::lock_guard lock(writes.mutex);
    for (const Path& leftover : leftovers) {
      if (writes.temporaries.count(leftover.string()) == 0 && ::unlink(leftover.c_str()) == 0) {
        ++removed;
      }
    }
  }
  for (const Path& subfolder : subfolders) {
    // A depth of 0 sweeps only the folder itself, 1 also its direct subfolders.
    removed += removeUnfinishedAtomicWrites(subfolder, depth - 1);
  }
  return removed;
}

void FileManager::setRenameWatcherForTesting(RenameWatcher watcher) {
  RenameWatch& watch = RenameWatch::shared();
  std::lock_guard lock(watch.mutex);
  watch.watcher = std::move(watcher);
}

std::optional<std::string> FileManager::readFile(const Path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) {
    return std::nullopt;
  }
  struct stat info {};
  // Asks the open descriptor and not the path, so the answer is about the very file that is read.
  // A folder gives nullopt.
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  std::string bytes;
  // The size serves only to reserve memory. The loop reads up to the end, so a file that grows, or
  // reports 0 as many under /proc do, still comes out whole.
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  while (true) {
    ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return std::nullopt;
    }
    if (count == 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

std::optional<FileManager::Date> FileManager::modificationDate(const Path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return std::nullopt;
  }
  auto sinceEpoch = std::chrono::seconds(info.st_mtim.tv_sec) +
                    std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  return Date(std::chrono::duration_cast<Date::duration>(sinceEpoch));
}

bool FileManager::setModificationDate(const Path& path, Date date) {
  auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch());
  // floor() keeps the nanoseconds from going negative for dates before 1970: -1.5 s becomes -2 s
  // plus 500000000 ns, where duration_cast would give -1 s and a negative rest.
  auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  struct timespec times[2] {};
  // Leaves the access time as it is.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(seconds.count());
  times[1].tv_nsec = static_cast<long>((sinceEpoch - seconds).count());
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

std::optional<std::uint64_t> FileManager::freeDiskSpace(const Path& path) {
  std::error_code error;
  auto space = fs::space(path, error);
  if (error) {
    return std::nullopt;
  }
  // What an unprivileged process may use, which can be less than the space that is free.
  return space.available;
}

bool FileManager::setExcludedFromBackup(const Path& path, bool excluded) {
  std::error_code error;
  if (!fs::exists(path, error)) {
    return false;
  }
  int result = excluded ? ::setxattr(path.c_str(), kBackupAttribute, "1", 1, 0)
                        : ::removexattr(path.c_str(), kBackupAttribute);
  if (result == 0) {
    return true;
  }
  int failure = errno;
  // The attribute was not there, which is the state the caller asked for.
  if (!excluded && failure == ENODATA) {
    return true;
  }
  // Without extended attributes there are no backups to keep out of.
  return failure == ENOTSUP || failure == EOPNOTSUPP;
}

bool FileManager::isExcludedFromBackup(const Path& path) {
  char value = 0;
  // The buffer holds one byte: a longer value makes getxattr() fail with ERANGE and a missing one
  // with ENODATA, and both give false.
  return ::getxattr(path.c_str(), kBackupAttribute, &value, sizeof value) > 0 && value == '1';
}

}  // namespace foundation
