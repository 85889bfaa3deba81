// Turns a view tree into the graphics layer's render nodes, to draw it into a
// picture or a PNG file for a person to look at.
//
// Every layer becomes a node with its model values (a running animation
// shows its end state): geometry, colours, corners, border, shadow, mask,
// shape and gradient layers, pictures; each view adds what it draws itself
// through View::renderContent. Hidden views are kept as hidden nodes.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/ui/Forward.h"

namespace ui {

class ViewRenderer {
 public:
  // The node of a layer and everything under it.
  static std::shared_ptr<graphics::RenderNode> renderTree(const Layer& layer);
  static std::shared_ptr<graphics::RenderNode> renderTree(const View& view);
  // The view alone in its own bounds; a scale of 0 uses the device's.
  static std::shared_ptr<const graphics::Image> snapshot(const View& view, double scale = 0);
  // snapshot() written as a PNG file, creating its folder; false on failure.
  static bool writePNG(const View& view, const std::filesystem::path& path, double scale = 0);
};

}  // namespace ui
