// Why a transfer failed. Errors reach callers as values, never as exceptions.
#pragma once

#include <string>

namespace net {

enum class NetErrorCode {
  Unknown,
  Cancelled,
  TimedOut,
  BadURL,
  UnsupportedURL,
  CannotFindHost,
  CannotConnectToHost,  // refused or unreachable
  NetworkConnectionLost,
  NotConnectedToInternet,
  SecureConnectionFailed,
  ServerCertificateUntrusted,
  TooManyRedirects,
  BadServerResponse,        // a status outside the accepted range
  UnacceptableContentType,  // a body of a content type the session does not accept
  CannotDecodeContent,      // a body the receiver could not read (an image that is not one)
  CannotReadFile,
  CannotWriteFile,
  CannotMoveFile,
  ResourceUnavailable,  // a cache-only request with nothing stored
  DataLengthExceedsMaximum,  // a reply body longer than the session takes into memory
};

struct NetError {
  NetErrorCode code = NetErrorCode::Unknown;
  std::string url;
  int statusCode = 0;         // the reply's status, when there was a reply
  std::string mimeType;       // the reply's content type, for UnacceptableContentType
  std::string detail;         // the transport's own words, for logs
  std::string resumeData;     // a download that can go on from its partial file

  NetError() = default;
  NetError(NetErrorCode code, std::string url, std::string detail = {});

  bool isCancelled() const { return code == NetErrorCode::Cancelled; }
  bool isTimeout() const { return code == NetErrorCode::TimedOut; }
  // A sentence for logs and for the callers that show or pass on the error's
  // text: "The request timed out.", "The server answered 404 (not found)."
  std::string description() const;
  static const char* name(NetErrorCode code);
};

}  // namespace net
