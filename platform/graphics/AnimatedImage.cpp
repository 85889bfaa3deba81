/*
 * Wraps one decoded Image and answers questions about its frames by forwarding to it. Every loader
 * ends in withImage(), which swaps a null picture for Image::empty(), so the other methods use
 * _image without a null check.
 */
#include "platform/graphics/AnimatedImage.h"

#include "platform/graphics/Image.h"

namespace graphics {

std::shared_ptr<const AnimatedImage> AnimatedImage::named(std::string_view name) {
  std::shared_ptr<const Image> image;
  // A dot anywhere in the name counts as an extension and skips the .webp attempt.
  if (name.find('.') == std::string_view::npos) {
    std::string webpName(name);
    webpName += ".webp";
    image = Image::named(webpName);
  }
  if (!image || image->isEmpty()) image = Image::named(name);
  return withImage(std::move(image));
}

std::shared_ptr<const AnimatedImage> AnimatedImage::withContentsOfFile(const std::filesystem::path& path) {
  auto image = Image::fromFile(path);
  if (!image) return nullptr;
  return withImage(std::move(image));
}

std::shared_ptr<const AnimatedImage> AnimatedImage::withImage(std::shared_ptr<const Image> image) {
  return std::make_shared<const AnimatedImage>(Private(), image ? std::move(image) : Image::empty());
}

AnimatedImage::AnimatedImage(Private, std::shared_ptr<const Image> image) : _image(std::move(image)) {}

bool AnimatedImage::isEmpty() const { return _image->isEmpty(); }

foundation::Size AnimatedImage::size() const { return _image->size(); }

std::size_t AnimatedImage::frameCount() const {
  if (_image->isEmpty()) return 0;
  return _image->isAnimated() ? _image->frames().size() : 1;
}

// Indices wrap round, so a running counter can be passed: with 3 frames, index 7 gives frame 1.
// The modulo relies on an animated picture having at least one frame.
std::shared_ptr<const Image> AnimatedImage::frameAt(std::size_t index) const {
  if (!_image->isAnimated()) return _image;
  const auto& frames = _image->frames();
  return frames[index % frames.size()].image;
}

double AnimatedImage::frameDurationAt(std::size_t index) const {
  if (!_image->isAnimated()) return 0;
  const auto& frames = _image->frames();
  return frames[index % frames.size()].duration;
}

double AnimatedImage::loopDuration() const { return _image->duration(); }

}  // namespace graphics
