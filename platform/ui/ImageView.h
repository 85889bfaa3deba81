// A view that shows a picture, placed by its content mode.
//
// It can also play pictures in turn (animationImages, like a flip book, on
// the run loop's clock in every mode) and plays an animated picture (GIF or
// animated WebP) frame by frame at the frames' own durations; the animated
// picture only advances while the run loop is in its default mode, so it
// pauses while a scroll view is dragged.
//
// It is the net layer's image target: net::ImageViewLoader::setImageWithURL
// loads a picture from a URL into it.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageTarget.h"
#include "platform/ui/View.h"

namespace ui {

class ImageView : public View, public net::ImageTarget {
 public:
  using ImagePtr = std::shared_ptr<const graphics::Image>;

  // Sized to the picture.
  static std::shared_ptr<ImageView> create(ImagePtr image = nullptr);
  static std::shared_ptr<ImageView> create(const Rect& frame);

  const ImagePtr& image() const { return _image; }
  // Its bounds in the screen's pixels.
  Size displayPixelSize() const override;
  // Out of any window, a picture loaded from a URL waits for one.
  bool waitsToBeSeen() const override;
  const ImagePtr& highlightedImage() const { return _highlightedImage; }
  void setHighlightedImage(ImagePtr image);
  bool isHighlighted() const { return _highlighted; }
  void setHighlighted(bool highlighted);

  const std::vector<ImagePtr>& animationImages() const { return _animationImages; }
  void setAnimationImages(std::vector<ImagePtr> images);
  // Seconds for one pass; 0 means 1/30 s per picture.
  double animationDuration() const { return _animationDuration; }
  void setAnimationDuration(double seconds) { _animationDuration = seconds; }
  // Passes to play; 0 repeats forever.
  int animationRepeatCount() const { return _animationRepeatCount; }
  void setAnimationRepeatCount(int count) { _animationRepeatCount = count; }
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return _flipTimer.isValid(); }

  // The frame shown of an animated picture (0 for a still one).
  std::size_t currentFrameIndex() const { return _frameIndex; }
  // What is drawn now: the animation's picture, the highlighted picture, the
  // animated picture's current frame, or the picture.
  ImagePtr displayedImage() const;

  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  void renderContent(graphics::RenderNode& node) const override;
  void didMoveToWindow() override;

 protected:
  explicit ImageView(const Rect& frame);
  // A picture the loader set that has too few pixels for the new size is
  // loaded again for it.
  void boundsSizeDidChange(Size oldSize) override;
  void showImage(ImagePtr image) override;

 private:
  void scheduleNextFrame();
  void advanceFlipBook();

  ImagePtr _image;
  ImagePtr _highlightedImage;
  bool _highlighted = false;
  std::vector<ImagePtr> _animationImages;
  double _animationDuration = 0;
  int _animationRepeatCount = 0;
  std::size_t _flipIndex = 0;
  int _passesDone = 0;
  foundation::Timer _flipTimer;
  std::size_t _frameIndex = 0;
  foundation::Timer _frameTimer;
};

}  // namespace ui
