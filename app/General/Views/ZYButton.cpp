/*
 * Extends the platform button with a choice of image and title arrangements, block callbacks, a
 * press animation and a larger touch area. Control events and long presses both pass through
 * clickWithBlock, which runs the stored block with a Sender naming its source. Layout properties
 * are only stored by their setters and take effect in the next layoutSubviews, which also
 * registers the bounce handlers when that is enabled.
 */
#include "app/General/Views/ZYButton.h"

#include "platform/foundation/Guard.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"

std::shared_ptr<ZYButton> ZYButton::create(const ui::Rect& frame) {
  std::shared_ptr<ZYButton> button(new ZYButton(frame));
  button->titleLabel()->setTextAlignment(graphics::TextAlignment::center);
  return button;
}

ZYButton::ZYButton(const ui::Rect& frame) : ui::Button(frame, ui::ButtonType::custom) {}

void ZYButton::buttonWithControlEvent(ui::ControlEvents events, Block block) {
  // The block is replaced before the early return below, so a repeated call for the same events
  // still swaps in the new one.
  _block = std::move(block);
  // Registering the same events again adds nothing.
  auto added = static_cast<ui::ControlEvents>(static_cast<unsigned>(events) & ~static_cast<unsigned>(_clickEvents));
  // With touchDown already registered, asking for touchDown and touchUpInside adds only
  // touchUpInside; a second target for touchDown would run the block twice per touch.
  if (added == ui::ControlEvents::none) return;
  _clickEvents = _clickEvents | added;
  std::weak_ptr<ZYButton> weak = std::static_pointer_cast<ZYButton>(sharedView());
  addTarget(added, foundation::guard(weak, [this](ui::Control&) { clickWithBlock(Sender{this, nullptr}); }));
}

void ZYButton::buttonWithLongPressEventAfterduration(double duration, Block block) {
  _block = std::move(block);
  std::weak_ptr<ZYButton> weak = std::static_pointer_cast<ZYButton>(sharedView());
  // The Sender carries a null button here, which lets the shared block tell a long press from a
  // control event.
  auto press = ui::LongPressGestureRecognizer::create(foundation::guard(
      weak, [this](ui::GestureRecognizer& recognizer) { clickWithBlock(Sender{nullptr, &recognizer}); }));
  press->setMinimumPressDuration(duration);
  addGestureRecognizer(press);
}

void ZYButton::clickWithBlock(const Sender& sender) {
  // The block may release the button, for example by closing its screen, so a reference is held
  // until it returns.
  auto protector = sharedView();
  if (_block) _block(sender);
}

void ZYButton::rippleEffect() {
  // layoutSubviews calls this on each pass while the effect is enabled; the flag keeps the
  // handlers from piling up.
  if (_rippleRegistered) return;
  _rippleRegistered = true;
  std::weak_ptr<ZYButton> weak = std::static_pointer_cast<ZYButton>(sharedView());
  addTarget(ui::ControlEvents::touchDown, foundation::guard(weak, [this](ui::Control&) { pressedEvent(); }));
  addTarget(ui::ControlEvents::touchUpInside | ui::ControlEvents::touchUpOutside,
            foundation::guard(weak, [this](ui::Control&) { unpressedEvent(); }));
}

void ZYButton::pressedEvent() {
  // Dropping any scale left by an earlier bounce makes each press start from full size.
  setTransform(ui::AffineTransform::identity());
  std::weak_ptr<ZYButton> weak = std::static_pointer_cast<ZYButton>(sharedView());
  auto scaleTo = [weak](double scale) {
    return [weak, scale] {
      if (auto button = weak.lock()) button->setTransform(ui::AffineTransform::scale(scale, scale));
    };
  };
  ui::View::animateKeyframes(0.5, 0, ui::AnimationOptions::none, [scaleTo] {
    // Starts and lengths are fractions of the 0.5 seconds: the button reaches 1.5 at about 0.17 s,
    // 0.8 at about 0.33 s and its normal size at 0.5 s.
    ui::View::addKeyframe(0, 1.0 / 3, scaleTo(1.5));
    ui::View::addKeyframe(1.0 / 3, 1.0 / 3, scaleTo(0.8));
    ui::View::addKeyframe(2.0 / 3, 1.0 / 3, scaleTo(1.0));
  });
}

void ZYButton::unpressedEvent() {
  std::weak_ptr<ZYButton> weak = std::static_pointer_cast<ZYButton>(sharedView());
  ui::View::animate(0.1, [weak] {
    if (auto button = weak.lock()) button->setTransform(ui::AffineTransform::scale(1.0, 1.0));
  });
}

void ZYButton::setEnlargeEdge(double margin) { setEnlargeEdgeWithTop(margin, margin, margin, margin); }

void ZYButton::setEnlargeEdgeWithTop(double top, double right, double bottom, double left) {
  _enlargeTop = static_cast<float>(top);
  _enlargeRight = static_cast<float>(right);
  _enlargeBottom = static_cast<float>(bottom);
  _enlargeLeft = static_cast<float>(left);
}

ui::Rect ZYButton::enlargedRect() const {
  const ui::Rect bounds = this->bounds();
  // These tests ask whether a margin was set, not whether it is zero. The setter fills all four
  // together, so they are either all set or all unset.
  if (!_enlargeTop || !_enlargeRight || !_enlargeBottom || !_enlargeLeft) return bounds;
  // A margin of 10 on every side turns bounds of 0, 0, 40, 20 into -10, -10, 60, 40.
  return {bounds.x() - *_enlargeLeft, bounds.y() - *_enlargeTop, bounds.width() + *_enlargeLeft + *_enlargeRight,
          bounds.height() + *_enlargeTop + *_enlargeBottom};
}

bool ZYButton::pointInside(ui::Point point, const ui::Event* event) const {
  const ui::Rect rect = enlargedRect();
  // With no margins, or all of them zero, the platform's own hit test decides.
  if (rect == bounds()) return ui::Button::pointInside(point, event);
  return rect.contains(point);
}

void ZYButton::shadowWithRadius(double radius, const graphics::Color& shadowColor, ui::Size shadowOffset,
                                double shadowOpacity) {
  layer()->setShadowColor(shadowColor);
  layer()->setShadowOffset(shadowOffset);
  layer()->setShadowOpacity(static_cast<float>(shadowOpacity));
  layer()->setShadowRadius(radius);
}

void ZYButton::layoutSubviews() {
  // The platform's layout runs first: the cases below overwrite its frames, case 2 reuses its
  // title height, and case 4 keeps its arrangement.
  ui::Button::layoutSubviews();
  const double width = bounds().width();
  const double height = bounds().height();
  const double ratio = _imageWidthToHeightRatio;
  auto image = imageView();
  auto title = titleLabel();
  switch (_type) {
    case 0: {
      // The image takes the full width and the ratio gives its height. At 60 by 70 with ratio 1.5
      // and gap 5, the image is 40 high and the title runs from y 45 for the remaining 25.
      const double imageHeight = width / ratio;
      image->setFrame({0, 0, width, imageHeight});
      const double titleY = imageHeight + _gap;
      title->setFrame({0, titleY, width, height - titleY});
      break;
    }
    case 1: {
      const double imageHeight = width / ratio;
      // The same numbers put the image at y 30, with the title in the 25 above the gap.
      image->setFrame({0, height - imageHeight, width, imageHeight});
      title->setFrame({0, 0, width, height - imageHeight - _gap});
      break;
    }
    case 2: {
      // Here the height is fixed and the ratio gives the width: at 150 by 40 with ratio 1.5 and
      // gap 10, the image is 60 wide and the title gets 80 from x 70.
      const ui::Rect imageFrame{0, 0, height * ratio, height};
      image->setFrame(imageFrame);
      const double titleWidth = width - imageFrame.width() - _gap;
      const double titleHeight = title->frame().height();
      // The title keeps its own height and is centred on the image's middle: a title 16 high
      // beside an image 40 high starts at y 12.
      title->setFrame({imageFrame.maxX() + _gap, imageFrame.midY() - titleHeight / 2, titleWidth, titleHeight});
      title->setTextAlignment(graphics::TextAlignment::left);
      break;
    }
    case 3: {
      const double imageWidth = height * ratio;
      image->setFrame({width - imageWidth, 0, imageWidth, height});
      // The title fills what the image and gap leave on the left; right alignment keeps its text
      // next to the image.
      title->setFrame({0, 0, width - _gap - imageWidth, height});
      title->setTextAlignment(graphics::TextAlignment::right);
      break;
    }
    case 4:
      title->setTextAlignment(graphics::TextAlignment::center);
      break;
    default:
      break;
  }
  if (_rippleEffectEnabled) rippleEffect();
}
