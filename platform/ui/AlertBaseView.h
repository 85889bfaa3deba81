// What the alert view and the action sheet share: a panel (AlertPanel) shown
// over a dimmed backdrop on top of a window, kept alive while shown, and the
// animated show and dismiss on the run loop's clock.
//
// show() puts the backdrop on top of the window (the key window when none is
// given) with this view on it: centred for an alert, at the bottom for a
// sheet. Without any window the alert still counts as shown, so code that
// shows alerts can be tested without a screen. A tap on a button calls
// buttonTapped() with its index; a tap on the backdrop calls backdropTapped().
#pragma once

#include <memory>

#include "platform/foundation/Timer.h"
#include "platform/ui/AlertPanel.h"
#include "platform/ui/View.h"

namespace ui {

class AlertBackdrop;

class AlertBaseView : public View {
 public:
  ~AlertBaseView() override;

  const std::shared_ptr<AlertPanel>& panel() const { return _panel; }
  const std::shared_ptr<AlertBackdrop>& backdrop() const { return _backdrop; }
  // From show() until a dismissal starts.
  bool isVisible() const { return _visible; }

  void layoutSubviews() override;

  // Forgets every shown alert without telling anyone.
  static void resetForTesting();

 protected:
  explicit AlertBaseView(AlertPanel::Style style);
  // Call from create().
  void setupPanel();

  void showIn(const std::shared_ptr<View>& window);
  // Hides, then calls didDismiss(index).
  void dismissWithIndex(long index, bool animated);

  virtual void buttonTapped(long index) = 0;
  virtual void backdropTapped() {}
  virtual void willPresent() {}
  virtual void didPresent() {}
  virtual void willDismiss(long /*index*/) {}
  virtual void didDismiss(long /*index*/) {}

 private:
  void place();
  void finishDismissal(long index);

  std::shared_ptr<AlertPanel> _panel;
  std::shared_ptr<AlertBackdrop> _backdrop;
  bool _visible = false;
  bool _dismissing = false;
  long _dismissIndex = -1;
  foundation::Timer _timer;
};

}  // namespace ui
