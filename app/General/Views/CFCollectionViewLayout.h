// The plaza's waterfall layout: items of one width and of heights the screen
// gives, each placed in the column that is shortest at that moment, under an
// optional header at the top left. One section (section 0).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewLayout.h"

class CFCollectionViewLayout;

class MyCollectionViewLayoutDelegete : public virtual ui::CollectionViewDelegate {
 public:
  // The height of the item at the index path.
  virtual double heightForItemAtIndexPath(ui::CollectionView& collectionView, CFCollectionViewLayout& layout,
                                          const ui::IndexPath& indexPath) = 0;
};

class CFCollectionViewLayout : public ui::CollectionViewLayout {
 public:
  // The kind of the header supplementary view.
  static constexpr const char* kHeaderKind = "headerSupplementary";

  static std::shared_ptr<CFCollectionViewLayout> create();

  std::shared_ptr<MyCollectionViewLayoutDelegete> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<MyCollectionViewLayoutDelegete> delegate) { _delegate = std::move(delegate); }
  // At least 2: a smaller count is taken as 2.
  std::size_t columnCount() const { return _columnCount; }
  void setColumnCount(std::size_t count) { _columnCount = count < 2 ? 2 : count; }
  double itemWidth() const { return _itemWidth; }
  void setItemWidth(double width) { _itemWidth = width; }
  const ui::EdgeInsets& sectionInset() const { return _sectionInset; }
  void setSectionInset(const ui::EdgeInsets& inset) { _sectionInset = inset; }
  ui::Size collectionHeaderSize() const { return _collectionHeaderSize; }
  void setCollectionHeaderSize(ui::Size size) { _collectionHeaderSize = size; }
  long itemCount() const { return _itemCount; }
  void setItemCount(long count) { _itemCount = count; }
  double interitemSpacing() const { return _interitemSpacing; }
  void setInteritemSpacing(double spacing) { _interitemSpacing = spacing; }
  const std::vector<double>& columnHeights() const { return _columnHeights; }
  void setColumnHeights(std::vector<double> heights) { _columnHeights = std::move(heights); }
  const std::vector<Attributes>& itemAttributes() const { return _itemAttributes; }
  void setItemAttributes(std::vector<Attributes> attributes) { _itemAttributes = std::move(attributes); }

  void prepareLayout() override;
  ui::Size collectionViewContentSize() const override;
  std::optional<Attributes> layoutAttributesForItemAtIndexPath(const ui::IndexPath& indexPath) const override;
  std::optional<Attributes> layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                       const ui::IndexPath& indexPath) const override;
  std::vector<Attributes> layoutAttributesForElementsInRect(const ui::Rect& rect) const override;
  bool shouldInvalidateLayoutForBoundsChange(const ui::Rect& newBounds) const override;

  // The column whose bottom is highest (ties: the leftmost), and lowest.
  std::size_t shortestColumnIndex() const;
  std::size_t longestColumnIndex() const;

 protected:
  CFCollectionViewLayout();

 private:
  std::weak_ptr<MyCollectionViewLayoutDelegete> _delegate;
  std::size_t _columnCount = 2;
  double _itemWidth = 0;
  ui::EdgeInsets _sectionInset;
  ui::Size _collectionHeaderSize;
  long _itemCount = 0;
  double _interitemSpacing = 0;
  std::vector<double> _columnHeights;
  std::vector<Attributes> _itemAttributes;
};
