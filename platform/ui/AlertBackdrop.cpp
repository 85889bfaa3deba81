#include "platform/ui/AlertBackdrop.h"

#include "platform/ui/Touch.h"

namespace ui {

std::shared_ptr<AlertBackdrop> AlertBackdrop::create(const Rect& frame) {
  return std::shared_ptr<AlertBackdrop>(new AlertBackdrop(frame));
}

AlertBackdrop::AlertBackdrop(const Rect& frame) : View(frame) {
  setBackgroundColor(graphics::Color::black().withAlpha(kDimAlpha));
  setAutoresizingMask(AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleHeight);
}

// Touches on the panel climb the responder chain to here; only those that
// started on the backdrop itself count as taps outside.
void AlertBackdrop::touchesBegan(const TouchSet& touches, const Event* /*event*/) {
  _tracking = !touches.empty() && touches.front()->view().get() == this;
}

void AlertBackdrop::touchesMoved(const TouchSet& /*touches*/, const Event* /*event*/) {}

void AlertBackdrop::touchesEnded(const TouchSet& touches, const Event* /*event*/) {
  bool tap = _tracking && !touches.empty() && touches.front()->view().get() == this &&
             bounds().contains(touches.front()->locationInView(this));
  _tracking = false;
  if (!tap || !onTap) return;
  auto protector = sharedView();
  onTap();
}

void AlertBackdrop::touchesCancelled(const TouchSet& /*touches*/, const Event* /*event*/) { _tracking = false; }

}  // namespace ui
