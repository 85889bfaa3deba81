/*
 * Runs the marquee as a chain of steps that call each other: startRotatelLabel() flips in the next
 * text, startLateralMoveLabel() slides it if it is too wide, and displayWithHavePassedDuration()
 * waits before the next flip. guardStep() decides before each flip and slide whether the chain
 * goes on. _animated stays true while a chain is under way, including its wait, which keeps
 * startAnimation() from starting a second one.
 */
#include "app/General/Views/KPMarqueeView.h"

#include <numbers>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/KPMarqueeLabelModel.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<KPMarqueeView> KPMarqueeView::create(const ui::Rect& frame) {
  return std::shared_ptr<KPMarqueeView>(new KPMarqueeView(frame));
}

void KPMarqueeView::didMoveToSuperview() {
  ui::View::didMoveToSuperview();
  setClipsToBounds(true);
}

std::shared_ptr<ui::ScrollView> KPMarqueeView::scrollView() {
  // The superview owns the scroll view and this class holds it weakly, so it is made anew if it
  // has gone.
  if (auto existing = _scrollView.lock()) return existing;
  auto scroll = ui::ScrollView::create(bounds());
  scroll->setBackgroundColor(graphics::Color::clear());
  scroll->setUserInteractionEnabled(false);
  scroll->setScrollsToTop(false);
  addSubview(scroll);
  _scrollView = scroll;
  return scroll;
}

std::shared_ptr<ui::Label> KPMarqueeView::textLabel() {
  if (auto existing = _textLabel.lock()) return existing;
  // Starts with no width; each flip sets the width measured for its text.
  auto label = ui::Label::create({0, 0, 0, bounds().height()});
  label->setTextColor(UIColorUtilitys::changeColorToRGB("e1e1e1"));
  label->setFont(graphics::Font::systemFont(KPMarqueeLabelModel::kFontSize));
  scrollView()->addSubview(label);
  _textLabel = label;
  return label;
}

void KPMarqueeView::resetSource(const std::vector<std::string>& texts) {
  _sourceArray.clear();
  for (const auto& text : texts) _sourceArray.push_back(KPMarqueeLabelModel::create(text));
  startAnimation();
}

void KPMarqueeView::startAnimation() {
  _index = 0;
  // Also withdraws a pause that the running chain has not reached yet; that chain then simply
  // continues.
  _waitForAnimatedStop = false;
  if (!_animated) startRotatelLabel();
}

void KPMarqueeView::pause() { _waitForAnimatedStop = true; }

void KPMarqueeView::resume() { startAnimation(); }

std::optional<std::string> KPMarqueeView::currentText() {
  if (_index < 0 || static_cast<std::size_t>(_index) >= _sourceArray.size()) return std::nullopt;
  return textLabel()->text();
}

bool KPMarqueeView::guardStep() {
  // Without a display block the answer is no. Stopping clears _animated, so a later
  // startAnimation() or resume() can begin a new chain; nothing restarts it by itself.
  if (_isDisplayedInScreen && _isDisplayedInScreen() && !_sourceArray.empty() && !_waitForAnimatedStop) return true;
  _animated = false;
  return false;
}

void KPMarqueeView::startRotatelLabel() {
  if (!guardStep()) return;
  const long count = static_cast<long>(_sourceArray.size());
  // Wraps after the last text: with three texts 2 is followed by 0, and a single text stays at 0.
  _index = _index < count - 1 ? _index + 1 : 0;
  _animated = true;
  auto scroll = scrollView();
  // The previous text may have left the strip scrolled to its end.
  scroll->setContentOffset({0, scroll->contentOffset().y});

  const auto& model = _sourceArray[static_cast<std::size_t>(_index)];
  auto label = textLabel();
  label->setText(model->text());
  ui::Rect frame = label->frame();
  frame.size.width = model->size().width;
  label->setFrame(frame);

  // A quarter turn about the horizontal axis puts the label edge-on and out of sight; the
  // animation turns it back to face the viewer.
  label->layer()->setTransform3D(ui::Transform3D::rotationX(std::numbers::pi / 2));
  std::weak_ptr<KPMarqueeView> weak = std::static_pointer_cast<KPMarqueeView>(sharedView());
  ui::View::animate(
      kFlipDuration, [label] { label->setTransform(ui::AffineTransform::identity()); },
      foundation::guard(weak, [this](bool) { startLateralMoveLabel(); }));
}

void KPMarqueeView::startLateralMoveLabel() {
  if (!guardStep()) return;
  if (_index < 0 || static_cast<std::size_t>(_index) >= _sourceArray.size()) _index = 0;
  const auto model = _sourceArray[static_cast<std::size_t>(_index)];
  auto label = textLabel();
  auto scroll = scrollView();
  // The distance that brings the text's end to the strip's right edge. A text 225 wide in a strip
  // of 150 slides 75, over the model's 3 seconds. Text that fits skips the slide.
  const double overflow = label->frame().width() - scroll->frame().width();
  if (overflow <= 0) {
    displayWithHavePassedDuration(0);
    return;
  }
  std::weak_ptr<KPMarqueeView> weak = std::static_pointer_cast<KPMarqueeView>(sharedView());
  const double duration = model->duration();
  ui::View::animate(
      duration, [scroll, overflow] { scroll->setContentOffset({overflow, scroll->contentOffset().y}); },
      foundation::guard(weak, [this, duration](bool) { displayWithHavePassedDuration(duration); }));
}

void KPMarqueeView::displayWithHavePassedDuration(double passed) {
  // Time spent sliding counts towards the 3 seconds: no slide waits 3, a slide of 2 waits 1, and a
  // slide of 3 or more still waits 1 so that the end can be read.
  const double wait = kHoldSeconds - passed > 0 ? kHoldSeconds - passed : 1;
  std::weak_ptr<KPMarqueeView> weak = std::static_pointer_cast<KPMarqueeView>(sharedView());
  foundation::dispatch::after(wait, foundation::guard(weak, [this] { startRotatelLabel(); }));
}
