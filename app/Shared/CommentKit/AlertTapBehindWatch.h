// Watches the key window for a tap outside an alert: such a tap closes the
// alert as its first button. The watch ends with remove(), with the next
// watch() or when the watch goes; screens end it on any dismissal.
#pragma once

#include <memory>

namespace ui {
class AlertView;
class GestureRecognizer;
class TapGestureRecognizer;
}  // namespace ui

class AlertTapBehindWatch {
 public:
  AlertTapBehindWatch() = default;
  AlertTapBehindWatch(const AlertTapBehindWatch&) = delete;
  AlertTapBehindWatch& operator=(const AlertTapBehindWatch&) = delete;
  ~AlertTapBehindWatch();

  void watch(const std::shared_ptr<ui::AlertView>& alert);
  void remove();
  bool isWatching() const { return _recognizer != nullptr; }

 private:
  void tapped(ui::GestureRecognizer& recognizer);

  std::shared_ptr<ui::TapGestureRecognizer> _recognizer;
  std::weak_ptr<ui::AlertView> _alert;
};
