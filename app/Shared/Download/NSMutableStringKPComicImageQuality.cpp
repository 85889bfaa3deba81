#include "app/Shared/Download/NSMutableStringKPComicImageQuality.h"

#include "platform/foundation/Text.h"

std::string& NSMutableStringKPComicImageQuality::urlSwicthWithQuality(std::string& url, long quality) {
  const char* suffix = quality == 1 ? "_n" : quality == 2 ? "_l" : nullptr;
  if (!suffix) return url;
  // Characters are UTF-16 units, as the platform counts them; addresses are ASCII in practice.
  const std::size_t length = foundation::text::utf16Length(url);
  if (length < 4) return url;
  url.insert(foundation::text::utf8Offset(url, length - 4), suffix);
  return url;
}
