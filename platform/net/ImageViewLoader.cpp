/*
 * Loads pictures into targets through the shared downloader and keeps the record of the load in
 * the target itself. setImageWithRequest() drops the load before it, shows a cached picture at
 * once, or shows the placeholder and then either puts the load off until the target is seen or
 * starts it. Replies are matched to the target by a receipt ID, so a load that was replaced or
 * cancelled changes nothing. startWaitingLoad() and displaySizeDidChange() come back to the same
 * method. The target's fields have no lock; the mutex guards the choice of downloader alone.
 */
#include "platform/net/ImageViewLoader.h"

#include <mutex>

#include "platform/foundation/Random.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageTarget.h"

namespace net {

namespace {

std::mutex& downloaderMutex() {
  static std::mutex mutex;
  return mutex;
}

// The reference is to be used only while downloaderMutex() is held.
std::shared_ptr<ImageDownloader>& replacedDownloader() {
  static std::shared_ptr<ImageDownloader> downloader;
  return downloader;
}

}  // namespace

// Loads without a target. Nothing is reported for an empty URL or a failed download: done is then
// not called. The receipt is dropped, so the caller cannot cancel.
void ImageViewLoader::fetchImage(const std::string& url,
                                 std::function<void(std::shared_ptr<const graphics::Image>)> done,
                                 ImageDownloader::DisplayPixels displayPixels) {
  if (url.empty()) return;
  Request request(url);
  request.setHeader("Accept", "image/*");
  sharedImageDownloader()->downloadImage(
      request,
      [done = std::move(done)](const Request&, const Response&, std::shared_ptr<const graphics::Image> image) {
        if (image) done(std::move(image));
      },
      nullptr, {}, std::move(displayPixels));
}

std::shared_ptr<ImageDownloader> ImageViewLoader::sharedImageDownloader() {
  {
    // The lock ends with this block, before defaultInstance(), whose first call builds a session
    // and its caches.
    std::lock_guard lock(downloaderMutex());
    if (replacedDownloader()) return replacedDownloader();
  }
  return ImageDownloader::defaultInstance();
}

// nullptr brings the default downloader back.
void ImageViewLoader::setSharedImageDownloader(std::shared_ptr<ImageDownloader> downloader) {
  std::lock_guard lock(downloaderMutex());
  replacedDownloader() = std::move(downloader);
}

const std::string& ImageViewLoader::activeURL(const ImageTarget& target) { return target._activeURL; }

void ImageViewLoader::showForLoad(ImageTarget& target, const std::function<void()>& show) {
  // The earlier value is put back rather than false, because calls nest: a success block may start
  // another load that shows its placeholder, and the rest of the block must still count as the
  // loader's.
  const bool before = target._loaderShows;
  target._loaderShows = true;
  show();
  target._loaderShows = before;
}

// Defined here because it needs the downloader's block types, which the target's header does not
// include.
struct ImageTarget::WaitingLoad {
  Request request;
  std::shared_ptr<const graphics::Image> placeholder;
  ImageDownloader::Success success;
  ImageDownloader::Failure failure;
};

void ImageViewLoader::cancelImageDownloadTask(ImageTarget& target) {
  auto receipt = std::move(target._activeReceipt);
  target._activeReceipt.reset();
  target._waitingLoad.reset();
  target._activeURL.clear();
  // Only a load under way loses its record; one that arrived or failed keeps it.
  if (target._lastLoad.state == ImageTarget::LoadRecord::State::loading) target._lastLoad = {};
  // The downloader posts Cancelled for this receipt, but the target no longer holds it by then, so
  // the caller's failure block is not run.
  if (receipt) receipt->cancel();
}

void ImageViewLoader::noteShownWithoutLoading(ImageTarget& target, const std::string& url) {
  // Cancelling comes first, since it would otherwise work on the record set below.
  cancelImageDownloadTask(target);
  target._lastLoad = {ImageTarget::LoadRecord::State::arrived, url, {}};
}

void ImageViewLoader::setImageWithURL(const std::shared_ptr<ImageTarget>& target, const std::string& url,
                                      std::shared_ptr<const graphics::Image> placeholder) {
  setImageWithRequest(target, Request(url), std::move(placeholder), nullptr, nullptr);
}

namespace {

bool hasSize(foundation::Size size) { return size.width >= 1 && size.height >= 1; }

}  // namespace

void ImageViewLoader::startWaitingLoad(const std::shared_ptr<ImageTarget>& target) {
  if (!target || !target->_waitingLoad || target->waitsToBeSeen()) return;
  // Taken out of the target first: setImageWithRequest() returns early when a waiting load has the
  // same URL. The local pointer also keeps the request alive, which is passed by reference.
  const std::shared_ptr<ImageTarget::WaitingLoad> waiting = std::move(target->_waitingLoad);
  target->_waitingLoad.reset();
  setImageWithRequest(target, waiting->request, waiting->placeholder, waiting->success, waiting->failure);
}

void ImageViewLoader::displaySizeDidChange(const std::shared_ptr<ImageTarget>& target,
                                           const std::shared_ptr<const graphics::Image>& shown) {
  if (!target || !shown || target->_activeReceipt || !target->_loadedRequest) return;
  // Acts only on the picture the loader set itself. One set by a success block or the owner is not
  // recorded, so it is not loaded again.
  if (target->_loadedImage.lock() != shown) return;
  const foundation::Size displayPixels = target->displayPixelSize();
  if (!hasSize(displayPixels) || sharedImageDownloader()->covers(*shown, displayPixels)) return;
  // Copied, because setImageWithRequest() resets _loadedRequest before it reads the request.
  // Without a placeholder, the present picture stays up until the new one comes.
  const Request request = *target->_loadedRequest;
  setImageWithRequest(target, request, nullptr, nullptr, nullptr);
}

void ImageViewLoader::setImageWithRequest(const std::shared_ptr<ImageTarget>& target, const Request& request,
                                          std::shared_ptr<const graphics::Image> placeholder,
                                          ImageDownloader::Success success, ImageDownloader::Failure failure) {
  if (!target) return;
  target->_loadedImage.reset();
  target->_loadedRequest.reset();
  if (request.url.empty()) {
    cancelImageDownloadTask(*target);
    target->_lastLoad = {};
    showForLoad(*target, [&] { target->showImage(placeholder); });
    // Runs within this call, unlike the downloader's own answer to an empty URL, which is posted.
    if (failure) failure(request, Response(), NetError(NetErrorCode::BadURL, request.url));
    return;
  }
  // A repeated call for a URL on its way, or waiting, keeps the first load; the new placeholder
  // and blocks are not taken.
  if (target->_activeReceipt && target->_activeURL == request.url) return;
  if (target->_waitingLoad && target->_waitingLoad->request.url == request.url) return;
  cancelImageDownloadTask(*target);

  auto downloader = sharedImageDownloader();
  const foundation::Size displayPixels = target->displayPixelSize();
  // A target without a size yet shows the picture kept for another view;
  // once laid out it loads one for its own size if that has too few pixels.
  auto cached = hasSize(displayPixels) ? downloader->cachedImage(request, displayPixels)
                                       : downloader->imageCache()->image(request);
  if (cached) {
    target->_lastLoad = {ImageTarget::LoadRecord::State::arrived, request.url, {}};
    showForLoad(*target, [&] {
      if (success) {
        // The block has to show the picture itself. Inside showForLoad(), its setImage() does not
        // count as the owner's and leaves the load's record in place.
        success(request, Response(), cached);
      } else {
        target->_loadedImage = cached;
        target->_loadedRequest = std::make_shared<const Request>(request);
        target->showImage(cached);
      }
    });
    return;
  }
  // With no placeholder, whatever the target shows stays until the reply.
  if (placeholder) showForLoad(*target, [&] { target->showImage(placeholder); });
  target->_lastLoad = {ImageTarget::LoadRecord::State::loading, request.url, placeholder};
  if (target->waitsToBeSeen()) {
    target->_waitingLoad = std::make_shared<ImageTarget::WaitingLoad>(
        ImageTarget::WaitingLoad{request, std::move(placeholder), std::move(success), std::move(failure)});
    return;
  }

  // Weak, so a load does not keep its target alive; the target's destructor can then cancel it.
  std::weak_ptr<ImageTarget> weak = target;
  std::string loadID = foundation::Random::uuidString();
  auto isCurrent = [weak, loadID]() -> std::shared_ptr<ImageTarget> {
    auto strong = weak.lock();
    // The URL would not be enough. After loads of A, B and A again, a late reply to the first A
    // has the right URL but the wrong ID. Such replies do come: a transfer already being decoded
    // can no longer be cancelled.
    if (!strong || !strong->_activeReceipt || strong->_activeReceipt->receiptID() != loadID) return nullptr;
    return strong;
  };
  // The size is asked again when the reply comes: a view laid out meanwhile
  // gets a picture decoded for it.
  auto shownPixels = [weak]() -> foundation::Size {
    auto strong = weak.lock();
    return strong ? strong->displayPixelSize() : foundation::Size{};
  };
  auto receipt = downloader->downloadImage(
      request,
      [isCurrent, success](const Request& request, const Response& response,
                           std::shared_ptr<const graphics::Image> image) {
        auto strong = isCurrent();
        if (!strong) return;  // a load this target no longer wants
        // Cleared before the block runs, so that it can start a new load on this target, even of
        // the same URL, without meeting the early return for a load on its way.
        strong->_activeReceipt.reset();
        strong->_activeURL.clear();
        strong->_lastLoad.state = ImageTarget::LoadRecord::State::arrived;
        showForLoad(*strong, [&] {
          if (success) {
            success(request, response, image);
          } else if (image) {
            strong->_loadedImage = image;
            strong->_loadedRequest = std::make_shared<const Request>(request);
            strong->showImage(image);
          }
        });
      },
      [isCurrent, failure](const Request& request, const Response& response, const NetError& error) {
        auto strong = isCurrent();
        if (!strong) return;
        strong->_activeReceipt.reset();
        strong->_activeURL.clear();
        strong->_lastLoad.state = ImageTarget::LoadRecord::State::failed;
        if (failure) failure(request, response, error);
      },
      loadID, std::move(shownPixels));
  // The blocks come on a later turn, so the receipt is in place before isCurrent() looks for it.
  if (receipt) {
    target->_activeReceipt = std::move(receipt);
    target->_activeURL = request.url;
  }
}

}  // namespace net
