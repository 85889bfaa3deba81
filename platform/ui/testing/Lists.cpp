#include "platform/ui/testing/Lists.h"

#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"

namespace ui::testing {

namespace {

using foundation::Point;
using foundation::Rect;

// Whether a touch at point would reach view itself (or a plain view inside
// it) rather than a control.
bool reachesWithoutControl(const std::shared_ptr<View>& root, const std::shared_ptr<View>& view, Point point) {
  auto hit = root->hitTest(point, nullptr);
  if (!hit || !hit->isDescendantOf(view.get())) return false;
  for (auto current = hit; current && current != view; current = current->superview()) {
    if (std::dynamic_pointer_cast<Control>(current)) return false;
  }
  return true;
}

// Scrolls every scroll view around list that is not a list itself (a page
// the list lies on, a pager) the least so that rect, in list's coordinates,
// shows, as a user scrolls the page to a row.
void scrollPagesToShow(const View& list, const Rect& rect) {
  for (auto ancestor = list.superview(); ancestor; ancestor = ancestor->superview()) {
    auto scroll = std::dynamic_pointer_cast<ScrollView>(ancestor);
    if (!scroll || scroll->isList()) continue;
    scroll->scrollRectToVisible(list.convertRect(rect, scroll.get()), false);
  }
}

}  // namespace

bool tapAvoidingControls(const std::shared_ptr<View>& view) {
  if (!view) return false;
  auto root = view->rootView();
  root->layoutIfNeeded();
  Rect visible = visibleRectInRoot(*view);
  if (visible.isEmpty()) return false;
  // The centre first, then a grid of points over the visible part.
  std::vector<Point> candidates{visible.center()};
  for (double fy : {0.5, 0.25, 0.75, 0.1, 0.9}) {
    for (double fx : {0.05, 0.25, 0.5, 0.75, 0.95, 0.15, 0.35, 0.65, 0.85}) {
      candidates.push_back({visible.minX() + visible.width() * fx, visible.minY() + visible.height() * fy});
    }
  }
  for (Point point : candidates) {
    if (reachesWithoutControl(root, view, point)) {
      tapAt(root, point);
      return true;
    }
  }
  return false;
}

std::shared_ptr<TableViewCell> showRow(const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath) {
  if (!tableView || indexPath.section >= tableView->numberOfSections() || indexPath.section < 0 ||
      indexPath.row < 0 || indexPath.row >= tableView->numberOfRowsInSection(indexPath.section)) {
    return nullptr;
  }
  tableView->scrollToRowAtIndexPath(indexPath, TableViewScrollPosition::none, false);
  scrollPagesToShow(*tableView, tableView->rectForRowAtIndexPath(indexPath));
  runUntilIdle();
  tableView->rootView()->layoutIfNeeded();
  return tableView->cellForRowAtIndexPath(indexPath);
}

bool selectRow(const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath) {
  auto cell = showRow(tableView, indexPath);
  return cell && tapAvoidingControls(cell);
}

std::shared_ptr<CollectionViewCell> showItem(const std::shared_ptr<CollectionView>& collectionView,
                                             const IndexPath& indexPath) {
  if (!collectionView || !collectionView->layoutAttributesForItemAtIndexPath(indexPath)) return nullptr;
  collectionView->scrollToItemAtIndexPath(indexPath, CollectionViewScrollPosition::none, false);
  if (const auto attributes = collectionView->layoutAttributesForItemAtIndexPath(indexPath)) {
    scrollPagesToShow(*collectionView, attributes->frame());
  }
  runUntilIdle();
  collectionView->rootView()->layoutIfNeeded();
  return collectionView->cellForItemAtIndexPath(indexPath);
}

bool selectItem(const std::shared_ptr<CollectionView>& collectionView, const IndexPath& indexPath) {
  auto cell = showItem(collectionView, indexPath);
  return cell && tapAvoidingControls(cell);
}

}  // namespace ui::testing
