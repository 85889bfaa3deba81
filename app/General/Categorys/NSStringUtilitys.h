// Picture-URL variants, the object-storage resize URL, cutting titles with
// dots, and URL escaping.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/General/Categorys/NSStringSwizz.h"

class NSStringUtilitys {
 public:
  // ".../b.jpg" with suffix "s" gives ".../b_s.jpg". A URL without an
  // extension is cut at its first "." (callers pass picture URLs).
  static std::string getSmallPicUrlWithUrlStr(std::string_view url, std::string_view suffix);
  static std::string addExtentionPicUrlWithUrlStr(std::string_view url, std::string_view suffix);
  // ".../b_s.jpg" with suffix "m" gives ".../b_m.jpg": the URL is cut at its
  // first "_", wherever it stands.
  static std::string replaceSmallPicUrlWithUrlStr(std::string_view url, std::string_view suffix);
  // "url?x-oss-process=image/resize,m_mfit,h_H,w_W" with each side cut to a
  // whole number and tripled; the URL unchanged when a side is above 1365.
  static std::string mannagerOSSImageUrlWithUrl(std::string_view url, double width, double height);
  // When the text is longer than length (UTF-16 units), keeps it up to the end
  // of the composed character at index length and appends "...".
  static std::string subStrFromContentAndPadPotsIfNeed(std::string_view text, std::int64_t length);

  // Every character but ASCII letters, digits and "-_.~" percent-escaped.
  static std::string URLEncode(std::string_view text);
  static std::string urlEncodeUsingEncoding(std::string_view text, StringEncoding encoding);
  // Percent escapes decoded as UTF-8; the text unchanged when that fails.
  static std::string URLDecode(std::string_view text);
};
