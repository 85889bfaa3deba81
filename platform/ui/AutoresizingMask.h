// Which margins and sizes of a view stretch when its superview's size changes.
#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/OptionSet.h"

namespace ui {

enum class AutoresizingMask : unsigned {
  none = 0,
  flexibleLeftMargin = 1 << 0,
  flexibleWidth = 1 << 1,
  flexibleRightMargin = 1 << 2,
  flexibleTopMargin = 1 << 3,
  flexibleHeight = 1 << 4,
  flexibleBottomMargin = 1 << 5,
};

template <>
struct EnableOptionSet<AutoresizingMask> : std::true_type {};

// The frame of a subview after its superview's bounds size went from
// oldSize to newSize. On each axis the change is shared among the flexible
// parts (margins and size) in proportion to their current lengths, or evenly
// when those are all zero; with no flexible part the view keeps its frame.
foundation::Rect autoresizedFrame(const foundation::Rect& frame, AutoresizingMask mask, foundation::Size oldSize,
                                  foundation::Size newSize);

}  // namespace ui
