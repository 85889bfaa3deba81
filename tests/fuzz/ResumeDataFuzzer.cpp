// Feeds any bytes as the resume data of a paused download, handed to a
// session to continue (the task is made, never started: nothing goes on the
// network). The temporary folder holds a partial file that resume data may
// name; whatever the data says, no file outside that folder is touched, and
// a named partial file is only ever cut, never grown.
#include <cstdlib>
#include <string>
#include <system_error>

#include "FuzzScratchFolder.h"
#include "FuzzTargets.h"
#include "platform/foundation/FileManager.h"
#include "platform/net/HttpSession.h"
#include "platform/net/SessionConfiguration.h"

namespace {

namespace fs = std::filesystem;
using foundation::FileManager;

constexpr std::string_view kPartialFileName = "download-00000000000000aa.resume";
constexpr std::string_view kPartialBytes = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kOutsideBytes = "not a download";

void writeFile(const fs::path& path, std::string_view bytes) {
  if (!FileManager::writeAtomically(path, bytes, 0644, FileManager::Durability::cached)) std::abort();
}

}  // namespace

void fuzz::resumeData(std::string_view bytes) {
  const fs::path root = FuzzScratchFolder::path() / "resumeData";
  const fs::path temporary = root / "tmp";
  std::error_code error;
  fs::remove_all(root, error);
  fs::create_directories(temporary, error);
  // Files a path in resume data might reach: beside the temporary folder,
  // and one with a download's name there.
  const fs::path outside = root / "outside.txt";
  const fs::path outsideDownload = root / kPartialFileName;
  writeFile(outside, kOutsideBytes);
  writeFile(outsideDownload, kPartialBytes);
  const fs::path partial = temporary / kPartialFileName;
  writeFile(partial, kPartialBytes);

  net::SessionConfiguration configuration;
  configuration.temporaryDirectory = temporary;
  {
    const auto session = net::HttpSession::create(configuration);
    const auto task = session->downloadTaskWithResumeData(std::string(bytes), nullptr, nullptr, nullptr);
    if (!task) std::abort();
    if (task->bytesWritten() < 0 || task->bytesWritten() > static_cast<std::int64_t>(kPartialBytes.size())) {
      std::abort();
    }
    if (task->bytesWritten() > 0 && task->temporaryFile() != partial) std::abort();
    if (const auto kept = FileManager::readFile(partial)) {
      if (!kPartialBytes.starts_with(*kept)) std::abort();
    }
  }

  if (FileManager::readFile(outside) != std::optional<std::string>(kOutsideBytes)) std::abort();
  if (FileManager::readFile(outsideDownload) != std::optional<std::string>(kPartialBytes)) std::abort();
}
