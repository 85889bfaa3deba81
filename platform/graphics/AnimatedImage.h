// An animated picture (animated WebP or GIF; a still picture counts as one
// frame) whose frames are all decoded when it is loaded, so showing a frame
// never decodes. Immutable and shared between threads.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

namespace graphics {

class AnimatedImage {
  struct Private {
    explicit Private() = default;
  };

 public:
  // A picture of the bundle's resources folder ("BrimelFace_0.webp", or a
  // name without extension, tried as .webp first, then as Image::named
  // does). Never nullptr: a missing or broken file gives an empty picture.
  static std::shared_ptr<const AnimatedImage> named(std::string_view name);
  // A file anywhere; nullptr for a missing or broken file.
  static std::shared_ptr<const AnimatedImage> withContentsOfFile(const std::filesystem::path& path);
  // Wraps a decoded picture; nullptr stands for the empty picture.
  static std::shared_ptr<const AnimatedImage> withImage(std::shared_ptr<const Image> image);

  AnimatedImage(Private, std::shared_ptr<const Image> image);

  // The picture itself: it draws as its first frame.
  const std::shared_ptr<const Image>& image() const { return _image; }
  bool isEmpty() const;
  foundation::Size size() const;
  // 1 for a still picture, 0 for the empty one.
  std::size_t frameCount() const;
  // The frame at an index (modulo the count); the empty image when there is none.
  std::shared_ptr<const Image> frameAt(std::size_t index) const;
  // Seconds the frame stays; 0 for a still picture.
  double frameDurationAt(std::size_t index) const;
  // One pass through every frame.
  double loopDuration() const;

 private:
  std::shared_ptr<const Image> _image;
};

}  // namespace graphics
