// The round avatar and the name of a row in the fans and following lists,
// and the parts the rows of the following list share.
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

  // A following row on a screen `width` wide, laid out in units of width / 720.
  static double attentionRowHeight(double width) { return width / 4.8; }
  // The avatar: 110 units square at x 20, centred vertically.
  static ui::Rect attentionAvatarFrame(double width);
  // Right of the avatar by 24 units, the avatar's top and height.
  static ui::Rect attentionTitleFrame(double width);
  // The hidden "取消关注" button in the row's right part.
  static std::shared_ptr<ui::Button> makeCancelAttentionButton(double width);
};
