// Which part of a list can show, so that cells are made only there.
//
// A list sized to its whole content inside a scroll view (the blocks of a
// scrolling page, a page of a pager off to the side) shows only what that
// scroll view's bounds let through. Scroll views that are lists themselves
// are left out: a list in a list's row shows whole with its row, and the
// outer list already makes rows only where they show.
#pragma once

#include "platform/foundation/Geometry.h"

namespace ui {

class ScrollView;
class View;

// The list's bounds cut by every scroll view it lies in that is not a list;
// empty when none of it shows. Out of any window, its whole bounds.
foundation::Rect shownPartOfList(const ScrollView& list);

// After a scroll view moved its content: every list inside it whose shown
// part changed lays its cells out again.
void retileListsWithin(View& scrollView);

}  // namespace ui
