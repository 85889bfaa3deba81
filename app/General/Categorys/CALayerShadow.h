// Shadows on a one-point strip under a layer's bottom edge.
#pragma once

#include "platform/ui/Forward.h"

class CALayerShadow {
 public:
  // System grey, offset (0, 0), opacity 0.5, radius 1.
  static void createShadow(ui::Layer& layer);
  // "#dfdfdf", offset (62, 0), opacity 1, radius 1.
  static void createMessageCenterShadow(ui::Layer& layer);
  // Changes nothing; some cells call it.
  static void createRadiusAndGrayBorder(ui::Layer& layer);
};
