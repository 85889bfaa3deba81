// The bottom separator of the member-management rows: 0.5 high, "dfdfdf",
// as wide as the row.
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

class MemberManageLine {
 public:
  static std::shared_ptr<ui::View> create();
  // Puts the line on the bottom edge of the content bounds.
  static void place(ui::View& line, const foundation::Rect& contentBounds);
};
