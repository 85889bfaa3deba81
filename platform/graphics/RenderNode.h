// One drawable node of a view tree, as the renderer draws it. The UI layer
// builds a fresh tree of these for each render; the renderer only reads it.
//
// Geometry follows the phone platform's layers: frame is the node's
// untransformed rectangle in its parent's bounds coordinates, transform turns
// the node about its anchor point (unit coordinates of the frame, the centre
// by default), and boundsOrigin is the point of the node's own coordinates
// shown at its top left (a scroll offset). Children, shapes, pictures, text
// and custom drawing use the node's bounds coordinates.
//
// Drawing order: shadow, background (rounded by cornerRadius), gradient,
// picture, text, custom drawing, shape, children, border. clipsToBounds clips
// everything after the background to the rounded bounds. A mask path clips
// the whole node; a mask node's alpha masks it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Forward.h"

namespace graphics {

struct RenderNode {
  enum class ContentMode {
    scaleToFill,
    scaleAspectFit,
    scaleAspectFill,
    redraw,
    center,
    top,
    bottom,
    left,
    right,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
  };

  struct Shadow {
    Color color = Color::black();
    double opacity = 0;  // no shadow until set
    Size offset{0, -3};  // points; positive heights move the shadow down
    double radius = 3;   // blur radius in points
    // The shape casting the shadow; without it the node's drawn alpha casts it.
    std::optional<BezierPath> path;
    bool isVisible() const { return opacity > 0 && !color.isClear(); }
    bool operator==(const Shadow&) const = default;
  };

  // Filled and stroked with the path's own line width, cap, join, dash and
  // fill rule; only the part between strokeStart and strokeEnd is stroked.
  struct Shape {
    BezierPath path;
    std::optional<Color> fillColor = Color::black();
    std::optional<Color> strokeColor;
    double strokeStart = 0;
    double strokeEnd = 1;
    bool operator==(const Shape&) const = default;
  };

  // Points are unit coordinates of the bounds; the end colours extend.
  struct GradientFill {
    std::vector<Color> colors;
    std::vector<double> locations;
    Point startPoint{0.5, 0};
    Point endPoint{0.5, 1};
    bool operator==(const GradientFill&) const = default;
  };

  // Plain text drawn with the system font, centred vertically in the bounds,
  // wrapped at the bounds' width and truncated with an ellipsis after
  // numberOfLines lines (0: as many as the bounds hold). Richer text goes
  // through a draw callback with a TextLayout.
  struct Text {
    enum class Alignment { left, center, right, justified };
    std::string text;
    double fontSize = 17;
    bool bold = false;
    Color color = Color::black();
    Alignment alignment = Alignment::left;
    int numberOfLines = 1;
    bool operator==(const Text&) const = default;
  };

  using DrawCallback = std::function<void(DrawingContext& context, const Rect& bounds)>;

  static std::shared_ptr<RenderNode> create(const Rect& frame = Rect());
  // Where content of contentSize goes in bounds under a content mode.
  static Rect rectForContentMode(ContentMode mode, Size contentSize, const Rect& bounds);

  // The node's own coordinate space: boundsOrigin and the frame's size.
  Rect bounds() const;
  // Whether what the node draws itself is at most its background: no
  // border, gradient, picture, text, drawing or shape over it.
  bool inksOnlyBackground() const;
  // The bounds, rounded by cornerRadius.
  BezierPath boundsPath() const;
  // The shape casting the shadow: the shadow's path, else the rounded bounds
  // where the node's ink is just its opaque background (nothing drawn past or
  // through it), which casts the same shadow; empty when the drawn ink casts
  // it. A shadow with a shape is worked out once and kept.
  std::optional<BezierPath> shadowCaster() const;
  // From the node's bounds coordinates to its parent's.
  AffineTransform nodeToParentTransform() const;
  RenderNode& addChild(std::shared_ptr<RenderNode> child);

  // Whether two trees draw the same pixels: equal values, the same pictures
  // and kept drawings at the same version, node for node. A drawing that is
  // not kept may draw from any state, so a tree holding one is never alike.
  static bool drawsAlike(const RenderNode& earlier, const RenderNode& later);
  // The same for the nodes' own values and their number of children, the
  // children themselves left out.
  static bool drawsAlikeAlone(const RenderNode& earlier, const RenderNode& later);
  // The same but for the bounds origin and the number of children: a node
  // whose content scrolled, or gained or lost children.
  static bool drawsAlikeBesidesContent(const RenderNode& earlier, const RenderNode& later);

  std::string name;  // for finding nodes and debugging
  // What the node was made from (its layer), to pair it with its earlier
  // self among moved or added siblings; 0 when unknown.
  std::uintptr_t identity = 0;

  Rect frame;
  Point boundsOrigin;
  AffineTransform transform;
  Point anchorPoint{0.5, 0.5};
  double alpha = 1;
  bool hidden = false;

  std::optional<Color> backgroundColor;
  double cornerRadius = 0;
  double borderWidth = 0;
  Color borderColor = Color::black();
  bool clipsToBounds = false;
  // The pictures of children up to one bounds' size beyond each side are
  // filtered with the ones shown (a pager's next and previous pages), so
  // that a page scrolled in is a copy.
  bool preparesNeighbourPages = false;
  Shadow shadow;
  std::optional<BezierPath> maskPath;
  std::shared_ptr<RenderNode> maskNode;

  std::optional<Shape> shape;
  std::optional<GradientFill> gradient;
  std::shared_ptr<const Image> image;
  ContentMode contentMode = ContentMode::scaleToFill;
  // Colour of template pictures.
  std::optional<Color> tintColor;
  std::optional<Text> text;
  DrawCallback draw;
  // How far beyond the bounds, in points, what draw draws may reach; unset
  // when it may reach anywhere.
  std::optional<double> drawReach;
  // Where what draw draws is kept between renders; the owner of the drawing
  // invalidates it when the drawing would change.
  std::shared_ptr<BackingStore> backingStore;
  // The kept drawing's version (BackingStore::version) when this node was made.
  std::uint64_t backingStoreVersion = 0;
  // Where the picture of a translucent node's contents is kept between
  // renders, composited again while only its alpha changes.
  std::shared_ptr<KeptGroup> keptGroup;

  std::vector<std::shared_ptr<RenderNode>> children;
};

}  // namespace graphics
