// The motion of the barrage: views carried at constant velocities, once per
// screen frame. A view moves at the sum of the velocities of its behaviours
// (no resistance, no collisions) and stops when it has none left; after
// each frame's moves every behaviour's action runs once. Frames come from a
// display link on the main run loop that runs only while there are
// behaviours. A moving view is shown on whole device pixels (its exact
// position is kept apart), so its kept drawing is copied, not drawn again,
// each frame. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"

namespace ui {
class DisplayLink;
class View;
}  // namespace ui

class BarrageDynamicAnimator;

// One view's velocity and the check that runs after each step.
class BarrageItemBehavior : public std::enable_shared_from_this<BarrageItemBehavior> {
 public:
  using Action = std::function<void(BarrageItemBehavior& behavior)>;

  static std::shared_ptr<BarrageItemBehavior> create(std::shared_ptr<ui::View> item);

  std::shared_ptr<ui::View> item() const { return _item.lock(); }
  // Points per second.
  foundation::Point linearVelocity() const { return _velocity; }
  void setLinearVelocity(foundation::Point velocity) { _velocity = velocity; }
  // Kept for the app; the motion has no collisions.
  void setDensity(double density) { _density = density; }
  void setElasticity(double elasticity) { _elasticity = elasticity; }
  void setFriction(double friction) { _friction = friction; }
  void setAction(Action action) { _action = std::move(action); }
  const Action& action() const { return _action; }
  // The animator it belongs to, null when it was removed.
  std::shared_ptr<BarrageDynamicAnimator> dynamicAnimator() const { return _animator.lock(); }

 private:
  friend class BarrageDynamicAnimator;
  explicit BarrageItemBehavior(std::shared_ptr<ui::View> item) : _item(item) {}

  std::weak_ptr<ui::View> _item;
  foundation::Point _velocity;
  double _density = 1;
  double _elasticity = 0;
  double _friction = 0;
  Action _action;
  std::weak_ptr<BarrageDynamicAnimator> _animator;
};

class BarrageDynamicAnimator : public std::enable_shared_from_this<BarrageDynamicAnimator> {
 public:
  static std::shared_ptr<BarrageDynamicAnimator> create(std::shared_ptr<ui::View> referenceView);
  ~BarrageDynamicAnimator();

  std::shared_ptr<ui::View> referenceView() const { return _referenceView.lock(); }
  void addBehavior(const std::shared_ptr<BarrageItemBehavior>& behavior);
  void removeBehavior(const std::shared_ptr<BarrageItemBehavior>& behavior);
  void removeAllBehaviors();
  const std::vector<std::shared_ptr<BarrageItemBehavior>>& behaviors() const { return _behaviors; }
  bool isRunning() const;

  // One step of `seconds`: moves every view, then runs every action once.
  void step(double seconds);

 private:
  explicit BarrageDynamicAnimator(std::shared_ptr<ui::View> referenceView) : _referenceView(referenceView) {}
  void startFramesIfNeeded();
  void stopFramesIfIdle();
  void frame(double timestamp);
  // Moves view to its exact centre plus offset, shown on whole device pixels.
  void move(ui::View& view, foundation::Point offset);

  // Where a moving view really is, and the centre it was shown at.
  struct Placement {
    foundation::Point exact;
    foundation::Point shown;
  };

  std::weak_ptr<ui::View> _referenceView;
  std::map<ui::View*, Placement> _placements;
  std::vector<std::shared_ptr<BarrageItemBehavior>> _behaviors;
  std::shared_ptr<ui::DisplayLink> _displayLink;
  double _lastTimestamp = 0;
};
