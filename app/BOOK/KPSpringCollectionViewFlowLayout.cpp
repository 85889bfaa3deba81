/*
 * Keeps the page sizes and the computed layout attributes that a derived layout works with, and
 * answers the collection view's queries from them. A derived class takes frameless elements from
 * elementsWithoutFrames, gives them frames using sizeAtIndex, and stores them with setItems. The
 * queries only read that stored list, so they reflect the last stored pass.
 */
#include "app/BOOK/KPSpringCollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"

void KPSpringCollectionViewFlowLayout::setLayoutSizes(std::vector<std::string> layoutSizes) {
  _layoutSizes = std::move(layoutSizes);
  // The texts are parsed once here, so layout passes read numbers. Both lists keep the same length
  // and order, and the layout is invalidated last, when the new sizes are in place.
  _sizes.clear();
  _sizes.reserve(_layoutSizes.size());
  for (const std::string& text : _layoutSizes) _sizes.push_back(foundation::sizeFromString(text));
  invalidateLayout();
}

foundation::Size KPSpringCollectionViewFlowLayout::sizeAtIndex(long item) const {
  // A missing entry and a page listed with zero size look the same here; hasSizeAtIndex tells them
  // apart.
  return hasSizeAtIndex(item) ? _sizes[static_cast<std::size_t>(item)] : foundation::Size{};
}

bool KPSpringCollectionViewFlowLayout::hasSizeAtIndex(long item) const {
  return item >= 0 && static_cast<std::size_t>(item) < _sizes.size();
}

std::vector<KPSpringCollectionViewFlowLayout::Attributes> KPSpringCollectionViewFlowLayout::elementsWithoutFrames()
    const {
  std::vector<Attributes> elements;
  auto collection = collectionView();
  // Only section 0 is laid out; without a collection view or a section the list is empty.
  if (!collection || collection->numberOfSections() < 1) return elements;
  const long count = collection->numberOfItemsInSection(0);
  elements.reserve(static_cast<std::size_t>(count) + 1);
  // Pages go in first and in item order, so a page's position equals its item index. Three pages
  // and a footer give pages at 0 to 2 and the footer at 3. layoutAttributesForItemAtIndexPath
  // depends on this order, so setItems must be given a list that keeps it.
  for (long item = 0; item < count; ++item) elements.push_back(Attributes::forCell(ui::IndexPath::forItem(item, 0)));
  const foundation::Size footer = footerReferenceSize();
  // A footer that is zero in either direction is left out.
  if (footer.width > 0 && footer.height > 0) {
    elements.push_back(Attributes::forSupplementaryView(ui::CollectionView::kSectionFooter, ui::IndexPath::forItem(0, 0)));
  }
  return elements;
}

std::vector<KPSpringCollectionViewFlowLayout::Attributes> KPSpringCollectionViewFlowLayout::
    layoutAttributesForElementsInRect(const foundation::Rect& rect) const {
  std::vector<Attributes> found;
  // A plain scan, which needs no ordering of the frames.
  for (const Attributes& attributes : _items) {
    if (attributes.frame().intersects(rect)) found.push_back(attributes);
  }
  return found;
}

std::optional<KPSpringCollectionViewFlowLayout::Attributes> KPSpringCollectionViewFlowLayout::
    layoutAttributesForItemAtIndexPath(const ui::IndexPath& indexPath) const {
  const long item = indexPath.item();
  if (item < 0 || static_cast<std::size_t>(item) >= _items.size()) return std::nullopt;
  return _items[static_cast<std::size_t>(item)];
}

std::optional<KPSpringCollectionViewFlowLayout::Attributes> KPSpringCollectionViewFlowLayout::
    layoutAttributesForSupplementaryViewOfKind(const std::string& kind, const ui::IndexPath& indexPath) const {
  // The footer is found by category, kind and index path rather than by position, since its place
  // depends on the page count.
  for (const Attributes& attributes : _items) {
    if (attributes.representedElementCategory() == ui::CollectionElementCategory::supplementaryView &&
        attributes.representedElementKind() == kind && attributes.indexPath() == indexPath) {
      return attributes;
    }
  }
  return std::nullopt;
}
