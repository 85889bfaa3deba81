/*
 * Turns failure codes into two kinds of text: name() gives the code's identifier and description()
 * a full sentence, which for two codes also draws on the reply's status or content type. Both
 * switch over the codes without a default label and return a general text after the switch. A new
 * code therefore needs a case in each function, or it reads as "Unknown" and "The request failed."
 */
#include "platform/net/NetError.h"

#include <utility>

namespace net {

namespace {

// Looks for an exact status first and then falls back to its class, so 404 gives "not found" while
// 418, which has no case, gives "client error".
const char* reasonPhrase(int status) {
  switch (status) {
    case 400: return "bad request";
    case 401: return "unauthorized";
    case 403: return "forbidden";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 408: return "request timeout";
    case 410: return "gone";
    case 413: return "payload too large";
    case 416: return "range not satisfiable";
    case 429: return "too many requests";
    case 500: return "internal server error";
    case 501: return "not implemented";
    case 502: return "bad gateway";
    case 503: return "service unavailable";
    case 504: return "gateway timeout";
    default: break;
  }
  if (status >= 100 && status < 200) return "informational";
  if (status >= 200 && status < 300) return "success";
  if (status >= 300 && status < 400) return "redirected";
  if (status >= 400 && status < 500) return "client error";
  return "server error";
}

}  // namespace

// Fills in three fields only. Whoever builds a BadServerResponse or UnacceptableContentType error
// must set statusCode or mimeType afterwards, because description() puts them into its sentence.
NetError::NetError(NetErrorCode code, std::string url, std::string detail)
    : code(code), url(std::move(url)), detail(std::move(detail)) {}

// The returned pointers are to string literals: they stay valid for the whole run and must not be
// freed.
const char* NetError::name(NetErrorCode code) {
  switch (code) {
    case NetErrorCode::Unknown: return "Unknown";
    case NetErrorCode::Cancelled: return "Cancelled";
    case NetErrorCode::TimedOut: return "TimedOut";
    case NetErrorCode::BadURL: return "BadURL";
    case NetErrorCode::UnsupportedURL: return "UnsupportedURL";
    case NetErrorCode::CannotFindHost: return "CannotFindHost";
    case NetErrorCode::CannotConnectToHost: return "CannotConnectToHost";
    case NetErrorCode::NetworkConnectionLost: return "NetworkConnectionLost";
    case NetErrorCode::NotConnectedToInternet: return "NotConnectedToInternet";
    case NetErrorCode::SecureConnectionFailed: return "SecureConnectionFailed";
    case NetErrorCode::ServerCertificateUntrusted: return "ServerCertificateUntrusted";
    case NetErrorCode::TooManyRedirects: return "TooManyRedirects";
    case NetErrorCode::BadServerResponse: return "BadServerResponse";
    case NetErrorCode::UnacceptableContentType: return "UnacceptableContentType";
    case NetErrorCode::CannotDecodeContent: return "CannotDecodeContent";
    case NetErrorCode::CannotReadFile: return "CannotReadFile";
    case NetErrorCode::CannotWriteFile: return "CannotWriteFile";
    case NetErrorCode::CannotMoveFile: return "CannotMoveFile";
    case NetErrorCode::ResourceUnavailable: return "ResourceUnavailable";
    case NetErrorCode::DataLengthExceedsMaximum: return "DataLengthExceedsMaximum";
  }
  // Every code has its case above, so only a value outside the enumeration, such as a cast
  // integer, gets here.
  return "Unknown";
}

// Uses code, statusCode and mimeType alone. The url and detail fields are left out, so a log that
// needs them has to add them itself.
std::string NetError::description() const {
  switch (code) {
    case NetErrorCode::Cancelled: return "The request was cancelled.";
    case NetErrorCode::TimedOut: return "The request timed out.";
    case NetErrorCode::BadURL: return "The URL is not usable.";
    // Shares its sentence with BadURL; only the code or name() tells the two apart.
    case NetErrorCode::UnsupportedURL: return "The URL is not usable.";
    case NetErrorCode::CannotFindHost: return "No server with that host name could be found.";
    case NetErrorCode::CannotConnectToHost: return "The server could not be reached.";
    case NetErrorCode::NetworkConnectionLost: return "The connection broke off.";
    case NetErrorCode::NotConnectedToInternet: return "The network is not reachable.";
    case NetErrorCode::SecureConnectionFailed:
      return "A secure connection to the server could not be made.";
    case NetErrorCode::ServerCertificateUntrusted: return "The server's certificate is not trusted.";
    case NetErrorCode::TooManyRedirects: return "The server redirected too many times.";
    // For status 418 this gives "The server answered 418 (client error)."
    case NetErrorCode::BadServerResponse:
      return "The server answered " + std::to_string(statusCode) + " (" + reasonPhrase(statusCode) + ").";
    case NetErrorCode::UnacceptableContentType:
      return "The server answered with a content type that is not accepted: " + mimeType;
    case NetErrorCode::CannotDecodeContent: return "The reply could not be read.";
    case NetErrorCode::CannotReadFile: return "The file could not be read.";
    case NetErrorCode::CannotWriteFile: return "The file could not be written.";
    case NetErrorCode::CannotMoveFile: return "The file could not be moved.";
    case NetErrorCode::ResourceUnavailable: return "The requested resource is not available.";
    case NetErrorCode::DataLengthExceedsMaximum: return "The reply is larger than the app accepts.";
    // Named rather than left to a default label, so that a compiler which checks switches over
    // enumerations can point out a code without a case.
    case NetErrorCode::Unknown:
      break;
  }
  return "The request failed.";
}

}  // namespace net
