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

std::shared_ptr<ImageDownloader>& replacedDownloader() {
  static std::shared_ptr<ImageDownloader> downloader;
  return downloader;
}

}  // namespace

void ImageViewLoader::fetchImage(const std::string& url,
                                 std::function<void(std::shared_ptr<const graphics::Image>)> done) {
  if (url.empty()) return;
  Request request(url);
  request.setHeader("Accept", "image/*");
  sharedImageDownloader()->downloadImage(
      request,
      [done = std::move(done)](const Request&, const Response&, std::shared_ptr<const graphics::Image> image) {
        if (image) done(std::move(image));
      },
      nullptr);
}

std::shared_ptr<ImageDownloader> ImageViewLoader::sharedImageDownloader() {
  {
    std::lock_guard lock(downloaderMutex());
    if (replacedDownloader()) return replacedDownloader();
  }
  return ImageDownloader::defaultInstance();
}

void ImageViewLoader::setSharedImageDownloader(std::shared_ptr<ImageDownloader> downloader) {
  std::lock_guard lock(downloaderMutex());
  replacedDownloader() = std::move(downloader);
}

const std::string& ImageViewLoader::activeURL(const ImageTarget& target) { return target._activeURL; }

void ImageViewLoader::cancelImageDownloadTask(ImageTarget& target) {
  auto receipt = std::move(target._activeReceipt);
  target._activeReceipt.reset();
  target._activeURL.clear();
  if (target._lastLoad.state == ImageTarget::LoadRecord::State::loading) target._lastLoad = {};
  if (receipt) receipt->cancel();
}

void ImageViewLoader::noteShownWithoutLoading(ImageTarget& target, const std::string& url) {
  cancelImageDownloadTask(target);
  target._lastLoad = {ImageTarget::LoadRecord::State::arrived, url, {}};
}

void ImageViewLoader::setImageWithURL(const std::shared_ptr<ImageTarget>& target, const std::string& url,
                                      std::shared_ptr<const graphics::Image> placeholder) {
  setImageWithRequest(target, Request(url), std::move(placeholder), nullptr, nullptr);
}

void ImageViewLoader::setImageWithRequest(const std::shared_ptr<ImageTarget>& target, const Request& request,
                                          std::shared_ptr<const graphics::Image> placeholder,
                                          ImageDownloader::Success success, ImageDownloader::Failure failure) {
  if (!target) return;
  if (request.url.empty()) {
    cancelImageDownloadTask(*target);
    target->_lastLoad = {};
    target->setImage(placeholder);
    if (failure) failure(request, Response(), NetError(NetErrorCode::BadURL, request.url));
    return;
  }
  if (target->_activeReceipt && target->_activeURL == request.url) return;
  cancelImageDownloadTask(*target);

  auto downloader = sharedImageDownloader();
  const foundation::Size displayPixels = target->displayPixelSize();
  if (auto cached = downloader->cachedImage(request, displayPixels)) {
    target->_lastLoad = {ImageTarget::LoadRecord::State::arrived, request.url, {}};
    if (success) {
      success(request, Response(), cached);
    } else {
      target->setImage(cached);
    }
    return;
  }
  if (placeholder) target->setImage(placeholder);
  target->_lastLoad = {ImageTarget::LoadRecord::State::loading, request.url, placeholder};

  std::weak_ptr<ImageTarget> weak = target;
  std::string loadID = foundation::Random::uuidString();
  auto isCurrent = [weak, loadID]() -> std::shared_ptr<ImageTarget> {
    auto strong = weak.lock();
    if (!strong || !strong->_activeReceipt || strong->_activeReceipt->receiptID() != loadID) return nullptr;
    return strong;
  };
  auto receipt = downloader->downloadImage(
      request,
      [isCurrent, success](const Request& request, const Response& response,
                           std::shared_ptr<const graphics::Image> image) {
        auto strong = isCurrent();
        if (!strong) return;  // a load this target no longer wants
        strong->_activeReceipt.reset();
        strong->_activeURL.clear();
        strong->_lastLoad.state = ImageTarget::LoadRecord::State::arrived;
        if (success) {
          success(request, response, image);
        } else if (image) {
          strong->setImage(image);
        }
      },
      [isCurrent, failure](const Request& request, const Response& response, const NetError& error) {
        auto strong = isCurrent();
        if (!strong) return;
        strong->_activeReceipt.reset();
        strong->_activeURL.clear();
        strong->_lastLoad.state = ImageTarget::LoadRecord::State::failed;
        if (failure) failure(request, response, error);
      },
      loadID, displayPixels);
  if (receipt) {
    target->_activeReceipt = std::move(receipt);
    target->_activeURL = request.url;
  }
}

}  // namespace net
