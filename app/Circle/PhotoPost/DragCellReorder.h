// Reorders the thumbnails of a horizontal strip while the finger drags
// them. A long press lifts the thumbnail under the finger, which then
// follows the finger. Whenever its centre comes within half a thumbnail's
// width of another visible thumbnail's place, it takes that place, the
// thumbnails in between slide over by one, and the step is reported at once.
// Near either end of the strip the strip scrolls by itself, carrying the
// lifted thumbnail along. Lifting the finger drops it into its place.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Forward.h"

namespace ui {
class LongPressGestureRecognizer;
class ScrollView;
}  // namespace ui

class DragCellReorder : public std::enable_shared_from_this<DragCellReorder> {
 public:
  using MoveBlock = std::function<void(std::size_t from, std::size_t to)>;
  static constexpr double kPressDuration = 0.3;
  // Within this distance of an end of the strip the finger scrolls it.
  static constexpr double kEdgeMargin = 40;
  static constexpr double kEdgeStep = 8;  // points per frame
  static constexpr double kSlideDuration = 0.2;

  static std::shared_ptr<DragCellReorder> create(const std::shared_ptr<ui::ScrollView>& strip, MoveBlock didMove);
  ~DragCellReorder();
  DragCellReorder(const DragCellReorder&) = delete;
  DragCellReorder& operator=(const DragCellReorder&) = delete;

  // The strip's thumbnails in display order, each standing in its place.
  void setCells(std::vector<std::shared_ptr<ui::View>> cells);
  bool isDragging() const { return _lifted != nullptr; }

 private:
  DragCellReorder(const std::shared_ptr<ui::ScrollView>& strip, MoveBlock didMove);
  void handlePress(ui::GestureRecognizer& recognizer);
  void lift(foundation::Point finger);
  void follow(foundation::Point finger);
  void drop();
  void retarget();
  void slideOthers();
  void updateEdgeScroll();
  void edgeScrollTick();
  // The scrolling an end of the strip asks for: -1, 0 or 1.
  int edgeDirection() const;

  std::weak_ptr<ui::ScrollView> _strip;
  std::shared_ptr<ui::LongPressGestureRecognizer> _press;
  MoveBlock _didMove;
  std::vector<std::shared_ptr<ui::View>> _cells;
  std::vector<foundation::Rect> _places;
  std::shared_ptr<ui::View> _lifted;
  std::size_t _index = 0;
  foundation::Point _finger;
  foundation::Point _grabOffset;
  foundation::Timer _edgeTimer;
};
