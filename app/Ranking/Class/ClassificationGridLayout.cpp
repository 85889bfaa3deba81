/*
 * Lets the flow layout break the items into lines and then replaces the x of each cell, leaving
 * its y and size alone. The query for a rectangle and the query for one item both go through
 * leftAligned, so they agree on a cell's place.
 */
#include "app/Ranking/Class/ClassificationGridLayout.h"

std::shared_ptr<ClassificationGridLayout> ClassificationGridLayout::create() {
  return std::shared_ptr<ClassificationGridLayout>(new ClassificationGridLayout());
}

std::vector<ClassificationGridLayout::Attributes> ClassificationGridLayout::layoutAttributesForElementsInRect(
    const ui::Rect& rect) const {
  std::vector<Attributes> attributes = ui::CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
  for (Attributes& element : attributes) {
    // Headers and other elements that are not cells keep the place the flow layout gave them.
    if (element.representedElementCategory() == ui::CollectionElementCategory::cell) element = leftAligned(element);
  }
  return attributes;
}

std::optional<ClassificationGridLayout::Attributes> ClassificationGridLayout::layoutAttributesForItemAtIndexPath(
    const ui::IndexPath& indexPath) const {
  auto attributes = ui::CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(indexPath);
  if (!attributes) return attributes;
  return leftAligned(*attributes);
}

// Adds up the widths before the item: with tiles 100 wide, no spacing or inset and three to a
// line, item 4 passes item 3, stops at item 2 on the line above and gets x = 100.
ClassificationGridLayout::Attributes ClassificationGridLayout::leftAligned(Attributes attributes) const {
  // The items before this one on its line share its top edge.
  double x = sectionInset().left;
  const ui::IndexPath& path = attributes.indexPath();
  for (long item = path.item() - 1; item >= 0; --item) {
    // The base class is asked by name, because the override would run leftAligned again for every
    // earlier item.
    const auto before = ui::CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
        ui::IndexPath::forItem(item, path.section));
    if (!before || before->frame().y() != attributes.frame().y()) break;
    x += before->frame().width() + minimumInteritemSpacing();
  }
  ui::Rect frame = attributes.frame();
  frame.origin.x = x;
  attributes.setFrame(frame);
  return attributes;
}
