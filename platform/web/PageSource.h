// A page's HTML made ready for parsing: cut before the first element or
// nesting level past the limits of PageLimits.h; a page of more bytes than
// the limit is dropped whole. The count is a quick scan of
// the tags (comments and script or style text skipped), done before the
// parser ever sees the bytes.
#pragma once

#include <optional>
#include <string>

namespace web {

struct PreparedPage {
  std::string html;
  // Why the page was cut; empty when it is whole.
  std::optional<std::string> cut;
};

class PageSource {
 public:
  static PreparedPage prepare(std::string html);
};

}  // namespace web
