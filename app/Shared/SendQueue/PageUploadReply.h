// The reply to one uploaded page (a plaza work's page or a comment's
// picture): whether the next page goes out, the upload is done, or the
// server refused the page.
#pragma once

#include "platform/foundation/Value.h"

class PageUploadReply {
 public:
  enum class Outcome { refused, nextPage, finished };

  // Refused unless the code is 0; the next page when "data"'s "status" is 1.
  static Outcome outcome(const foundation::Value& reply);
};
