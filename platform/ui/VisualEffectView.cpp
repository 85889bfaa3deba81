/*
 * Stands in for a blur with a translucent background colour chosen by style, and keeps one content
 * view stretched over the whole view. create() must be used to build it, since the constructor
 * sets only the tint.
 */
#include "platform/ui/VisualEffectView.h"

namespace ui {

std::shared_ptr<VisualEffectView> VisualEffectView::create(BlurStyle style, const Rect& frame) {
  std::shared_ptr<VisualEffectView> view(new VisualEffectView(style, frame));
  view->_contentView = View::create(view->bounds());
  view->_contentView->setAutoresizingMask(AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleHeight);
  view->addSubview(view->_contentView);
  return view;
}

VisualEffectView::VisualEffectView(BlurStyle style, const Rect& frame) : View(frame), _style(style) {
  setBackgroundColor(tintFor(style));
}

graphics::Color VisualEffectView::tintFor(BlurStyle style) {
  switch (style) {
    case BlurStyle::extraLight:
      return graphics::Color::white(0.97, 0.82);
    case BlurStyle::light:
    case BlurStyle::regular:
      return graphics::Color::white(0.97, 0.7);
    case BlurStyle::prominent:
      return graphics::Color::white(0.92, 0.85);
    case BlurStyle::dark:
      return graphics::Color::white(0.11, 0.73);
  }
  // The switch covers every named style; this serves a value cast from outside the enum.
  return graphics::Color::white(0.97, 0.7);
}

void VisualEffectView::setStyle(BlurStyle style) {
  _style = style;
  setBackgroundColor(tintFor(style));
}

void VisualEffectView::layoutSubviews() {
  // There is no content view until create() has added it, hence the check.
  if (_contentView) _contentView->setFrame(bounds());
}

}  // namespace ui
