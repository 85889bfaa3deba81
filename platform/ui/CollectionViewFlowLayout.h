// The grid layout: items flow in lines across the scrolling direction, as
// many as fit between the section insets with at least the minimum
// inter-item spacing; the space left in a line is shared out between its
// items (a line of one item centres it), and items are centred across the
// line's height. A section's last line, when it has room to spare, keeps
// the spacing of the line above it from the start of the line, so its
// items stand in the columns above instead of spreading over the width. Lines are minimumLineSpacing apart. Each section is its
// header, its inset lines and its footer, one after the other.
//
// The collection view's delegate may give sizes, insets and spacings per
// item or section by implementing CollectionViewDelegateFlowLayout.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewLayout.h"

namespace ui {

enum class CollectionViewScrollDirection { vertical, horizontal };

class CollectionViewFlowLayout : public CollectionViewLayout {
 public:
  static std::shared_ptr<CollectionViewFlowLayout> create();

  Size itemSize() const { return _itemSize; }
  void setItemSize(Size size);
  double minimumLineSpacing() const { return _minimumLineSpacing; }
  void setMinimumLineSpacing(double spacing);
  double minimumInteritemSpacing() const { return _minimumInteritemSpacing; }
  void setMinimumInteritemSpacing(double spacing);
  const EdgeInsets& sectionInset() const { return _sectionInset; }
  void setSectionInset(const EdgeInsets& inset);
  CollectionViewScrollDirection scrollDirection() const { return _scrollDirection; }
  void setScrollDirection(CollectionViewScrollDirection direction);
  // A height (vertical) or width (horizontal) of 0 shows no header/footer.
  Size headerReferenceSize() const { return _headerReferenceSize; }
  void setHeaderReferenceSize(Size size);
  Size footerReferenceSize() const { return _footerReferenceSize; }
  void setFooterReferenceSize(Size size);
  // Keeps the header of the top section at the top while its items scroll
  // (read from the current offset on every query, so no re-preparing).
  bool sectionHeadersPinToVisibleBounds() const { return _pinHeaders; }
  void setSectionHeadersPinToVisibleBounds(bool pin);

  void prepareLayout() override;
  Size collectionViewContentSize() const override;
  std::vector<Attributes> layoutAttributesForElementsInRect(const Rect& rect) const override;
  std::optional<Attributes> layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) const override;
  std::optional<Attributes> layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                       const IndexPath& indexPath) const override;

 protected:
  CollectionViewFlowLayout() = default;

 private:
  struct Section {
    std::vector<Attributes> items;
    std::optional<Attributes> header;
    std::optional<Attributes> footer;
    Rect frame;  // from the header's start to the footer's end
  };
  // Header attributes moved to stay in view when pinning.
  Attributes pinnedHeader(const Section& section) const;

  Size _itemSize{50, 50};
  double _minimumLineSpacing = 10;
  double _minimumInteritemSpacing = 10;
  EdgeInsets _sectionInset;
  CollectionViewScrollDirection _scrollDirection = CollectionViewScrollDirection::vertical;
  Size _headerReferenceSize;
  Size _footerReferenceSize;
  bool _pinHeaders = false;

  std::vector<Section> _sections;
  Size _contentSize;
};

// Sizes per item and section for a flow layout, answered by the collection
// view's delegate; each defaults to the layout's own value.
class CollectionViewDelegateFlowLayout : public virtual CollectionViewDelegate {
 public:
  virtual Size sizeForItemAtIndexPath(CollectionView& collectionView, CollectionViewLayout& layout,
                                      const IndexPath& indexPath);
  virtual EdgeInsets insetForSectionAtIndex(CollectionView& collectionView, CollectionViewLayout& layout,
                                            long section);
  virtual double minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, CollectionViewLayout& layout,
                                                     long section);
  virtual double minimumInteritemSpacingForSectionAtIndex(CollectionView& collectionView,
                                                          CollectionViewLayout& layout, long section);
  virtual Size referenceSizeForHeaderInSection(CollectionView& collectionView, CollectionViewLayout& layout,
                                               long section);
  virtual Size referenceSizeForFooterInSection(CollectionView& collectionView, CollectionViewLayout& layout,
                                               long section);
};

}  // namespace ui
