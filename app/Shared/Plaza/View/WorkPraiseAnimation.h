// The bounce a praise button's picture plays when a work is praised: a
// key-frame "transform.scale" through 0.1, 1.0 and 1.5 under the key "SHOW".
#pragma once

#include "platform/ui/Forward.h"

class WorkPraiseAnimation {
 public:
  static constexpr const char* kKey = "SHOW";

  static void addTo(ui::View& view);
};
