/*
 * Gives the message records one way to read reply values, so a missing key and a null both become
 * an empty text and callers need no checks of their own.
 */
#include "app/MessageCenter/Model/MessageText.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Screen.h"

using foundation::Value;

std::string MessageText::field(const Value& item, const char* key) {
  const Value* value = foundation::find(item, key);
  if (!value || value->is_null()) return {};
  return foundation::stringValue(*value);
}

std::optional<std::string> MessageText::unescaped(const std::string& text) { return foundation::text::percentDecode(text); }

double MessageText::screenWidth() { return ui::Screen::mainScreen().bounds().width(); }

std::string MessageText::levelImageName(const std::string& level) {
  // Passing through an integer keeps other text out of the image name; level "5" gives
  // "icon_level_5".
  return "icon_level_" + std::to_string(foundation::integerValue(Value(level)));
}

Value MessageText::levelHeaderDic(const std::string& head, const std::string& level) {
  return Value{{"headURL", head}, {"levelImage", levelImageName(level)}};
}
