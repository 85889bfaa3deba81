// The emoticon token an animated image view inside edited text stands for,
// kept with the view (held as long as the view lives).
#pragma once

#include <memory>
#include <string>

namespace ui {
class AnimatedImageView;
}

class AnimatedImageViewFaceName {
 public:
  // "" when never set.
  static std::string name_chs(const std::shared_ptr<const ui::AnimatedImageView>& view);
  static void setName_chs(const std::shared_ptr<ui::AnimatedImageView>& view, std::string name);
};
