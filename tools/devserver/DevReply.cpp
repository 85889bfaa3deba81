#include "tools/devserver/DevReply.h"

namespace devserver {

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
