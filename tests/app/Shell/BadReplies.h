// Replies that do not come as they should, for screen tests: bytes that are
// no reply, HTML error pages, a cut reply, a refusal with and without a
// message, data of the wrong shape, a very large body, no answer at all and
// a server error.
#pragma once

#include <string>

namespace failedreplies {

constexpr const char* kServerMessage = "服务器正在维护，请稍后再来";

struct BadReply {
  enum class Kind { bytes, refusal, silence };
  const char* name;
  Kind kind;
  int status;
  const char* body;     // the bytes sent (none: a very large body), or the refusing code
  const char* message;  // the refusal's message
};

constexpr BadReply kBadReplies[] = {
    {"Garbage", BadReply::Kind::bytes, 200, "\x01\x7f\xfe garbage {{", ""},
    {"HtmlPage", BadReply::Kind::bytes, 200, "<html><body><h1>502 Bad Gateway</h1></body></html>", ""},
    {"Html502", BadReply::Kind::bytes, 502, "<html><body><h1>502 Bad Gateway</h1></body></html>", ""},
    {"CutJson", BadReply::Kind::bytes, 200, R"({"code":0,"msg":"","data":{"data":[{"id":"1","tit)", ""},
    {"RefusedWithMessage", BadReply::Kind::refusal, 200, "5", kServerMessage},
    {"RefusedSilently", BadReply::Kind::refusal, 200, "7", ""},
    {"DataAsText", BadReply::Kind::bytes, 200, R"({"code":0,"msg":"","data":"nothing here"})", ""},
    {"WrongTypes", BadReply::Kind::bytes, 200,
     R"({"code":"0","msg":7,"data":{"data":{"0":{"id":1}},"end":[],"work_info":"x"}})", ""},
    {"ListOfJunk", BadReply::Kind::bytes, 200, R"({"code":0,"msg":"","data":[1,"two",null,[]]})", ""},
    {"VeryLargeBody", BadReply::Kind::bytes, 200, nullptr, ""},
    {"NoAnswer", BadReply::Kind::silence, 200, "", ""},
    {"ServerError", BadReply::Kind::bytes, 500, "Internal Server Error", ""},
};

// Made when a test sends it, so that no process pays for the 4 MB body
// it does not send.
inline std::string bodyOf(const BadReply& reply) {
  return reply.body ? std::string(reply.body) : std::string(4 << 20, '[');
}

}  // namespace failedreplies
