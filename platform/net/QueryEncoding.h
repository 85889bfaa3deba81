// Parameters as URL query text, the way the app's servers expect them.
//
// A dictionary becomes key=value pairs in ascending key order (byte order of
// the UTF-8 keys, which for the ASCII keys of the API is character-code
// order), joined with "&". Nested values are flattened: a dictionary's entries
// as key[sub] (sub-keys sorted too), a list's elements as key[] in list order.
// Keys and values are percent-encoded: only letters, digits, "-._~/?" stay as
// they are. A null value gives the key alone; empty nested containers give
// nothing. Numbers are written in their shortest form, booleans as 1 and 0.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace net {

class QueryEncoding {
 public:
  struct Pair {
    std::string field;  // flattened key, not encoded: "key[sub]"
    foundation::Value value;
  };

  // The flattened pairs of a dictionary (nothing for other values), in order.
  static std::vector<Pair> flatten(const foundation::Value& parameters);
  // "a=1&b%5B%5D=x"; "" for no parameters.
  static std::string queryString(const foundation::Value& parameters);
  // The URL with the query appended after "&" when it already has a query,
  // else after "?"; the URL unchanged for no parameters.
  static std::string appendQuery(const std::string& url, const foundation::Value& parameters);

  static std::string percentEscape(std::string_view text);
  // A value's text form as the query and form bodies send it.
  static std::string textValue(const foundation::Value& value);
};

}  // namespace net
