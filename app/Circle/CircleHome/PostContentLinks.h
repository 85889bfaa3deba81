// The post text of the post page with its web addresses turned into links:
// each address becomes the link text " 网页链接 " in "76a1d1", a button of
// its own inside the text, so a tap opens the address that it replaced.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/AttributedString.h"

class PostContentLinks {
 public:
  static constexpr const char* kLinkText = " 网页链接 ";
  static constexpr const char* kPattern =
      "((http|ftp|https)://)(([a-zA-Z0-9\\._-]+\\.[a-zA-Z]{2,6})|([0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}))"
      "(:[0-9]{1,4})*(/[a-zA-Z0-9\\&%_\\./-~-]*)?";

  // The addresses of the text, in order.
  static std::vector<std::string> addresses(const std::string& text);
  // The text with every address replaced by the link text (the first
  // remaining occurrence of each match, in order).
  static std::string linkedText(const std::string& text);
  // Only http and https addresses open.
  static bool opens(const std::string& url);

  // The text in 15 points "333333" with its links; a tap on a link calls
  // tapped with its address.
  static graphics::AttributedString attributedText(const std::string& text,
                                                   const std::function<void(const std::string& url)>& tapped);
};
