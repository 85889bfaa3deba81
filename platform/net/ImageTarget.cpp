#include "platform/net/ImageTarget.h"

#include "platform/net/ImageDownloadReceipt.h"

namespace net {

ImageTarget::~ImageTarget() {
  if (_activeReceipt) _activeReceipt->cancel();
}

}  // namespace net
