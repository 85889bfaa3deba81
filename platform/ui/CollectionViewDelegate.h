// What a collection view asks and tells its delegate, on top of the scroll
// view's messages. Every method is optional.
#pragma once

#include <string>

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace ui {

class CollectionView;

class CollectionViewDelegate : public virtual ScrollViewDelegate {
 public:
  virtual bool shouldHighlightItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/) {
    return true;
  }
  virtual bool shouldSelectItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/) {
    return true;
  }
  virtual void didSelectItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/) {}
  virtual void didDeselectItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/) {}

  virtual void willDisplayCell(CollectionView& /*collectionView*/, CollectionViewCell& /*cell*/,
                               const IndexPath& /*indexPath*/) {}
  virtual void didEndDisplayingCell(CollectionView& /*collectionView*/, CollectionViewCell& /*cell*/,
                                    const IndexPath& /*indexPath*/) {}
  virtual void willDisplaySupplementaryView(CollectionView& /*collectionView*/, CollectionReusableView& /*view*/,
                                            const std::string& /*kind*/, const IndexPath& /*indexPath*/) {}

  // Where an item being moved may go; the proposed place by default.
  virtual IndexPath targetIndexPathForMoveFromItemAtIndexPath(CollectionView& /*collectionView*/,
                                                             const IndexPath& /*original*/,
                                                             const IndexPath& proposed) {
    return proposed;
  }
};

}  // namespace ui
