// Small readings shared by the message records and rows.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class MessageText {
 public:
  // The text of a reply value: a number as its text, null or missing empty.
  static std::string field(const foundation::Value& item, const char* key);
  // Percent escapes decoded as UTF-8; nullopt when the text is not a valid
  // escaped text.
  static std::optional<std::string> unescaped(const std::string& text);
  // The main screen's width in points.
  static double screenWidth();
  // "icon_level_%ld" with the level read as an integer.
  static std::string levelImageName(const std::string& level);
  // The dictionary LevelHeaderView shows: the avatar under "headURL" and the
  // badge under "levelImage".
  static foundation::Value levelHeaderDic(const std::string& head, const std::string& level);
};
