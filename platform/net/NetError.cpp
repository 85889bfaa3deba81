#include "platform/net/NetError.h"

#include <utility>

namespace net {

namespace {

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

NetError::NetError(NetErrorCode code, std::string url, std::string detail)
    : code(code), url(std::move(url)), detail(std::move(detail)) {}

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
  }
  return "Unknown";
}

std::string NetError::description() const {
  switch (code) {
    case NetErrorCode::Cancelled: return "cancelled";
    case NetErrorCode::TimedOut: return "The request timed out.";
    case NetErrorCode::BadURL: return "unsupported URL";
    case NetErrorCode::UnsupportedURL: return "unsupported URL";
    case NetErrorCode::CannotFindHost: return "A server with the specified hostname could not be found.";
    case NetErrorCode::CannotConnectToHost: return "Could not connect to the server.";
    case NetErrorCode::NetworkConnectionLost: return "The network connection was lost.";
    case NetErrorCode::NotConnectedToInternet: return "The Internet connection appears to be offline.";
    case NetErrorCode::SecureConnectionFailed:
      return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case NetErrorCode::ServerCertificateUntrusted: return "The certificate for this server is invalid.";
    case NetErrorCode::TooManyRedirects: return "too many HTTP redirects";
    case NetErrorCode::BadServerResponse:
      return "Request failed: " + std::string(reasonPhrase(statusCode)) + " (" +
             std::to_string(statusCode) + ")";
    case NetErrorCode::UnacceptableContentType:
      return "Request failed: unacceptable content-type: " + mimeType;
    case NetErrorCode::CannotDecodeContent: return "cannot decode raw data";
    case NetErrorCode::CannotReadFile: return "The file could not be read.";
    case NetErrorCode::CannotWriteFile: return "The file could not be written.";
    case NetErrorCode::CannotMoveFile: return "The file could not be moved.";
    case NetErrorCode::ResourceUnavailable: return "The requested resource is not available.";
    case NetErrorCode::Unknown:
      break;
  }
  return "An unknown error occurred.";
}

}  // namespace net
