/*
 * Plays an animated picture by handing one frame after another to ImageView's setImage. Each frame
 * gets its own one-shot timer, whose callback advances _animatedIndex, shows that frame and
 * schedules the next. _playTimer doubles as the playing state, so stopping means invalidating it,
 * and the index stays where it was for a later start.
 */
#include "platform/ui/AnimatedImageView.h"

#include "platform/graphics/AnimatedImage.h"

namespace ui {

namespace {
// A frame without a duration stays this long, as ImageView plays them.
constexpr double kAnimatedViewDefaultFrameDuration = 0.1;
}  // namespace

std::shared_ptr<AnimatedImageView> AnimatedImageView::create(AnimatedImagePtr image) {
  Size size = image ? image->size() : Size();
  std::shared_ptr<AnimatedImageView> view(new AnimatedImageView(Rect(0, 0, size.width, size.height)));
  view->setAnimatedImage(std::move(image));
  return view;
}

std::shared_ptr<AnimatedImageView> AnimatedImageView::create(const Rect& frame) {
  return std::shared_ptr<AnimatedImageView>(new AnimatedImageView(frame));
}

AnimatedImageView::AnimatedImageView(const Rect& frame) : ImageView(frame) {}

void AnimatedImageView::setAnimatedImage(AnimatedImagePtr image) {
  // Must come first: with the old timer still valid, startPlaying below would return early and the
  // new picture's first frame would run on the old one's time.
  stopPlaying();
  _animatedImage = std::move(image);
  _animatedIndex = 0;
  showFrame(0);
  if (_autoPlay) startPlaying();
}

void AnimatedImageView::setAutoPlayAnimatedImage(bool autoPlay) {
  _autoPlay = autoPlay;
  if (_autoPlay) startPlaying();
}

void AnimatedImageView::startPlaying() {
  if (isPlaying() || !_animatedImage || _animatedImage->frameCount() < 2) return;
  scheduleNextAnimatedFrame();
}

void AnimatedImageView::stopPlaying() { _playTimer.invalidate(); }

void AnimatedImageView::showFrame(std::size_t index) {
  setImage(_animatedImage ? _animatedImage->frameAt(index) : nullptr);
}

void AnimatedImageView::scheduleNextAnimatedFrame() {
  double duration = _animatedImage->frameDurationAt(_animatedIndex);
  if (duration <= 0) duration = kAnimatedViewDefaultFrameDuration;
  // A weak reference, so a waiting timer doesn't keep the view alive.
  std::weak_ptr<Responder> weak = weak_from_this();
  _playTimer = foundation::Timer::once(
      duration,
      [weak] {
        auto self = std::static_pointer_cast<AnimatedImageView>(weak.lock());
        if (!self || !self->_animatedImage || self->_animatedImage->frameCount() < 2) return;
        // Wraps to the start: with 3 frames, index 2 is followed by 0.
        self->_animatedIndex = (self->_animatedIndex + 1) % self->_animatedImage->frameCount();
        self->showFrame(self->_animatedIndex);
        self->scheduleNextAnimatedFrame();
      },
      _runloopMode);
}

}  // namespace ui
