// Reading the servers' reply envelope {"code","data","msg"}.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class MHXfrReply {
 public:
  // A reply's bytes read as a JSON object; an empty object for anything else.
  static foundation::Value object(std::string_view bytes);
  // Whether the reply carries a "code" equal to 0, as a number or as text.
  static bool isCodeZero(const foundation::Value& reply);
  // Whether the reply carries this "code", as a number or as text.
  static bool hasCode(const foundation::Value& reply, long code);
  // The server's "msg" as text; empty when it gave none.
  static std::string message(const foundation::Value& reply);

  // What a reader takes from a reply's "data".
  enum class DataShape {
    object,          // an object
    list,            // a list of objects
    objectWithList,  // an object whose "data" is a list of objects
    page,            // objectWithList whose "end", when there, is a number or its text
  };
  // Whether the reply has code 0 and its "data" has the shape, so its
  // reader finds what it looks for where it looks.
  static bool hasData(const foundation::Value& reply, DataShape shape);
  // The list under key of a reply's "data" object, when the reply has code 0
  // and the list is there; null otherwise.
  static const foundation::Value* listIn(const foundation::Value& reply, const char* key);

  // The whole number under key of object, given as a number or as its
  // text; none for anything else (absent, another type, other text).
  static std::optional<long long> number(const foundation::Value& object, const char* key);

  // Whether a list page's "end" (where the next page starts, a number or its
  // text) says that no page follows: 0, or no position at all. Asking for a
  // next page from there would bring the first page again.
  static bool isLastPage(const foundation::Value& end);
  static bool isLastPage(const std::string& end);
};
