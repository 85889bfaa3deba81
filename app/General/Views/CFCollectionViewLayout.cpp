/*
 * Computes a waterfall layout in one pass and serves later queries from the result. prepareLayout
 * asks the delegate for each item's height and fills _itemAttributes and _columnHeights; the
 * content size, item and rectangle queries read those. Column count, item width, insets and header
 * size feed that pass, so frames already computed do not follow a later change until it runs
 * again.
 */
#include "app/General/Views/CFCollectionViewLayout.h"

#include <cmath>
#include <limits>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Screen.h"

std::shared_ptr<CFCollectionViewLayout> CFCollectionViewLayout::create() {
  return std::shared_ptr<CFCollectionViewLayout>(new CFCollectionViewLayout());
}

CFCollectionViewLayout::CFCollectionViewLayout() {
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  // Two items leave a twelfth of the screen for gap and insets: a width of 360 gives (360 - 30) /
  // 2 = 165.
  _itemWidth = (screenWidth - screenWidth / 12) / 2;
}

void CFCollectionViewLayout::prepareLayout() {
  ui::CollectionViewLayout::prepareLayout();
  // Old results are cleared before the early return, so a view without sections does not keep
  // frames from an earlier pass.
  _itemAttributes.clear();
  _columnHeights.clear();
  auto collectionView = this->collectionView();
  if (!collectionView || collectionView->numberOfSections() == 0) return;

  _itemCount = collectionView->numberOfItemsInSection(0);
  const float room = static_cast<float>(collectionView->frame().width() - _sectionInset.left - _sectionInset.right -
                                        static_cast<double>(_columnCount) * _itemWidth);
  // The setter keeps the column count at 2 or more, so the divisor is at least 1. A width of 360
  // with side insets of 10 and two items of 165 leaves 10, hence a gap of 10.
  _interitemSpacing = std::floor(room / static_cast<float>(_columnCount - 1));

  // Each column starts below the top inset and the header, which keeps the items clear of the
  // header.
  _columnHeights.assign(_columnCount, _sectionInset.top + _collectionHeaderSize.height);
  auto delegate = _delegate.lock();
  for (long item = 0; item < _itemCount; ++item) {
    const ui::IndexPath indexPath = ui::IndexPath::forItem(item, 0);
    const double height = delegate ? delegate->heightForItemAtIndexPath(*collectionView, *this, indexPath) : 0;
    const std::size_t column = shortestColumnIndex();
    const double y = static_cast<float>(_columnHeights[column]);
    const double x = _sectionInset.left + static_cast<double>(column) * (_itemWidth + _interitemSpacing);
    Attributes attributes = Attributes::forCell(indexPath);
    attributes.setFrame({x, y, _itemWidth, height});
    _itemAttributes.push_back(attributes);
    // The gap across is also the gap down. With a start of 0, a gap of 10 and heights 100, 50 and
    // 80, the first two items bring the columns to 110 and 60; the third goes to the second column
    // at y 60 and brings it to 150.
    _columnHeights[column] = y + height + _interitemSpacing;
  }
}

ui::Size CFCollectionViewLayout::collectionViewContentSize() const {
  auto collectionView = this->collectionView();
  // _itemCount can be left from an earlier pass when prepareLayout returns early, so the empty
  // column list is tested as well.
  if (_itemCount == 0 || !collectionView || _columnHeights.empty()) return {0, 0};
  const double longest = _columnHeights[longestColumnIndex()];
  // Every filled column ends with a gap below its last item; that gap is replaced by the bottom
  // inset.
  return {collectionView->frame().width(), longest - _interitemSpacing + _sectionInset.bottom};
}

std::optional<CFCollectionViewLayout::Attributes> CFCollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const ui::IndexPath& indexPath) const {
  if (indexPath.item() < 0 || static_cast<std::size_t>(indexPath.item()) >= _itemAttributes.size()) {
    return std::nullopt;
  }
  return _itemAttributes[static_cast<std::size_t>(indexPath.item())];
}

std::optional<CFCollectionViewLayout::Attributes> CFCollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const ui::IndexPath& indexPath) const {
  Attributes attributes = Attributes::forSupplementaryView(kind, indexPath);
  attributes.setFrame({0, 0, _collectionHeaderSize.width, _collectionHeaderSize.height});
  return attributes;
}

std::vector<CFCollectionViewLayout::Attributes> CFCollectionViewLayout::layoutAttributesForElementsInRect(
    const ui::Rect& rect) const {
  std::vector<Attributes> found;
  for (const auto& attributes : _itemAttributes) {
    if (attributes.frame().intersects(rect)) found.push_back(attributes);
  }
  // The header is added whatever the rectangle is. The dereference holds because that method
  // returns a value for any kind and index path.
  found.push_back(*layoutAttributesForSupplementaryViewOfKind(kHeaderKind, ui::IndexPath::forItem(0, 0)));
  return found;
}

bool CFCollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const ui::Rect& newBounds) const {
  auto collectionView = this->collectionView();
  // Scrolling moves only the origin of the bounds, so the frames stay valid; a new width changes
  // the gap and needs a new pass.
  return !collectionView || newBounds.width() != collectionView->bounds().width();
}

std::size_t CFCollectionViewLayout::shortestColumnIndex() const {
  std::size_t index = 0;
  float shortest = std::numeric_limits<float>::max();
  for (std::size_t column = 0; column < _columnHeights.size(); ++column) {
    if (_columnHeights[column] < shortest) {
      shortest = static_cast<float>(_columnHeights[column]);
      index = column;
    }
  }
  return index;
}

// An empty list also gives 0, so a caller must check that there are columns before using the
// index.
std::size_t CFCollectionViewLayout::longestColumnIndex() const {
  std::size_t index = 0;
  double longest = 0;
  for (std::size_t column = 0; column < _columnHeights.size(); ++column) {
    if (_columnHeights[column] > longest) {
      longest = _columnHeights[column];
      index = column;
    }
  }
  return index;
}
