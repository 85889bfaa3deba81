// Options of block animations (View::animate and friends).
#pragma once

#include "platform/ui/OptionSet.h"

namespace ui {

enum class AnimationOptions : unsigned {
  none = 0,
  layoutSubviews = 1 << 0,
  allowUserInteraction = 1 << 1,
  beginFromCurrentState = 1 << 2,
  repeat = 1 << 3,
  autoreverse = 1 << 4,
  overrideInheritedDuration = 1 << 5,
  overrideInheritedCurve = 1 << 6,
  allowAnimatedContent = 1 << 7,
  showHideTransitionViews = 1 << 8,

  // Curves are numbers in a two-bit field, not flags: curveLinear (3) has the bits of both
  // curveEaseIn and curveEaseOut, so mask with kAnimationCurveMask before comparing. Options
  // without a curve read as curveEaseInOut, which is 0.
  curveEaseInOut = 0 << 16,
  curveEaseIn = 1 << 16,
  curveEaseOut = 2 << 16,
  curveLinear = 3 << 16,

  // Numbers again, in three bits: 3 is curl up, not both flips, so compare after masking with
  // kAnimationTransitionMask.
  transitionNone = 0 << 20,
  transitionFlipFromLeft = 1 << 20,
  transitionFlipFromRight = 2 << 20,
  transitionCurlUp = 3 << 20,
  transitionCurlDown = 4 << 20,
  transitionCrossDissolve = 5 << 20,
  transitionFlipFromTop = 6 << 20,
  transitionFlipFromBottom = 7 << 20,
};

template <>
struct EnableOptionSet<AnimationOptions> : std::true_type {};

constexpr AnimationOptions kAnimationCurveMask = static_cast<AnimationOptions>(3u << 16);
constexpr AnimationOptions kAnimationTransitionMask = static_cast<AnimationOptions>(7u << 20);

}  // namespace ui
