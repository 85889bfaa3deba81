/*
 * Ends a target's load when the target dies or its owner sets a picture, but leaves it alone while
 * the loader itself is showing one.
 */
#include "platform/net/ImageTarget.h"

#include "platform/net/ImageDownloadReceipt.h"

namespace net {

ImageTarget::~ImageTarget() {
  if (_activeReceipt) _activeReceipt->cancel();
}

void ImageTarget::setImage(std::shared_ptr<const graphics::Image> image) {
  if (!_loaderShows) {
    // Moved out first, so the target's record is already cleared when cancel() runs.
    auto receipt = std::move(_activeReceipt);
    _activeReceipt.reset();
    _activeURL.clear();
    _lastLoad = {};
    _loadedImage.reset();
    _loadedRequest.reset();
    _waitingLoad.reset();
    if (receipt) receipt->cancel();
  }
  showImage(std::move(image));
}

}  // namespace net
