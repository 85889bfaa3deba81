// Feeds any bytes as the editor's template library (a property list, XML or
// binary), each entry made a storyboard template and its panels laid onto a
// 300 by 400 canvas as a storyboard page lays them. A template keeps the
// design canvas and panels it was given; a panel whose points lie on the
// design canvas lies on the page canvas, and its outline inside its frame.
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"
#include "app/ImageEditor/Model/StoryBoardGeometry.h"
#include "app/ImageEditor/Model/storyBoardModel.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/BezierPath.h"

namespace {

using foundation::Value;

constexpr foundation::Size kCanvas{300, 400};
constexpr double kSlack = 1e-6;

// Every point text of the panel names a point on the design canvas (in
// design pixels, twice the canvas), and there is at least one.
bool pointsOnDesignCanvas(const Value& pointArray, foundation::Size design) {
  if (!pointArray.is_array()) return false;
  bool any = false;
  for (const Value& text : pointArray) {
    if (!text.is_string() || text.get_ref<const std::string&>().empty()) continue;
    const foundation::Point point = foundation::pointFromString(text.get_ref<const std::string&>());
    if (!(point.x >= 0 && point.y >= 0 && point.x <= 2 * design.width && point.y <= 2 * design.height)) return false;
    any = true;
  }
  return any;
}

void checkPanel(const Value& panel, foundation::Size design) {
  const auto outline = StoryBoardGeometry::outline(panel, design, kCanvas);
  const bool hasPoints = panel.is_object() && panel.contains("pointArray");
  if (outline.has_value() != hasPoints) std::abort();
  if (!hasPoints) return;
  const Value& pointArray = panel["pointArray"];
  const foundation::Rect frame = StoryBoardGeometry::rectWithArray(pointArray, design, kCanvas);
  if (!pointsOnDesignCanvas(pointArray, design)) return;
  if (frame.x() < -kSlack || frame.y() < -kSlack || frame.width() < -kSlack || frame.height() < -kSlack ||
      frame.x() + frame.width() > kCanvas.width + kSlack || frame.y() + frame.height() > kCanvas.height + kSlack) {
    std::abort();
  }
  for (const auto& element : outline->elements()) {
    for (const foundation::Point& point : element.points) {
      if (point.x < -kSlack || point.y < -kSlack || point.x > frame.width() + kSlack ||
          point.y > frame.height() + kSlack) {
        std::abort();
      }
    }
  }
}

}  // namespace

void fuzz::templateLibrary(std::string_view bytes) {
  const auto library = foundation::PropertyList::parse(bytes);
  if (!library || !library->is_array()) return;
  for (const Value& entry : *library) {
    const auto model = storyBoardModel::create(entry);
    const Value* info = entry.is_object() ? foundation::find(entry, "SuperViewInfo") : nullptr;
    if (info && info->is_object() && model->SuperViewInfo != *info) std::abort();
    if (!model->SuperViewInfo.is_object() || !model->SubViewArray.is_array()) std::abort();
    const Value page = model->plistDic();
    if (page["SuperViewInfo"] != model->SuperViewInfo || page["SubViewArray"] != model->SubViewArray) std::abort();

    const foundation::Size design = StoryBoardGeometry::superSize(model->SuperViewInfo);
    if (!(design.width > 0 && design.height > 0 && std::isfinite(design.width) && std::isfinite(design.height))) {
      for (const Value& panel : model->SubViewArray) StoryBoardGeometry::outline(panel, design, kCanvas);
      continue;
    }
    for (const Value& panel : model->SubViewArray) checkPanel(panel, design);
  }
}
