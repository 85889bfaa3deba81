// The rows of a grid as it is laid out, for the screen check: a grid's last
// row, when it holds fewer cells than the rows above, keeps their columns
// from the left; spread over the whole width it reads as another grid.
#pragma once

#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"

namespace ui::testing {

// The cells of one section of a grid, by their frames: when they are all of
// one size, in rows of several, and the last row leaves the columns of the
// fullest row, the frame around that last row. Nothing otherwise (a list of
// one column, cells of several sizes, a single row, a last row in its
// columns).
std::optional<foundation::Rect> spreadLastRow(const std::vector<foundation::Rect>& cells);

}  // namespace ui::testing
