// Something that shows a picture loaded by ImageViewLoader: the UI's image
// view implements it. It carries the loader's record of its current load, so
// a target that goes away cancels that load with it.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Forward.h"

namespace net {

class ImageDownloadReceipt;

class ImageTarget {
 public:
  virtual ~ImageTarget();
  // nullptr shows nothing.
  virtual void setImage(std::shared_ptr<const graphics::Image> image) = 0;

 private:
  friend class ImageViewLoader;
  std::shared_ptr<ImageDownloadReceipt> _activeReceipt;
  std::string _activeURL;
};

}  // namespace net
