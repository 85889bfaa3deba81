// One request of the handler, from its start to its end.
//
// An item registers with the shared handler, waits under the app-wide
// spinner when asked (not for uploads), starts its transfer on the
// handler's engine and, when the reply comes, calls exactly one of its
// blocks, ends its wait and unregisters. The transfer's blocks keep it
// alive until then. The spinner goes when the last request that waits
// under it ends, whatever it answered, so a screen that waits for several
// replies shows it until the last of them came (and a request its reply
// starts keeps it up).
//
// GET and POST replies reach the success block as a dictionary: the decoded
// object's entries, or an empty dictionary when the bytes are not a JSON
// object. Upload replies reach it decoded as they are (null when not JSON).
// A network type other than 1 or 2 fails at once. Uploads encode their
// pictures as JPEG on a high-priority global queue, then send on the main
// thread; their progress comes on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

namespace net {
class DataTask;
class MultipartFormData;
}  // namespace net

class MHXfrNetworkItem : public std::enable_shared_from_this<MHXfrNetworkItem> {
 public:
  using Value = foundation::Value;
  using StartBlock = std::function<void()>;

  // The upload pictures are held under this size where the quality ladder allows.
  static constexpr std::size_t kUploadPictureLimit = 204800;

  static std::shared_ptr<MHXfrNetworkItem> initWithtype(int type, std::string url, Value params,
                                                        const void* delegate, std::uint64_t hashValue, bool showHUD,
                                                        MHXfrSuccessBlock successBlock,
                                                        MHXfrFailureBlock failureBlock);
  static std::shared_ptr<MHXfrNetworkItem> initUploadWithtype(int type, std::string url, Value params,
                                                              MHXfrImageDictionary images, const void* delegate,
                                                              std::uint64_t hashValue, bool showHUD,
                                                              MHXfrProgressBlock progressBlock,
                                                              MHXfrSuccessBlock successBlock,
                                                              MHXfrFailureBlock failureBlock);
  // Stores type, URL, delegate and hash only: not registered, not started.
  static std::shared_ptr<MHXfrNetworkItem> initDownloadWithtype(int type, std::string url, const void* delegate,
                                                                std::uint64_t hashValue, StartBlock startBlock,
                                                                MHXfrSuccessBlock successBlock,
                                                                MHXfrFailureBlock failureBlock);

  // Starts the shared reachability monitor with a handler that logs each status.
  void reach();

  // JPEG of a picture at 0.9, then 0.8, 0.7, 0.5, 0.3 while over the limit.
  static std::string uploadData(const graphics::Image& image);

  // The bytes of a GET or POST reply as they came, while that reply (this
  // very object, decoded from them as a JSON object) is in its success block,
  // so a cache can keep them without writing the reply again; null for any
  // other value and at any other time.
  static const std::string* deliveredReplyData(const Value& reply);

  int networkType() const { return _networkType; }
  const std::string& url() const { return _url; }
  const Value& params() const { return _params; }
  const void* delegate() const { return _delegate; }
  std::uint64_t hashValue() const { return _hashValue; }
  bool showHUD() const { return _showHUD; }
  const std::shared_ptr<net::DataTask>& dataTask() const { return _dataTask; }

 private:
  MHXfrNetworkItem() = default;
  static std::shared_ptr<MHXfrNetworkItem> make(int type, std::string url, Value params, const void* delegate,
                                                std::uint64_t hashValue, bool showHUD,
                                                MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock);

  void start();
  void startUpload(MHXfrImageDictionary images);
  void sendUpload(std::vector<std::pair<std::string, std::string>> files);
  // Fails on a later turn of the main loop: the type is neither GET nor POST.
  void failUnsupportedType();
  // Marks the item finished; false when it already was.
  bool markFinished();
  // Ends the item's wait under the spinner, once its block has run.
  void endWaiting();
  void finishWithData(const std::string& data, bool asDictionary);
  void finishWithError(const net::NetError& error);
  void unregister();

  int _networkType = 0;
  std::string _url;
  Value _params;
  const void* _delegate = nullptr;
  std::uint64_t _hashValue = 0;
  bool _showHUD = false;
  std::shared_ptr<net::DataTask> _dataTask;
  MHXfrSuccessBlock _successBlock;
  std::optional<MHXfrFailureBlock> _failureBlock;  // gone once finished
  MHXfrProgressBlock _progressBlock;
  StartBlock _startBlock;
  bool _finished = false;
  bool _waiting = false;
};
