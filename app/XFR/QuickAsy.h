// The request signature "sign": MD5 of the parameters in canonical form
// ("key=value" pairs sorted by key in UTF-16 code-unit order, joined with "&",
// values in their plain text form, not escaped), the action word appended
// when given, then the exchange table of MHXfrSettings applied to the digest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

class QuickAsy {
 public:
  static std::string getSign(const foundation::Value& params);
  // getSign:withExternKey:; an empty action word adds nothing.
  static std::string getSign(const foundation::Value& params, std::string_view externKey);
  // The digest with the exchange table's pairs exchanged, in order; a text
  // too short for the table is returned unchanged.
  static std::string replaceMD5(std::string_view md5);
  // One text per character.
  static std::vector<std::string> getBytes(std::string_view text);

  // The text that is digested.
  static std::string canonicalText(const foundation::Value& params, std::string_view externKey = {});
};
