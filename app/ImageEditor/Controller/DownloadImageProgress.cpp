/*
 * Downloads a batch of pictures, one call for each, and reports their joint progress. The first
 * addTaskWithURL() starts the batch and its timer, later calls join it, and tick() sums the
 * receipts. The batch ends in cancel(), reached after the last success, on the first failure or
 * from outside.
 */
#include "app/ImageEditor/Controller/DownloadImageProgress.h"

#include "app/Shared/ComicBook/KPBookReadingImageDownloader.h"
#include "platform/net/ImageDownloadReceipt.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/Request.h"

std::shared_ptr<DownloadImageProgress> DownloadImageProgress::create() {
  return std::shared_ptr<DownloadImageProgress>(new DownloadImageProgress());
}

std::shared_ptr<net::ImageDownloader> DownloadImageProgress::downloader() {
  return KPBookReadingImageDownloader::defaultInstance();
}

void DownloadImageProgress::addTaskWithURL(const std::string& url, Success success, Failure failure,
                                           std::int64_t volume) {
  _volume = volume <= 0 ? 1 : volume;
  if (!_running) {
    _running = true;
    _successCount = 0;
    _progressArray.clear();
    const std::weak_ptr<DownloadImageProgress> weak = shared_from_this();
    _timer = foundation::Timer::repeating(kTickInterval, [weak] {
      if (auto self = weak.lock()) self->tick();
    });
  }
  net::Request request(url);
  request.setHeader("Accept", "image/*");
  // Each callback keeps the batch size it was given, because cancel() sets _volume back to 0.
  const std::int64_t batch = _volume;
  auto self = shared_from_this();
  auto receipt = downloader()->downloadImage(
      request,
      [self, success, batch](const net::Request&, const net::Response&, std::shared_ptr<const graphics::Image> image) {
        if (!self->_running) return;
        if (success) success(std::move(image));
        if (++self->_successCount == batch) {
          if (self->_redrawProgressBlock) self->_redrawProgressBlock(1.0);
          self->cancel();
        }
      },
      [self, failure](const net::Request&, const net::Response&, const net::NetError&) {
        if (!self->_running) return;
        // Stopping comes first, so the batch is no longer running when the failure block is
        // called.
        self->cancel();
        if (failure) failure();
      });
  if (receipt) _progressArray.push_back(std::move(receipt));
}

void DownloadImageProgress::tick() {
  if (_progressArray.empty() || _volume <= 0) return;
  double progress = 0;
  // Each picture has an equal share: with a volume of 4, one finished and one half done give 0.25
  // + 0.125 = 0.375. A picture of unknown size adds nothing yet.
  for (const auto& receipt : _progressArray) {
    const auto expected = receipt->bytesExpected();
    if (expected > 0) progress += static_cast<double>(receipt->bytesReceived()) / static_cast<double>(expected) / static_cast<double>(_volume);
  }
  if (_redrawProgressBlock) _redrawProgressBlock(progress);
}

void DownloadImageProgress::cancel() {
  _timer.invalidate();
  const auto receipts = std::move(_progressArray);
  _progressArray.clear();
  // After the last success the two counts are equal, so there is nothing left to cancel.
  if (_running && _successCount < _volume) {
    for (const auto& receipt : receipts) downloader()->cancel(*receipt);
  }
  _running = false;
  _volume = 0;
}
