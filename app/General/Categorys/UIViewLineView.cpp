/*
 * Builds thin grey separator views. The caller adds them to a view.
 */
#include "app/General/Categorys/UIViewLineView.h"

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace {

std::shared_ptr<ui::View> lineView(const foundation::Rect& frame) {
  auto line = ui::View::create(frame);
  line->setBackgroundColor(graphics::Color::hex(0xdddddd));
  return line;
}

// A length in points: 0.5 at scale 2, a third at scale 3. A full point would be several pixels
// thick there.
double onePixel() { return 1 / ui::Screen::mainScreen().scale(); }

}  // namespace

std::shared_ptr<ui::View> UIViewLineView::createLineViewWithXYWidth(double x, double y, double width) {
  return lineView({x, y, width, onePixel()});
}

std::shared_ptr<ui::View> UIViewLineView::createLineViewWithXYHeight(double x, double y, double height) {
  return lineView({x, y, onePixel(), height});
}
