/*
 * Blends and adds the value kinds an animation can carry. interpolate and add first compare the
 * kinds held by the two variants, then visit one and read the other as the same type. Each kind is
 * blended part by part by a lerp overload; transforms are first split into TransformParts, blended
 * there and built back into a matrix. Nothing here keeps state.
 */
#include "platform/ui/AnimatableValue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

// No clamp on t, so a spring's overshoot carries through: from 0 to 10 at t = 1.1 gives 11.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

foundation::Point lerp(foundation::Point a, foundation::Point b, double t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

foundation::Size lerp(foundation::Size a, foundation::Size b, double t) {
  return {lerp(a.width, b.width, t), lerp(a.height, b.height, t)};
}

graphics::Color lerp(const graphics::Color& a, const graphics::Color& b, double t) {
  // Channels must stay within 0...1 even when t overshoots: red from 0.2 to 1 at t = 1.1 would be
  // 1.08 and becomes 1.
  auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
  return {clamp(lerp(a.red, b.red, t)), clamp(lerp(a.green, b.green, t)), clamp(lerp(a.blue, b.blue, t)),
          clamp(lerp(a.alpha, b.alpha, t))};
}

foundation::AffineTransform lerp(const foundation::AffineTransform& a, const foundation::AffineTransform& b,
                                 double t) {
  TransformParts from = TransformParts::of(a);
  TransformParts to = TransformParts::of(b);
  // Turn the short way round.
  double turn = to.rotation - from.rotation;
  while (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
  while (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
  TransformParts mid;
  mid.translationX = lerp(from.translationX, to.translationX, t);
  mid.translationY = lerp(from.translationY, to.translationY, t);
  mid.scaleX = lerp(from.scaleX, to.scaleX, t);
  mid.scaleY = lerp(from.scaleY, to.scaleY, t);
  // From 170 to -170 degrees the raw difference is -340, which the loops turn into 20, so halfway
  // the angle is 180 rather than 0.
  mid.rotation = from.rotation + turn * t;
  return mid.transform();
}

}  // namespace

// Reads the scale and angle of x from the row (a, b) and puts any mirroring into the sign of
// scaleY. A flip of x (a = -1, d = 1) comes out as scaleX 1, rotation pi, scaleY -1, which
// transform() turns back into the same matrix.
TransformParts TransformParts::of(const foundation::AffineTransform& m) {
  TransformParts parts;
  parts.translationX = m.tx;
  parts.translationY = m.ty;
  parts.scaleX = std::hypot(m.a, m.b);
  double determinant = m.a * m.d - m.b * m.c;
  parts.rotation = std::atan2(m.b, m.a);
  // With x collapsed to zero the determinant cannot be divided by scaleX, so the length of (c, d)
  // is used, which is never negative.
  parts.scaleY = parts.scaleX == 0 ? std::hypot(m.c, m.d) : determinant / parts.scaleX;
  return parts;
}

foundation::AffineTransform TransformParts::transform() const {
  // Scale first, then rotate, then translate, as row vectors are transformed.
  double cosine = std::cos(rotation);
  double sine = std::sin(rotation);
  foundation::AffineTransform m;
  m.a = scaleX * cosine;
  m.b = scaleX * sine;
  m.c = -scaleY * sine;
  m.d = scaleY * cosine;
  m.tx = translationX;
  m.ty = translationY;
  return m;
}

AnimatableValue interpolate(const AnimatableValue& from, const AnimatableValue& to, double t) {
  if (from.index() != to.index()) {
    auto* transform = std::get_if<foundation::AffineTransform>(&from);
    auto* scale = std::get_if<double>(&to);
    if (transform && scale) {
      TransformParts parts = TransformParts::of(*transform);
      TransformParts target = parts;
      // Only the scale is replaced; translation and rotation stay those of the starting transform.
      // From scale 1 to the number 2, t = 0.5 gives scale 1.5.
      target.scaleX = target.scaleY = *scale;
      return lerp(*transform, target.transform(), t);
    }
    return t >= 0.5 ? to : from;
  }
  return std::visit(
      [&](const auto& a) -> AnimatableValue {
        using T = std::decay_t<decltype(a)>;
        // std::get throws on a different kind; the index check above rules that out.
        const T& b = std::get<T>(to);
        if constexpr (std::is_same_v<T, foundation::Rect>) {
          return foundation::Rect(lerp(a.origin, b.origin, t), lerp(a.size, b.size, t));
        } else {
          return lerp(a, b, t);
        }
      },
      from);
}

AnimatableValue add(const AnimatableValue& from, const AnimatableValue& by) {
  // Kinds that differ cannot be added, so the start value comes back unchanged.
  if (from.index() != by.index()) return from;
  return std::visit(
      [&](const auto& a) -> AnimatableValue {
        using T = std::decay_t<decltype(a)>;
        const T& b = std::get<T>(by);
        if constexpr (std::is_same_v<T, double>) {
          return a + b;
        } else if constexpr (std::is_same_v<T, foundation::Point>) {
          return foundation::Point{a.x + b.x, a.y + b.y};
        } else if constexpr (std::is_same_v<T, foundation::Size>) {
          return foundation::Size{a.width + b.width, a.height + b.height};
        } else if constexpr (std::is_same_v<T, foundation::Rect>) {
          return foundation::Rect(a.x() + b.x(), a.y() + b.y(), a.width() + b.width(), a.height() + b.height());
        } else if constexpr (std::is_same_v<T, graphics::Color>) {
          // Blending at t = 1 yields the sum itself, but passes it through the colour clamp: 0.7 +
          // 0.6 becomes 1.
          return lerp(a, graphics::Color{a.red + b.red, a.green + b.green, a.blue + b.blue, a.alpha + b.alpha}, 1);
        } else {
          // Transforms are combined by concatenation, since adding the entries of two identities
          // would double the scale.
          return a.concat(b);
        }
      },
      from);
}

}  // namespace ui
