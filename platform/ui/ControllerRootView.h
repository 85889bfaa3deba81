// The root view that a controller makes in its default loadView: a plain
// view that tells its controller when it lays out its subviews, so
// viewWillLayoutSubviews / viewDidLayoutSubviews run around the layout pass.
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {

class ControllerRootView : public View {
 public:
  static std::shared_ptr<ControllerRootView> create(const Rect& frame, std::weak_ptr<ViewController> controller);

  void layoutSubviews() override;

 protected:
  ControllerRootView(const Rect& frame, std::weak_ptr<ViewController> controller);

 private:
  std::weak_ptr<ViewController> _controller;
};

}  // namespace ui
