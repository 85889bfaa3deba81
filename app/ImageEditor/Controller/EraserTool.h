// The eraser: switches the drawing layers of a page's panels on and off and
// keeps the undo history of the strokes, oldest first.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/ImageEditor/Controller/BaseTool.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/Forward.h"

class BHBMyDrawer;
class ZivovImageEditView;

class EraserTool : public BaseTool {
 public:
  explicit EraserTool(std::vector<std::shared_ptr<ZivovImageEditView>> workingViews);
  ~EraserTool() override;

  void setActive(bool active) override;
  std::size_t getUndoArrayCount() const { return _totalLines.size(); }
  // Takes back the newest stroke; with one left, clears every stroke of the
  // page's drawing layers. Returns the strokes left in the history.
  std::size_t undoAction();
  // Keeps only the newest stroke in the history.
  void didReceiveMemoryWarning();

  // Called with the history's size whenever it changes.
  std::function<void(std::size_t count)> onTotalLinesChange;

 private:
  void announce();

  std::vector<std::weak_ptr<ZivovImageEditView>> _workingViews;
  std::vector<std::weak_ptr<BHBMyDrawer>> _drawers;
  std::vector<std::weak_ptr<ui::ShapeLayer>> _totalLines;
  foundation::Subscription _memoryWarning;
};
