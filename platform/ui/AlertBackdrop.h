// The dimmed layer behind an alert or an action sheet. It covers its window,
// takes every touch outside the panel on top of it (so nothing behind can be
// used) and reports a tap that starts and ends on itself through onTap.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace ui {

class AlertBackdrop : public View {
 public:
  static constexpr double kDimAlpha = 0.4;

  static std::shared_ptr<AlertBackdrop> create(const Rect& frame = {});

  std::function<void()> onTap;

  void touchesBegan(const TouchSet& touches, const Event* event) override;
  void touchesMoved(const TouchSet& touches, const Event* event) override;
  void touchesEnded(const TouchSet& touches, const Event* event) override;
  void touchesCancelled(const TouchSet& touches, const Event* event) override;

 protected:
  explicit AlertBackdrop(const Rect& frame);

 private:
  bool _tracking = false;
};

}  // namespace ui
