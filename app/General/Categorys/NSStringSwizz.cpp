/*
 * Hands the decoding to the platform's text library and falls back to a copy of the input when
 * that yields no result.
 */
#include "app/General/Categorys/NSStringSwizz.h"

#include "platform/foundation/Text.h"

std::string NSStringSwizz::stringByReplacingPercentEscapesUsingEncoding(std::string_view text,
                                                                        StringEncoding /*encoding*/) {
  std::optional<std::string> decoded = foundation::text::percentDecode(text);
  return decoded ? std::move(*decoded) : std::string(text);
}
