/*
 * Turns requests and session settings into libcurl options, and libcurl's header lines and result
 * codes back into the library's own types. The options come in three groups, for the session, the
 * encoding and the single request, so that a handle can be reused with only the last group set
 * again. Several options hold bare pointers to the header list, the body and the cookie share, and
 * these have to live as long as the handle uses them. Facts about the environment and the libcurl
 * build are worked out once and kept in function statics.
 */
#include "platform/net/CurlSupport.h"

#include <charconv>
#include <cstdlib>

#include "platform/net/CookieStorage.h"
#include "platform/net/Request.h"
#include "platform/net/Response.h"
#include "platform/net/SessionConfiguration.h"

namespace net {

namespace {

std::string_view trimmedHeaderText(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
  return text.substr(b, e - b);
}

// Loopback never goes through a proxy, whatever the environment says.
std::string noProxyList() {
  std::string list = "127.0.0.1,localhost,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* value = std::getenv(name); value && *value) {
      list = std::string(value) + "," + list;
      break;
    }
  }
  return list;
}

// Whether the environment names a proxy that libcurl would look up for each
// request. Read once, as the list of hosts that bypass it is.
bool environmentNamesAProxy() {
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    if (const char* value = std::getenv(name); value && *value) return true;
  }
  return false;
}

// The "Accept-Encoding" line libcurl sends when told to accept every encoding
// it decodes, in its own order. Sent as one of the request's header lines, it
// is copied into the request once instead of being formatted twice.
const std::string& curlAcceptEncodingLine() {
  static const std::string line = [] {
    // The features depend on how libcurl was built. With zlib and brotli but no zstd the line is
    // "Accept-Encoding: deflate, gzip, br"; with none of them it is empty and no line is added to
    // requests.
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    std::string encodings;
    if (info->features & CURL_VERSION_LIBZ) encodings = "deflate, gzip";
    if (info->features & CURL_VERSION_BROTLI) encodings += encodings.empty() ? "br" : ", br";
    if (info->features & CURL_VERSION_ZSTD) encodings += encodings.empty() ? "zstd" : ", zstd";
    return encodings.empty() ? std::string() : "Accept-Encoding: " + encodings;
  }();
  return line;
}

}  // namespace

void CurlSupport::ensureGlobalInit() {
  // Initialisation of a function static runs once, and other threads wait for it, so callers can
  // race here.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

// Feeds libcurl the next piece of the body and returns how many bytes it wrote to the buffer; 0
// means the body is at its end.
size_t CurlSupport::Body::read(char* buffer, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  std::size_t wanted = size * count;
  // Checked before the subtraction below, which is unsigned and would wrap.
  if (body->offset >= body->size) return 0;
  // At most what is left: with size 10, offset 8 and room for 16, two bytes go out.
  std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, body->size - body->offset));
  if (body->bytes) {
    std::copy_n(body->bytes->data() + body->offset, n, buffer);
  } else if (body->file) {
    n = std::fread(buffer, 1, n, body->file);
    if (n == 0) return CURL_READFUNC_ABORT;  // the file shrank or cannot be read
  }
  body->offset += n;
  return n;
}

// libcurl calls this to send a body again, for instance after a redirect. An offset equal to the
// size is allowed and leaves nothing to read.
int CurlSupport::Body::seek(void* user, curl_off_t offset, int origin) {
  auto* body = static_cast<Body*>(user);
  if (origin != SEEK_SET || offset < 0 || static_cast<std::uint64_t>(offset) > body->size) {
    // This answer lets libcurl try another way to rewind, while CURL_SEEKFUNC_FAIL ends the
    // transfer.
    return CURL_SEEKFUNC_CANTSEEK;
  }
  if (body->file && std::fseek(body->file, static_cast<long>(offset), SEEK_SET) != 0) {
    return CURL_SEEKFUNC_FAIL;
  }
  // Moved only once the file has followed, so the offset and the file position agree.
  body->offset = static_cast<std::uint64_t>(offset);
  return CURL_SEEKFUNC_OK;
}

CurlSupport::List CurlSupport::apply(CURL* easy, const Request& request,
                                     const SessionConfiguration& configuration, Body* body,
                                     Encoding encoding) {
  applySessionOptions(easy, configuration);
  applyEncoding(easy, encoding);
  return applyRequestOptions(easy, request, configuration, body, encoding);
}

void CurlSupport::applyEncoding(CURL* easy, Encoding encoding) {
  // nullptr turns off both the header and the decoding, so an Identity body arrives as the server
  // sent it.
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, encoding == Encoding::Any ? "" : nullptr);
}

void CurlSupport::applySessionOptions(CURL* easy, const SessionConfiguration& configuration) {
  // Keeps libcurl from using signals for its timeouts, which does not go together with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects have a list of their own, so that a reply cannot lead to another kind of URL.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  // One redirect more ends with CURLE_TOO_MANY_REDIRECTS, which errorCode() maps to
  // TooManyRedirects.
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 asks for the certificate to name the host that was contacted.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!configuration.certificateAuthorityFile.empty()) {
    curl_easy_setopt(easy, CURLOPT_CAINFO, configuration.certificateAuthorityFile.c_str());
  }
  // Settled at the first call; later changes to the environment have no effect.
  static const bool proxied = environmentNamesAProxy();
  if (proxied) {
    static const std::string noProxy = noProxyList();
    curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
  } else {
    // No proxy at all: an empty proxy and bypass list spare libcurl reading
    // the environment and matching the host against the list per request.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
  }
  if (configuration.httpShouldSetCookies) {
    auto storage = configuration.cookieStorage ? configuration.cookieStorage : CookieStorage::shared();
    // The handle gets a bare pointer and does not keep the storage alive. The storage has to
    // outlive the handle's use of it, held by the configuration or by shared(). Without cookies
    // the handle joins no share, and so does not share resolved names either.
    curl_easy_setopt(easy, CURLOPT_SHARE, static_cast<CURLSH*>(storage->shareHandle()));
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // turns the cookie engine on
  }
}

void CurlSupport::resetHandle(CURL* easy) {
  // curl_easy_reset() drops the list of cookie files without freeing it:
  // empty the list first (a shared jar keeps its cookies).
  curl_easy_setopt(easy, CURLOPT_COOKIEFILE, nullptr);
  // This also undoes applySessionOptions() and applyEncoding(), so both are needed again before
  // the next request.
  curl_easy_reset(easy);
}

bool CurlSupport::isPlainGet(const Request& request, const Body* body) {
  // A body counts as present when it has a source, even with size 0, because its callbacks and
  // pointer would then stay in the handle.
  return (request.method == "GET" || request.method.empty()) && !(body && body->present());
}

// Picks the libcurl mode that matches the method, as the mode decides whether a body is sent and a
// reply body awaited. Names are compared exactly, so "get" is a custom method. The body is
// borrowed and must stay in place until the transfer ends.
void CurlSupport::applyMethodAndBody(CURL* easy, const Request& request, Body* body) {
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());

  const std::string& method = request.method;
  const bool hasBody = body && body->present();
  if (method == "GET" || method.empty()) {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The length has to be given because the bytes come through the read callback; without it
    // libcurl could not announce a Content-Length.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(hasBody ? body->size : 0));
    if (!hasBody) curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
  } else if (hasBody) {
    // Upload mode sends PUT by itself, so only other methods, such as PATCH, need their name set.
    // CURLOPT_CUSTOMREQUEST changes just the word in the request line, not the mode.
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body->size));
    if (method != "PUT") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else {
    // Without a body, methods such as DELETE or OPTIONS run in the handle's current mode under
    // their own name.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  if (hasBody) {
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Body::read);
    curl_easy_setopt(easy, CURLOPT_READDATA, body);
    curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &Body::seek);
    curl_easy_setopt(easy, CURLOPT_SEEKDATA, body);
  }
}

CurlSupport::List CurlSupport::applyRequestOptions(CURL* easy, const Request& request,
                                                   const SessionConfiguration& configuration, Body* body,
                                                   Encoding encoding) {
  applyMethodAndBody(easy, request, body);
  const std::string& method = request.method;
  const bool hasBody = body && body->present();
  HeaderFields merged;
  const HeaderFields* headers = &configuration.additionalHeaders;
  // The fields are copied only when the request brings some of its own; otherwise the
  // configuration's are read in place.
  if (!request.headers.empty()) {
    merged = configuration.additionalHeaders;
    merged.merge(request.headers);
    headers = &merged;
  }
  curl_slist* list = nullptr;
  for (const auto& [name, value] : *headers) {
    // "Name;" sends a field with an empty value, "Name:" would drop it.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    // libcurl copies the text, so line may go at the end of each turn.
    list = curl_slist_append(list, line.c_str());
  }
  // What libcurl would add itself (a field of the request's own wins).
  if (encoding == Encoding::Any && !curlAcceptEncodingLine().empty() && !headers->contains("Accept-Encoding")) {
    list = curl_slist_append(list, curlAcceptEncodingLine().c_str());
  }
  // No "Expect: 100-continue" round trip before bodies.
  if (hasBody && !headers->contains("Expect")) list = curl_slist_append(list, "Expect:");
  // Without a body there is no content type to send (libcurl would add a form type).
  if (!headers->contains("Content-Type") && (method == "POST" || method == "PUT") &&
      (!hasBody || body->size == 0)) {
    // A name with nothing after its colon tells libcurl to leave the field out, as with Expect
    // above.
    list = curl_slist_append(list, "Content-Type:");
  }
  // libcurl keeps the pointer without copying the list, which is why the caller gets to own it. A
  // null list clears the lines of an earlier request.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
  return List(list);
}

void CurlSupport::readHeaderLine(std::string_view line, Response& response) {
  if (line.starts_with("HTTP/")) {
    // Fields of an earlier reply, such as a redirect or a 100 Continue, must not mix with those of
    // this one.
    response.headers.clear();
    response.headers.reserve(8);  // room for a usual reply's fields
    response.expectedContentLength = -1;
    std::size_t space = line.find(' ');
    if (space != std::string_view::npos) {
      // Takes the three characters after the first space: "HTTP/1.1 404 Not Found" and "HTTP/2
      // 404" both give 404.
      std::string_view code = trimmedHeaderText(line.substr(space + 1, 3));
      // from_chars does not accept a plus sign.
      if (code.starts_with('+')) code.remove_prefix(1);
      int status = 0;
      // Text that is not a number leaves the status at 0.
      std::from_chars(code.data(), code.data() + code.size(), status);
      response.statusCode = status;
    }
    return;
  }
  std::size_t colon = line.find(':');
  // The blank line that ends the header fields also stops here.
  if (colon == std::string_view::npos || colon == 0) return;
  std::string_view name = trimmedHeaderText(line.substr(0, colon));
  std::string_view value = trimmedHeaderText(line.substr(colon + 1));
  if (HeaderFields::namesEqual(name, "Content-Length")) {
    std::string_view digits = value.substr(value.starts_with('+') ? 1 : 0);
    long long length = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    // A negative or overflowing length leaves the expected length at -1, or at what an earlier
    // Content-Length gave. The field itself is still added below.
    if (problem == std::errc() && end != digits.data() && length >= 0) response.expectedContentLength = length;
  }
  response.headers.append(name, value);
}

NetErrorCode CurlSupport::errorCode(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL: return NetErrorCode::UnsupportedURL;
    case CURLE_URL_MALFORMAT: return NetErrorCode::BadURL;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST: return NetErrorCode::CannotFindHost;
    case CURLE_COULDNT_CONNECT: return NetErrorCode::CannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT: return NetErrorCode::TimedOut;
    // From here to CURLE_WEIRD_SERVER_REPLY, the exchange broke off or made no sense.
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_WEIRD_SERVER_REPLY: return NetErrorCode::NetworkConnectionLost;
    // These concern trust in the server's certificate, including a certificate authority file that
    // cannot be read; the group after them covers other TLS failures.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return NetErrorCode::ServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE: return NetErrorCode::SecureConnectionFailed;
    case CURLE_TOO_MANY_REDIRECTS: return NetErrorCode::TooManyRedirects;
    case CURLE_READ_ERROR: return NetErrorCode::CannotReadFile;
    // libcurl reports this when a write callback takes fewer bytes than it was given.
    case CURLE_WRITE_ERROR: return NetErrorCode::CannotWriteFile;
    case CURLE_ABORTED_BY_CALLBACK: return NetErrorCode::Cancelled;
    default: return NetErrorCode::Unknown;
  }
}

NetError CurlSupport::error(CURLcode code, const std::string& url, const char* detail) {
  // A null or empty detail falls back to libcurl's general text for the code.
  std::string text = detail && *detail ? detail : curl_easy_strerror(code);
  return NetError(errorCode(code), url, std::move(text));
}

}  // namespace net
