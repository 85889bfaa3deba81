// Ending a circle list's load-more footer once a page has answered.
#pragma once

#include "platform/ui/Forward.h"

namespace ui {
class ScrollView;
}  // namespace ui

class CircleListFooter {
 public:
  // Whether a footer that already said "no more" keeps saying it when a
  // later page ends with more to come.
  enum class NoMore { resets, stays };

  // Ends list's footer, if it has one: with no more data when noMore, else
  // ready to load again.
  static void end(const ui::ScrollView* list, bool noMore, NoMore earlier = NoMore::resets);
};
