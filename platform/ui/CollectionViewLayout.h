// Decides where the elements of a collection view go. A layout is an
// object the collection view asks: prepareLayout() once after every
// invalidation, then the content size and the attributes of the elements in
// a rectangle, of one item, or of one supplementary view. Subclasses
// override those; the base lays out nothing.
//
// invalidateLayout() makes the collection view prepare the layout again
// before it next asks; a change of the collection view's size always does,
// a scroll does when shouldInvalidateLayoutForBoundsChange says so.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/IndexPath.h"

namespace ui {

class CollectionView;

class CollectionViewLayout : public std::enable_shared_from_this<CollectionViewLayout> {
 public:
  using Attributes = CollectionViewLayoutAttributes;

  virtual ~CollectionViewLayout() = default;
  CollectionViewLayout(const CollectionViewLayout&) = delete;
  CollectionViewLayout& operator=(const CollectionViewLayout&) = delete;

  // The collection view using this layout (nullptr when none).
  std::shared_ptr<CollectionView> collectionView() const { return _collectionView.lock(); }

  virtual void prepareLayout() {}
  virtual foundation::Size collectionViewContentSize() const { return {}; }
  virtual std::vector<Attributes> layoutAttributesForElementsInRect(const foundation::Rect& rect) const;
  virtual std::optional<Attributes> layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) const;
  virtual std::optional<Attributes> layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                               const IndexPath& indexPath) const;
  virtual bool shouldInvalidateLayoutForBoundsChange(const foundation::Rect& newBounds) const;
  // Where a scroll that would stop at proposed stops instead (snapping).
  virtual foundation::Point targetContentOffsetForProposedContentOffset(foundation::Point proposed,
                                                                        foundation::Point velocity) const;
  // The item an interactive move lands on with the finger at position
  // (content coordinates): the item under it, else the previous target.
  virtual IndexPath targetIndexPathForInteractivelyMovingItem(const IndexPath& previous,
                                                              foundation::Point position) const;

  void invalidateLayout();
  bool isInvalid() const { return _invalid; }

 protected:
  CollectionViewLayout() = default;

 private:
  friend class CollectionView;
  void attach(std::weak_ptr<CollectionView> collectionView);
  // Prepares the layout when it was invalidated.
  void prepareIfNeeded();

  std::weak_ptr<CollectionView> _collectionView;
  bool _invalid = true;
};

}  // namespace ui
