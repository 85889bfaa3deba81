/*
 * Empties a view of its subviews and sets frame fields chosen by a short key, using the inherited
 * setters.
 */
#include "app/General/Categorys/UIViewMHCommon.h"

#include "platform/ui/View.h"

void UIViewMHCommon::removeAllSubviews(ui::View& view) {
  while (!view.subviews().empty()) {
    // The copied pointer keeps the subview alive while it leaves the list.
    const std::shared_ptr<ui::View> last = view.subviews().back();
    last->removeFromSuperview();
  }
}

void UIViewMHCommon::frameSet(ui::View& view, std::string_view key, double value) {
  if (key == "x") {
    setX(view, value);
  } else if (key == "y") {
    setY(view, value);
  } else if (key == "w") {
    setWidth(view, value);
  } else if (key == "h") {
    setHeight(view, value);
  }
}

void UIViewMHCommon::frameSet(ui::View& view, std::string_view key1, double value1, std::string_view key2,
                              double value2) {
  // Applied in order, so the second value wins if both keys are equal.
  frameSet(view, key1, value1);
  frameSet(view, key2, value2);
}
