/*
 * Gives a layer a shadow shaped by an explicit path instead of its outline. Both styles take that
 * path from the same helper and differ in colour, offset and opacity.
 */
#include "app/General/Categorys/CALayerShadow.h"

#include "platform/graphics/BezierPath.h"
#include "platform/ui/Layer.h"

namespace {

// A one-point strip right under the bottom edge.
graphics::BezierPath bottomStrip(const ui::Layer& layer) {
  // Only the size is used, since a shadow path lies in the layer's own coordinates: a 320 by 44
  // frame gives {0, 44, 320, 1}, wherever it sits. The path does not follow later resizes, so set
  // the shadow again after layout changes.
  const foundation::Rect frame = layer.frame();
  return graphics::BezierPath::rect({0, frame.height(), frame.width(), 1});
}

}  // namespace

void CALayerShadow::createShadow(ui::Layer& layer) {
  layer.setShadowPath(bottomStrip(layer));
  layer.setShadowColor(graphics::Color::white(0.5));
  layer.setShadowOffset({0, 0});
  layer.setShadowOpacity(0.5);
  layer.setShadowRadius(1);
}

void CALayerShadow::createMessageCenterShadow(ui::Layer& layer) {
  layer.setShadowPath(bottomStrip(layer));
  layer.setShadowColor(graphics::Color::hex(0xdfdfdf));
  // Moves the strip 62 points right: for a width of 320 it spans 62 to 382 before blurring.
  layer.setShadowOffset({62, 0});
  layer.setShadowOpacity(1);
  layer.setShadowRadius(1);
}

void CALayerShadow::createRadiusAndGrayBorder(ui::Layer& /*layer*/) {}
