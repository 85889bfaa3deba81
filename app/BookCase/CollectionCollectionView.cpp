/*
 * Builds the grid in two steps: the constructor gives the base class no layout, and the factory
 * sets it before returning.
 */
#include "app/BookCase/CollectionCollectionView.h"

#include "platform/ui/CollectionViewLayout.h"

std::shared_ptr<CollectionCollectionView> CollectionCollectionView::initWithFrame(
    const ui::Rect& frame, std::shared_ptr<ui::CollectionViewLayout> layout) {
  std::shared_ptr<CollectionCollectionView> grid(new CollectionCollectionView(frame));
  grid->setCollectionViewLayout(std::move(layout));
  return grid;
}
