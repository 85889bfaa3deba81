// One batch of material pictures through the reader's page downloader, with
// the batch's progress as one number from 0 to 1 every 0.1 s. A failed
// picture stops the batch; cancel() stops it too (its screen went away).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/graphics/Forward.h"

namespace net {
class ImageDownloadReceipt;
class ImageDownloader;
}  // namespace net

class DownloadImageProgress : public std::enable_shared_from_this<DownloadImageProgress> {
 public:
  using Success = std::function<void(std::shared_ptr<const graphics::Image> image)>;
  using Failure = std::function<void()>;
  static constexpr double kTickInterval = 0.1;

  static std::shared_ptr<DownloadImageProgress> create();

  static std::shared_ptr<net::ImageDownloader> downloader();
  void setRedrawProgress(std::function<void(double progress)> block) { _redrawProgressBlock = std::move(block); }
  void addTaskWithURL(const std::string& url, Success success, Failure failure, std::int64_t volume);
  // Stops the ticker and the downloads still running.
  void cancel();
  bool isRunning() const { return _running; }

 private:
  DownloadImageProgress() = default;
  void tick();

  std::int64_t _volume = 0;
  std::int64_t _successCount = 0;
  bool _running = false;
  std::vector<std::shared_ptr<net::ImageDownloadReceipt>> _progressArray;
  foundation::Timer _timer;
  std::function<void(double)> _redrawProgressBlock;
};
