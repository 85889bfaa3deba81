// The one kind of page script the view understands, as the whole text of an
// onclick: window.webkit.messageHandlers.NAME.postMessage(<JSON literal>),
// with an optional ";" after it. Anything else is a script that does not run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace web {

struct BridgeCall {
  std::string name;
  foundation::Value body;

  static std::optional<BridgeCall> parse(std::string_view script);
};

}  // namespace web
