// Puts the pictures of a circle photo post into object storage: one client
// per process (built on the first setupMyEnvironment with the end point of
// that moment), a temporary token from "get_oss_sts" whenever the client
// needs one, every picture as a JPEG of at most 1024 KB (as far as four
// quality steps allow), uploaded one after another under
// "<prefix><works_id>_<page>.jpg" with the server callback of each page.
//
// Progress and the one outcome of an upload call reach the caller on the
// main thread: success only when every picture was stored and its callback
// answered Status 200, else one failure once every put has ended. The
// outcome is always reported, also when there is nothing to upload.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/graphics/Forward.h"

namespace sdk {
class ObjectStorageClient;
class PhotoAsset;
struct FederationToken;
}  // namespace sdk

class ObjectStorageUploader {
 public:
  using Assets = std::vector<std::shared_ptr<sdk::PhotoAsset>>;
  using Progress = std::function<void(double fraction)>;
  using Result = std::function<void(bool success, const foundation::Value& detail)>;
  static constexpr std::size_t kMaxPictureKb = 1024;

  static ObjectStorageUploader& sharedInstance();
  // Drops the client, so the next setup builds one for a new end point.
  static void resetForTesting();

  // The text appended to what the token request signs: a setting, never
  // logged.
  static constexpr const char* kDefaultTokenSignKey = "plaza_oss_sts_token";
  void setTokenSignKey(std::string key) { _tokenSignKey = std::move(key); }

  void setEndPoint(std::string endPoint) { _endPoint = std::move(endPoint); }
  const std::string& endPoint() const { return _endPoint; }
  void setupMyEnvironment();
  void initMyOSSClient();
  // Blocks the calling thread (the client's) for the token request.
  std::optional<sdk::FederationToken> getterFederationToken() const;

  void uploadImgObjectAsync(const Assets& assets, const foundation::Value& postInfo, Progress progress,
                            Result result);

  // Quality 1.0, then 0.9, 0.7 and 0.5 while the size in whole kilobytes
  // passes the limit; the 0.5 encoding whatever its size. None when the
  // picture cannot be encoded.
  static std::optional<std::string> UIImageJPEGRepresentation(const graphics::Image& image, std::size_t maxLenghtKb);
  // The token request's "time": Unix time less the zone's offset east of GMT.
  static std::string tokenTime(double unixTime, long secondsEastOfGMT);
  // The client being used (for tests); nullptr before the first setup.
  const std::shared_ptr<sdk::ObjectStorageClient>& client() const { return _client; }

 private:
  ObjectStorageUploader() = default;

  std::string _endPoint;
  std::string _tokenSignKey = kDefaultTokenSignKey;
  std::shared_ptr<sdk::ObjectStorageClient> _client;
};
