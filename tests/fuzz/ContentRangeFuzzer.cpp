// Feeds any bytes as the Content-Range header of a download's range answer.
// A range it reads holds together (first <= last < total, or the total
// unknown) and reads back the same from the text it writes.
#include <cstdlib>

#include "FuzzTargets.h"
#include "platform/net/ContentRange.h"

void fuzz::contentRange(std::string_view bytes) {
  using net::ContentRange;
  const auto range = ContentRange::parse(bytes);
  if (!range) return;
  if (range->first < 0 || range->first > range->last) std::abort();
  if (range->total != -1 && range->last >= range->total) std::abort();
  if (ContentRange::parse(range->text()) != range) std::abort();
}
