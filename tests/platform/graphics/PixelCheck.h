// Compares one pixel of a picture with an expected colour, within a tolerance.
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

namespace graphics {

inline ::testing::AssertionResult pixelIs(const Image& image, int x, int y, Color expected, double tolerance = 0.02) {
  Color actual = image.colorAt(x, y);
  // A clear expected colour is judged by its alpha alone, because the colour channels of an
  // invisible pixel mean nothing. With the default tolerance an alpha of 0.01 passes whatever its
  // red is, while an alpha of 0.1 falls through and fails the alpha comparison below.
  if (expected.alpha == 0 && actual.alpha <= tolerance) return ::testing::AssertionSuccess();
  if (std::abs(actual.red - expected.red) > tolerance || std::abs(actual.green - expected.green) > tolerance ||
      std::abs(actual.blue - expected.blue) > tolerance || std::abs(actual.alpha - expected.alpha) > tolerance) {
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is rgba(" << actual.red << ", "
                                         << actual.green << ", " << actual.blue << ", " << actual.alpha << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace graphics
