/*
 * Covers a view with an overlay whose centred box holds an indicator, a title and a details text.
 * show() may wait for the grace time before showUsingAnimation(); hide() may wait for the minimum
 * time before hideUsingAnimation(), and both hiding paths end in done(), which resets the state
 * and reports. The content setters store a value, pass it to the child view and request layout
 * where sizes can change. They rely on the child views made in setup(), which create() runs right
 * after construction.
 */
#include "platform/ui/ProgressHUD.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/HUDIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace ui {

namespace {

constexpr double kDimAlpha = 0.4;

}  // namespace

std::shared_ptr<ProgressHUD> ProgressHUD::create(const std::shared_ptr<View>& view) {
  return create(view ? view->bounds() : Rect());
}

std::shared_ptr<ProgressHUD> ProgressHUD::create(const Rect& frame) {
  std::shared_ptr<ProgressHUD> hud(new ProgressHUD(frame));
  hud->setup();
  return hud;
}

ProgressHUD::ProgressHUD(const Rect& frame) : View(frame) {}

ProgressHUD::~ProgressHUD() = default;

void ProgressHUD::setup() {
  setAutoresizingMask(AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleHeight);
  setOpaque(false);
  // Invisible until showUsingAnimation() raises the alpha.
  setAlpha(0);
  _bezel = View::create();
  _bezel->setUserInteractionEnabled(false);
  addSubview(_bezel);
  _label = Label::create(Rect());
  _label->setTextAlignment(graphics::TextAlignment::center);
  _label->setFont(_labelFont);
  _label->setTextColor(_labelColor);
  _bezel->addSubview(_label);
  _detailsLabel = Label::create(Rect());
  _detailsLabel->setTextAlignment(graphics::TextAlignment::center);
  _detailsLabel->setNumberOfLines(0);
  _detailsLabel->setFont(_detailsFont);
  _detailsLabel->setTextColor(_detailsColor);
  _bezel->addSubview(_detailsLabel);
  updateBezel();
  updateIndicator();
}

// --- Finding HUDs ---

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<View>& view, bool animated) {
  if (!view) return nullptr;
  std::shared_ptr<ProgressHUD> hud = create(view);
  // The HUD was put into the view here, so it also takes itself out once hidden.
  hud->setRemoveFromSuperViewOnHide(true);
  view->addSubview(hud);
  hud->show(animated);
  return hud;
}

bool ProgressHUD::hideHUDForView(const std::shared_ptr<View>& view, bool animated) {
  std::shared_ptr<ProgressHUD> hud = HUDForView(view);
  if (!hud) return false;
  // Forces removal even for a HUD that was added by hand and had this switched off.
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hide(animated);
  return true;
}

std::size_t ProgressHUD::hideAllHUDsForView(const std::shared_ptr<View>& view, bool animated) {
  // Works on a copy of the list, because hiding without animation removes each HUD from the view's
  // subviews inside the loop.
  std::vector<std::shared_ptr<ProgressHUD>> huds = allHUDsForView(view);
  for (const auto& hud : huds) {
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
  }
  return huds.size();
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const std::shared_ptr<View>& view) {
  if (!view) return nullptr;
  const auto& subviews = view->subviews();
  // Searches from the end, so the HUD last in the subview list is the one found.
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it)) return hud;
  }
  return nullptr;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(const std::shared_ptr<View>& view) {
  std::vector<std::shared_ptr<ProgressHUD>> huds;
  if (!view) return huds;
  for (const auto& subview : view->subviews()) {
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(subview)) huds.push_back(hud);
  }
  return huds;
}

// --- Showing and hiding ---

void ProgressHUD::show(bool animated) {
  auto protector = sharedView();
  _finished = false;
  _hiding = false;
  // Drops a hide still waiting for the minimum time, which would otherwise take away the HUD just
  // shown again.
  _minShowTimer.invalidate();
  // With a grace time nothing appears yet; a hide() that comes before the timer fires ends the
  // cycle without showing anything.
  if (_graceTime > 0) {
    _graceTimer = foundation::Timer::once(
        _graceTime, foundation::guard(weak_from_this(), [this, animated] { showUsingAnimation(animated); }),
        foundation::RunLoopMode::Common);
    return;
  }
  showUsingAnimation(animated);
}

void ProgressHUD::showUsingAnimation(bool animated) {
  _graceTimer.invalidate();
  // Cancels the done() that a running hide animation has scheduled, since it would hide and
  // perhaps remove the HUD while it is being shown.
  _animationTimer.invalidate();
  _showing = true;
  _showStarted = foundation::RunLoop::main().now();
  // Layout is brought up to date before the animation, so that the box already has its place and
  // only alpha and transform change in the animated block.
  setNeedsLayout();
  layoutIfNeeded();
  if (!animated) {
    setAlpha(1);
    _bezel->setTransform(AffineTransform::identity());
    return;
  }
  if (_animationType != ProgressHUDAnimation::fade) {
    // Sets the starting size at once, which leaves the animation below to run from there to the
    // normal size.
    View::performWithoutAnimation([this] { _bezel->setTransform(hiddenTransform()); });
  }
  View::animate(kAnimationDuration, [this] {
    setAlpha(1);
    _bezel->setTransform(AffineTransform::identity());
  });
}

void ProgressHUD::hide(bool animated) {
  auto protector = sharedView();
  if (_graceTimer.isValid()) {
    // Hidden before the grace time was over: it never shows.
    _graceTimer.invalidate();
    _hiding = true;
    done();
    return;
  }
  if (_minShowTime > 0 && _showing) {
    // The minimum time counts from when the HUD really appeared, after any grace time. With a
    // minimum of 1 second, a hide after 0.3 seconds is put off by another 0.7.
    double shown = foundation::RunLoop::main().now() - _showStarted;
    if (shown < _minShowTime) {
      _minShowTimer = foundation::Timer::once(
          _minShowTime - shown, foundation::guard(weak_from_this(), [this, animated] { hideUsingAnimation(animated); }),
          foundation::RunLoopMode::Common);
      return;
    }
  }
  hideUsingAnimation(animated);
}

void ProgressHUD::hide(bool animated, double delay) {
  // Sweeps out timers that are no longer valid, so the list does not grow with each call. Several
  // delayed hides can be pending at once; done() empties the list.
  std::erase_if(_delayedHides, [](const foundation::Timer& timer) { return !timer.isValid(); });
  _delayedHides.push_back(foundation::Timer::once(
      delay, foundation::guard(weak_from_this(), [this, animated] { hide(animated); }),
      foundation::RunLoopMode::Common));
}

void ProgressHUD::hideUsingAnimation(bool animated) {
  // A second hide during the animation leaves it running, so done() is neither put off nor called
  // twice.
  if (_hiding && _animationTimer.isValid()) return;
  _hiding = true;
  _minShowTimer.invalidate();
  // A HUD that is not showing has nothing to animate, yet it still goes through done(), so the
  // completion block and the delegate hear of the hide.
  if (!animated || !_showing) {
    setAlpha(0);
    done();
    return;
  }
  View::animate(kAnimationDuration, [this] {
    setAlpha(0);
    if (_animationType != ProgressHUDAnimation::fade) _bezel->setTransform(hiddenTransform());
  });
  // Runs as long as the animation and finishes the hide; it is kept in a member so that showing
  // again can cancel it.
  _animationTimer = foundation::Timer::once(kAnimationDuration, foundation::guard(weak_from_this(), [this] { done(); }),
                                            foundation::RunLoopMode::Common);
}

// Common end of every hide. The flags are reset before the callbacks run, so the completion block
// or the delegate finds a finished HUD and may call show() again.
void ProgressHUD::done() {
  // Removal from the superview may drop the last other reference, and members are still used after
  // it.
  auto protector = sharedView();
  _animationTimer.invalidate();
  _delayedHides.clear();
  _showing = false;
  _hiding = false;
  _finished = true;
  setAlpha(0);
  if (_removeOnHide) removeFromSuperview();
  if (completionBlock) {
    // Runs a copy, so a block that replaces or clears completionBlock does not destroy itself
    // while running.
    std::function<void()> block = completionBlock;
    block();
  }
  if (auto delegate = _delegate.lock()) delegate->hudWasHidden(*this);
}

// Size of the box at the hidden end of the animation, used for both directions. With zoomIn it
// grows from half size and shrinks back; with zoom and zoomOut it shrinks from one and a half
// times its size and grows again while fading out.
AffineTransform ProgressHUD::hiddenTransform() const {
  switch (_animationType) {
    case ProgressHUDAnimation::zoomIn: return AffineTransform::scale(0.5, 0.5);
    case ProgressHUDAnimation::zoom:
    case ProgressHUDAnimation::zoomOut: return AffineTransform::scale(1.5, 1.5);
    default: return AffineTransform::identity();
  }
}

// --- Content ---

void ProgressHUD::setMode(ProgressHUDMode mode) {
  if (mode == _mode) return;
  _mode = mode;
  updateIndicator();
  setNeedsLayout();
}

void ProgressHUD::setLabelText(std::string text) {
  _labelText = std::move(text);
  _label->setText(_labelText);
  setNeedsLayout();
}

void ProgressHUD::setLabelFont(const graphics::Font& font) {
  _labelFont = font;
  _label->setFont(font);
  setNeedsLayout();
}

void ProgressHUD::setLabelColor(const graphics::Color& color) {
  _labelColor = color;
  _label->setTextColor(color);
}

void ProgressHUD::setDetailsLabelText(std::string text) {
  _detailsText = std::move(text);
  _detailsLabel->setText(_detailsText);
  setNeedsLayout();
}

void ProgressHUD::setDetailsLabelFont(const graphics::Font& font) {
  _detailsFont = font;
  _detailsLabel->setFont(font);
  setNeedsLayout();
}

void ProgressHUD::setDetailsLabelColor(const graphics::Color& color) {
  _detailsColor = color;
  _detailsLabel->setTextColor(color);
}

void ProgressHUD::setCustomView(std::shared_ptr<View> view) {
  if (view == _customView) return;
  _customView = std::move(view);
  // Has a visible effect only in customView mode; in the other modes the view is just kept until
  // the mode changes.
  updateIndicator();
  setNeedsLayout();
}

void ProgressHUD::setProgress(double progress) {
  // Limited to 0 to 1 and stored even when the current indicator cannot draw it, so that a
  // determinate indicator made later starts at this value.
  _progress = std::clamp(progress, 0.0, 1.0);
  if (auto drawing = std::dynamic_pointer_cast<HUDIndicatorView>(_indicator)) drawing->setProgress(_progress);
}

void ProgressHUD::setActivityIndicatorColor(const graphics::Color& color) {
  _indicatorColor = color;
  if (auto spinner = std::dynamic_pointer_cast<ActivityIndicator>(_indicator)) spinner->setColor(color);
}

void ProgressHUD::updateIndicator() {
  // In customView mode an equal mode is not enough, because the view itself may have been
  // exchanged.
  bool same = _mode == _indicatorMode && (_mode != ProgressHUDMode::customView || _indicator == _customView);
  if (same && _indicator) return;
  // A custom view may have been moved to another parent in the meantime, so it is taken out only
  // if it still sits in the box.
  if (_indicator && _indicator->superview() == _bezel) _indicator->removeFromSuperview();
  _indicator.reset();
  _indicatorMode = _mode;
  switch (_mode) {
    case ProgressHUDMode::indeterminate: {
      auto spinner = ActivityIndicator::create(ActivityIndicator::Style::whiteLarge);
      spinner->setColor(_indicatorColor);
      spinner->startAnimating();
      spinner->sizeToFit();
      _indicator = spinner;
      break;
    }
    case ProgressHUDMode::determinate:
    case ProgressHUDMode::determinateHorizontalBar:
    case ProgressHUDMode::annularDeterminate: {
      HUDIndicatorView::Kind kind = _mode == ProgressHUDMode::determinate ? HUDIndicatorView::Kind::pie
                                    : _mode == ProgressHUDMode::annularDeterminate ? HUDIndicatorView::Kind::ring
                                                                                   : HUDIndicatorView::Kind::bar;
      auto drawing = HUDIndicatorView::create(kind);
      drawing->setProgress(_progress);
      _indicator = drawing;
      break;
    }
    case ProgressHUDMode::customView:
      _indicator = _customView;
      break;
    // Leaves _indicator null, which layoutSubviews() treats as a part of zero size.
    case ProgressHUDMode::text:
      break;
  }
  if (_indicator) _bezel->addSubview(_indicator);
}

// --- Box ---

void ProgressHUD::setXOffset(double offset) {
  _xOffset = offset;
  setNeedsLayout();
}

void ProgressHUD::setYOffset(double offset) {
  _yOffset = offset;
  setNeedsLayout();
}

void ProgressHUD::setMargin(double margin) {
  _margin = margin;
  setNeedsLayout();
}

void ProgressHUD::setCornerRadius(double radius) {
  _cornerRadius = radius;
  updateBezel();
}

void ProgressHUD::setOpacity(double opacity) {
  _opacity = opacity;
  updateBezel();
}

void ProgressHUD::setColor(std::optional<graphics::Color> color) {
  _color = color;
  updateBezel();
}

void ProgressHUD::setDimBackground(bool dim) {
  _dimBackground = dim;
  updateBezel();
}

void ProgressHUD::setMinSize(Size size) {
  _minSize = size;
  setNeedsLayout();
}

void ProgressHUD::setSquare(bool square) {
  _square = square;
  setNeedsLayout();
}

void ProgressHUD::updateBezel() {
  // A colour that was set replaces the black box altogether, and _opacity then has no effect.
  _bezel->setBackgroundColor(_color.value_or(graphics::Color::black().withAlpha(_opacity)));
  _bezel->layer()->setCornerRadius(_cornerRadius);
  setBackgroundColor(_dimBackground ? graphics::Color::black().withAlpha(kDimAlpha) : graphics::Color::clear());
}

// --- Layout ---

void ProgressHUD::setCoverInsets(const EdgeInsets& insets) {
  _coverInsets = insets;
  followSuperview();
  setNeedsLayout();
}

// Fits the HUD to its superview's bounds less the cover insets: in a view of 320 by 480 a top
// inset of 64 gives y 64 and height 416. The frame is written only when it differs, because each
// layout pass calls this too.
void ProgressHUD::followSuperview() {
  auto parent = superview();
  if (!parent) return;
  const Rect bounds = parent->bounds();
  const Rect covered{bounds.x() + _coverInsets.left, bounds.y() + _coverInsets.top,
                     std::max(0.0, bounds.width() - _coverInsets.left - _coverInsets.right),
                     std::max(0.0, bounds.height() - _coverInsets.top - _coverInsets.bottom)};
  if (frame() != covered) setFrame(covered);
}

void ProgressHUD::didMoveToSuperview() {
  View::didMoveToSuperview();
  followSuperview();
}

void ProgressHUD::layoutSubviews() {
  View::layoutSubviews();
  // Comes before the bounds are read, since it may resize the HUD.
  followSuperview();
  Rect bounds = this->bounds();
  // Two margins lie inside the box and two outside it: a width of 320 with margins of 20 leaves
  // 240 for content, and so a box of at most 280 before squaring and minimum size.
  double maxWidth = std::max(0.0, bounds.width() - 4 * _margin);

  Size indicatorSize = _indicator ? _indicator->bounds().size : Size{};
  // An indicator that has no size of its own yet is asked for the one it wants.
  if (_indicator && (indicatorSize.width <= 0 || indicatorSize.height <= 0)) {
    indicatorSize = _indicator->sizeThatFits({maxWidth, bounds.height()});
  }
  indicatorSize.width = std::min(indicatorSize.width, maxWidth);
  Size total{indicatorSize.width, indicatorSize.height};

  Size labelSize = _labelText.empty() ? Size{} : _label->sizeThatFits({maxWidth, 10000});
  labelSize.width = std::min(labelSize.width, maxWidth);
  total.width = std::max(total.width, labelSize.width);
  total.height += labelSize.height;
  // Padding goes only between two parts that are both present, and the same tests return below
  // when the parts are placed.
  if (labelSize.height > 0 && indicatorSize.height > 0) total.height += kPadding;

  // The details text gets the height left by the parts above it: 480 high with margins of 20, a
  // padding of 4 and 60 already used leaves 336. Longer text is cut to that height.
  double remaining = std::max(0.0, bounds.height() - total.height - kPadding - 4 * _margin);
  Size detailsSize = _detailsText.empty() ? Size{} : _detailsLabel->sizeThatFits({maxWidth, remaining});
  detailsSize.width = std::min(detailsSize.width, maxWidth);
  detailsSize.height = std::min(detailsSize.height, remaining);
  total.width = std::max(total.width, detailsSize.width);
  total.height += detailsSize.height;
  if (detailsSize.height > 0 && (indicatorSize.height > 0 || labelSize.height > 0)) total.height += kPadding;

  total.width += 2 * _margin;
  total.height += 2 * _margin;
  if (_square) {
    double side = std::max(total.width, total.height);
    total = {side, side};
  }
  // Applied after squaring, so the minimum size has the last word on each side.
  total.width = std::max(total.width, _minSize.width);
  total.height = std::max(total.height, _minSize.height);

  Rect box(std::round((bounds.width() - total.width) / 2 + _xOffset),
           std::round((bounds.height() - total.height) / 2 + _yOffset), total.width, total.height);
  // Layout can run while a zoom transform is set. The frame is assigned under the identity
  // transform and the old one put back, so the scale does not distort the box's size.
  AffineTransform transform = _bezel->transform();
  _bezel->setTransform(AffineTransform::identity());
  _bezel->setFrame(box);
  _bezel->setTransform(transform);

  double contentHeight = total.height - 2 * _margin;
  double used = indicatorSize.height + labelSize.height + detailsSize.height;
  if (labelSize.height > 0 && indicatorSize.height > 0) used += kPadding;
  if (detailsSize.height > 0 && (indicatorSize.height > 0 || labelSize.height > 0)) used += kPadding;
  // Extra height from squaring or the minimum size is split evenly above and below: 100 available
  // and 60 used starts the content 20 below the margin.
  double y = _margin + std::max(0.0, (contentHeight - used) / 2);
  // Child frames are in the box's own coordinates, so the centre comes from its width and not from
  // the HUD's.
  double centerX = total.width / 2;
  if (_indicator) {
    _indicator->setFrame({std::round(centerX - indicatorSize.width / 2), y, indicatorSize.width, indicatorSize.height});
    y += indicatorSize.height;
  }
  if (labelSize.height > 0) {
    if (indicatorSize.height > 0) y += kPadding;
    _label->setFrame({std::round(centerX - labelSize.width / 2), y, labelSize.width, labelSize.height});
    y += labelSize.height;
  }
  // An empty label keeps its last frame, so it is hidden instead of being resized.
  _label->setHidden(labelSize.height <= 0);
  if (detailsSize.height > 0) {
    if (indicatorSize.height > 0 || labelSize.height > 0) y += kPadding;
    _detailsLabel->setFrame({std::round(centerX - detailsSize.width / 2), y, detailsSize.width, detailsSize.height});
  }
  _detailsLabel->setHidden(detailsSize.height <= 0);
}

}  // namespace ui
