/*
 * Performs one HTTP exchange on a private libcurl handle and blocks until it ends. The request and
 * configuration are applied first, then Receiver's callbacks gather header fields and body while
 * curl_easy_perform runs. What arrived is moved into the Reply, and the transfer result, the
 * status and the content type are judged in that order.
 */
#include "platform/net/SyncRequest.h"

#include <algorithm>
#include <cmath>

#include "platform/net/CurlSupport.h"

namespace net {

namespace {

struct Receiver {
  Response response;
  std::string data;

  // libcurl aborts the transfer when a callback returns another count than it was given, so the
  // blank line ending a header block is reported as consumed too, though it is not parsed.
  static size_t header(char* bytes, size_t size, size_t count, void* user) {
    std::string_view line(bytes, size * count);
    if (line != "\r\n" && line != "\n") CurlSupport::readHeaderLine(line, static_cast<Receiver*>(user)->response);
    return size * count;
  }
  static size_t write(char* bytes, size_t size, size_t count, void* user) {
    static_cast<Receiver*>(user)->data.append(bytes, size * count);
    return size * count;
  }
};

}  // namespace

Reply SyncRequest::send(const Request& request, double timeout, const SessionConfiguration& configuration) {
  CurlSupport::ensureGlobalInit();
  Reply reply;
  CurlSupport::Easy easy(curl_easy_init());
  if (!easy) {
    reply.error = NetError(NetErrorCode::Unknown, request.url, "no transfer handle");
    return reply;
  }
  CurlSupport::Body body;
  if (!request.body.empty()) {
    body.bytes = &request.body;
    body.size = request.body.size();
  }
  CurlSupport::List headers =
      CurlSupport::apply(easy.get(), request, configuration, &body, CurlSupport::Encoding::Any);
  Receiver receiver;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  double seconds = request.timeoutInterval.value_or(timeout);
  // Rounded up because libcurl reads 0 as no time-out: 0.0004 s becomes 1 ms, where truncation
  // would lift the limit. Zero or negative seconds do give 0.
  long milliseconds = seconds > 0 ? static_cast<long>(std::ceil(seconds * 1000)) : 0;
  curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, milliseconds);
  curl_easy_setopt(easy.get(), CURLOPT_HEADERFUNCTION, &Receiver::header);
  curl_easy_setopt(easy.get(), CURLOPT_HEADERDATA, &receiver);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &Receiver::write);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &receiver);
  curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, errorBuffer);
  CURLcode code = curl_easy_perform(easy.get());

  char* url = nullptr;
  if (curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) receiver.response.url = url;
  long status = 0;
  if (curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status > 0) {
    receiver.response.statusCode = static_cast<int>(status);
  }
  // Moved before the result is checked, so a failed transfer still returns the fields and bytes
  // that came in.
  reply.response = std::move(receiver.response);
  reply.data = std::move(receiver.data);
  if (code != CURLE_OK) {
    reply.error = CurlSupport::error(code, request.url, errorBuffer);
    reply.error->statusCode = reply.response.statusCode;
    return reply;
  }
  const std::string& where = reply.response.url.empty() ? request.url : reply.response.url;
  // A refused 404 with an HTML body reports BadServerResponse, and its type is not looked at. An
  // empty body skips the type check.
  if (!configuration.acceptsStatus(reply.response.statusCode)) {
    reply.error = NetError(NetErrorCode::BadServerResponse, where);
    reply.error->statusCode = reply.response.statusCode;
  } else if (!reply.data.empty() && !configuration.acceptsContentType(reply.response.mimeType())) {
    reply.error = NetError(NetErrorCode::UnacceptableContentType, where);
    reply.error->statusCode = reply.response.statusCode;
    reply.error->mimeType = reply.response.mimeType();
  }
  return reply;
}

Reply SyncRequest::get(const std::string& url, double timeout, const SessionConfiguration& configuration) {
  return send(Request(url), timeout, configuration);
}

}  // namespace net
