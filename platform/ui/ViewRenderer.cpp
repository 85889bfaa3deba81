/*
 * Walks a layer tree depth first and copies each layer's values into a node, then hands the
 * finished node tree to the graphics renderer to become a picture or a PNG. For each layer its own
 * values go in first, then whatever the owning view draws, then the sublayers as child nodes.
 * Masks go through the same walk, so a mask may have sublayers of its own. Nothing is kept here
 * between calls: every call builds a new tree.
 */
#include "platform/ui/ViewRenderer.h"

#include <system_error>

#include "platform/foundation/Device.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/RenderNode.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"

namespace ui {

namespace {

// A clear colour becomes no colour at all, so the node has no fill or stroke to draw instead of an
// invisible one.
std::optional<graphics::Color> colorOrNone(const graphics::Color& color) {
  if (color.isClear()) return std::nullopt;
  return color;
}

void fillFromLayer(graphics::RenderNode& node, const Layer& layer) {
  const Rect& bounds = layer.bounds();
  // The position is taken as the layer's centre: position (100, 50) with bounds 40 x 20 gives a
  // frame origin of (80, 40). The transform is not worked into the frame; it travels separately in
  // the node.
  node.frame = Rect(layer.position().x - bounds.width() / 2, layer.position().y - bounds.height() / 2,
                    bounds.width(), bounds.height());
  // The frame above uses only the size of the bounds, so their origin has to be carried over on
  // its own or scrolled content would lose its offset.
  node.boundsOrigin = bounds.origin;
  node.transform = layer.affineTransform();
  node.alpha = layer.opacity();
  node.hidden = layer.isHidden();
  node.backgroundColor = colorOrNone(layer.backgroundColor());
  node.cornerRadius = layer.cornerRadius();
  node.borderWidth = layer.borderWidth();
  node.borderColor = layer.borderColor();
  node.clipsToBounds = layer.masksToBounds();
  node.shadow.color = layer.shadowColor();
  node.shadow.opacity = layer.shadowOpacity();
  node.shadow.offset = layer.shadowOffset();
  node.shadow.radius = layer.shadowRadius();
  node.shadow.path = layer.shadowPath();
  if (layer.contents()) node.image = layer.contents();
  if (layer.mask()) node.maskNode = ViewRenderer::renderTree(*layer.mask());
  // Kept while translucent; the renderer lets it go once it is opaque again.
  if (layer.opacity() < 1 || layer.hasKeptGroup()) node.keptGroup = layer.keptGroup();

  if (auto shape = dynamic_cast<const ShapeLayer*>(&layer)) {
    // A shape layer without a path leaves node.shape unset but keeps the background, border and
    // shadow filled in above.
    if (shape->path()) {
      graphics::RenderNode::Shape content;
      content.path = *shape->path();
      // The line settings go onto the node's copy of the path; the layer's path stays as it was.
      content.path.setLineWidth(shape->lineWidth());
      content.path.setLineCap(shape->lineCap());
      content.path.setLineJoin(shape->lineJoin());
      content.path.setMiterLimit(shape->miterLimit());
      content.path.setFillRule(shape->fillRule());
      content.path.setDashPattern(shape->lineDashPattern(), shape->lineDashPhase());
      content.fillColor = colorOrNone(shape->fillColor());
      content.strokeColor = colorOrNone(shape->strokeColor());
      content.strokeStart = shape->strokeStart();
      content.strokeEnd = shape->strokeEnd();
      node.shape = std::move(content);
    }
  } else if (auto gradient = dynamic_cast<const GradientLayer*>(&layer)) {
    graphics::RenderNode::GradientFill fill;
    fill.colors = gradient->colors();
    fill.locations = gradient->effectiveLocations();
    fill.startPoint = gradient->startPoint();
    fill.endPoint = gradient->endPoint();
    node.gradient = std::move(fill);
  }
}

}  // namespace

std::shared_ptr<graphics::RenderNode> ViewRenderer::renderTree(const Layer& layer) {
  auto node = graphics::RenderNode::create();
  fillFromLayer(*node, layer);
  // The layer's address, so trees built at different times from the same living layer carry the
  // same identity.
  node->identity = reinterpret_cast<std::uintptr_t>(&layer);
  if (View* view = layer.ownerView()) {
    if (!view->accessibilityIdentifier().empty()) node->name = view->accessibilityIdentifier();
    // Comes after fillFromLayer, so what the view writes into the node replaces the layer's value.
    view->renderContent(*node);
    // Asked only after renderContent, which is what may set node->draw. The version is the one the
    // store has while the tree is built.
    if (node->draw && view->keepsDrawing()) {
      node->backingStore = layer.backingStore();
      node->backingStoreVersion = node->backingStore->version();
    }
  }
  // Children are added in sublayer order, which keeps their stacking order.
  for (const auto& sublayer : layer.sublayers()) node->addChild(renderTree(*sublayer));
  return node;
}

std::shared_ptr<graphics::RenderNode> ViewRenderer::renderTree(const View& view) {
  return renderTree(*view.layer());
}

std::shared_ptr<const graphics::Image> ViewRenderer::snapshot(const View& view, double scale) {
  // Negative scales count as 0 here too.
  if (scale <= 0) scale = foundation::Device::current().screenScale();
  return graphics::Renderer::render(*renderTree(view), scale);
}

bool ViewRenderer::writePNG(const View& view, const std::filesystem::path& path, double scale) {
  if (scale <= 0) scale = foundation::Device::current().screenScale();
  std::error_code error;
  // The error_code overload reports failure without throwing; the result then rests on the PNG
  // write alone. A bare name such as "shot.png" has no folder to make.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  return graphics::Renderer::renderToPNG(*renderTree(view), path, scale);
}

}  // namespace ui
