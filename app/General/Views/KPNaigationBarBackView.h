// The back item of a navigation bar: a small view (22 x 22 where the screens
// make it) holding one button that fills it. Both take touches in the
// rectangle (-8, -10, 60, 30) around the view's origin, larger than the view,
// so the small arrow is easy to hit. The caller gives the button its picture
// and action.
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/ui/View.h"

class KPNaigationBarBackView : public ui::View {
 public:
  static std::shared_ptr<KPNaigationBarBackView> create(const ui::Rect& frame = {0, 0, 22, 22});
  // The touch area, in the view's coordinates.
  static ui::Rect touchArea() { return {-8, -10, 60, 30}; }

  std::shared_ptr<ui::Button> backButton() const { return _backButton.lock(); }

  void layoutSubviews() override;

 protected:
  explicit KPNaigationBarBackView(const ui::Rect& frame);

 private:
  void setup();
  void updateTouchArea();

  std::weak_ptr<ui::Button> _backButton;
};
