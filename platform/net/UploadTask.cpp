/*
 * Feeds a request body, from memory or from an open file, into the transfer that DataTask runs,
 * and passes the byte counts on. willStart opens and measures the file, prepareTransfer lends the
 * body to the transfer, and didFinish or didDetach closes the file.
 */
#include "platform/net/UploadTask.h"

#include "platform/net/SessionCore.h"

namespace net {

UploadTask::UploadTask(std::shared_ptr<SessionCore> core, Request request, std::string body,
                       Progress progress, Completion completion)
    : DataTask(Kind::Upload, std::move(core), std::move(request), std::move(completion)),
      _body(std::move(body)),
      _uploadProgress(std::move(progress)) {}

UploadTask::UploadTask(std::shared_ptr<SessionCore> core, Request request, std::filesystem::path file,
                       Progress progress, Completion completion)
    : DataTask(Kind::Upload, std::move(core), std::move(request), std::move(completion)),
      _file(std::move(file)),
      _fromFile(true),
      _uploadProgress(std::move(progress)) {}

bool UploadTask::willStart() {
  if (_fromFile) {
    _openFile.reset(std::fopen(_file.c_str(), "rb"));
    std::error_code error;
    auto size = std::filesystem::file_size(_file, error);
    // Failing here skips DataTask::willStart, so an unreadable file ends the task with
    // CannotReadFile.
    if (!_openFile || error) {
      _openFile.reset();
      finishLater(NetError(NetErrorCode::CannotReadFile, currentRequest().url, _file.string()));
      return false;
    }
    _fileSize = size;
  }
  return DataTask::willStart();
}

void UploadTask::prepareTransfer(TransferOptions& options) {
  if (_fromFile) {
    // Rewinds so the body starts at byte 0 whatever was read before; the options borrow the handle
    // and do not own it.
    if (_openFile) std::fseek(_openFile.get(), 0, SEEK_SET);
    options.bodyFile = _openFile.get();
    options.bodySize = _fileSize;
  } else {
    options.bodyBytes = &_body;
    options.bodySize = _body.size();
  }
}

void UploadTask::didProgress() {
  DataTask::didProgress();
  if (!_uploadProgress) return;
  // Copies the callback and both counts, so the block does not depend on members that didDetach
  // clears.
  deliver([progress = _uploadProgress, sent = countOfBytesSent(), total = countOfBytesExpectedToSend()] {
    progress(sent, total);
  });
}

void UploadTask::didDetach() {
  DataTask::didDetach();
  _uploadProgress = nullptr;
  _openFile.reset();
}

void UploadTask::didFinish(std::optional<NetError> error) {
  _openFile.reset();
  DataTask::didFinish(std::move(error));
}

}  // namespace net
