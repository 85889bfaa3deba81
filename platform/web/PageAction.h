// What a tap on a page asks for: following a link, sending a form, or a
// message to a named script handler.
#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/Request.h"

namespace web {

struct PageAction {
  enum class Kind { link, formSubmission, scriptMessage };

  Kind kind = Kind::link;
  net::Request request;      // link and form submission
  std::string messageName;   // script message
  foundation::Value messageBody;
};

}  // namespace web
