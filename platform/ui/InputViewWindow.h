// The window that shows a first responder's input view (an emoticon panel)
// where the keyboard would be: as wide as the screen, its own height tall,
// at the screen's bottom. It covers the screen but takes only the touches
// that land on the input view; the rest go to the windows below. It sits
// above the app's windows and below the status bar and alerts, and never
// becomes the key window. Keyboard makes and shows it. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/Window.h"

namespace ui {

class InputViewWindow : public Window {
 public:
  static constexpr double kLevel = 500;

  // A hidden window of the main screen's size.
  static std::shared_ptr<InputViewWindow> create();

  // The view shown; nullptr while none is.
  std::shared_ptr<View> inputView() const { return _inputView.lock(); }
  // Shows view at the bottom of the screen (the window becomes visible), in
  // place of the one shown before. animated: it slides up from below the
  // screen over duration seconds.
  void showInputView(const std::shared_ptr<View>& view, bool animated, double duration);
  // Takes the view away and hides the window.
  void hideInputView();
  // Where view sits when shown: the bottom of the screen, its own height.
  static Rect frameFor(const View& view);

  std::shared_ptr<View> hitTest(Point point, const Event* event) override;

 protected:
  InputViewWindow();

 private:
  std::weak_ptr<View> _inputView;
};

}  // namespace ui
