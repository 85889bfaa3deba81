// The digest the request layer signs and keys with: MD5 of a text's UTF-8
// bytes up to its first zero byte, as 32 lower-case hex digits (the same rule
// as NSStringHelper::md5, which the layers above use).
#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Crypto.h"

namespace mhxfr {

inline std::string textMD5(std::string_view text) {
  return foundation::Crypto::md5Hex(text.substr(0, text.find('\0')));
}

}  // namespace mhxfr
