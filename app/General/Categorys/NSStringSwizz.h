// The guarded percent-unescaping of texts: where decoding fails the text
// comes back as it was, never as nothing.
#pragma once

#include <string>
#include <string_view>

enum class StringEncoding { utf8 };

class NSStringSwizz {
 public:
  static std::string stringByReplacingPercentEscapesUsingEncoding(std::string_view text,
                                                                  StringEncoding encoding);
};
