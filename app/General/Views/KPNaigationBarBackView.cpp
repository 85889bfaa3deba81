/*
 * Fills the view with one button and gives both the same touch area. The insets depend on the
 * bounds, so each layout computes them again after resizing the button.
 */
#include "app/General/Views/KPNaigationBarBackView.h"

#include "platform/ui/Button.h"

std::shared_ptr<KPNaigationBarBackView> KPNaigationBarBackView::create(const ui::Rect& frame) {
  std::shared_ptr<KPNaigationBarBackView> view(new KPNaigationBarBackView(frame));
  view->setup();
  return view;
}

KPNaigationBarBackView::KPNaigationBarBackView(const ui::Rect& frame) : ui::View(frame) {}

void KPNaigationBarBackView::setup() {
  auto button = ui::Button::create(bounds());
  button->setAccessibilityIdentifier("backButton");
  addSubview(button);
  _backButton = button;
  updateTouchArea();
}

// Insets that grow the bounds to touchArea().
void KPNaigationBarBackView::updateTouchArea() {
  const ui::Rect area = touchArea();
  // Negative values reach outwards. For 22 x 22 they are top -10, left -8, bottom 2 and right -30.
  ui::EdgeInsets insets{area.minY(), area.minX(), bounds().height() - area.maxY(), bounds().width() - area.maxX()};
  setHitTestInsets(insets);
  // The view needs the insets as well, since a touch reaches the button only through its parent.
  if (auto button = backButton()) button->setHitTestInsets(insets);
}

void KPNaigationBarBackView::layoutSubviews() {
  if (auto button = backButton()) button->setFrame(bounds());
  updateTouchArea();
}
