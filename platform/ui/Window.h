// The root of a view tree on screen. A window shows its root controller's
// view filling its bounds, above it anything added to the window (overlays,
// presented controllers, alerts, HUDs), and is the end of the responder
// chain before the application.
//
// New windows start hidden; makeKeyAndVisible() shows the window and makes
// it the application's key window, the one that toasts, alerts and typed
// text go to. The root controller appears when it is on a visible window and
// disappears when it leaves it or the window is hidden. Windows of higher
// levels (alerts, the status bar) sit above windows of lower ones.
//
// The window is the root of first responders inside it: firstResponder() is
// the one typing goes to (a text input showing the keyboard), and hiding the
// window or giving the key to another one makes it resign, so the keyboard
// goes with it.
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {

class Window : public View {
 public:
  static constexpr double kLevelNormal = 0;
  static constexpr double kLevelStatusBar = 1000;
  static constexpr double kLevelAlert = 2000;

  // The size of the main screen.
  static std::shared_ptr<Window> create();
  static std::shared_ptr<Window> create(const Rect& frame);
  ~Window() override;

  bool isWindow() const override { return true; }

  std::shared_ptr<ViewController> rootViewController() const { return _rootViewController; }
  void setRootViewController(std::shared_ptr<ViewController> controller);

  void makeKeyAndVisible();
  void makeKey();
  bool isKeyWindow() const;
  // Shown or hidden, with the root controller's appearance.
  void setVisible(bool visible);
  bool isVisible() const { return !isHidden(); }
  double windowLevel() const { return _windowLevel; }
  void setWindowLevel(double level) { _windowLevel = level; }

  // The first responder when it is this window or a view inside it.
  std::shared_ptr<Responder> firstResponder() const;

  // Called when the window becomes or stops being the key window.
  virtual void becomeKeyWindow() {}
  virtual void resignKeyWindow() {}

  // The application.
  std::shared_ptr<Responder> nextResponder() const override;
  void layoutSubviews() override;

 protected:
  explicit Window(const Rect& frame);

 private:
  std::shared_ptr<ViewController> _rootViewController;
  double _windowLevel = kLevelNormal;
};

}  // namespace ui
