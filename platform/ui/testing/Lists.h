// Reaching rows of table views and items of collection views as a user
// does: scroll them into view, then tap them (through hit-testing and the
// cell's own touch handling, so a button in the cell is not pressed).
#pragma once

#include <memory>

#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"

namespace ui::testing {

// Scrolls the row into view (the least needed, without animation), lays
// out and returns its cell; nullptr for a row that does not exist.
std::shared_ptr<TableViewCell> showRow(const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath);
// Taps the row's cell where no control of it is. False when the row does
// not exist or no touchable point of it reaches the cell.
bool selectRow(const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath);

std::shared_ptr<CollectionViewCell> showItem(const std::shared_ptr<CollectionView>& collectionView,
                                             const IndexPath& indexPath);
bool selectItem(const std::shared_ptr<CollectionView>& collectionView, const IndexPath& indexPath);

// Taps a view at a point (in root coordinates) of it that does not hit a
// control inside it; the tap is made only when one is found.
bool tapAvoidingControls(const std::shared_ptr<View>& view);

}  // namespace ui::testing
