// A running image download handed to one requester: how far it got, and a
// way to stop waiting for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace net {

class DataTask;
class ImageDownloader;

class ImageDownloadReceipt {
 public:
  const std::string& receiptID() const { return _receiptID; }
  // The transfer, shared with the other requesters of the same URL.
  const std::shared_ptr<DataTask>& task() const { return _task; }
  std::int64_t bytesReceived() const;
  // -1 while unknown.
  std::int64_t bytesExpected() const;
  // This requester's failure block gets Cancelled on a later turn; the
  // transfer stops when no requester is left.
  void cancel();

 private:
  friend class ImageDownloader;
  ImageDownloadReceipt(std::weak_ptr<ImageDownloader> downloader, std::shared_ptr<DataTask> task,
                       std::string receiptID);

  std::weak_ptr<ImageDownloader> _downloader;
  std::shared_ptr<DataTask> _task;
  std::string _receiptID;
};

}  // namespace net
