// The reader's two themes: page background and text colour.
#pragma once

#include "platform/graphics/Color.h"

struct NVReaderThemeColors {
  static constexpr graphics::Color dayBackground() { return graphics::Color::hex(0xdbdbdb); }
  static constexpr graphics::Color dayText() { return graphics::Color::black(); }
  static constexpr graphics::Color nightBackground() { return graphics::Color::black(); }
  // The system grey.
  static constexpr graphics::Color nightText() { return graphics::Color::white(0.5); }
};
