// A stand-in for the object-storage service's client. It puts objects with
// a temporary token, one request at a time, in the order handed in, on a
// worker thread of its own. The token comes from the getter given at
// creation, called on that thread whenever the client holds none (or the
// service refused the last one); a getter that answers none fails the put.
//
// Wire form of a put: a multipart POST to <end point>/<bucket>/<key> with the
// parts "OSSAccessKeyId", "x-oss-security-token", "callback" (the callback
// parameters as a JSON object), one part per callback variable ("x:..."),
// and the object as the file part "file". The service answers 200 with the
// callback endpoint's reply text, or refuses. An end point on the loopback
// host is spoken to in plain HTTP (the stand-in service has no TLS).
//
// Completions and progress run on the worker thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace sdk {

struct FederationToken {
  std::string accessKeyId;
  std::string accessKeySecret;
  std::string securityToken;
  std::string expiration;
};

struct ObjectStorageConfiguration {
  int maxConcurrentRequestCount = 1;
  double timeoutIntervalForRequest = 15;
  double timeoutIntervalForResource = 86400;
};

struct PutObjectRequest {
  std::string bucketName;
  std::string objectKey;
  std::string uploadingData;
  std::string contentType = "application/octet-stream";
  // bytes sent since the previous call, total sent, total expected
  std::function<void(std::int64_t bytesSent, std::int64_t totalSent, std::int64_t totalExpected)> uploadProgress;
  std::map<std::string, std::string> callbackVars;
  std::map<std::string, std::string> callbackParam;
};

struct PutObjectResult {
  std::optional<std::string> error;     // set when the put failed
  std::string serverReturnJsonString;  // the callback endpoint's reply
};

class ObjectStorageClient {
 public:
  using TokenGetter = std::function<std::optional<FederationToken>()>;
  using Completion = std::function<void(const PutObjectResult&)>;

  static std::shared_ptr<ObjectStorageClient> create(std::string endPoint, TokenGetter getter,
                                                     ObjectStorageConfiguration configuration = {});
  ~ObjectStorageClient();
  ObjectStorageClient(const ObjectStorageClient&) = delete;
  ObjectStorageClient& operator=(const ObjectStorageClient&) = delete;

  static void enableLog() {}

  const std::string& endPoint() const { return _endPoint; }
  void putObject(PutObjectRequest request, Completion completion);

 private:
  ObjectStorageClient(std::string endPoint, TokenGetter getter, ObjectStorageConfiguration configuration);
  void run();
  PutObjectResult put(const PutObjectRequest& request);
  std::string serviceURL() const;

  std::string _endPoint;
  TokenGetter _getter;
  ObjectStorageConfiguration _configuration;
  std::optional<FederationToken> _token;  // worker thread only

  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::pair<PutObjectRequest, Completion>> _queue;
  bool _stopping = false;
  std::thread _worker;
};

}  // namespace sdk
