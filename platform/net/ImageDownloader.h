// Downloads pictures, decodes them and keeps them in a memory cache.
//
// Requests wait in a queue (first in, first out unless configured otherwise)
// and at most maximumActiveDownloads run at once. Requests for a URL already
// being fetched join that transfer. A picture already in the memory cache
// answers on a later turn of the main loop without a transfer (and without a
// receipt) when the request's cache policy allows stored data. Replies must
// be pictures ("image/*"); they are decoded off the main thread, for the
// size they are shown at (Image::decodeForView: the largest display size of
// the requests joined, each read when the reply comes, so a view laid out
// meanwhile counts with its size; the screen's only when none has one), and
// every requester's success or failure block runs on the main loop. A reply
// that does not decode leaves the URL cache, so the next start asks again.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"
#include "platform/net/ImageDownloadReceipt.h"
#include "platform/net/NetError.h"
#include "platform/net/Request.h"
#include "platform/net/Response.h"
#include "platform/net/SessionConfiguration.h"

namespace net {

class DataTask;
class HttpSession;
class ImageCache;
struct Reply;

class ImageDownloader : public std::enable_shared_from_this<ImageDownloader> {
 public:
  enum class Prioritization { FIFO, LIFO };
  using Success =
      std::function<void(const Request& request, const Response& response, std::shared_ptr<const graphics::Image> image)>;
  using Failure = std::function<void(const Request& request, const Response& response, const NetError& error)>;
  // Turns a reply's bytes into a picture of the given scale, off the main
  // thread; nullptr when they are not a picture.
  using Decoder = std::function<std::shared_ptr<const graphics::Image>(std::string_view bytes, double scale)>;
  // The pixels a picture is shown over, asked on the main loop when its
  // reply comes; an empty size while not known.
  using DisplayPixels = std::function<foundation::Size()>;

  struct Configuration {
    SessionConfiguration session;
    Prioritization prioritization = Prioritization::FIFO;
    int maximumActiveDownloads = 4;
    std::shared_ptr<ImageCache> imageCache;  // none: a new AutoPurgingImageCache
    double imageScale = 1;                   // the scale decoded pictures get
    Decoder decoder;                         // none: graphics::Image::decode
  };

  // The default settings: defaultSessionConfiguration(), FIFO, 4 at once.
  static Configuration defaultConfiguration();
  // Request time-out 60 s, the protocol's cache policy, the default URL cache,
  // replies accepted as "image/*".
  static SessionConfiguration defaultSessionConfiguration();
  // 20 MiB in memory, 150 MiB on disk in Library/Caches/ImageDownloader; a new
  // object on the same store every call.
  static std::shared_ptr<UrlCache> defaultURLCache();

  static std::shared_ptr<ImageDownloader> create();
  static std::shared_ptr<ImageDownloader> create(Configuration configuration);
  // The shared downloader with the default settings, made on first use.
  static std::shared_ptr<ImageDownloader> defaultInstance();

  // Starts or queues the download. nullptr when the memory cache answered
  // (or the request has no URL: the failure block then gets BadURL).
  // displayPixels: the pixels the picture is shown over; empty for the
  // screen's. A picture in the memory cache answers only when it has pixels
  // enough for that size.
  std::shared_ptr<ImageDownloadReceipt> downloadImage(const Request& request, Success success, Failure failure,
                                                      std::string receiptID = {}, foundation::Size displayPixels = {});
  // The same for a view whose size may come later: displayPixels is asked
  // now for the memory cache, and again when the reply comes for the decode.
  std::shared_ptr<ImageDownloadReceipt> downloadImage(const Request& request, Success success, Failure failure,
                                                      std::string receiptID, DisplayPixels displayPixels);
  // The memory cache's picture of request when it has pixels enough for
  // displayPixels (empty: the screen's); nullptr otherwise.
  std::shared_ptr<const graphics::Image> cachedImage(const Request& request, foundation::Size displayPixels = {}) const;
  // Whether a picture decoded by this downloader has pixels enough for
  // displayPixels (empty: the screen's): it was decoded whole, or for a box
  // it covers.
  bool covers(const graphics::Image& image, foundation::Size displayPixels) const;
  // The box a picture is decoded for: displayPixels rounded, or the screen's
  // pixels when it is empty.
  static foundation::Size decodingBox(foundation::Size displayPixels);
  void cancel(const ImageDownloadReceipt& receipt);
  // While held, new downloads wait in the queue; letting go starts them in
  // the queue's order. A launch holds them until its first frame is drawn.
  void setStartsHeld(bool held);
  bool startsHeld() const { return _startsHeld; }

  const std::shared_ptr<ImageCache>& imageCache() const { return _imageCache; }
  const std::shared_ptr<HttpSession>& session() const { return _session; }
  int maximumActiveDownloads() const { return _maximumActive; }
  Prioritization prioritization() const { return _prioritization; }
  std::size_t activeCount() const { return _activeIds.size(); }
  std::size_t queuedCount() const;

 private:
  struct Handler {
    std::string receiptID;
    Success success;
    Failure failure;
    DisplayPixels displayPixels;
  };
  struct Merged {
    std::uint64_t identifier = 0;
    std::string key;
    Request request;
    std::shared_ptr<DataTask> task;
    std::vector<Handler> handlers;
    // The box the picture is decoded for, in pixels: the largest the
    // handlers show it at now, the screen's when none knows its size.
    foundation::Size box() const;
  };

  explicit ImageDownloader(Configuration configuration);
  void start(const std::shared_ptr<Merged>& merged);
  void startNextIfPossible();
  void finished(const std::string& key, std::uint64_t identifier, const Reply& reply);
  void deliver(const std::shared_ptr<Merged>& merged, const Response& response,
               std::shared_ptr<const graphics::Image> image);
  void fail(const std::shared_ptr<Merged>& merged, const Response& response, const NetError& error);

  std::shared_ptr<HttpSession> _session;
  std::shared_ptr<ImageCache> _imageCache;
  Prioritization _prioritization;
  int _maximumActive;
  double _imageScale;
  Decoder _decoder;
  bool _startsHeld = false;
  std::unordered_map<std::string, std::shared_ptr<Merged>> _merged;
  std::deque<std::shared_ptr<Merged>> _queued;
  std::unordered_set<std::uint64_t> _activeIds;
  std::uint64_t _lastIdentifier = 0;
};

}  // namespace net
