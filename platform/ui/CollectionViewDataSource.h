// Where a collection view gets its items. Only the item count and the
// cells are required.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"

namespace ui {

class CollectionView;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;

  virtual long numberOfSectionsInCollectionView(CollectionView& /*collectionView*/) { return 1; }
  virtual long numberOfItemsInSection(CollectionView& collectionView, long section) = 0;
  // Asked only for items coming on screen; usually a dequeued cell.
  virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& collectionView,
                                                                     const IndexPath& indexPath) = 0;
  // A section header or footer (kind CollectionView::kSectionHeader or
  // kSectionFooter), usually dequeued; nullptr shows none.
  virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
      CollectionView& /*collectionView*/, const std::string& /*kind*/, const IndexPath& /*indexPath*/) {
    return nullptr;
  }

  // Interactive reordering: whether an item may be picked up, and the move
  // the user made (the data source updates its model).
  virtual bool canMoveItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/) {
    return false;
  }
  virtual void moveItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*source*/,
                                   const IndexPath& /*destination*/) {}
};

}  // namespace ui
