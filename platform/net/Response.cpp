/*
 * Picks the media type and the charset out of the Content-Type field, trimmed and in lower case so
 * that callers can compare them directly.
 */
#include "platform/net/Response.h"

namespace net {

namespace {

// Header values are ASCII where it matters: no locale.
bool isSpaceAscii(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string trimmedLower(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && isSpaceAscii(text[begin])) ++begin;
  while (end > begin && isSpaceAscii(text[end - 1])) --end;
  std::string out(text.substr(begin, end - begin));
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string Response::mimeType() const {
  // Read in place: every reply a data task accepts asks for it.
  for (const auto& [name, value] : headers) {
    if (HeaderFields::namesEqual(name, "Content-Type")) {
      std::string_view type(value);
      // Without a ';' find gives npos, and substr then takes the whole value.
      return trimmedLower(type.substr(0, type.find(';')));
    }
  }
  return {};
}

std::string Response::textEncodingName() const {
  std::string type = headers.value("Content-Type");
  std::size_t pos = type.find(';');
  while (pos != std::string::npos) {
    std::size_t next = type.find(';', pos + 1);
    // For "text/html; charset=UTF-8" pos is 9 and item is " charset=UTF-8"; the space goes when
    // the name is trimmed.
    std::string item = type.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
    std::size_t eq = item.find('=');
    if (eq != std::string::npos && trimmedLower(item.substr(0, eq)) == "charset") {
      std::string value = trimmedLower(item.substr(eq + 1));
      // The size check keeps a single quote character from counting as both the opening and the
      // closing one.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      return value;
    }
    pos = next;
  }
  return {};
}

}  // namespace net
