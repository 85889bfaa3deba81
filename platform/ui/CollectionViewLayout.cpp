/*
 * Gives the fallback answers for a layout that overrides nothing, and keeps the one flag that says
 * whether prepared results are stale. Invalidation and attaching both raise the flag;
 * prepareIfNeeded() lowers it and runs the subclass's prepareLayout(). The view is held weakly, so
 * a layout without one can still be invalidated.
 */
#include "platform/ui/CollectionViewLayout.h"

#include "platform/ui/CollectionView.h"

namespace ui {

std::vector<CollectionViewLayout::Attributes> CollectionViewLayout::layoutAttributesForElementsInRect(
    const foundation::Rect& /*rect*/) const {
  return {};
}

std::optional<CollectionViewLayout::Attributes> CollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& /*indexPath*/) const {
  return std::nullopt;
}

std::optional<CollectionViewLayout::Attributes> CollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& /*kind*/, const IndexPath& /*indexPath*/) const {
  return std::nullopt;
}

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const foundation::Rect& /*newBounds*/) const {
  return false;
}

foundation::Point CollectionViewLayout::targetContentOffsetForProposedContentOffset(foundation::Point proposed,
                                                                                   foundation::Point /*velocity*/) const {
  return proposed;
}

IndexPath CollectionViewLayout::targetIndexPathForInteractivelyMovingItem(const IndexPath& previous,
                                                                         foundation::Point position) const {
  // The tiny non-empty rectangle stands in for the point; whatever it touches is checked again
  // with contains(), and headers or decorations are passed over. The first matching cell wins,
  // whatever its zIndex.
  foundation::Rect probe(position.x, position.y, 0.001, 0.001);
  for (const auto& attributes : layoutAttributesForElementsInRect(probe)) {
    if (attributes.representedElementCategory() == CollectionElementCategory::cell &&
        attributes.frame().contains(position)) {
      return attributes.indexPath();
    }
  }
  return previous;
}

void CollectionViewLayout::invalidateLayout() {
  _invalid = true;
  if (auto view = collectionView()) view->layoutWasInvalidated();
}

void CollectionViewLayout::attach(std::weak_ptr<CollectionView> collectionView) {
  _collectionView = std::move(collectionView);
  _invalid = true;
}

void CollectionViewLayout::prepareIfNeeded() {
  if (!_invalid) return;
  // Cleared before preparing, so an invalidateLayout() made inside prepareLayout() is kept for the
  // next pass.
  _invalid = false;
  prepareLayout();
}

}  // namespace ui
