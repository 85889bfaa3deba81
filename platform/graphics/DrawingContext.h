// Drawing over a Cairo context, in points with y growing downwards.
//
// The context keeps its own state next to Cairo's (alpha, blend mode,
// shadow); save() and restore() cover both. Alpha, blend mode and shadow apply
// to each drawing call on its own, as on the phone platform.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Forward.h"

typedef struct _cairo cairo_t;

namespace graphics {

enum class BlendMode {
  normal,
  multiply,
  screen,
  overlay,
  darken,
  lighten,
  colorDodge,
  colorBurn,
  softLight,
  hardLight,
  difference,
  exclusion,
  clear,
  copy,
  sourceIn,
  sourceOut,
  sourceAtop,
  destinationOver,
  destinationIn,
  destinationOut,
  destinationAtop,
  xorMode,
  plusLighter,
};

// Colours at locations from 0 to 1; without locations the colours are spread
// evenly.
struct Gradient {
  std::vector<Color> colors;
  std::vector<double> locations;
};

class DrawingContext {
 public:
  // Restores the context when it goes out of scope.
  class SavedState {
   public:
    explicit SavedState(DrawingContext& context) : _context(context) { _context.save(); }
    ~SavedState() { _context.restore(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

   private:
    DrawingContext& _context;
  };

  // Draws through cr, which must outlive this object. The transform cr has
  // now is the base: shadow offsets and blur are in its units (points).
  explicit DrawingContext(cairo_t* cr);
  // Over cr with shadows measured in units of baseScale device pixels, as in
  // the context whose drawing this one stands in for.
  DrawingContext(cairo_t* cr, double baseScale);
  DrawingContext(const DrawingContext&) = delete;
  DrawingContext& operator=(const DrawingContext&) = delete;

  // For drawing that Cairo or Pango does directly (text layouts).
  cairo_t* native() const { return _cr; }
  // Device pixels per point of the base transform.
  double baseScale() const { return _baseScale; }
  // Shadows are worked out over the clip area; within this device area only,
  // for a context without bounds (one that records its drawing).
  void limitShadowArea(const Rect& deviceArea) { _shadowArea = deviceArea; }

  void save();
  // Does nothing without a matching save().
  void restore();

  // Transforms that are not finite or not invertible are ignored.
  void translate(double dx, double dy);
  void scale(double sx, double sy);
  // Clockwise on screen for positive angles.
  void rotate(double radians);
  void concat(const AffineTransform& transform);
  // From user space (points) to device pixels.
  AffineTransform currentTransform() const;

  // Multiplies what later calls draw, 0...1.
  void setAlpha(double alpha);
  double alpha() const;
  void setBlendMode(BlendMode mode);
  BlendMode blendMode() const;
  // A shadow under what later calls draw: offset and blur radius in points,
  // not affected by transforms made after this context was created.
  void setShadow(Size offset, double blur, Color color);
  void clearShadow();

  void clipToRect(const Rect& rect);
  void clip(const BezierPath& path);
  // The area still drawable, in user space.
  Rect clipBoundingBox() const;
  // Whether the clip lets nothing through.
  bool clipsEverythingOut() const;

  void fillRect(const Rect& rect, Color color);
  void strokeRect(const Rect& rect, Color color, double lineWidth = 1);
  // Makes the rectangle transparent, whatever the blend mode.
  void clearRect(const Rect& rect);
  void fillPath(const BezierPath& path, Color color);
  // With the path's line width, cap, join, miter limit and dash.
  void strokePath(const BezierPath& path, Color color);

  // Stretched into rect (which may reach outside the context, e.g. with a
  // negative origin); a resizable picture keeps its caps and stretches its
  // middle. Animated pictures draw their first frame; an empty one nothing.
  void drawImage(const Image& image, const Rect& rect);
  // At its own size with its top left at point.
  void drawImage(const Image& image, Point point);

  // A linear gradient from start to end over the clip area; the end colours
  // extend past start and end only when asked.
  void drawLinearGradient(const Gradient& gradient, Point start, Point end, bool extendBeforeStart = false,
                          bool extendAfterEnd = false);

  // Only the shadow that filling path would cast; nothing without a shadow.
  void fillShadow(const BezierPath& path);
  // Works out the shadow fillShadow would cast here and keeps it, drawing
  // nothing, so that drawing it later (a row ahead of a scroll) is a copy.
  void keepShadow(const BezierPath& path);

  // Runs draw on the Cairo context with this context's alpha, blend mode and
  // shadow applied to what it draws as one layer. draw sets its own source
  // and may run twice (once for the shadow).
  void drawWithEffects(const std::function<void(cairo_t*)>& draw);

 private:
  struct State {
    double alpha = 1;
    BlendMode blendMode = BlendMode::normal;
    bool hasShadow = false;
    Size shadowOffset;
    double shadowBlur = 0;
    Color shadowColor;
  };

  // The same, where draw draws within ink (a device area): a shadow is
  // worked out around it rather than over the whole clip.
  void drawWithEffects(const std::function<void(cairo_t*)>& draw, const std::optional<Rect>& ink);
  // The device area that covers the user-space box, when a shadow is to be
  // drawn; nothing otherwise.
  std::optional<Rect> shadowInk(double x1, double y1, double x2, double y2) const;
  // ink: the device area draw draws in, when known.
  void drawShadow(const std::function<void(cairo_t*)>& draw, const std::optional<Rect>& ink = std::nullopt);
  // shadowInk of the area filling path covers.
  std::optional<Rect> fillShadowInk(const BezierPath& path) const;
  // Where path puts ink, in device pixels; nullopt for none.
  std::optional<Rect> inkArea(const BezierPath& path) const;

  cairo_t* _cr;
  double _baseScale = 1;
  std::optional<Rect> _shadowArea;
  State _state;
  std::vector<State> _savedStates;
};

}  // namespace graphics
