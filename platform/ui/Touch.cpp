/*
 * Gives a finger's location in a view's coordinates, starting from the stored root coordinates,
 * and lists the recognizers that still exist.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace ui {

Point Touch::convert(Point rootPoint, const View* view) const {
  if (view == nullptr) return rootPoint;
  // With the root gone this is null, and the point is then read in the root coordinates of the
  // view's own tree.
  auto root = _window.lock();
  return view->convertPointFrom(rootPoint, root.get());
}

Point Touch::locationInView(const View* view) const { return convert(_location, view); }

Point Touch::previousLocationInView(const View* view) const { return convert(_previousLocation, view); }

std::vector<std::shared_ptr<GestureRecognizer>> Touch::gestureRecognizers() const {
  std::vector<std::shared_ptr<GestureRecognizer>> result;
  for (const auto& weak : _recognizers) {
    if (auto recognizer = weak.lock()) result.push_back(recognizer);
  }
  return result;
}

}  // namespace ui
