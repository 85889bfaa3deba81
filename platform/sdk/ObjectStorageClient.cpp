/*
 * Queues puts from callers and sends them one by one on a worker thread as multipart POSTs.
 * putObject appends under the mutex and wakes run(), which takes the front entry, has put() build
 * and send the request, and then hands the result to the completion. The mutex covers the queue
 * and the stop flag; the token is touched by the worker alone and needs no lock. The count of
 * transfers in flight rises at queueing and falls after the completion, or in the destructor for
 * puts that were never started.
 */
#include "platform/sdk/ObjectStorageClient.h"

#include <utility>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Value.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/Request.h"
#include "platform/net/SyncRequest.h"
#include "platform/net/TransfersInFlight.h"

namespace sdk {

namespace {

// Expects the end point without its scheme. The character after the host name must end it, so
// "localhost:8080" matches and "localhosts" does not.
bool storageIsLoopbackHost(const std::string& rest) {
  for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
    const std::string prefix(host);
    if (rest.compare(0, prefix.size(), prefix) == 0 &&
        (rest.size() == prefix.size() || rest[prefix.size()] == ':' || rest[prefix.size()] == '/')) {
      return true;
    }
  }
  return false;
}

// Trailing slashes of base are dropped first, so "a//" and "b" give "a/b".
std::string storageJoined(std::string base, const std::string& part) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/" + part;
}

}  // namespace

std::shared_ptr<ObjectStorageClient> ObjectStorageClient::create(std::string endPoint, TokenGetter getter,
                                                                 ObjectStorageConfiguration configuration) {
  return std::shared_ptr<ObjectStorageClient>(
      new ObjectStorageClient(std::move(endPoint), std::move(getter), configuration));
}

ObjectStorageClient::ObjectStorageClient(std::string endPoint, TokenGetter getter,
                                         ObjectStorageConfiguration configuration)
    : _endPoint(std::move(endPoint)), _getter(std::move(getter)), _configuration(configuration) {
  // Started in the body, when all members exist, because run() uses the mutex, the condition and
  // the queue at once.
  _worker = std::thread([this] { run(); });
}

// Waits for the put in progress, its completion included. Puts still queued are dropped and their
// completions are not called. The queue is read without the lock only after the join.
ObjectStorageClient::~ObjectStorageClient() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  if (_worker.joinable()) _worker.join();
  net::detail::addTransfersInFlight(-static_cast<int>(_queue.size()));
}

void ObjectStorageClient::putObject(PutObjectRequest request, Completion completion) {
  // A put is a transfer from its queueing until its completion has run.
  net::detail::addTransfersInFlight(1);
  {
    std::lock_guard lock(_mutex);
    _queue.emplace_back(std::move(request), std::move(completion));
  }
  _wake.notify_all();
}

void ObjectStorageClient::run() {
  for (;;) {
    std::pair<PutObjectRequest, Completion> next;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
      if (_stopping) return;
      next = std::move(_queue.front());
      _queue.pop_front();
    }
    // Runs outside the lock, so callers can go on queueing during a slow transfer.
    const PutObjectResult result = put(next.first);
    if (next.second) next.second(result);
    // The caller's completion may hold what lives on the main thread.
    foundation::MainThread::release(std::move(next.second));
    net::detail::addTransfersInFlight(-1);
  }
}

std::string ObjectStorageClient::serviceURL() const {
  const std::string https = "https://";
  if (_endPoint.compare(0, https.size(), https) == 0 && storageIsLoopbackHost(_endPoint.substr(https.size()))) {
    return "http://" + _endPoint.substr(https.size());
  }
  return _endPoint;
}

PutObjectResult ObjectStorageClient::put(const PutObjectRequest& request) {
  PutObjectResult result;
  // A token is kept from put to put, and the getter is asked again only when none is held.
  if (!_token && _getter) _token = _getter();
  if (!_token) {
    result.error = "No credentials for the storage service.";
    return result;
  }
  net::MultipartFormData form;
  form.appendPart("OSSAccessKeyId", _token->accessKeyId);
  form.appendPart("x-oss-security-token", _token->securityToken);
  foundation::Value callback = foundation::Value::object();
  for (const auto& [key, value] : request.callbackParam) callback[key] = value;
  form.appendPart("callback", callback.dump());
  for (const auto& [key, value] : request.callbackVars) form.appendPart(key, value);
  form.appendFilePart("file", request.objectKey, request.contentType, request.uploadingData);

  net::Request put(storageJoined(storageJoined(serviceURL(), request.bucketName), request.objectKey), "POST");
  put.setHeader("Content-Type", form.contentType());
  put.body = form.body();
  const net::Reply reply = net::SyncRequest::send(put, _configuration.timeoutIntervalForRequest);
  if (!reply.ok()) {
    // A refused token is dropped, so the next put asks for a fresh one.
    if (reply.response.statusCode == 403) _token.reset();
    // The refused put itself is not sent again; its completion gets the error.
    result.error = reply.error->description();
    return result;
  }
  // Progress is reported once, after success: 1000 bytes give (1000, 1000, 1000). A failed put
  // reports none.
  const auto sent = static_cast<std::int64_t>(request.uploadingData.size());
  if (request.uploadProgress) request.uploadProgress(sent, sent, sent);
  result.serverReturnJsonString = reply.data;
  return result;
}

}  // namespace sdk
