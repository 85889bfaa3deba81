// The round avatar and the name of a row in the fans and following lists.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Forward.h"

class UserRowViews {
 public:
  // An avatar clipped to a circle with a 3-point "51bef7" border.
  static std::shared_ptr<ui::ImageView> makeAvatar(const ui::Rect& frame);
  // Loads the avatar picture; an empty address shows the placeholder.
  static void loadAvatar(const std::shared_ptr<ui::ImageView>& avatar, const std::string& url, const char* placeholder);
  // System font 14 in "6c6b6b".
  static std::shared_ptr<ui::Label> makeNameLabel(const ui::Rect& frame);
};
