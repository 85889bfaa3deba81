/*
 * Places item n in the slot that starts n collection widths from the left, and reports a content
 * size built from the same slot, so the two must change together.
 */
#include "app/BOOK/KPCollectionViewHoriLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/ScrollPhysics.h"

std::shared_ptr<KPCollectionViewHoriLayout> KPCollectionViewHoriLayout::create() {
  auto layout = std::shared_ptr<KPCollectionViewHoriLayout>(new KPCollectionViewHoriLayout());
  layout->setScrollDirection(ui::CollectionViewScrollDirection::horizontal);
  return layout;
}

foundation::Size KPCollectionViewHoriLayout::collectionViewContentSize() const {
  auto collection = collectionView();
  if (!collection) return {};
  const foundation::Size bounds = collection->bounds().size;
  // Counts the stored sizes, not the items, so a page without a size entry would lie beyond the
  // scrollable width.
  return {bounds.width * static_cast<double>(sizes().size()), bounds.height};
}

void KPCollectionViewHoriLayout::prepareLayout() {
  auto collection = collectionView();
  if (collection) collection->setDecelerationRate(ui::ScrollPhysics::kFastDecelerationRate);
  const foundation::Size slot = collection ? collection->bounds().size : foundation::Size{};
  std::vector<Attributes> items = elementsWithoutFrames();
  for (Attributes& attributes : items) {
    const long item = attributes.indexPath().item();
    const foundation::Size size = sizeAtIndex(item);
    // In a 375 x 667 slot, item 2 with a 375 x 500 page gets x = 750 and y = 83.5.
    attributes.setFrame({(slot.width - size.width) * 0.5 + slot.width * static_cast<double>(item),
                         (slot.height - size.height) * 0.5, size.width, size.height});
  }
  setItems(std::move(items));
}
