/*
 * Reads progress straight from the shared task, with 0 received and -1 expected when there is
 * none, and hands cancelling to the downloader.
 */
#include "platform/net/ImageDownloadReceipt.h"

#include "platform/net/DataTask.h"
#include "platform/net/ImageDownloader.h"

namespace net {

ImageDownloadReceipt::ImageDownloadReceipt(std::weak_ptr<ImageDownloader> downloader,
                                           std::shared_ptr<DataTask> task, std::string receiptID)
    : _downloader(std::move(downloader)), _task(std::move(task)), _receiptID(std::move(receiptID)) {}

std::int64_t ImageDownloadReceipt::bytesReceived() const { return _task ? _task->countOfBytesReceived() : 0; }

std::int64_t ImageDownloadReceipt::bytesExpected() const {
  return _task ? _task->countOfBytesExpectedToReceive() : -1;
}

void ImageDownloadReceipt::cancel() {
  // The downloader is held weakly, so a kept receipt does not keep it alive; once it is gone,
  // cancel() does nothing.
  if (auto downloader = _downloader.lock()) downloader->cancel(*this);
}

}  // namespace net
