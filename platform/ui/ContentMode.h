// How a view places its content (a picture) inside its bounds.
#pragma once

#include "platform/foundation/Geometry.h"

namespace ui {

enum class ContentMode {
  scaleToFill,
  scaleAspectFit,
  scaleAspectFill,
  redraw,
  center,
  top,
  bottom,
  left,
  right,
  topLeft,
  topRight,
  bottomLeft,
  bottomRight,
};

// Where content of a size goes in bounds under a mode; may extend past the
// bounds (aspect fill, centre of a large picture).
foundation::Rect contentRect(ContentMode mode, foundation::Size content, const foundation::Rect& bounds);

}  // namespace ui
