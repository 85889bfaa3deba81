#include "platform/ui/CollectionReusableView.h"

namespace ui {

std::shared_ptr<CollectionReusableView> CollectionReusableView::create(const Rect& frame) {
  return std::shared_ptr<CollectionReusableView>(new CollectionReusableView(frame));
}

CollectionReusableView::CollectionReusableView(const Rect& frame) : View(frame) {}

void CollectionReusableView::applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes) {
  // The frame is set without the transform, then the transform on top.
  setTransform(AffineTransform::identity());
  setFrame(attributes.frame());
  if (!attributes.transform().isIdentity()) setTransform(attributes.transform());
  setAlpha(attributes.alpha());
  setHidden(attributes.isHidden());
}

}  // namespace ui
