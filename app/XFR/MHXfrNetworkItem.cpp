/*
 * Runs a single network request from creation to its one ending. The factory functions fill an
 * item and, except for downloads, register it with the shared handler and start it. Plain requests
 * go straight to the engine, while uploads first encode their pictures on a background queue and
 * come back to the main queue to send. Success and failure both pass through markFinished, so
 * whichever comes first wins and the other is ignored. After that the order is fixed: block,
 * spinner, then removal from the handler.
 */
#include "app/XFR/MHXfrNetworkItem.h"

#include <array>

#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/foundation/Dates.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/net/DataTask.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/NetError.h"
#include "platform/net/Reachability.h"
#include "platform/ui/StatusHUD.h"

namespace {

// Tried from left to right, so the values must stay in falling order for the first fitting result
// to be the best one.
constexpr std::array<double, 5> kJpegQualityLadder = {0.9, 0.8, 0.7, 0.5, 0.3};

// The reply in its success block and the bytes it was decoded from.
struct NetworkItemDelivery {
  // Points at the reply inside finishWithData and is compared by address only, so it must not
  // outlive that call.
  const foundation::Value* reply = nullptr;
  const std::string* data = nullptr;
};
// A plain global without a lock, so replies have to be delivered and looked up on one thread.
NetworkItemDelivery networkItemDelivery;

// Names the bytes of the reply being delivered for as long as it lives.
class DeliveredReplyScope {
 public:
  // Keeps the delivery that was current before, since a success block may lead to another reply
  // being delivered inside it. When the inner scope ends, the outer reply can be looked up again.
  explicit DeliveredReplyScope(NetworkItemDelivery delivery) : _outer(networkItemDelivery) {
    networkItemDelivery = delivery;
  }
  ~DeliveredReplyScope() { networkItemDelivery = _outer; }
  // A copy would restore the old delivery a second time, at the wrong moment.
  DeliveredReplyScope(const DeliveredReplyScope&) = delete;
  DeliveredReplyScope& operator=(const DeliveredReplyScope&) = delete;

 private:
  NetworkItemDelivery _outer;
};

}  // namespace

std::shared_ptr<MHXfrNetworkItem> MHXfrNetworkItem::make(int type, std::string url, Value params,
                                                         const void* delegate, std::uint64_t hashValue, bool showHUD,
                                                         MHXfrSuccessBlock successBlock,
                                                         MHXfrFailureBlock failureBlock) {
  // The constructor is private, which rules out std::make_shared. The item must be owned by a
  // shared_ptr from the outset because start and the finishing methods call shared_from_this.
  auto item = std::shared_ptr<MHXfrNetworkItem>(new MHXfrNetworkItem());
  item->_networkType = type;
  item->_url = std::move(url);
  item->_params = std::move(params);
  item->_delegate = delegate;
  item->_hashValue = hashValue;
  item->_showHUD = showHUD;
  item->_successBlock = std::move(successBlock);
  item->_failureBlock = std::move(failureBlock);
  return item;
}

std::shared_ptr<MHXfrNetworkItem> MHXfrNetworkItem::initWithtype(int type, std::string url, Value params,
                                                                 const void* delegate, std::uint64_t hashValue,
                                                                 bool showHUD, MHXfrSuccessBlock successBlock,
                                                                 MHXfrFailureBlock failureBlock) {
  auto item = make(type, std::move(url), std::move(params), delegate, hashValue, showHUD, std::move(successBlock),
                   std::move(failureBlock));
  // Registering comes before starting, because the item's ending removes it from the handler
  // again.
  MHXfrNetworkHandler::sharedInstance()->addItem(item);
  if (item->_showHUD) {
    // Set together with beginWaiting and before the start, so that endWaiting finds the flag
    // however soon the request ends.
    item->_waiting = true;
    ui::StatusHUD::beginWaiting();
  }
  item->start();
  return item;
}

std::shared_ptr<MHXfrNetworkItem> MHXfrNetworkItem::initUploadWithtype(
    int type, std::string url, Value params, MHXfrImageDictionary images, const void* delegate,
    std::uint64_t hashValue, bool showHUD, MHXfrProgressBlock progressBlock, MHXfrSuccessBlock successBlock,
    MHXfrFailureBlock failureBlock) {
  auto item = make(type, std::move(url), std::move(params), delegate, hashValue, showHUD, std::move(successBlock),
                   std::move(failureBlock));
  item->_progressBlock = std::move(progressBlock);
  MHXfrNetworkHandler::sharedInstance()->addItem(item);
  item->startUpload(std::move(images));
  return item;
}

std::shared_ptr<MHXfrNetworkItem> MHXfrNetworkItem::initDownloadWithtype(int type, std::string url,
                                                                         const void* delegate,
                                                                         std::uint64_t hashValue,
                                                                         StartBlock startBlock,
                                                                         MHXfrSuccessBlock successBlock,
                                                                         MHXfrFailureBlock failureBlock) {
  auto item = make(type, std::move(url), Value(), delegate, hashValue, false, std::move(successBlock),
                   std::move(failureBlock));
  item->_startBlock = std::move(startBlock);
  return item;
}

void MHXfrNetworkItem::start() {
  // The engine's callbacks hold this pointer, which keeps the item alive even if the caller drops
  // the returned one.
  auto self = shared_from_this();
  auto success = [self](const std::shared_ptr<net::Task>&, const std::string& data) {
    self->finishWithData(data, true);
  };
  auto failure = [self](const std::shared_ptr<net::Task>&, const net::NetError& error) {
    self->finishWithError(error);
  };
  const auto& engine = MHXfrNetworkHandler::sharedInstance()->httpEngine();
  if (_networkType == 2) {
    engine->POST(_url, _params, std::move(success), std::move(failure));
  } else if (_networkType == 1) {
    _dataTask = engine->GET(_url, _params, std::move(success), std::move(failure));
  } else {
    failUnsupportedType();
  }
}

std::string MHXfrNetworkItem::uploadData(const graphics::Image& image) {
  std::string data;
  for (double quality : kJpegQualityLadder) {
    // A failed encoding gives an empty string, which is under the limit and ends the loop, so the
    // result is empty. Otherwise a picture of 300000 bytes at 0.9 and 190000 at 0.8 is returned at
    // 0.8. If even 0.3 is over 204800 bytes, that last attempt is returned all the same.
    auto encoded = graphics::JpegCodec::encode(image, quality);
    data = encoded ? std::string(encoded->begin(), encoded->end()) : std::string();
    if (data.size() <= kUploadPictureLimit) break;
  }
  return data;
}

void MHXfrNetworkItem::startUpload(MHXfrImageDictionary images) {
  if (_networkType != 2) {
    failUnsupportedType();
    return;
  }
  auto self = shared_from_this();
  // Taken once before the work is queued, so the name carries the time of the request and not the
  // time the encoding ended.
  const std::string fileName =
      foundation::Dates::format(foundation::RunLoop::main().now(), "yyyyMMddHHmmss") + ".png";
  foundation::dispatch::global(foundation::dispatch::Priority::High)
      .async([self, fileName, images = std::move(images)] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& [name, image] : images) {
          files.emplace_back(fileName, image ? uploadData(*image) : std::string());
        }
        // The lambda is mutable so that the encoded pictures can be moved out of it; in a const
        // one the move would silently copy them.
        foundation::dispatch::main().async([self, files = std::move(files)]() mutable {
          self->sendUpload(std::move(files));
        });
      });
}

void MHXfrNetworkItem::sendUpload(std::vector<std::pair<std::string, std::string>> files) {
  auto self = shared_from_this();
  KPHTTPEngine::Progress progress;
  if (_progressBlock) {
    progress = [self](std::int64_t completed, std::int64_t total) {
      // A total of zero or less gives 0.0 instead of a division by zero; 51200 of 204800 gives
      // 0.25.
      const double fraction = total > 0 ? static_cast<double>(completed) / static_cast<double>(total) : 0.0;
      // Checked again at each call because unregister clears the block once the item has ended.
      if (self->_progressBlock) self->_progressBlock(completed, total, fraction);
    };
  }
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      _url, _params,
      [files = std::move(files)](net::MultipartFormData& formData) {
        for (const auto& [fileName, data] : files) {
          formData.appendFilePart("userhead", fileName, "application/octet-stream", data);
        }
      },
      std::move(progress),
      [self](const std::shared_ptr<net::Task>&, const std::string& data) { self->finishWithData(data, false); },
      [self](const std::shared_ptr<net::Task>&, const net::NetError& error) { self->finishWithError(error); });
}

void MHXfrNetworkItem::failUnsupportedType() {
  const net::NetError error(net::NetErrorCode::Unknown, _url, "unsupported network type");
  // Queued instead of called directly, so the failure block does not run before the factory
  // function has returned the item to its caller.
  foundation::dispatch::main().async([self = shared_from_this(), error] { self->finishWithError(error); });
}

bool MHXfrNetworkItem::markFinished() {
  if (_finished) return false;
  _finished = true;
  _dataTask.reset();
  return true;
}

void MHXfrNetworkItem::endWaiting() {
  // Keeps endWaiting calls paired with beginWaiting: an item that never waited, such as an upload,
  // must not take away another request's wait.
  if (!_waiting) return;
  _waiting = false;
  ui::StatusHUD::endWaiting();
}

void MHXfrNetworkItem::finishWithData(const std::string& data, bool asDictionary) {
  if (!markFinished()) return;
  // Without a success block the bytes are not even parsed.
  if (_successBlock) {
    std::optional<Value> decoded = foundation::parseJSON(data);
    const bool object = decoded && decoded->is_object();
    Value reply;
    if (asDictionary) {
      // For the bytes [1,2] a GET or POST delivers an empty object here, while an upload delivers
      // the array itself.
      reply = object ? std::move(*decoded) : Value::object();
    } else {
      reply = decoded ? std::move(*decoded) : Value();
    }
    // An empty object that stands in for unusable bytes gets no delivery, since the bytes would
    // not match it. The scope must enclose the block call.
    const DeliveredReplyScope delivered(asDictionary && object ? NetworkItemDelivery{&reply, &data}
                                                               : NetworkItemDelivery{});
    // Runs before endWaiting so that a request started in the block joins the spinner before this
    // one leaves it.
    _successBlock(reply);
  }
  endWaiting();
  unregister();
}

const std::string* MHXfrNetworkItem::deliveredReplyData(const Value& reply) {
  // Compares addresses, not contents, so a copy of the reply gives null.
  return networkItemDelivery.reply == &reply ? networkItemDelivery.data : nullptr;
}

void MHXfrNetworkItem::finishWithError(const net::NetError& error) {
  if (!markFinished()) return;
  if (_failureBlock) (*_failureBlock)(error);
  endWaiting();
  unregister();
}

void MHXfrNetworkItem::unregister() {
  auto self = shared_from_this();  // the handler may hold the last other reference
  MHXfrNetworkHandler::sharedInstance()->removeItem(*this);
  // Dropping the blocks releases whatever they captured, which may include an owner of this item.
  _successBlock = nullptr;
  _failureBlock.reset();
  _progressBlock = nullptr;
}

void MHXfrNetworkItem::reach() {
  auto reachability = net::Reachability::shared();
  // The handler captures nothing, so it can outlive this item. It is set before monitoring starts
  // so that the first status is logged too.
  reachability->setStatusChangeHandler([](net::Reachability::Status status) {
    foundation::DebugLog::writef(__FILE__, __LINE__, "网络状态值：%ld", static_cast<long>(status));
  });
  reachability->startMonitoring();
}
