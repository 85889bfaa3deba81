// The app-wide HUD driven by class-level calls: a spinner with an optional
// status text, a progress ring, or a success / error / info mark that goes
// away by itself.
//
// There is one shared HUD. Showing it puts it on the frontmost visible
// window of normal level (the key window when there is none such) and fades
// it in; showing again while visible changes what it shows. The success,
// error, info and image states dismiss themselves after
// displayDurationForString(status): 0.06 s per UTF-16 unit plus 0.5 s, at
// least the minimum dismiss time (5 s by default) and at most the maximum.
// dismiss() fades out over kFadeDuration, after which the HUD leaves the
// window and isVisible() turns false.
//
// Waiting: beginWaiting() and endWaiting() count work under way (requests
// a screen waits for). While any is counted the HUD shows a spinner that
// lets touches through: a dismiss, or a status or mark that ends, before
// the last wait ends brings the spinner back instead of leaving nothing,
// and the last endWaiting() dismisses it. So several overlapping waits
// show one spinner until the last of them ends, whoever dismisses between.
// A status another call shows over the spinner stays until it ends.
// hideWaiting() takes the spinner down while waits remain (the screen that
// waited has gone): it shows again with the next wait that begins.
//
// Mask types: none lets touches through to the screen; clear, black and
// gradient take them (black and gradient also dim the screen). Main thread
// only; tests call resetForTesting() between cases.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Timer.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

namespace ui {

class HUDIndicatorView;

enum class StatusHUDMaskType { none, clear, black, gradient };
enum class StatusHUDStyle { light, dark, custom };

class StatusHUD : public View {
 public:
  enum class State { spinner, progress, success, error, info, image };
  using ImagePtr = std::shared_ptr<const graphics::Image>;

  static constexpr double kFadeDuration = 0.15;

  // --- Showing ---
  static void show();
  static void showWithMaskType(StatusHUDMaskType mask);
  static void showWithStatus(std::string status);
  static void showWithStatus(std::string status, StatusHUDMaskType mask);
  static void showProgress(double progress, std::string status = {});
  static void showSuccessWithStatus(std::string status);
  static void showErrorWithStatus(std::string status);
  static void showInfoWithStatus(std::string status);
  static void showImage(ImagePtr image, std::string status);

  // --- Waiting ---
  static void beginWaiting();
  static void endWaiting();
  static std::size_t waitingCount();
  static void hideWaiting();

  // --- Dismissing ---
  static void dismiss(std::function<void()> completion = nullptr);
  static void dismissWithDelay(double delay, std::function<void()> completion = nullptr);
  // Shown and not yet faded out.
  static bool isVisible();

  // --- Defaults, for every later show ---
  static void setDefaultMaskType(StatusHUDMaskType mask);
  static void setDefaultStyle(StatusHUDStyle style);
  static void setMinimumDismissTimeInterval(double seconds);
  static void setMaximumDismissTimeInterval(double seconds);
  static void setDefaultFont(const graphics::Font& font);
  static void setDefaultForegroundColor(const graphics::Color& color);
  static void setDefaultBackgroundColor(const graphics::Color& color);
  static void setOffsetFromCenter(Point offset);
  static void resetOffsetFromCenter();
  static void setMinimumSize(Size size);
  static void setCornerRadius(double radius);
  static double displayDurationForString(const std::string& status);

  // The shared HUD (made on first use), for reading what it shows.
  static std::shared_ptr<StatusHUD> sharedView();
  // Drops the shared HUD and every default.
  static void resetForTesting();

  State state() const { return _state; }
  const std::string& status() const { return _status; }
  StatusHUDMaskType maskType() const { return _maskType; }
  double progress() const { return _progress; }
  const std::shared_ptr<View>& hudView() const { return _hudView; }
  const std::shared_ptr<Label>& statusLabel() const { return _statusLabel; }

  void layoutSubviews() override;

 protected:
  StatusHUD();

 private:
  struct Defaults;
  static Defaults& defaults();

  void setup();
  void present(State state, std::string status, StatusHUDMaskType mask, double progress, ImagePtr image);
  void fadeOut(double delay, std::function<void()> completion);
  void finishFadeOut();
  // The spinner of the waits, when nothing else shows.
  void presentWaiting();
  void applyStyle();

  State _state = State::spinner;
  std::string _status;
  StatusHUDMaskType _maskType = StatusHUDMaskType::none;
  double _progress = 0;
  bool _visible = false;
  bool _fadingOut = false;
  // What shows is the waits' spinner (not a status another call showed).
  bool _showingWaiting = false;
  // hideWaiting() took the spinner down while waits remained.
  bool _waitingHidden = false;
  std::function<void()> _dismissCompletion;
  foundation::Timer _dismissTimer;
  foundation::Timer _fadeTimer;

  std::shared_ptr<View> _hudView;
  std::shared_ptr<Label> _statusLabel;
  std::shared_ptr<ActivityIndicator> _spinner;
  std::shared_ptr<HUDIndicatorView> _mark;
  std::shared_ptr<ImageView> _imageView;
};

}  // namespace ui
