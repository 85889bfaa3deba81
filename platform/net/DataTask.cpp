/*
 * Loads a reply into memory and hands it to one completion, answering from the cache where the
 * policy allows. willStart decides between a stored reply, a conditional request and a plain load,
 * and leaves its choice in _cachedAnswer or _revalidating. didReceive collects the bytes up to the
 * length limit. didFinish reads that state to build the reply, stores it if it may be kept, and
 * completes the task before the completion runs.
 */
#include "platform/net/DataTask.h"

#include "platform/net/SessionConfiguration.h"
#include "platform/net/UrlCache.h"

namespace net {

DataTask::DataTask(Kind kind, std::shared_ptr<SessionCore> core, Request request, Completion completion)
    : Task(kind, std::move(core), std::move(request)), _completion(std::move(completion)) {}

// Returns false when no transfer is needed; the outcome then arrives through finishLater().
bool DataTask::willStart() {
  // An earlier start added conditional fields for the reply stored then. They are dropped, since
  // the cache may answer differently now.
  if (_askedToRevalidate) {
    resetCurrentRequest();
    _askedToRevalidate = false;
  }
  _data.clear();
  _tooLong = false;
  _revalidating.reset();
  const auto& config = configuration();
  const Request& request = originalRequest();
  // The request's own policy wins over the session's.
  CachePolicy policy = request.cachePolicy.value_or(config.requestCachePolicy);
  const auto& cache = config.urlCache;
  std::optional<CachedResponse> cached;
  if (cache && request.method == "GET" && policy != CachePolicy::ReloadIgnoringLocalCacheData) {
    cached = cache->cachedResponse(request);
  }
  switch (policy) {
    case CachePolicy::ReloadIgnoringLocalCacheData:
      return true;
    case CachePolicy::ReturnCacheDataElseLoad:
    case CachePolicy::ReturnCacheDataDontLoad:
      if (cached) {
        // Has to be set before finishLater(), because didFinish() looks here first to tell a
        // stored answer from a finished transfer.
        _cachedAnswer = std::move(cached);
        finishLater(std::nullopt);
        return false;
      }
      if (policy == CachePolicy::ReturnCacheDataDontLoad) {
        finishLater(NetError(NetErrorCode::ResourceUnavailable, request.url, "nothing stored"));
        return false;
      }
      return true;
    case CachePolicy::UseProtocolCachePolicy:
      if (!cached) return true;
      if (UrlCache::isFresh(*cached, now())) {
        _cachedAnswer = std::move(cached);
        finishLater(std::nullopt);
        return false;
      }
      {
        std::string etag = cached->response.header("ETag");
        std::string modified = cached->response.header("Last-Modified");
        if (!etag.empty()) currentRequestForUpdate().setHeader("If-None-Match", etag);
        if (!modified.empty()) currentRequestForUpdate().setHeader("If-Modified-Since", modified);
        // A stale reply with neither field cannot be checked with the server, so it is dropped and
        // the request loads in full.
        if (!etag.empty() || !modified.empty()) {
          _revalidating = std::move(cached);
          _askedToRevalidate = true;
        }
      }
      return true;
  }
  return true;
}

// Tells whether the reply would pass the limit with this many more bytes. A limit of 0 or less
// means none. With a limit of 1000 and 900 bytes held, 100 more still fit and 101 do not.
bool DataTask::wouldPassLengthLimit(std::size_t more) const {
  const std::int64_t limit = configuration().maximumDataLength;
  if (limit <= 0) return false;
  // The announced length counts as soon as it is known, so a long reply
  // stops at its first bytes.
  if (countOfBytesExpectedToReceive() > limit) return true;
  return static_cast<std::int64_t>(_data.size()) + static_cast<std::int64_t>(more) > limit;
}

bool DataTask::didReceive(const char* bytes, std::size_t size) {
  if (wouldPassLengthLimit(size)) {
    // Tells didFinish() to report the limit instead of the error the stopped transfer ends with.
    _tooLong = true;
    // The swap gives the memory back, where clear() could keep it allocated.
    std::string().swap(_data);
    return false;
  }
  _data.append(bytes, size);
  return true;
}

void DataTask::didProgress() {
  if (!_downloadProgress) return;
  // The counts are taken now, so a callback that runs later still reports this moment.
  deliver([progress = _downloadProgress, received = countOfBytesReceived(),
           expected = countOfBytesExpectedToReceive()] { progress(received, expected); });
}

void DataTask::didSuspend() { _data.clear(); }

void DataTask::didDetach() {
  // didFinish() accepts an empty completion and still completes the task.
  _completion = nullptr;
  _downloadProgress = nullptr;
  _data.clear();
}

// Checks a reply against what the configuration accepts, the status first. The content type
// matters only when there is data, so an empty 204 without a type passes.
std::optional<NetError> DataTask::refusal(const Response& response, const std::string& data) const {
  const auto& config = configuration();
  const std::string& url = response.url.empty() ? currentRequest().url : response.url;
  if (!config.acceptsStatus(response.statusCode)) {
    NetError error(NetErrorCode::BadServerResponse, url);
    error.statusCode = response.statusCode;
    error.mimeType = response.mimeType();
    return error;
  }
  if (!data.empty() && !config.acceptsContentType(response.mimeType())) {
    NetError error(NetErrorCode::UnacceptableContentType, url);
    error.statusCode = response.statusCode;
    error.mimeType = response.mimeType();
    return error;
  }
  return std::nullopt;
}

void DataTask::didFinish(std::optional<NetError> error) {
  // A second finish is ignored, so the completion runs at most once.
  if (state() == State::Completed) return;
  Reply reply;
  // Whether the reply carries the task's own response, which is lent to it
  // rather than copied when the completion runs here and now.
  bool withOwnResponse = false;
  const auto& cache = configuration().urlCache;
  if (_cachedAnswer) {
    reply.response = std::move(_cachedAnswer->response);
    reply.data = std::move(_cachedAnswer->data);
    _cachedAnswer.reset();
    // Makes the task look as if the stored reply had just been received, counts included.
    setResponse(reply.response);
    auto size = static_cast<std::int64_t>(reply.data.size());
    setReceivedCounts(size, size);
    reply.error = refusal(reply.response, reply.data);
  } else if (_tooLong && !(error && error->isCancelled())) {
    withOwnResponse = true;
    // Cancelling wins over the limit, so a cancelled task reports that instead.
    NetError tooLong(NetErrorCode::DataLengthExceedsMaximum, currentRequest().url,
                     "longer than " + std::to_string(configuration().maximumDataLength) + " bytes");
    tooLong.statusCode = response().statusCode;
    reply.error = std::move(tooLong);
  } else if (error) {
    withOwnResponse = true;
    // The bytes that came before the failure go along with the error.
    reply.data = std::move(_data);
    reply.error = std::move(error);
  } else if (response().statusCode == 304 && _revalidating) {
    // Still good: the stored reply answers, with the fresh header fields.
    CachedResponse refreshed = std::move(*_revalidating);
    for (const auto& [name, value] : response().headers) {
      // The length in a 304 need not be that of the stored body, so the stored one is kept.
      if (!HeaderFields::namesEqual(name, "Content-Length")) refreshed.response.headers.set(name, value);
    }
    // Counts the age of the reply from now, when the server confirmed it.
    refreshed.storedAt = now();
    // Stored before the data is moved out below.
    if (cache) cache->storeCachedResponse(refreshed, originalRequest());
    reply.response = refreshed.response;
    reply.data = std::move(refreshed.data);
    reply.error = refusal(reply.response, reply.data);
  } else {
    withOwnResponse = true;
    reply.data = std::move(_data);
    reply.error = refusal(response(), reply.data);
    // A refused reply is not stored. A 304 without _revalidating also comes this way and is judged
    // like other replies.
    if (!reply.error && cache && UrlCache::isStorable(originalRequest(), response())) {
      cache->storeCachedResponse(CachedResponse{response(), reply.data, now()}, originalRequest());
    }
  }
  _data.clear();
  _tooLong = false;
  _revalidating.reset();
  // Taken out of the task first, so that the task no longer holds what the completion captured.
  auto completion = std::move(_completion);
  _completion = nullptr;
  std::optional<NetError> outcome = reply.error;
  if (configuration().callbackExecutor) {
    // The callback may run later on the executor, so it carries a copy of the response instead of
    // a loan.
    if (withOwnResponse) reply.response = response();
    complete(std::move(outcome), [completion = std::move(completion), reply = std::move(reply)] {
      if (completion) completion(reply);
    });
    return;
  }
  // Delivered here and now, as complete() would: the reply is not moved
  // into a callback first.
  complete(std::move(outcome), nullptr);
  if (!completion) return;
  if (withOwnResponse) {
    // The loan covers just this call, so a completion that wants the response for longer has to
    // copy it.
    ResponseLoan loan(*this, reply.response);
    completion(reply);
  } else {
    completion(reply);
  }
}

}  // namespace net
