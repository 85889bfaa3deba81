// Loads a picture from a URL into an ImageTarget (an image view).
//
// A new load cancels the target's previous one; a load of the URL already on
// its way does nothing. A picture in the downloader's memory cache is shown
// at once when it has pixels enough for the target's size (a target without
// a size yet takes the one kept); otherwise the placeholder shows (when
// there is one) until the picture arrives, decoded for the size the target
// has when its reply comes. A target that grows past the picture the loader
// set loads one for its new size. A reply for a load the target no longer
// wants is ignored. With a success block the caller shows the picture
// itself. A picture the target's owner sets meanwhile ends the load
// (ImageTarget::setImage). A target that cannot be seen yet (an image view
// in no window) shows its placeholder and fetches nothing until it can.
// Everything runs on the main loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Forward.h"
#include "platform/net/ImageDownloader.h"

namespace net {

class ImageTarget;

class ImageViewLoader {
 public:
  static void setImageWithURL(const std::shared_ptr<ImageTarget>& target, const std::string& url,
                              std::shared_ptr<const graphics::Image> placeholder = nullptr);
  static void setImageWithRequest(const std::shared_ptr<ImageTarget>& target, const Request& request,
                                  std::shared_ptr<const graphics::Image> placeholder,
                                  ImageDownloader::Success success, ImageDownloader::Failure failure);
  static void cancelImageDownloadTask(ImageTarget& target);
  // Starts the load a target that could not be seen put off
  // (ImageTarget::waitsToBeSeen); nothing when there is none.
  static void startWaitingLoad(const std::shared_ptr<ImageTarget>& target);
  // The target's display size changed while it shows shown: when that is
  // the loader's picture and has too few pixels for the new size, it loads
  // the picture again for that size (the old one shows meanwhile).
  static void displaySizeDidChange(const std::shared_ptr<ImageTarget>& target,
                                   const std::shared_ptr<const graphics::Image>& shown);
  // The target was just given a picture its caller had at hand (a cache of
  // its own, a file): the load under way ends, so a late picture cannot
  // replace it, and the target's record names url as arrived.
  static void noteShownWithoutLoading(ImageTarget& target, const std::string& url);
  // The URL of the target's load under way; "" when none.
  static const std::string& activeURL(const ImageTarget& target);

  // The downloader of every image view: ImageDownloader::defaultInstance()
  // until replaced (nullptr goes back to it).
  static std::shared_ptr<ImageDownloader> sharedImageDownloader();
  static void setSharedImageDownloader(std::shared_ptr<ImageDownloader> downloader);

  // A picture for something other than an image view (a share panel, a
  // button's background): done runs on the main loop once it arrives;
  // nothing happens when it cannot. It is decoded for displayPixels (asked
  // when the reply comes), else for the screen.
  static void fetchImage(const std::string& url, std::function<void(std::shared_ptr<const graphics::Image>)> done,
                         ImageDownloader::DisplayPixels displayPixels = nullptr);

 private:
  // Runs show while the target shows a picture of its load.
  static void showForLoad(ImageTarget& target, const std::function<void()>& show);
};

}  // namespace net
