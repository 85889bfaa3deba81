/*
 * Builds the replies that handlers return, either JSON envelopes or plain bytes. The success and
 * failure helpers both go through envelope(), which also sets the code and the flag that
 * sendDigitsAsNumbers checks before it rewrites a finished body.
 */
#include "tools/devserver/DevReply.h"

#include <algorithm>
#include <cstdint>

namespace devserver {

namespace {

// Accepts "0" and "12" but not "012", "-5" or empty text, so a converted number prints back as the
// same digits.
bool isPlainNumber(const std::string& text) {
  // Up to 18 digits: every such number fits a signed 64-bit integer.
  if (text.empty() || text.size() > 18 || (text.size() > 1 && text[0] == '0')) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void digitsAsNumbers(foundation::Value& value) {
  if (value.is_string()) {
    // Copied first, since the assignment below replaces the value that holds the text.
    const std::string text = value.get<std::string>();
    if (isPlainNumber(text)) value = static_cast<std::int64_t>(std::stoll(text));
    return;
  }
  if (value.is_object() || value.is_array()) {
    // Goes down through nested lists and objects, changing items in place.
    for (auto& item : value) digitsAsNumbers(item);
  }
}

}  // namespace

void DevReply::sendDigitsAsNumbers() {
  if (!isEnvelope) return;
  auto parsed = foundation::parseJSON(body);
  // A body that does not parse or has no data stays byte for byte as it was.
  if (!parsed || !parsed->is_object() || !parsed->contains("data")) return;
  // Only data is converted, so a msg made of digits remains text.
  digitsAsNumbers((*parsed)["data"]);
  body = foundation::writeJSON(*parsed);
}

DevReply DevReply::envelope(int code, const foundation::Value& data, const std::string& msg) {
  foundation::Value body = foundation::Value::object();
  body["code"] = code;
  body["data"] = data;
  body["msg"] = msg;
  DevReply reply;
  reply.body = foundation::writeJSON(body);
  reply.code = code;
  reply.isEnvelope = true;
  return reply;
}

DevReply DevReply::success(const foundation::Value& data, const std::string& msg) {
  return envelope(ReplyCode::kSuccess, data, msg);
}

DevReply DevReply::failure(int code, const std::string& msg) {
  return envelope(code, foundation::Value::object(), msg);
}

DevReply DevReply::bytes(std::string body, std::string contentType, int status) {
  DevReply reply;
  reply.status = status;
  reply.contentType = std::move(contentType);
  reply.body = std::move(body);
  return reply;
}

DevReply DevReply::notFound(const std::string& message) { return bytes(message + "\n", "text/plain", 404); }

}  // namespace devserver
