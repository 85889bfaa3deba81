/*
 * Runs one shared HUD through a small state machine. Every show call ends in present(), which
 * cancels whatever dismissal was pending, sets the content, attaches the view to a window and, for
 * the states that end by themselves, schedules fadeOut(). Fading out takes two timers, one for the
 * delay and one for the fade itself, and finishFadeOut() then detaches the view and runs the
 * completion. The count of waits lives outside the view, and finishFadeOut() reads it to decide
 * whether the waits' spinner must come back.
 */
#include "platform/ui/StatusHUD.h"

#include <algorithm>
#include <limits>

#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Application.h"
#include "platform/ui/HUDIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

constexpr double kContentPadding = 12;
constexpr double kSpacing = 8;
constexpr double kMaxLabelWidth = 200;
// Applies only when there is a status text; a lone indicator keeps a box that fits it.
constexpr double kMinimumBoxSide = 100;

// Stays empty until sharedView() fills it. Calls that only dismiss or ask read this slot directly,
// so they don't build a HUD just to find it hidden.
std::shared_ptr<StatusHUD>& sharedSlot() {
  static std::shared_ptr<StatusHUD> hud;
  return hud;
}

// The frontmost visible window of normal level, as the HUD is meant to sit
// on the app's screens and under alerts.
std::shared_ptr<Window> frontWindow() {
  std::vector<std::shared_ptr<Window>> windows = Application::shared()->windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if ((*it)->isVisible() && (*it)->windowLevel() == Window::kLevelNormal) return *it;
  }
  return Application::shared()->keyWindow();
}

std::size_t& waitingSlot() {
  static std::size_t waits = 0;
  return waits;
}

}  // namespace

// The two colours count only under the custom style; light and dark bring their own in
// applyStyle().
struct StatusHUD::Defaults {
  StatusHUDMaskType maskType = StatusHUDMaskType::none;
  StatusHUDStyle style = StatusHUDStyle::light;
  double minimumDismiss = 5.0;
  double maximumDismiss = std::numeric_limits<double>::infinity();
  graphics::Font font = graphics::Font::systemFont(15);
  graphics::Color foreground = graphics::Color::black();
  graphics::Color background = graphics::Color::whiteColor();
  Point offset;
  Size minimumSize;
  double cornerRadius = 14;
};

StatusHUD::Defaults& StatusHUD::defaults() {
  static Defaults values;
  return values;
}

StatusHUD::StatusHUD() : View(Rect()) {}

// The slot is filled before setup() runs, so the subviews are built once, on an object that a
// shared pointer already owns.
std::shared_ptr<StatusHUD> StatusHUD::sharedView() {
  std::shared_ptr<StatusHUD>& slot = sharedSlot();
  if (!slot) {
    slot.reset(new StatusHUD());
    slot->setup();
  }
  return slot;
}

// Stops both timers before letting go of the HUD, so a dismissal left over from one case can't run
// in the next. A completion still waiting is dropped without being called.
void StatusHUD::resetForTesting() {
  if (std::shared_ptr<StatusHUD>& slot = sharedSlot()) {
    slot->_dismissTimer.invalidate();
    slot->_fadeTimer.invalidate();
    slot->removeFromSuperview();
    slot.reset();
  }
  waitingSlot() = 0;
  defaults() = Defaults();
}

void StatusHUD::setup() {
  setAutoresizingMask(AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleHeight);
  _hudView = View::create();
  _hudView->setUserInteractionEnabled(false);
  addSubview(_hudView);
  _spinner = ActivityIndicator::create(ActivityIndicator::Style::whiteLarge);
  _hudView->addSubview(_spinner);
  _mark = HUDIndicatorView::create(HUDIndicatorView::Kind::checkmark);
  _hudView->addSubview(_mark);
  _imageView = ImageView::create(Rect());
  _hudView->addSubview(_imageView);
  _statusLabel = Label::create(Rect());
  _statusLabel->setNumberOfLines(0);
  _statusLabel->setTextAlignment(graphics::TextAlignment::center);
  _hudView->addSubview(_statusLabel);
}

// --- Class-level calls ---

void StatusHUD::show() { showWithStatus({}, defaults().maskType); }

void StatusHUD::showWithMaskType(StatusHUDMaskType mask) { showWithStatus({}, mask); }

void StatusHUD::showWithStatus(std::string status) { showWithStatus(std::move(status), defaults().maskType); }

void StatusHUD::showWithStatus(std::string status, StatusHUDMaskType mask) {
  sharedView()->present(State::spinner, std::move(status), mask, 0, nullptr);
}

void StatusHUD::showProgress(double progress, std::string status) {
  // Out of range progress is clamped, so 1.4 shows a full ring and -0.2 an empty one.
  sharedView()->present(State::progress, std::move(status), defaults().maskType, std::clamp(progress, 0.0, 1.0),
                        nullptr);
}

void StatusHUD::showSuccessWithStatus(std::string status) {
  sharedView()->present(State::success, std::move(status), defaults().maskType, 0, nullptr);
}

void StatusHUD::showErrorWithStatus(std::string status) {
  sharedView()->present(State::error, std::move(status), defaults().maskType, 0, nullptr);
}

void StatusHUD::showInfoWithStatus(std::string status) {
  sharedView()->present(State::info, std::move(status), defaults().maskType, 0, nullptr);
}

void StatusHUD::showImage(ImagePtr image, std::string status) {
  sharedView()->present(State::image, std::move(status), defaults().maskType, 0, std::move(image));
}

void StatusHUD::dismiss(std::function<void()> completion) { dismissWithDelay(0, std::move(completion)); }

// Runs the completion at once when there is nothing to fade: no HUD, a hidden one, or a waits'
// spinner that has to stay. Otherwise it runs after the delay and the fade, unless a new show or
// dismiss replaces it first.
void StatusHUD::dismissWithDelay(double delay, std::function<void()> completion) {
  std::shared_ptr<StatusHUD> hud = sharedSlot();
  // The waits' spinner goes only with the last wait.
  const bool waitsHoldIt = hud && hud->_showingWaiting && !hud->_fadingOut && waitingSlot() > 0;
  if (!hud || !hud->_visible || waitsHoldIt) {
    if (completion) completion();
    return;
  }
  hud->fadeOut(delay, std::move(completion));
}

// Counts the wait even when another status is showing, as finishFadeOut() brings the spinner up
// later. A HUD that is fading out is treated as gone and shown again, which cancels the fade.
void StatusHUD::beginWaiting() {
  ++waitingSlot();
  std::shared_ptr<StatusHUD> hud = sharedView();
  hud->_waitingHidden = false;
  // A status shown by another call stays; the spinner follows it.
  if (!hud->_visible || hud->_fadingOut) hud->presentWaiting();
}

void StatusHUD::endWaiting() {
  std::size_t& waits = waitingSlot();
  // An end without a begin is ignored; the count is unsigned and would wrap round from 0.
  if (waits == 0) return;
  // With two waits, the first end goes from 2 to 1 and stops here; the second reaches 0 and goes
  // on.
  if (--waits > 0) return;
  std::shared_ptr<StatusHUD> hud = sharedSlot();
  if (!hud) return;
  hud->_waitingHidden = false;
  // A status from another call is left to its own dismissal. When that ends, the count is 0 and no
  // spinner returns.
  if (hud->_showingWaiting && hud->_visible) hud->fadeOut(0, nullptr);
}

// Leaves the count alone, so each wait must still be ended. The flag keeps finishFadeOut() from
// bringing the spinner back until beginWaiting() clears it.
void StatusHUD::hideWaiting() {
  std::shared_ptr<StatusHUD> hud = sharedSlot();
  if (!hud || waitingSlot() == 0) return;
  hud->_waitingHidden = true;
  if (hud->_showingWaiting && hud->_visible) hud->fadeOut(0, nullptr);
}

std::size_t StatusHUD::waitingCount() { return waitingSlot(); }

bool StatusHUD::isVisible() {
  std::shared_ptr<StatusHUD> hud = sharedSlot();
  return hud && hud->_visible;
}

// Ten units give 1.1 s, raised to the default minimum of 5; a hundred give 6.5 s. The maximum is
// applied last, so it wins if it is set below the minimum.
double StatusHUD::displayDurationForString(const std::string& status) {
  double duration = static_cast<double>(foundation::text::utf16Length(status)) * 0.06 + 0.5;
  duration = std::max(duration, defaults().minimumDismiss);
  return std::min(duration, defaults().maximumDismiss);
}

void StatusHUD::setDefaultMaskType(StatusHUDMaskType mask) { defaults().maskType = mask; }
void StatusHUD::setDefaultStyle(StatusHUDStyle style) { defaults().style = style; }
void StatusHUD::setMinimumDismissTimeInterval(double seconds) { defaults().minimumDismiss = seconds; }
void StatusHUD::setMaximumDismissTimeInterval(double seconds) { defaults().maximumDismiss = seconds; }
void StatusHUD::setDefaultFont(const graphics::Font& font) { defaults().font = font; }
void StatusHUD::setMinimumSize(Size size) { defaults().minimumSize = size; }
void StatusHUD::setCornerRadius(double radius) { defaults().cornerRadius = radius; }
void StatusHUD::setOffsetFromCenter(Point offset) { defaults().offset = offset; }
void StatusHUD::resetOffsetFromCenter() { defaults().offset = {}; }

// Switches to the custom style as well, since applyStyle() ignores the stored colours under light
// and dark.
void StatusHUD::setDefaultForegroundColor(const graphics::Color& color) {
  defaults().foreground = color;
  defaults().style = StatusHUDStyle::custom;
}

void StatusHUD::setDefaultBackgroundColor(const graphics::Color& color) {
  defaults().background = color;
  defaults().style = StatusHUDStyle::custom;
}

// --- The shared view ---

void StatusHUD::present(State state, std::string status, StatusHUDMaskType mask, double progress, ImagePtr image) {
  // Gives the window calls below the shared pointer they take, and keeps the HUD alive until this
  // method returns.
  auto protector = sharedView();
  // Without this, the previous status would take the new one down. An error due to go after 5 s
  // and followed by a success at 4 s would leave the success only 1 s.
  _dismissTimer.invalidate();
  _fadeTimer.invalidate();
  _fadingOut = false;
  // Cleared for every show; presentWaiting() sets it again once this method has returned.
  _showingWaiting = false;
  _dismissCompletion = nullptr;
  _state = state;
  _status = std::move(status);
  _maskType = mask;
  _progress = progress;

  _spinner->setHidden(state != State::spinner);
  if (state == State::spinner) {
    _spinner->startAnimating();
  } else {
    _spinner->stopAnimating();
  }
  bool marked = state == State::progress || state == State::success || state == State::error || state == State::info;
  _mark->setHidden(!marked);
  if (marked) {
    HUDIndicatorView::Kind kind = state == State::progress  ? HUDIndicatorView::Kind::ring
                                  : state == State::success ? HUDIndicatorView::Kind::checkmark
                                  : state == State::error   ? HUDIndicatorView::Kind::cross
                                                            : HUDIndicatorView::Kind::info;
    _mark->setKind(kind);
    _mark->setProgress(progress);
    // Sets the bounds that layoutSubviews() later reads as the size of the mark.
    _mark->sizeToFit();
  }
  // The image is copied and not moved, because the next line still tests it.
  _imageView->setImage(state == State::image ? image : nullptr);
  _imageView->setHidden(state != State::image || !image);
  _statusLabel->setText(_status);
  _statusLabel->setHidden(_status.empty());
  applyStyle();

  if (std::shared_ptr<Window> window = frontWindow()) {
    // The front window can change between shows, so the HUD moves to the new one. In the same
    // window it is only raised above views added since.
    if (superview() != window) {
      setFrame(window->bounds());
      window->addSubview(protector);
    } else {
      window->bringSubviewToFront(protector);
    }
  }
  setUserInteractionEnabled(mask != StatusHUDMaskType::none);
  // Runs after the view has its window, whose bounds it fills, and after the text and font are
  // set, which decide the size of the box.
  layoutSubviews();
  // Only a hidden HUD fades in. One that is showing, or was caught halfway through fading out,
  // goes straight to full opacity.
  if (!_visible) {
    _visible = true;
    setAlpha(0);
    View::animate(kFadeDuration, [this] { setAlpha(1); });
  } else {
    setAlpha(1);
  }
  if (state != State::spinner && state != State::progress) fadeOut(displayDurationForString(_status), nullptr);
}

void StatusHUD::applyStyle() {
  const Defaults& values = defaults();
  graphics::Color foreground = values.foreground;
  graphics::Color background = values.background;
  if (values.style == StatusHUDStyle::light) {
    foreground = graphics::Color::black();
    background = graphics::Color::whiteColor();
  } else if (values.style == StatusHUDStyle::dark) {
    foreground = graphics::Color::whiteColor();
    background = graphics::Color::black().withAlpha(0.8);
  }
  _hudView->setBackgroundColor(background);
  _hudView->layer()->setCornerRadius(values.cornerRadius);
  _spinner->setColor(foreground);
  _mark->setColor(foreground);
  _mark->setTrackColor(foreground.withAlpha(0.1));
  _statusLabel->setTextColor(foreground);
  _statusLabel->setFont(values.font);
  // Colours the full-screen view behind the box. The clear mask looks the same as none here; they
  // differ in the touches they take, which present() sets.
  switch (_maskType) {
    case StatusHUDMaskType::black: View::setBackgroundColor(graphics::Color::black().withAlpha(0.5)); break;
    case StatusHUDMaskType::gradient: View::setBackgroundColor(graphics::Color::black().withAlpha(0.35)); break;
    default: View::setBackgroundColor(graphics::Color::clear()); break;
  }
}

// Replaces the pending delay and completion with the new ones. A delay of 0 or less starts the
// fade right away.
void StatusHUD::fadeOut(double delay, std::function<void()> completion) {
  _dismissTimer.invalidate();
  _dismissCompletion = std::move(completion);
  auto start = [this] {
    // A second dismissal during a fade doesn't restart it; its completion, stored above, runs when
    // the current fade ends.
    if (_fadingOut) return;
    _fadingOut = true;
    View::animate(kFadeDuration, [this] { setAlpha(0); });
    // Lasts as long as the animation, so the view is removed only when it should have become
    // transparent.
    _fadeTimer = foundation::Timer::once(kFadeDuration, foundation::guard(weak_from_this(), [this] { finishFadeOut(); }),
                                         foundation::RunLoopMode::Common);
  };
  if (delay <= 0) {
    start();
    return;
  }
  _dismissTimer = foundation::Timer::once(delay, foundation::guard(weak_from_this(), start),
                                          foundation::RunLoopMode::Common);
}

void StatusHUD::finishFadeOut() {
  // Holds the HUD through the removal and the completion, either of which may drop other
  // references to it.
  auto protector = sharedView();
  _fadingOut = false;
  _visible = false;
  _spinner->stopAnimating();
  removeFromSuperview();
  // Taken out of the field before the call, as the completion may show the HUD again and present()
  // clears that field. The state is already reset by then, so such a show counts as a fresh one
  // and the waits' spinner doesn't replace it.
  std::function<void()> completion = std::move(_dismissCompletion);
  _dismissCompletion = nullptr;
  if (completion) completion();
  // What ended showed over waits still under way: their spinner is back.
  if (waitingSlot() > 0 && !_waitingHidden && !_visible) presentWaiting();
}

// Uses no mask whatever the default is, so the screen stays usable during waits. The flag is set
// last because present() clears it.
void StatusHUD::presentWaiting() {
  present(State::spinner, {}, StatusHUDMaskType::none, 0, nullptr);
  _showingWaiting = true;
}

// Sizes the box round its content and centres it in the parent. With a 40 by 40 indicator and a
// 120 by 20 label, the width is 120 + 24 = 144 and the height 40 + 20 + 24 + 8 = 92, raised to
// 100.
void StatusHUD::layoutSubviews() {
  View::layoutSubviews();
  if (auto parent = superview()) {
    if (frame() != parent->bounds()) setFrame(parent->bounds());
  }
  const Defaults& values = defaults();
  Size indicator;
  std::shared_ptr<View> shown;
  // present() leaves at most one of the three visible. There is none for an image state without an
  // image, and the box then holds just the text.
  if (!_spinner->isHidden()) shown = _spinner;
  if (!_mark->isHidden()) shown = _mark;
  if (!_imageView->isHidden()) shown = _imageView;
  if (shown) {
    indicator = shown == _spinner ? _spinner->sizeThatFits({}) : shown->bounds().size;
    if (shown == _imageView && _imageView->image()) indicator = _imageView->sizeThatFits({});
  }
  // The width is limited so that long texts wrap; the height is large enough not to limit them in
  // practice.
  Size label = _status.empty() ? Size{} : _statusLabel->sizeThatFits({kMaxLabelWidth, 10000});
  label.width = std::min(label.width, kMaxLabelWidth);
  double width = std::max(indicator.width, label.width) + 2 * kContentPadding;
  double height = indicator.height + label.height + 2 * kContentPadding;
  if (indicator.height > 0 && label.height > 0) height += kSpacing;
  if (label.height > 0) {
    width = std::max(width, kMinimumBoxSide);
    height = std::max(height, kMinimumBoxSide);
  }
  width = std::max(width, values.minimumSize.width);
  height = std::max(height, values.minimumSize.height);
  Rect bounds = this->bounds();
  _hudView->setFrame({bounds.midX() - width / 2 + values.offset.x, bounds.midY() - height / 2 + values.offset.y,
                      width, height});
  double used = indicator.height + label.height + (indicator.height > 0 && label.height > 0 ? kSpacing : 0);
  // Shares any height gained from the minimums equally above and below. In the example, 68 of 100
  // points are used, so the indicator starts at 16 and the label at 16 + 40 + 8 = 64.
  double y = (height - used) / 2;
  if (shown) {
    shown->setFrame({(width - indicator.width) / 2, y, indicator.width, indicator.height});
    y += indicator.height + (label.height > 0 ? kSpacing : 0);
  }
  if (label.height > 0) _statusLabel->setFrame({(width - label.width) / 2, y, label.width, label.height});
}

}  // namespace ui
