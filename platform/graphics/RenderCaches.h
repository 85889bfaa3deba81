// What drawing keeps between frames: copies of pictures filtered to the size
// and pixel position they are shown at, tinted template pictures, and the
// kept contents of render nodes (BackingStore).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/graphics/Forward.h"

namespace graphics {

class RenderCaches {
 public:
  // On by default. Off, everything is drawn afresh every time, as a
  // reference to compare the kept drawing with; what is kept stays kept (and
  // is still invalidated) for when they are on again.
  static void setEnabled(bool enabled);
  static bool isEnabled();
  // Forgets everything kept.
  static void clear();
  // Changes with every clear(): kept contents of another generation are stale.
  static std::uint64_t generation();
  // How many shadow masks were blurred so far (for tests).
  static std::size_t shadowBlurCount();
  // How many mask pixels those blurs covered (for tests).
  static std::size_t shadowBlurPixels();

  // image->tinted(color), kept while the picture lives (made afresh when the
  // caches are off).
  static std::shared_ptr<const Image> tintedImage(const std::shared_ptr<const Image>& image, const Color& color);
};

}  // namespace graphics
