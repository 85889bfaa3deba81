// Something that shows a picture loaded by ImageViewLoader: the UI's image
// view implements it. It carries the loader's record of its current load, so
// a target that goes away cancels that load with it. A picture its owner
// sets (setImage) replaces the load: a load on its way is cancelled, so it
// never shows over the owner's picture, and the record goes.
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
  // The owner's picture; nullptr shows nothing. Called by a success block
  // of the loader, it shows the loaded picture as the load's.
  void setImage(std::shared_ptr<const graphics::Image> image);
  // The pixels the picture is shown over, for decoding it at that size;
  // empty while not known (the screen's size is taken then).
  virtual foundation::Size displayPixelSize() const { return {}; }
  // Whether a load waits until the target can be seen (an image view in no
  // window): its picture is then neither fetched nor decoded until the
  // target calls ImageViewLoader::startWaitingLoad.
  virtual bool waitsToBeSeen() const { return false; }

  // A load without a URL leaves none: its placeholder shows on purpose.
  const LoadRecord& lastLoad() const { return _lastLoad; }

 protected:
  // Shows the picture, the owner's or the loader's; nullptr shows nothing.
  virtual void showImage(std::shared_ptr<const graphics::Image> image) = 0;

 private:
  friend class ImageViewLoader;
  // The loader is showing a picture of its load (a placeholder, the picture
  // that came, or the success block's).
  bool _loaderShows = false;
  std::shared_ptr<ImageDownloadReceipt> _activeReceipt;
  std::string _activeURL;
  LoadRecord _lastLoad;
  // The picture the loader set itself and its request, so that a view that
  // grows past it loads one for its new size.
  std::weak_ptr<const graphics::Image> _loadedImage;
  std::shared_ptr<const Request> _loadedRequest;
  // The load put off until the target can be seen.
  struct WaitingLoad;
  std::shared_ptr<WaitingLoad> _waitingLoad;
};

}  // namespace net
