// A pan that starts at an edge of the screen (the root view): the finger
// goes down within kEdgeWidth points of that edge and moves away from it
// more than along it.
#pragma once

#include "platform/ui/OptionSet.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace ui {

enum class RectEdge : unsigned { none = 0, top = 1, left = 2, bottom = 4, right = 8, all = 15 };

template <>
struct EnableOptionSet<RectEdge> : std::true_type {};

class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
 public:
  static constexpr double kEdgeWidth = 20;

  static std::shared_ptr<ScreenEdgePanGestureRecognizer> create(Action action = nullptr);

  RectEdge edges() const { return _edges; }
  void setEdges(RectEdge edges) { _edges = edges; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;

 protected:
  ScreenEdgePanGestureRecognizer() = default;
  bool shouldBeginWithTranslation(Point translation) const override;

 private:
  RectEdge _edges = RectEdge::left;
  RectEdge _startEdge = RectEdge::none;
};

}  // namespace ui
