// The style every page starts from, before its own style sheets.
#pragma once

namespace web {

const char* defaultStyleSheet();

}  // namespace web
