/*
 * Keeps four edge amounts as associated objects on the button and works out the larger touch area
 * from them. The setters also pass the negated amounts to the button's hit-test insets, so both
 * ways of testing rest on the same numbers. A new amount has to go through the setters, or the two
 * would drift apart.
 */
#include "app/General/Categorys/UIButtonEnlargeEdge.h"

#include <memory>

#include "platform/ui/Button.h"

namespace {

// The amount is boxed as a float, and storedAmount casts back to float, so the two types must
// change together.
std::shared_ptr<void> amount(double value) { return std::make_shared<float>(static_cast<float>(value)); }

// The pointer is borrowed from the object held by the button and must not be kept past the next
// change of that key; it is null when nothing is stored.
const float* storedAmount(const ui::Button& button, const char* key) {
  return static_cast<const float*>(button.associatedObject(key).get());
}

}  // namespace

void UIButtonEnlargeEdge::setEnlargeEdge(ui::Button& button, double size) {
  setEnlargeEdgeWithTop(button, size, size, size, size);
}

void UIButtonEnlargeEdge::setEnlargeEdgeWithTop(ui::Button& button, double top, double right, double bottom,
                                                double left) {
  button.setAssociatedObject(kTopEdgeKey, amount(top));
  button.setAssociatedObject(kRightEdgeKey, amount(right));
  button.setAssociatedObject(kBottomEdgeKey, amount(bottom));
  button.setAssociatedObject(kLeftEdgeKey, amount(left));
  // The platform's hit-testing grows the touch area by negative insets.
  button.setHitTestInsets({-static_cast<float>(top), -static_cast<float>(left), -static_cast<float>(bottom),
                           -static_cast<float>(right)});
}

foundation::Rect UIButtonEnlargeEdge::enlargedRect(const ui::Button& button) {
  const float* top = storedAmount(button, kTopEdgeKey);
  const float* right = storedAmount(button, kRightEdgeKey);
  const float* bottom = storedAmount(button, kBottomEdgeKey);
  const float* left = storedAmount(button, kLeftEdgeKey);
  const foundation::Rect bounds = button.bounds();
  if (!top || !right || !bottom || !left) return bounds;
  // Bounds of (0, 0, 20, 20) with 10 on each side become (-10, -10, 40, 40).
  return {bounds.x() - *left, bounds.y() - *top, bounds.width() + *left + *right, bounds.height() + *top + *bottom};
}

bool UIButtonEnlargeEdge::pointInside(const ui::Button& button, foundation::Point point, const ui::Event* event) {
  const foundation::Rect rect = enlargedRect(button);
  // Missing amounts or four zeros leave the rect equal to the bounds, and then the button's own
  // test decides.
  if (rect == button.bounds()) return button.pointInside(point, event);
  return rect.contains(point);
}
