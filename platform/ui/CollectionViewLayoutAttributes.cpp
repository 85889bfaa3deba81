/*
 * Builds the attributes of the three element categories and keeps a frame consistent when it is
 * changed by centre or by size. Only the frame is stored; the centre is derived from it, so moving
 * the centre rewrites the origin.
 */
#include "platform/ui/CollectionViewLayoutAttributes.h"

namespace ui {

CollectionViewLayoutAttributes CollectionViewLayoutAttributes::forCell(const IndexPath& indexPath) {
  CollectionViewLayoutAttributes attributes;
  attributes._indexPath = indexPath;
  return attributes;
}

CollectionViewLayoutAttributes CollectionViewLayoutAttributes::forSupplementaryView(std::string kind,
                                                                                     const IndexPath& indexPath) {
  CollectionViewLayoutAttributes attributes;
  attributes._category = CollectionElementCategory::supplementaryView;
  attributes._kind = std::move(kind);
  attributes._indexPath = indexPath;
  return attributes;
}

CollectionViewLayoutAttributes CollectionViewLayoutAttributes::forDecorationView(std::string kind,
                                                                                  const IndexPath& indexPath) {
  CollectionViewLayoutAttributes attributes;
  attributes._category = CollectionElementCategory::decorationView;
  attributes._kind = std::move(kind);
  attributes._indexPath = indexPath;
  return attributes;
}

void CollectionViewLayoutAttributes::setCenter(foundation::Point center) {
  _frame.origin = {center.x - _frame.size.width / 2, center.y - _frame.size.height / 2};
}

void CollectionViewLayoutAttributes::setSize(foundation::Size size) {
  // The centre must be read before the size changes, since it is computed from the frame. A 50 by
  // 50 frame at (0, 0) set to 100 by 100 keeps its centre (25, 25) and moves to (-25, -25).
  foundation::Point c = center();
  _frame.size = size;
  setCenter(c);
}

}  // namespace ui
