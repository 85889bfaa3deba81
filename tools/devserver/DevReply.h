// What a handler answers: the reply envelope {"code","data","msg"} of the API
// servers, or plain bytes (pictures, store lookups).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace devserver {

// Codes the stand-in gives besides 0 (success); each comes with a "msg".
namespace ReplyCode {
inline constexpr int kSuccess = 0;
inline constexpr int kMissingParameter = 1400;
inline constexpr int kBadSignature = 1401;
inline constexpr int kBadSealedValue = 1402;
inline constexpr int kUnknownRequest = 1404;
inline constexpr int kWrongMethod = 1405;
}  // namespace ReplyCode

// The rows of a list a reply serves, as the servers' log keeps them: the
// page's first position in the whole list, its rows, and whether it ends
// the list (ListPage makes them).
struct ServedPage {
  std::size_t from = 0;
  foundation::Value rows = foundation::Value::array();
  bool ends = false;
};

struct DevReply {
  int status = 200;
  // The API servers label their replies "text/html"; the setting
  // "replyContentType" labels envelopes and raw replies otherwise.
  std::string contentType = "text/html";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // The envelope code, for the log; none for plain bytes.
  int code = 0;
  bool isEnvelope = false;
  // Plain bytes only, for download tests: the connection closes after this
  // many bytes of the body (counted from its first byte).
  std::optional<std::size_t> cutAfterBytes;
  // Plain bytes only: the body goes out in pieces of this many bytes, each
  // after this pause.
  std::size_t pieceBytes = 0;
  int pieceDelayMilliseconds = 0;
  // A page of a list: its rows, for the log.
  std::optional<ServedPage> servedPage;

  // An envelope's data with every text of digits alone ("12", not "012")
  // sent as the number it names, as a server may send them; other bytes
  // stay as they are.
  void sendDigitsAsNumbers();

  static DevReply envelope(int code, const foundation::Value& data, const std::string& msg);
  static DevReply success(const foundation::Value& data, const std::string& msg = "");
  // A failure envelope with empty data.
  static DevReply failure(int code, const std::string& msg);
  static DevReply bytes(std::string body, std::string contentType, int status = 200);
  // A plain 404 (pictures and files that do not exist).
  static DevReply notFound(const std::string& message);
};

}  // namespace devserver
