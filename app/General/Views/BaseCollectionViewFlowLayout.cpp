/*
 * Lets the base flow layout arrange the items, then walks the result in order and shifts items
 * sideways; rows and sizes stay as computed.
 */
#include "app/General/Views/BaseCollectionViewFlowLayout.h"

#include <cmath>

std::shared_ptr<BaseCollectionViewFlowLayout> BaseCollectionViewFlowLayout::create() {
  return std::shared_ptr<BaseCollectionViewFlowLayout>(new BaseCollectionViewFlowLayout());
}

std::vector<BaseCollectionViewFlowLayout::Attributes> BaseCollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const ui::Rect& rect) const {
  std::vector<Attributes> attributes = ui::CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
  const double contentWidth = collectionViewContentSize().width;
  for (std::size_t i = 1; i < attributes.size(); ++i) {
    // The previous item may already have been moved, so shifts carry along the row. Both parts
    // lose their fraction: a right edge of 100.6 and a spacing of 10.5 give 110.
    const double origin = std::trunc(attributes[i - 1].frame().maxX()) + std::trunc(_maxmumSpacing);
    ui::Rect frame = attributes[i].frame();
    // The first item of a row stays: the previous right edge ends the row above.
    if (origin + frame.width() < contentWidth) {
      frame.origin.x = origin;
      attributes[i].setFrame(frame);
    }
  }
  return attributes;
}
