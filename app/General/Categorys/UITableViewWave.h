// Reloading a table with its visible rows sliding in one after another.
#pragma once

#include <memory>

#include "platform/ui/Forward.h"

namespace ui {
class TableView;
struct IndexPath;
}

class UITableViewWave {
 public:
  // Stops scrolling, reloads, then slides each visible row in from the
  // right, (index + 1) x 0.1 s apart.
  static void reloadDataAnimateWithWave(const std::shared_ptr<ui::TableView>& tableView, long amount);
  static void visibleRowsBeginAnimation(const std::shared_ptr<ui::TableView>& tableView, long amount);
  // Slides one row: out to amount x cell width, back past its place by
  // 2 x amount and home (0.25 s, 0.1 s, 0.1 s).
  static void animationStart(const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath,
                             long amount);
};
