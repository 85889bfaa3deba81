/*
 * Reloads a table while it is hidden, then lets its visible rows slide in one after another. The
 * reload's completion shows the table and starts visibleRowsBeginAnimation, which hides each row
 * and schedules animationStart for it; that moves the row aside, reveals it and settles it in
 * place.
 */
#include "app/General/Categorys/UITableViewWave.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using foundation::Point;

void UITableViewWave::reloadDataAnimateWithWave(const std::shared_ptr<ui::TableView>& tableView, long amount) {
  if (!tableView) return;
  // Setting the offset again stops any scrolling.
  tableView->setContentOffset(tableView->contentOffset(), false);
  std::weak_ptr<ui::TableView> weakTable = tableView;
  ui::View::animate(
      0,
      [tableView] {
        tableView->setHidden(true);
        tableView->reloadData();
      },
      [weakTable, amount](bool) {
        // The table may be gone by the time this runs; the weak pointer then ends the wave
        // quietly.
        if (auto table = weakTable.lock()) {
          table->setHidden(false);
          visibleRowsBeginAnimation(table, amount);
        }
      });
}

void UITableViewWave::visibleRowsBeginAnimation(const std::shared_ptr<ui::TableView>& tableView, long amount) {
  if (!tableView) return;
  const std::vector<ui::IndexPath> rows = tableView->indexPathsForVisibleRows();
  std::weak_ptr<ui::TableView> weakTable = tableView;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (auto cell = tableView->cellForRowAtIndexPath(rows[index])) cell->setHidden(true);
    const ui::IndexPath indexPath = rows[index];
    // The delay grows by 0.1 seconds per row: the first starts after 0.1, the third after 0.3.
    foundation::dispatch::after((index + 1) * 0.1, [weakTable, indexPath, amount] {
      if (auto table = weakTable.lock()) animationStart(table, indexPath, amount);
    });
  }
}

void UITableViewWave::animationStart(const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath,
                                     long amount) {
  if (!tableView) return;
  // Looked up again because the rows may have changed during the delay; a row without a cell is
  // skipped.
  const std::shared_ptr<ui::TableViewCell> cell = tableView->cellForRowAtIndexPath(indexPath);
  if (!cell) return;
  const double a = static_cast<float>(amount);
  // Read before the cell is moved, since the last stage brings it back here.
  const Point home = cell->center();
  cell->setCenter({a * cell->bounds().width(), home.y});
  // The stages hold the cell weakly: a cell dropped mid-wave goes with its animations.
  const std::weak_ptr<ui::TableViewCell> weakCell = cell;
  const auto moveTo = [weakCell](Point center, bool show) {
    return [weakCell, center, show] {
      if (auto row = weakCell.lock()) {
        row->setCenter(center);
        if (show) row->setHidden(false);
      }
    };
  };
  const Point pastHome{home.x + 2 * a, home.y};
  // With amount -1, width 320 and home x 160, the cell starts at -320, slides to 162, swings back
  // to 158 and rests at 160, in 0.45 seconds. An amount of 1 mirrors this from 320.
  ui::View::animate(0.25, 0, ui::AnimationOptions::curveEaseOut, moveTo({home.x - 2 * a, home.y}, true),
                    [moveTo, home, pastHome](bool) {
                      ui::View::animate(0.1, 0, ui::AnimationOptions::curveEaseIn, moveTo(pastHome, false),
                                        [moveTo, home](bool) {
                                          ui::View::animate(0.1, 0, ui::AnimationOptions::curveEaseIn,
                                                            moveTo(home, false));
                                        });
                    });
}
