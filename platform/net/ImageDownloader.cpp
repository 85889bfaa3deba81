/*
 * Keeps one record per URL in flight, holding the transfer and the blocks of the requesters that
 * joined it. downloadImage() answers from memory, joins a record or makes one, which then starts
 * or waits in the queue. finished() takes the record out, frees its place and has the reply
 * decoded in the background; deliver() or fail() then calls the blocks. The map, the queue and the
 * set of active identifiers are shared without a lock, so calls belong on the main loop, where
 * decoded pictures return too.
 */
#include "platform/net/ImageDownloader.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/AutoPurgingImageCache.h"
#include "platform/net/HttpSession.h"
#include "platform/net/UrlCache.h"

namespace net {

ImageDownloader::Configuration ImageDownloader::defaultConfiguration() {
  Configuration configuration;
  configuration.session = defaultSessionConfiguration();
  return configuration;
}

SessionConfiguration ImageDownloader::defaultSessionConfiguration() {
  SessionConfiguration configuration;
  configuration.timeoutIntervalForRequest = 60;
  configuration.requestCachePolicy = CachePolicy::UseProtocolCachePolicy;
  configuration.urlCache = defaultURLCache();
  configuration.acceptableContentTypes = std::set<std::string>{"image/*"};
  return configuration;
}

std::shared_ptr<UrlCache> ImageDownloader::defaultURLCache() {
  return UrlCache::create(20 * 1024 * 1024, 150 * 1024 * 1024, "ImageDownloader");
}

std::shared_ptr<ImageDownloader> ImageDownloader::create() { return create(defaultConfiguration()); }

std::shared_ptr<ImageDownloader> ImageDownloader::create(Configuration configuration) {
  return std::shared_ptr<ImageDownloader>(new ImageDownloader(std::move(configuration)));
}

std::shared_ptr<ImageDownloader> ImageDownloader::defaultInstance() {
  // A function-local static is built once, even when several threads make the first call together.
  static const std::shared_ptr<ImageDownloader> instance = create();
  return instance;
}

// Settings that could not work are replaced: a limit of 0 or less becomes 1, since the queue would
// otherwise never move, and a scale that is not above 0 becomes 1.
ImageDownloader::ImageDownloader(Configuration configuration)
    : _session(HttpSession::create(std::move(configuration.session))),
      _imageCache(configuration.imageCache ? configuration.imageCache : AutoPurgingImageCache::create()),
      _prioritization(configuration.prioritization),
      _maximumActive(std::max(1, configuration.maximumActiveDownloads)),
      _imageScale(configuration.imageScale > 0 ? configuration.imageScale : 1),
      _decoder(configuration.decoder) {}

// Counts the queue entries that are still their URL's current record. A task that completes while
// waiting leaves the map in finished() but stays in the queue until startNextIfPossible() drops
// it.
std::size_t ImageDownloader::queuedCount() const {
  return static_cast<std::size_t>(std::count_if(_queued.begin(), _queued.end(), [this](const auto& merged) {
    auto it = _merged.find(merged->key);
    return it != _merged.end() && it->second == merged;
  }));
}

foundation::Size ImageDownloader::decodingBox(foundation::Size displayPixels) {
  // A side under one pixel counts as no size. Fractions round up, so 100.2 x 50 gives 101 x 50.
  if (displayPixels.width >= 1 && displayPixels.height >= 1) {
    return {std::ceil(displayPixels.width), std::ceil(displayPixels.height)};
  }
  const auto& device = foundation::Device::current();
  const foundation::Size screen = device.screenSize();
  return {std::max(1.0, std::ceil(screen.width * device.screenScale())),
          std::max(1.0, std::ceil(screen.height * device.screenScale()))};
}

bool ImageDownloader::covers(const graphics::Image& image, foundation::Size displayPixels) const {
  // These are never decoded again for a larger size.
  if (image.isAnimated() || image.isEmpty()) return true;
  // A picture decoded whole has every pixel there is; one decoded for a
  // smaller box serves a box it covers.
  if (image.scale() >= _imageScale - 1e-9) return true;
  const foundation::Size box = decodingBox(displayPixels);
  // The extra pixel on each side makes up for rounding in the decode: 99 pixels still cover a box
  // of 100.
  const double width = image.pixelWidth() + 1;
  const double height = image.pixelHeight() + 1;
  // The area test lets a picture pass that is short on one side. For a box of 100 x 100 it needs
  // 39000: 400 x 98 counts as 401 x 99 = 39699 and passes, though 99 is below 100.
  return (width >= box.width && height >= box.height) || width * height >= 3.9 * box.width * box.height;
}

std::shared_ptr<const graphics::Image> ImageDownloader::cachedImage(const Request& request,
                                                                    foundation::Size displayPixels) const {
  auto cached = _imageCache->image(request);
  if (!cached || !covers(*cached, displayPixels)) return nullptr;
  return cached;
}

foundation::Size ImageDownloader::Merged::box() const {
  foundation::Size largest;
  for (const auto& handler : handlers) {
    if (!handler.displayPixels) continue;
    const foundation::Size shown = handler.displayPixels();
    if (!(shown.width >= 1 && shown.height >= 1)) continue;
    const foundation::Size box = decodingBox(shown);
    // Width and height grow separately, so views of 300 x 100 and 100 x 200 give a box of 300 x
    // 200.
    largest = {std::max(largest.width, box.width), std::max(largest.height, box.height)};
  }
  return largest.width >= 1 ? largest : decodingBox({});
}

std::shared_ptr<ImageDownloadReceipt> ImageDownloader::downloadImage(const Request& request, Success success,
                                                                     Failure failure, std::string receiptID,
                                                                     foundation::Size displayPixels) {
  DisplayPixels fixed;
  // With an empty size the function stays unset, which the other overload and box() take as not
  // known.
  if (displayPixels.width >= 1 && displayPixels.height >= 1) fixed = [displayPixels] { return displayPixels; };
  return downloadImage(request, std::move(success), std::move(failure), std::move(receiptID), std::move(fixed));
}

std::shared_ptr<ImageDownloadReceipt> ImageDownloader::downloadImage(const Request& request, Success success,
                                                                     Failure failure, std::string receiptID,
                                                                     DisplayPixels displayPixels) {
  if (request.url.empty()) {
    if (failure) {
      // Posted, not called, so no block of the caller runs before downloadImage() has returned.
      foundation::RunLoop::postToMain([request, failure] {
        failure(request, Response(), NetError(NetErrorCode::BadURL, request.url));
      });
    }
    return nullptr;
  }
  // The request's own policy wins over the session's.
  CachePolicy policy = request.cachePolicy.value_or(_session->configuration().requestCachePolicy);
  if (policy != CachePolicy::ReloadIgnoringLocalCacheData) {
    if (auto cached = cachedImage(request, displayPixels ? displayPixels() : foundation::Size{})) {
      if (success) {
        // The posted block holds the picture itself, so it still arrives if the cache drops it
        // meanwhile.
        foundation::RunLoop::postToMain([request, success, cached] { success(request, Response(), cached); });
      }
      return nullptr;
    }
  }

  if (receiptID.empty()) receiptID = foundation::Random::uuidString();
  const std::string& key = request.url;
  auto existing = _merged.find(key);
  if (existing != _merged.end()) {
    // Only the blocks and the size join; the transfer goes on with the headers and policy of the
    // request that began it.
    existing->second->handlers.push_back(
        Handler{receiptID, std::move(success), std::move(failure), std::move(displayPixels)});
    return std::shared_ptr<ImageDownloadReceipt>(
        new ImageDownloadReceipt(weak_from_this(), existing->second->task, std::move(receiptID)));
  }

  auto merged = std::make_shared<Merged>();
  // The number tells this transfer from an earlier or later one of the same URL, which the key
  // alone cannot.
  merged->identifier = ++_lastIdentifier;
  merged->key = key;
  merged->request = request;
  merged->handlers.push_back(Handler{receiptID, std::move(success), std::move(failure), std::move(displayPixels)});
  Request sent = request;
  if (!sent.headers.contains("Accept")) sent.setHeader("Accept", "image/*");
  // Held weakly, because the downloader owns the task through its record and the task owns this
  // completion; a strong pointer would close a ring.
  std::weak_ptr<ImageDownloader> weak = weak_from_this();
  std::uint64_t identifier = merged->identifier;
  merged->task = _session->dataTask(std::move(sent), [weak, key, identifier](const Reply& reply) {
    if (auto self = weak.lock()) self->finished(key, identifier, reply);
  });
  // Recorded before it can start, so that finished() and cancel() find it.
  _merged[key] = merged;
  if (!_startsHeld && static_cast<int>(_activeIds.size()) < _maximumActive) {
    start(merged);
  } else if (_prioritization == Prioritization::FIFO) {
    _queued.push_back(merged);
  } else {
    // The queue is always taken from the front, so the end a record joins sets the order. With one
    // place taken by A, then B and C asked for, FIFO runs B next and LIFO runs C.
    _queued.push_front(merged);
  }
  return std::shared_ptr<ImageDownloadReceipt>(new ImageDownloadReceipt(weak_from_this(), merged->task, receiptID));
}

void ImageDownloader::start(const std::shared_ptr<Merged>& merged) {
  // The place is taken before the task runs, so finished() has an identifier to give back.
  _activeIds.insert(merged->identifier);
  merged->task->resume();
}

void ImageDownloader::setStartsHeld(bool held) {
  _startsHeld = held;
  startNextIfPossible();
}

void ImageDownloader::startNextIfPossible() {
  // Fills every free place, not just one, since letting go of a hold can free several starts
  // together.
  while (!_startsHeld && static_cast<int>(_activeIds.size()) < _maximumActive && !_queued.empty()) {
    auto next = _queued.front();
    _queued.pop_front();
    auto it = _merged.find(next->key);
    // An entry that is no longer its URL's record, or whose task has left the suspended state, is
    // dropped without using up a place.
    if (it == _merged.end() || it->second != next || next->task->state() != Task::State::Suspended) continue;
    start(next);
  }
}

void ImageDownloader::finished(const std::string& key, std::uint64_t identifier, const Reply& reply) {
  // A block called from fail() may let go of the last outside reference; this one keeps the object
  // until the end.
  auto protector = shared_from_this();
  auto it = _merged.find(key);
  std::shared_ptr<Merged> merged;
  // If transfer 3 was cancelled and 7 now fetches the same URL, the late completion of 3 finds 7
  // here and leaves it alone.
  if (it != _merged.end() && it->second->identifier == identifier) {
    merged = it->second;
    _merged.erase(it);
  }
  // The place is freed before decoding, so the next transfer runs meanwhile. The erase gives 0
  // when cancel() has already freed it, and nothing is started twice.
  if (_activeIds.erase(identifier) > 0) startNextIfPossible();
  if (!merged) return;  // every requester cancelled
  if (reply.error) {
    fail(merged, reply.response, *reply.error);
    return;
  }
  // Decoding can take a while: off the main thread, then back.
  std::weak_ptr<ImageDownloader> weak = weak_from_this();
  // Everything the background block needs is copied here, so it never touches the downloader's
  // fields. The bytes are shared, not copied again with the block.
  double scale = _imageScale;
  Decoder decoder = _decoder;
  auto data = std::make_shared<const std::string>(reply.data);
  Response response = reply.response;
  // Read before leaving this loop, because it calls the requesters' size functions, which may ask
  // views.
  const foundation::Size box = merged->box();
  const int boxWidth = static_cast<int>(box.width);
  const int boxHeight = static_cast<int>(box.height);
  foundation::dispatch::global().async([weak, merged, data, scale, decoder, response, boxWidth, boxHeight] {
    // A picture of the same file again (after the memory cache let it go)
    // finds the paintings of the last one.
    std::shared_ptr<const graphics::Image> image =
        decoder ? decoder(*data, scale) : graphics::Image::decodeFile(data, scale, boxWidth, boxHeight);
    foundation::dispatch::main().async([weak, merged, response, image] {
      // If the downloader is gone by now, neither block of any requester runs.
      if (auto self = weak.lock()) self->deliver(merged, response, image);
    });
  });
}

void ImageDownloader::deliver(const std::shared_ptr<Merged>& merged, const Response& response,
                              std::shared_ptr<const graphics::Image> image) {
  if (!image) {
    // Kept, it would fail again on every later start.
    if (const auto& urlCache = _session->configuration().urlCache) urlCache->removeCachedResponse(merged->request);
    NetError error(NetErrorCode::CannotDecodeContent, merged->request.url, "not a picture");
    error.statusCode = response.statusCode;
    error.mimeType = response.mimeType();
    fail(merged, response, error);
    return;
  }
  // Stored before the blocks run, so one that asks for the same URL again can be answered from
  // memory.
  _imageCache->addImage(image, merged->request);
  // The record left the map in finished(), so a block that calls downloadImage() or cancel()
  // cannot change this list while it is walked.
  for (const auto& handler : merged->handlers) {
    if (handler.success) handler.success(merged->request, response, image);
  }
}

void ImageDownloader::fail(const std::shared_ptr<Merged>& merged, const Response& response, const NetError& error) {
  for (const auto& handler : merged->handlers) {
    if (handler.failure) handler.failure(merged->request, response, error);
  }
}

// Removes one requester by its receipt ID, and stops the transfer when that was the last. A second
// cancel of the same receipt finds no handler and calls no block again.
void ImageDownloader::cancel(const ImageDownloadReceipt& receipt) {
  if (!receipt.task()) return;
  const std::string& key = receipt.task()->originalRequest().url;
  auto it = _merged.find(key);
  // The URL may have a newer transfer by now; comparing tasks keeps an old receipt from touching
  // it. Once finished() has taken the record out, there is nothing left to cancel.
  if (it == _merged.end() || it->second->task != receipt.task()) return;
  // This copy keeps the record alive after the map and the queue let go of it below.
  auto merged = it->second;
  auto handler = std::find_if(merged->handlers.begin(), merged->handlers.end(),
                              [&](const Handler& h) { return h.receiptID == receipt.receiptID(); });
  if (handler != merged->handlers.end()) {
    if (handler->failure) {
      Request request = merged->request;
      // Copied out, because the handler is erased before the posted block runs.
      Failure failure = handler->failure;
      foundation::RunLoop::postToMain([request, failure] {
        failure(request, Response(), NetError(NetErrorCode::Cancelled, request.url, "image download cancelled"));
      });
    }
    merged->handlers.erase(handler);
  }
  if (merged->handlers.empty()) {
    // Out of the map before the task is cancelled, so its completion finds no record and reports
    // nothing to anyone.
    _merged.erase(it);
    _queued.erase(std::remove(_queued.begin(), _queued.end(), merged), _queued.end());
    merged->task->cancel();
    // The place is free now: the cancelled task's completion comes on a
    // later turn, and never if that loop goes away first.
    if (_activeIds.erase(merged->identifier) > 0) startNextIfPossible();
  }
}

}  // namespace net
