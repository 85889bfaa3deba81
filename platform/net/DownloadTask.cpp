/*
 * Streams a reply body into a temporary file and can turn an interrupted transfer into JSON resume
 * data for a later task. prepareTransfer() asks for the bytes after _written, the first body bytes
 * reach openForBody(), which chooses by status whether to continue, overwrite or discard, and
 * didFinish() restarts once, fails, or moves the file to its destination. _written is both the
 * length of the kept data and the next range offset, so it must not count bytes that the file
 * lacks.
 */
#include "platform/net/DownloadTask.h"

#include <cinttypes>
#include <cstdio>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"
#include "platform/net/ContentRange.h"
#include "platform/net/SessionCore.h"

namespace net {

namespace {

std::filesystem::path temporaryFolder(const SessionConfiguration& configuration) {
  return configuration.temporaryDirectory.empty() ? foundation::Sandbox::temporaryDirectory()
                                                  : configuration.temporaryDirectory;
}

std::string newFileName() {
  char id[24];
  std::snprintf(id, sizeof id, "%016" PRIx64, foundation::Random::nextUInt64());
  return std::string(foundation::Sandbox::kDownloadFilePrefix) + id +
         std::string(foundation::Sandbox::kRunningDownloadSuffix);
}

// A name this class gives its files: a plain name, never a path.
bool isDownloadFileName(const std::string& name) {
  using foundation::Sandbox;
  // The name is read from resume data and joined to the temporary folder, where a '/' could lead
  // elsewhere. File system calls stop at a NUL, so the suffix tested here would not be the one
  // they see.
  return name.starts_with(Sandbox::kDownloadFilePrefix) &&
         (name.ends_with(Sandbox::kRunningDownloadSuffix) || name.ends_with(Sandbox::kResumableDownloadSuffix)) &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

DownloadTask::DownloadTask(std::shared_ptr<SessionCore> core, Request request, Progress progress,
                           Destination destination, Completion completion)
    : Task(Kind::Download, std::move(core), std::move(request)),
      _progress(std::move(progress)),
      _destination(std::move(destination)),
      _completion(std::move(completion)) {
  _temporaryFile = temporaryFolder(configuration()) / newFileName();
}

DownloadTask::~DownloadTask() {
  _file.reset();
  // A completed task must leave its file alone, since resume data in its error may still name it.
  if (state() != State::Completed) deletePartialFile();
}

std::shared_ptr<DownloadTask> DownloadTask::fromResumeData(std::shared_ptr<SessionCore> core,
                                                           const std::string& resumeData, Progress progress,
                                                           Destination destination, Completion completion) {
  auto data = foundation::parseJSON(resumeData);
  if (!data || !data->is_object() || foundation::stringValue(*data, "url").empty()) return nullptr;
  Request request(foundation::stringValue(*data, "url"), foundation::stringValue(*data, "method"));
  if (request.method.empty()) request.method = "GET";
  for (const auto& field : foundation::arrayValue(*data, "headers")) {
    request.headers.add(foundation::stringValue(foundation::at(field, 0)),
                        foundation::stringValue(foundation::at(field, 1)));
  }
  std::shared_ptr<DownloadTask> task(new DownloadTask(std::move(core), std::move(request), std::move(progress),
                                                      std::move(destination), std::move(completion)));
  // The partial file must be one of ours: a download's name in the temporary folder.
  std::string name = foundation::stringValue(*data, "file");
  std::int64_t bytes = foundation::integerValue(*data, "bytes");
  if (isDownloadFileName(name) && bytes > 0) {
    std::filesystem::path file = temporaryFolder(task->configuration()) / name;
    auto size = foundation::FileManager::fileSize(file);
    if (size && *size > 0) {
      // The recorded count and the file can disagree, and the smaller one wins. With 5000 recorded
      // and 4096 on disk the task continues at 4096; with 4096 recorded and 5000 on disk the file
      // is cut to 4096.
      std::int64_t kept = std::min<std::int64_t>(bytes, static_cast<std::int64_t>(*size));
      std::error_code error;
      std::filesystem::resize_file(file, static_cast<std::uintmax_t>(kept), error);
      // If the cut fails, the task keeps its new file name and a _written of 0, and so downloads
      // from the first byte.
      if (!error) {
        task->_temporaryFile = file;
        task->_written = kept;
        task->_validator = foundation::stringValue(*data, "validator");
      }
    }
  }
  return task;
}

std::string DownloadTask::partialFileName(const std::string& resumeData) {
  if (resumeData.empty()) return {};
  auto data = foundation::parseJSON(resumeData);
  if (!data || !data->is_object()) return {};
  std::string name = foundation::stringValue(*data, "file");
  return isDownloadFileName(name) ? name : std::string();
}

bool DownloadTask::discardResumeData(const std::string& resumeData, const std::filesystem::path& temporaryDirectory) {
  const std::string name = partialFileName(resumeData);
  // Joining an empty name would yield the folder itself, which remove() would delete if it were
  // empty.
  if (name.empty()) return false;
  const std::filesystem::path folder =
      temporaryDirectory.empty() ? foundation::Sandbox::temporaryDirectory() : temporaryDirectory;
  std::error_code error;
  return std::filesystem::remove(folder / name, error);
}

std::string DownloadTask::resumeData() const {
  foundation::Value data = foundation::Value::object();
  data["url"] = originalRequest().url;
  data["method"] = originalRequest().method;
  foundation::Value headers = foundation::Value::array();
  for (const auto& [name, value] : originalRequest().headers) headers.push_back({name, value});
  data["headers"] = std::move(headers);
  // Only the bare name is stored. fromResumeData() joins it to the folder of its own
  // configuration, so the resuming session must use the same temporary folder or it starts afresh.
  data["file"] = _temporaryFile.filename().string();
  data["bytes"] = _written;
  data["validator"] = _validator;
  return foundation::writeJSON(data);
}

void DownloadTask::markResumable() {
  using foundation::Sandbox;
  const std::string name = _temporaryFile.filename().string();
  if (!name.ends_with(Sandbox::kRunningDownloadSuffix)) return;
  const std::filesystem::path resumable =
      _temporaryFile.parent_path() / (name.substr(0, name.size() - Sandbox::kRunningDownloadSuffix.size()) +
                                      std::string(Sandbox::kResumableDownloadSuffix));
  std::error_code error;
  std::filesystem::rename(_temporaryFile, resumable, error);
  if (!error) _temporaryFile = resumable;
}

void DownloadTask::deletePartialFile() {
  std::error_code error;
  std::filesystem::remove(_temporaryFile, error);
}

void DownloadTask::prepareTransfer(TransferOptions& options) {
  // Range offsets count the bytes of the form that is sent, so a compressed body would not line up
  // with the bytes in the file.
  options.encoding = CurlSupport::Encoding::Identity;
  _rangeStart = _written;
  // didSuspend() closes the file without clearing this flag; left true, it would send didReceive()
  // past openForBody() to write to a null file.
  _bodyStarted = false;
  _discardBody = false;
  _rangeMismatch = false;
  if (_written > 0) {
    options.extraHeaders.set("Range", "bytes=" + std::to_string(_written) + "-");
    // If-Range makes the server send the part only while the validator still matches; otherwise
    // the whole file comes with a 200, and openForBody() overwrites the old bytes.
    if (!_validator.empty()) options.extraHeaders.set("If-Range", _validator);
  }
}

// Returns false only when a file operation fails. An unwanted body sets _discardBody and returns
// true, so that didFinish() can judge the reply by its status.
bool DownloadTask::openForBody() {
  _bodyStarted = true;
  const Response& reply = response();
  const int status = reply.statusCode;
  if (status == 206 && _rangeStart > 0) {
    const auto range = ContentRange::parse(reply.header("Content-Range"));
    if (!range || range->first != _rangeStart) {
      _rangeMismatch = true;
      _discardBody = true;
      return true;
    }
    std::error_code error;
    // The file may hold bytes past the offset, for instance after a short write. Cutting it first
    // makes the seek to the end land at _rangeStart, and "r+b" keeps the bytes already there where
    // "wb" would empty the file.
    std::filesystem::resize_file(_temporaryFile, static_cast<std::uintmax_t>(_rangeStart), error);
    if (error) return false;
    _file.reset(std::fopen(_temporaryFile.c_str(), "r+b"));
    if (!_file || std::fseek(_file.get(), 0, SEEK_END) != 0) return false;
  } else if (configuration().acceptsStatus(status)) {
    // The whole file (a server that ignored the range sends it all again).
    _written = 0;
    std::error_code error;
    std::filesystem::create_directories(_temporaryFile.parent_path(), error);
    _file.reset(std::fopen(_temporaryFile.c_str(), "wb"));
    if (!_file) return false;
  } else {
    // _written and _validator keep their values, so if this transfer breaks off, the earlier bytes
    // can still be offered as resume data.
    _discardBody = true;
    return true;
  }
  std::string etag = reply.header("ETag");
  _validator = !etag.empty() ? etag : reply.header("Last-Modified");
  return true;
}

bool DownloadTask::didReceive(const char* bytes, std::size_t size) {
  if (!_bodyStarted && !openForBody()) return false;
  if (_discardBody) return true;
  if (std::fwrite(bytes, 1, size, _file.get()) != size) return false;
  _written += static_cast<std::int64_t>(size);
  return true;
}

std::int64_t DownloadTask::expectedTotal() const {
  const Response& reply = response();
  // The content length of a 206 covers only the part: for 10000 bytes resumed at 4096 it is 5904.
  // The total in Content-Range is 10000, which fits _written, counted from the start of the file.
  if (reply.statusCode == 206) {
    if (const auto range = ContentRange::parse(reply.header("Content-Range"))) return range->total;
  }
  return reply.expectedContentLength;
}

void DownloadTask::didProgress() {
  if (!_progress || _discardBody) return;
  deliver([progress = _progress, written = _written, expected = expectedTotal()] { progress(written, expected); });
}

void DownloadTask::didSuspend() {
  // _written is left as it is, so prepareTransfer() asks for the rest when the task is resumed.
  if (_file) std::fflush(_file.get());
  _file.reset();
}

void DownloadTask::didDetach() {
  _file.reset();
  _progress = nullptr;
  _destination = nullptr;
  _completion = nullptr;
  _resumeDataCallback = nullptr;
  deletePartialFile();
}

void DownloadTask::cancelByProducingResumeData(std::function<void(const std::string&)> callback) {
  if (state() == State::Completed || state() == State::Canceling) return;
  // Both members must be set before cancel(), because didFinish() reads them to decide what
  // becomes of the file.
  _keepFileOnCancel = true;
  _resumeDataCallback = std::move(callback);
  cancel();
}

void DownloadTask::didFinish(std::optional<NetError> error) {
  if (_file) std::fflush(_file.get());
  _file.reset();
  if (state() == State::Completed) return;
  auto completion = std::move(_completion);
  _completion = nullptr;
  auto finish = [this, &completion](std::optional<NetError> outcome, std::filesystem::path file) {
    Response reply = response();
    complete(outcome, [completion, reply, file, outcome] {
      if (completion) completion(reply, file, outcome);
    });
  };

  if (error) {
    if (error->isCancelled() && !_keepFileOnCancel) {
      deletePartialFile();
    } else {
      if (_written > 0) {
        // The rename comes first because resumeData() records the file's current name.
        markResumable();
        error->resumeData = resumeData();
      } else {
        deletePartialFile();
      }
      if (_resumeDataCallback) {
        // Queued before finish(), so the callback gets its data ahead of the completion. The
        // string is copied here because error is moved from below.
        deliver([callback = std::move(_resumeDataCallback), data = error->resumeData] { callback(data); });
        _resumeDataCallback = nullptr;
      }
    }
    finish(std::move(error), {});
    return;
  }

  const int status = response().statusCode;
  if (((status == 416 && _rangeStart > 0) || _rangeMismatch) && !_restarted) {
    // The partial file is no use: start again from the first byte.
    _restarted = true;
    // With _written at 0 prepareTransfer() sends no Range, and _restarted keeps a server that
    // refuses again from causing an endless loop.
    _written = 0;
    _validator.clear();
    deletePartialFile();
    _completion = std::move(completion);
    restartTransfer();
    return;
  }
  // _rangeMismatch is tested on its own because a 206 may pass the status rule although its body
  // was discarded.
  if (!configuration().acceptsStatus(status) || _rangeMismatch) {
    deletePartialFile();
    NetError refused(NetErrorCode::BadServerResponse, response().url.empty() ? currentRequest().url : response().url);
    refused.statusCode = status;
    finish(std::move(refused), {});
    return;
  }
  if (!_bodyStarted) {
    // An empty body still makes a file.
    if (!openForBody()) {
      _file.reset();
      deletePartialFile();
      finish(NetError(NetErrorCode::CannotWriteFile, currentRequest().url), {});
      return;
    }
    _file.reset();
  }

  std::filesystem::path destination;
  if (_destination) destination = _destination(_temporaryFile, response());
  if (destination.empty()) {
    deletePartialFile();
    finish(std::nullopt, {});
    return;
  }
  std::error_code fsError;
  if (destination.has_parent_path()) std::filesystem::create_directories(destination.parent_path(), fsError);
  // Only a regular file makes way. Errors up to here are ignored, and the result of moveItem()
  // decides.
  if (std::filesystem::is_regular_file(destination, fsError)) std::filesystem::remove(destination, fsError);
  if (!foundation::FileManager::moveItem(_temporaryFile, destination)) {
    deletePartialFile();
    finish(NetError(NetErrorCode::CannotMoveFile, currentRequest().url, destination.string()), {});
    return;
  }
  finish(std::nullopt, destination);
}

}  // namespace net
