// The card of a rank board row: the board's picture at the left, its name
// and slogan beside it. The rank home and the older overview table draw
// their rows with it.
#pragma once

#include <memory>
#include <string>

namespace ui {
class ImageView;
class TableViewCell;
}  // namespace ui

class RankBoardCard {
 public:
  // Rebuilds the cell's content for a table tableHeight high and returns the
  // picture view, for the caller to load.
  static std::shared_ptr<ui::ImageView> fill(ui::TableViewCell& cell, double tableHeight, const std::string& title,
                                             const std::string& slogan);
  // A row's height in a table tableHeight high.
  static double rowHeight(double tableHeight);
};
