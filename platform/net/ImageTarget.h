// Something that shows a picture loaded by ImageViewLoader: the UI's image
// view implements it. It carries the loader's record of its current load, so
// a target that goes away cancels that load with it.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

namespace net {

class ImageDownloadReceipt;
struct Request;

class ImageTarget {
 public:
  // What the loader last did for this target, so a check of the screen can
  // tell a picture that failed or a placeholder left up from one that came.
  struct LoadRecord {
    enum class State { none, loading, failed, arrived };
    State state = State::none;
    std::string url;
    // The placeholder the loader showed while loading, if any.
    std::weak_ptr<const graphics::Image> placeholder;
  };

  virtual ~ImageTarget();
  // nullptr shows nothing.
  virtual void setImage(std::shared_ptr<const graphics::Image> image) = 0;
  // The pixels the picture is shown over, for decoding it at that size;
  // empty while not known (the screen's size is taken then).
  virtual foundation::Size displayPixelSize() const { return {}; }

  // A load without a URL leaves none: its placeholder shows on purpose.
  const LoadRecord& lastLoad() const { return _lastLoad; }

 private:
  friend class ImageViewLoader;
  std::shared_ptr<ImageDownloadReceipt> _activeReceipt;
  std::string _activeURL;
  LoadRecord _lastLoad;
  // The picture the loader set itself and its request, so that a view that
  // grows past it loads one for its new size.
  std::weak_ptr<const graphics::Image> _loadedImage;
  std::shared_ptr<const Request> _loadedRequest;
};

}  // namespace net
