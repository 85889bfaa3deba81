/*
 * Stacks the pages with a running y, puts the footer after them and stores the result, then moves
 * everything down if the total is shorter than the screen. The second step edits the stored items,
 * so they must be set first. The content height is summed separately from the page and footer
 * sizes and does not include the centring offset.
 */
#include "app/BOOK/KPCollectionViewVertLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollPhysics.h"

std::shared_ptr<KPCollectionViewVertLayout> KPCollectionViewVertLayout::create() {
  auto layout = std::shared_ptr<KPCollectionViewVertLayout>(new KPCollectionViewVertLayout());
  layout->setScrollDirection(ui::CollectionViewScrollDirection::vertical);
  return layout;
}

foundation::Size KPCollectionViewVertLayout::collectionViewContentSize() const {
  auto collection = collectionView();
  double height = 0;
  for (const foundation::Size& size : sizes()) height += size.height;
  const foundation::Size footer = footerReferenceSize();
  if (footer.width != 0 || footer.height != 0) height += footer.height;
  return {collection ? collection->bounds().width() : 0, height};
}

void KPCollectionViewVertLayout::prepareLayout() {
  if (auto collection = collectionView()) collection->setDecelerationRate(ui::ScrollPhysics::kFastDecelerationRate);
  std::vector<Attributes> items = elementsWithoutFrames();
  double y = 0;
  for (Attributes& attributes : items) {
    // Other elements wait for the second pass, so the footer lands below the last page wherever it
    // stands in the list.
    if (attributes.representedElementCategory() != ui::CollectionElementCategory::cell) continue;
    const foundation::Size size = sizeAtIndex(attributes.indexPath().item());
    attributes.setFrame({0, y, size.width, size.height});
    y += size.height;
  }
  const foundation::Size footer = footerReferenceSize();
  for (Attributes& attributes : items) {
    if (attributes.representedElementCategory() != ui::CollectionElementCategory::supplementaryView ||
        attributes.representedElementKind() != ui::CollectionView::kSectionFooter) {
      continue;
    }
    attributes.setFrame({0, y, footer.width, footer.height});
    y += footer.height;
  }
  setItems(std::move(items));
  const double screenHeight = ui::Screen::mainScreen().bounds().height();
  // Half of the spare height goes above the pages. On a 667-high screen, pages of 300 and 200 with
  // a 67-high footer end at 567, so the offset is 50: the pages move to 50 and 350, the footer to
  // 550.
  if (y < screenHeight) resetCellOrginYIfNeed((screenHeight - y) * 0.5);
}

// Positions are computed afresh from the sizes and not added to the old frames, so calling this
// twice with the same offset gives the same result.
void KPCollectionViewVertLayout::resetCellOrginYIfNeed(double offset) {
  // Only pages are stacked again; the footer is not a page and keeps its
  // own size, following the last page.
  double y = 0;
  for (Attributes& attributes : mutableItems()) {
    if (attributes.representedElementCategory() != ui::CollectionElementCategory::cell) continue;
    const long item = attributes.indexPath().item();
    // A page with no size entry keeps its frame and adds nothing to y, so the next page takes its
    // place.
    if (!hasSizeAtIndex(item)) continue;
    const foundation::Size size = sizeAtIndex(item);
    attributes.setFrame({0, y + offset, size.width, size.height});
    y += size.height;
  }
  for (Attributes& attributes : mutableItems()) {
    if (attributes.representedElementCategory() != ui::CollectionElementCategory::supplementaryView) continue;
    foundation::Rect frame = attributes.frame();
    frame.origin.y = y + offset;
    attributes.setFrame(frame);
  }
}
