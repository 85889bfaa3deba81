/*
 * Keeps one undo history for the strokes drawn on the panels of a page. The constructor hooks the
 * drawers it finds in the panels' image views, so a new stroke lands at the end of the shared
 * history, and undo takes strokes off that end. Panels, drawers and strokes are held weakly, so
 * each use locks them first and skips those already gone.
 */
#include "app/ImageEditor/Controller/EraserTool.h"

#include "app/ImageEditor/Controller/BHBMyDrawer.h"
#include "app/ImageEditor/Controller/View/ZivovImageEditView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"

namespace {
constexpr const char* kMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";
}

EraserTool::EraserTool(std::vector<std::shared_ptr<ZivovImageEditView>> workingViews) {
  for (const auto& panel : workingViews) {
    _workingViews.push_back(panel);
    for (const auto& view : panel->imageview()->subviews()) {
      auto drawer = std::dynamic_pointer_cast<BHBMyDrawer>(view);
      if (!drawer) continue;
      _drawers.push_back(drawer);
      // The tool outlives no page: the page owns it and its panels.
      drawer->onSlayerChange = [this](const std::shared_ptr<ui::ShapeLayer>& stroke) {
        if (!stroke) return;
        _totalLines.push_back(stroke);
        announce();
      };
    }
  }
  _memoryWarning = foundation::NotificationCenter::defaultCenter().addObserver(
      kMemoryWarningNotification, [this](const foundation::Notification&) { didReceiveMemoryWarning(); });
}

EraserTool::~EraserTool() {
  // The callbacks capture this, and a drawer may outlive the tool.
  for (const auto& weak : _drawers) {
    if (auto drawer = weak.lock()) drawer->onSlayerChange = nullptr;
  }
}

void EraserTool::setActive(bool active) {
  BaseTool::setActive(active);
  for (const auto& weak : _workingViews) {
    if (auto panel = weak.lock()) panel->setDrawerEnable(active);
  }
}

std::size_t EraserTool::undoAction() {
  if (_totalLines.size() == 1) {
    for (const auto& weak : _drawers) {
      auto drawer = weak.lock();
      if (!drawer) continue;
      // A copy of the list, since removing a stroke changes the layer's own list during the loop.
      const auto strokes = drawer->layer()->sublayers();
      for (const auto& stroke : strokes) stroke->removeFromSuperlayer();
    }
    _totalLines.clear();
  } else if (_totalLines.size() >= 2) {
    // The entry goes even when its layer is already gone, so the count still drops by one.
    if (auto stroke = _totalLines.back().lock()) stroke->removeFromSuperlayer();
    _totalLines.pop_back();
    announce();
  }
  return _totalLines.size();
}

void EraserTool::didReceiveMemoryWarning() {
  // Only history entries go; the strokes stay on their layers. Five entries become one, so the
  // next undo takes the single-stroke branch and clears the layers.
  if (_totalLines.size() > 1) _totalLines.erase(_totalLines.begin(), _totalLines.end() - 1);
  announce();
}

void EraserTool::announce() {
  if (onTotalLinesChange) onTotalLinesChange(_totalLines.size());
}
