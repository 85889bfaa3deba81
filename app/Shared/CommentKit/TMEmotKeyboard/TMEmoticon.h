// One emoticon of the packaged (second) emoticon system. chs is its text
// form, a "[name]" token; webp names its animated picture; code, when set,
// is typed as ordinary text instead of a picture.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class TMEmoticon {
 public:
  // ID = the package's id, then every known key of dic ("chs", "png",
  // "webp", "code", "size", "type", "ID"); other keys are dropped.
  static std::shared_ptr<TMEmoticon> initWithID(const std::string& packageID, const foundation::Value& dic);

  // Sets a field by its key name; unknown keys do nothing.
  void setValue(std::string_view key, const foundation::Value& value);
  // A picture to show (webp or png set).
  bool hasPicture() const { return webp.has_value() || png.has_value(); }

  std::string ID;
  std::string chs;
  std::optional<std::string> webp;
  std::optional<std::string> png;
  std::optional<std::string> code;
  std::string size;  // "{width, height}" on a keyboard page
  std::string type;
};
