// The small view makers the message screens and rows share.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"

class MessageViews {
 public:
  // An opaque colour from a bare hex text ("5d5c5c").
  static graphics::Color color(std::string_view hex);
  // A label in the system font of that size and colour.
  static std::shared_ptr<ui::Label> label(const foundation::Rect& frame, double fontSize, std::string_view hex);
  // The two tab buttons' strip of the paged message screens: the buttons
  // take tags 1000 and 1001, the first selected.
  static std::shared_ptr<ui::Button> tabButton(const foundation::Rect& frame, const std::string& title, long tag);
  // The width of a text in the system font of that size.
  static double textWidth(const std::string& text, double fontSize);
};
