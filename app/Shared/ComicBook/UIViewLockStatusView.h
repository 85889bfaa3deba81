// The small badge that chapter rows and tiles show for a chapter's lock
// status, for paged and vertical comics.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"

class UIViewLockStatusView {
 public:
  // The limited-free badge's colour, "43a682".
  static const graphics::Color& unlockOnLimitedTimeColor();

  // A new badge, sized but not placed, or nullptr when there is nothing to
  // show. bookType: "0" a paged comic, anything else a vertical comic. A
  // limited-free book shows every chapter with a status as limited free.
  // unlock_schedule: the unlock progress percentage of a locked vertical
  // chapter, or none.
  static std::shared_ptr<ui::View> getViewWithStatus(unsigned status, const std::string& bookType,
                                                     bool isBookLimitFree,
                                                     const std::optional<std::string>& unlock_schedule);
};
