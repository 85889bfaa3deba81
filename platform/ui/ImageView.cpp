/*
 * Chooses which picture a view shows and keeps two independent timers that change it. One steps
 * through the frames of an animated picture, the other through a list of separate pictures; both
 * advance an index and ask for a redraw, and displayedImage() then picks the picture by priority.
 * Moves into a window and changes of size are passed on to the image loader.
 */
#include "platform/ui/ImageView.h"

#include "platform/graphics/RenderNode.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Screen.h"

namespace ui {

std::shared_ptr<ImageView> ImageView::create(ImagePtr image) {
  Rect frame(0, 0, image ? image->size().width : 0, image ? image->size().height : 0);
  std::shared_ptr<ImageView> view(new ImageView(frame));
  view->setImage(std::move(image));
  return view;
}

std::shared_ptr<ImageView> ImageView::create(const Rect& frame) {
  return std::shared_ptr<ImageView>(new ImageView(frame));
}

ImageView::ImageView(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

void ImageView::showImage(ImagePtr image) {
  // Setting the same picture again lets its animation run on instead of starting over at frame 0.
  if (image == _image) return;
  Size oldSize = _image ? _image->size() : Size();
  _image = std::move(image);
  _frameIndex = 0;
  _frameTimer.invalidate();
  if (_image && _image->isAnimated()) scheduleNextFrame();
  // The intrinsic size is invalidated just when it differs, so swapping pictures of equal size
  // asks for a redraw alone.
  if ((_image ? _image->size() : Size()) != oldSize) invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

Size ImageView::displayPixelSize() const {
  const double scale = Screen::mainScreen().scale();
  return {bounds().size.width * scale, bounds().size.height * scale};
}

bool ImageView::waitsToBeSeen() const { return !window(); }

void ImageView::didMoveToWindow() {
  View::didMoveToWindow();
  if (!window()) return;
  if (auto self = std::static_pointer_cast<ImageView>(weak_from_this().lock())) net::ImageViewLoader::startWaitingLoad(self);
}

void ImageView::boundsSizeDidChange(Size oldSize) {
  View::boundsSizeDidChange(oldSize);
  // Empty until a shared_ptr owns the view, for example during construction; shared_from_this()
  // would throw there.
  auto self = std::static_pointer_cast<ImageView>(weak_from_this().lock());
  if (_image && self) net::ImageViewLoader::displaySizeDidChange(self, _image);
}

void ImageView::setHighlightedImage(ImagePtr image) {
  _highlightedImage = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  _highlighted = highlighted;
  setNeedsDisplay();
}

void ImageView::setAnimationImages(std::vector<ImagePtr> images) {
  // Stopped first, so the flip index goes back to 0 and cannot point past the end of the new list.
  stopAnimating();
  _animationImages = std::move(images);
}

void ImageView::scheduleNextFrame() {
  const auto& frames = _image->frames();
  if (frames.size() < 2) return;
  double duration = frames[_frameIndex % frames.size()].duration;
  if (duration <= 0) duration = 0.1;
  std::weak_ptr<Responder> weak = weak_from_this();
  // A one-shot timer, set again after each frame, since every frame can have its own duration. The
  // weak pointer lets the view be destroyed while a frame is pending.
  _frameTimer = foundation::Timer::once(
      duration,
      [weak] {
        auto self = std::static_pointer_cast<ImageView>(weak.lock());
        if (!self || !self->_image) return;
        self->_frameIndex = (self->_frameIndex + 1) % self->_image->frames().size();
        self->setNeedsDisplay();
        self->scheduleNextFrame();
      },
      foundation::RunLoopMode::Default);
}

void ImageView::startAnimating() {
  if (_animationImages.empty() || isAnimating()) return;
  _flipIndex = 0;
  _passesDone = 0;
  double duration = _animationDuration > 0 ? _animationDuration
                                           : static_cast<double>(_animationImages.size()) / 30.0;
  // Three pictures with no set duration take 3/30 s a pass, one every 1/30 s.
  double interval = duration / static_cast<double>(_animationImages.size());
  std::weak_ptr<Responder> weak = weak_from_this();
  _flipTimer = foundation::Timer::repeating(
      interval,
      [weak] {
        if (auto self = std::static_pointer_cast<ImageView>(weak.lock())) self->advanceFlipBook();
      },
      foundation::RunLoopMode::Common);
  setNeedsDisplay();
}

void ImageView::advanceFlipBook() {
  ++_flipIndex;
  if (_flipIndex >= _animationImages.size()) {
    _flipIndex = 0;
    ++_passesDone;
    // With three pictures and a count of 2, the sixth tick ends the second pass and stops; the
    // view then falls back to its highlighted, animated or still picture.
    if (_animationRepeatCount > 0 && _passesDone >= _animationRepeatCount) {
      stopAnimating();
      return;
    }
  }
  setNeedsDisplay();
}

void ImageView::stopAnimating() {
  _flipTimer.invalidate();
  _flipIndex = 0;
  setNeedsDisplay();
}

ImageView::ImagePtr ImageView::displayedImage() const {
  if (isAnimating() && _flipIndex < _animationImages.size()) return _animationImages[_flipIndex];
  if (_highlighted && _highlightedImage) return _highlightedImage;
  if (_image && _image->isAnimated()) return _image->frames()[_frameIndex % _image->frames().size()].image;
  return _image;
}

Size ImageView::sizeThatFits(Size /*size*/) const { return _image ? _image->size() : Size(); }

Size ImageView::intrinsicContentSize() const {
  if (!_image) return {kNoIntrinsicMetric, kNoIntrinsicMetric};
  return _image->size();
}

void ImageView::renderContent(graphics::RenderNode& node) const {
  View::renderContent(node);
  node.image = displayedImage();
  // The cast needs both enums to list the modes in the same order.
  node.contentMode = static_cast<graphics::RenderNode::ContentMode>(contentMode());
  if (node.image && node.image->isTemplate()) node.tintColor = tintColor();
}

}  // namespace ui
