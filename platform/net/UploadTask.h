// A data task that sends a body (bytes, or a file read as it goes) and
// reports how much of it went out.
#pragma once

#include <filesystem>
#include <string>

#include "platform/net/DataTask.h"

namespace net {

class UploadTask : public DataTask {
 public:
  // Body bytes sent so far and in all.
  using Progress = std::function<void(std::int64_t sent, std::int64_t total)>;

 protected:
  friend class HttpSession;
  UploadTask(std::shared_ptr<SessionCore> core, Request request, std::string body, Progress progress,
             Completion completion);
  UploadTask(std::shared_ptr<SessionCore> core, Request request, std::filesystem::path file,
             Progress progress, Completion completion);

  bool willStart() override;
  void prepareTransfer(TransferOptions& options) override;
  void didProgress() override;
  void didDetach() override;
  void didFinish(std::optional<NetError> error) override;

 private:
  std::string _body;
  std::filesystem::path _file;
  bool _fromFile = false;
  OpenFile _openFile;
  std::uint64_t _fileSize = 0;
  Progress _uploadProgress;
};

}  // namespace net
