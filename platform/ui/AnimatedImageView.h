// A view that plays an AnimatedImage by itself, frame by frame at the
// frames' own durations, on timers of the chosen run-loop mode: Default
// pauses while a scroll view is dragged, Common keeps playing.
//
// It plays while it has an animated picture and autoPlayAnimatedImage is on
// (the default); stopPlaying() holds the current frame.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ImageView.h"

namespace graphics {
class AnimatedImage;
}

namespace ui {

class AnimatedImageView : public ImageView {
 public:
  using AnimatedImagePtr = std::shared_ptr<const graphics::AnimatedImage>;

  // Sized to the picture.
  static std::shared_ptr<AnimatedImageView> create(AnimatedImagePtr image);
  static std::shared_ptr<AnimatedImageView> create(const Rect& frame = {});

  const AnimatedImagePtr& animatedImage() const { return _animatedImage; }
  // Shows the first frame and, with autoplay, starts playing.
  void setAnimatedImage(AnimatedImagePtr image);

  bool autoPlayAnimatedImage() const { return _autoPlay; }
  void setAutoPlayAnimatedImage(bool autoPlay);
  foundation::RunLoopMode runloopMode() const { return _runloopMode; }
  // Takes effect from the next frame.
  void setRunloopMode(foundation::RunLoopMode mode) { _runloopMode = mode; }

  void startPlaying();
  void stopPlaying();
  bool isPlaying() const { return _playTimer.isValid(); }
  std::size_t currentAnimatedImageIndex() const { return _animatedIndex; }

 protected:
  explicit AnimatedImageView(const Rect& frame);

 private:
  void showFrame(std::size_t index);
  void scheduleNextAnimatedFrame();

  AnimatedImagePtr _animatedImage;
  bool _autoPlay = true;
  foundation::RunLoopMode _runloopMode = foundation::RunLoopMode::Common;
  std::size_t _animatedIndex = 0;
  foundation::Timer _playTimer;
};

}  // namespace ui
