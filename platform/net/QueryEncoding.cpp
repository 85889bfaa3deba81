/*
 * Turns a tree of values into query text in two steps: flatten() walks it into ordered pairs with
 * raw field names, then queryString() escapes and joins them. Escaping comes last so that the
 * brackets added while flattening are encoded along with the keys.
 */
#include "platform/net/QueryEncoding.h"

namespace net {

namespace {

// field is the path walked so far, empty only at the top, where a key stands without brackets.
// Each leaf adds one pair: {"a":{"b":[1,2]}} gives a[b][] with 1, then a[b][] with 2.
void flattenInto(const std::string& field, const foundation::Value& value,
                 std::vector<QueryEncoding::Pair>& out) {
  if (value.is_object()) {
    // nlohmann's object keeps its keys sorted by byte order.
    for (auto it = value.begin(); it != value.end(); ++it) {
      flattenInto(field.empty() ? it.key() : field + "[" + it.key() + "]", it.value(), out);
    }
  } else if (value.is_array()) {
    for (const auto& element : value) flattenInto(field + "[]", element, out);
  } else {
    out.push_back({field, value});
  }
}

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/' || c == '?';
}

}  // namespace

std::vector<QueryEncoding::Pair> QueryEncoding::flatten(const foundation::Value& parameters) {
  std::vector<Pair> pairs;
  if (parameters.is_object()) flattenInto("", parameters, pairs);
  return pairs;
}

std::string QueryEncoding::percentEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The bytes must be unsigned: a negative char shifted right would index before the start of
  // kHex. The UTF-8 bytes C3 A9 become %C3%A9.
  for (unsigned char c : text) {
    if (isUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string QueryEncoding::textValue(const foundation::Value& value) {
  if (value.is_null()) return {};
  return foundation::stringValue(value);
}

std::string QueryEncoding::queryString(const foundation::Value& parameters) {
  std::string query;
  for (const auto& pair : flatten(parameters)) {
    if (!query.empty()) query += '&';
    query += percentEscape(pair.field);
    if (!pair.value.is_null()) {
      query += '=';
      query += percentEscape(textValue(pair.value));
    }
  }
  return query;
}

std::string QueryEncoding::appendQuery(const std::string& url, const foundation::Value& parameters) {
  std::string query = queryString(parameters);
  if (query.empty()) return url;
  return url + (url.find('?') != std::string::npos ? "&" : "?") + query;
}

}  // namespace net
