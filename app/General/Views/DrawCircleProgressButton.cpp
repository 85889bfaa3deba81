/*
 * Draws the button from shape layers that are built on first use. create() adds the track ring,
 * which carries the disc as its sublayer, and startAnimationDuration() adds the progress ring on
 * top. Both rings share one cached path, and the progress ring empties by animating the start of
 * its stroke. When that animation stops, animationDidStop() hands over to the stored block.
 */
#include "app/General/Views/DrawCircleProgressButton.h"

#include <numbers>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/ShapeLayer.h"

namespace {

constexpr double kTop = -std::numbers::pi / 2;
// Exactly 2π after kTop, so an arc between the two is a closed circle that begins and ends at the
// top.
constexpr double kFullTurnEnd = 3 * std::numbers::pi / 2;

}  // namespace

std::shared_ptr<DrawCircleProgressButton> DrawCircleProgressButton::create(const ui::Rect& frame) {
  std::shared_ptr<DrawCircleProgressButton> button(new DrawCircleProgressButton(frame));
  button->setBackgroundColor(graphics::Color::clear());
  button->layer()->addSublayer(button->trackLayer());
  return button;
}

const graphics::BezierPath& DrawCircleProgressButton::bezierPath() {
  if (!_bezierPath) {
    const ui::Rect frame = this->frame();
    _bezierPath = graphics::BezierPath::arc({frame.width() * 0.5, frame.height() * 0.5},
                                            static_cast<float>(frame.height() * 0.5), kTop, kFullTurnEnd, true);
  }
  return *_bezierPath;
}

const std::shared_ptr<ui::ShapeLayer>& DrawCircleProgressButton::trackLayer() {
  if (!_trackLayer) {
    const ui::Rect frame = this->frame();
    _trackLayer = ui::ShapeLayer::create();
    _trackLayer->setFrame(bounds());
    _trackLayer->setFillColor(graphics::Color::clear());
    _trackLayer->setLineWidth(effectiveLineWidth());
    _trackLayer->setStrokeColor(_trackColor.value_or(graphics::Color::rgba(0, 0, 0, 0.4)));
    _trackLayer->setStrokeStart(0);
    _trackLayer->setStrokeEnd(1);
    _trackLayer->setPath(bezierPath());

    _discLayer = ui::ShapeLayer::create();
    // The disc's path is in the coordinates of its own layer, which starts at (3, 3), so the arc's
    // centre is moved back by 3. In a 40 x 40 button the centre is 3 + 17 = 20, the same as the
    // ring's, and the radius is 18.5.
    _discLayer->setFrame({3, 3, frame.width() - 3, frame.height() - 3});
    _discLayer->setFillColor(_fillColor.value_or(graphics::Color::rgba(0, 0, 0, 0.72)));
    _discLayer->setPath(graphics::BezierPath::arc({frame.width() * 0.5 - 3, frame.height() * 0.5 - 3},
                                                  static_cast<float>(frame.height() * 0.5 - 1.5), kTop, kFullTurnEnd,
                                                  true));
    _trackLayer->addSublayer(_discLayer);
  }
  return _trackLayer;
}

const std::shared_ptr<ui::ShapeLayer>& DrawCircleProgressButton::progressLayer() {
  if (!_progressLayer) {
    _progressLayer = ui::ShapeLayer::create();
    _progressLayer->setFrame(bounds());
    _progressLayer->setFillColor(graphics::Color::clear());
    _progressLayer->setLineWidth(effectiveLineWidth());
    _progressLayer->setLineCap(ui::ShapeLayer::LineCap::butt);
    _progressLayer->setStrokeColor(_progressColor.value_or(UIColorUtilitys::changeColorToRGB("f5c32d")));
    _progressLayer->setStrokeEnd(1);
    _progressLayer->setPath(bezierPath());

    // The stroke is visible from strokeStart to strokeEnd, which stays at 1. At a value of 0.25
    // the first quarter clockwise from the top is gone.
    auto countdown = ui::BasicAnimation::create("strokeStart");
    countdown->setFromValue(ui::AnimatableValue(0.0));
    countdown->setToValue(ui::AnimatableValue(1.0));
    countdown->setDuration(_animationDuration);
    // Together with the next line this holds strokeStart at 1 after the end; otherwise the full
    // ring would come back.
    countdown->setFillMode(ui::FillMode::forwards);
    countdown->setRemovedOnCompletion(false);
    // The button owns the layer and the layer holds the animation, so a strong pointer here would
    // keep the button alive in a cycle.
    std::weak_ptr<DrawCircleProgressButton> weak =
        std::static_pointer_cast<DrawCircleProgressButton>(sharedView());
    countdown->onStop = [weak](bool finished) {
      if (auto button = weak.lock()) button->animationDidStop(finished);
    };
    _progressLayer->addAnimation(countdown);
  }
  return _progressLayer;
}

void DrawCircleProgressButton::startAnimationDuration(double duration, std::function<void()> block) {
  _myBlock = std::move(block);
  // Must be stored before progressLayer() runs, because the first call there copies it into the
  // animation.
  _animationDuration = duration;
  layer()->addSublayer(progressLayer());
}

void DrawCircleProgressButton::animationDidStop(bool finished) {
  // An animation that is cut short passes false, and then the block does not run.
  if (finished && _myBlock) _myBlock();
}
