/*
 * Carries views along in steps driven by a display link. The first behaviour added starts the
 * link, and each frame turns the time since the last one into a step that sums velocities per
 * view, moves the views and then runs the actions. Removing the last behaviour invalidates the
 * link, and a later add puts it back on the run loop.
 */
#include "app/Barrage/BarrageDynamicAnimator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ui/DisplayLink.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

std::shared_ptr<BarrageItemBehavior> BarrageItemBehavior::create(std::shared_ptr<ui::View> item) {
  return std::shared_ptr<BarrageItemBehavior>(new BarrageItemBehavior(std::move(item)));
}

std::shared_ptr<BarrageDynamicAnimator> BarrageDynamicAnimator::create(std::shared_ptr<ui::View> referenceView) {
  return std::shared_ptr<BarrageDynamicAnimator>(new BarrageDynamicAnimator(std::move(referenceView)));
}

BarrageDynamicAnimator::~BarrageDynamicAnimator() {
  if (_displayLink) _displayLink->invalidate();
}

void BarrageDynamicAnimator::addBehavior(const std::shared_ptr<BarrageItemBehavior>& behavior) {
  // Null and duplicates are ignored; a behaviour listed twice would count its velocity twice.
  if (!behavior || std::find(_behaviors.begin(), _behaviors.end(), behavior) != _behaviors.end()) return;
  behavior->_animator = weak_from_this();
  _behaviors.push_back(behavior);
  startFramesIfNeeded();
}

void BarrageDynamicAnimator::removeBehavior(const std::shared_ptr<BarrageItemBehavior>& behavior) {
  const auto found = std::find(_behaviors.begin(), _behaviors.end(), behavior);
  if (found == _behaviors.end()) return;
  (*found)->_animator.reset();
  _behaviors.erase(found);
  stopFramesIfIdle();
}

void BarrageDynamicAnimator::removeAllBehaviors() {
  for (const auto& behavior : _behaviors) behavior->_animator.reset();
  _behaviors.clear();
  stopFramesIfIdle();
}

bool BarrageDynamicAnimator::isRunning() const { return !_behaviors.empty(); }

void BarrageDynamicAnimator::step(double seconds) {
  if (_behaviors.empty() || seconds <= 0) return;
  // Each view moves once, at the sum of its behaviours' velocities.
  std::map<ui::View*, foundation::Point> velocities;
  std::vector<std::shared_ptr<ui::View>> moving;
  for (const auto& behavior : _behaviors) {
    auto item = behavior->item();
    if (!item) continue;
    // The first behaviour of a view creates its sum at zero, later ones add to it: (-60, 0) and
    // (10, 0) move the view at (-50, 0).
    auto [entry, added] = velocities.try_emplace(item.get(), foundation::Point{});
    entry->second.x += behavior->linearVelocity().x;
    entry->second.y += behavior->linearVelocity().y;
    if (added) moving.push_back(std::move(item));
  }
  for (const auto& view : moving) {
    const foundation::Point velocity = velocities[view.get()];
    move(*view, {velocity.x * seconds, velocity.y * seconds});
  }
  // Forgets the views that did not move in this step; the keys are raw pointers and keep no view
  // alive.
  std::erase_if(_placements, [&velocities](const auto& entry) { return !velocities.contains(entry.first); });
  // Actions may add or remove behaviours: run those present at the start
  // that are still attached.
  const auto present = _behaviors;
  // Holds the animator until the loop ends, even if an action drops the last outside reference to
  // it.
  auto self = shared_from_this();
  for (const auto& behavior : present) {
    if (behavior->_animator.lock() != self || !behavior->action()) continue;
    // A copy, so that an action which replaces itself through setAction() does not destroy the
    // function being run.
    const auto action = behavior->action();
    action(*behavior);
  }
}

void BarrageDynamicAnimator::move(ui::View& view, foundation::Point offset) {
  auto [entry, added] = _placements.try_emplace(&view, Placement{view.center(), view.center()});
  Placement& placement = entry->second;
  // A view placed anew (by its owner) moves on from there.
  if (!added && !(view.center() == placement.shown)) placement.exact = view.center();
  placement.exact = {placement.exact.x + offset.x, placement.exact.y + offset.y};
  const double scale = ui::Screen::mainScreen().scale();
  const foundation::Size size = view.bounds().size;
  const auto whole = [scale](double position) { return scale > 0 ? std::round(position * scale) / scale : position; };
  // Rounds the top left corner, not the centre. At scale 2, a view 101 wide with its exact centre
  // at 100.3 has its left edge at 49.8, which rounds to 50, so the centre shown is 100.5.
  placement.shown = {whole(placement.exact.x - size.width / 2) + size.width / 2,
                     whole(placement.exact.y - size.height / 2) + size.height / 2};
  view.setCenter(placement.shown);
}

void BarrageDynamicAnimator::startFramesIfNeeded() {
  if (_behaviors.empty()) return;
  if (!_displayLink) {
    std::weak_ptr<BarrageDynamicAnimator> weak = weak_from_this();
    _displayLink = ui::DisplayLink::create([weak](ui::DisplayLink& link) {
      if (auto self = weak.lock()) self->frame(link.timestamp());
    });
  }
  if (!_displayLink->isRunning()) {
    _displayLink->addToRunLoop();
    // Restarts the clock, so the first step does not cover the time spent idle.
    _lastTimestamp = _displayLink->timestamp();
  }
}

void BarrageDynamicAnimator::stopFramesIfIdle() {
  if (!_behaviors.empty() || !_displayLink) return;
  _displayLink->invalidate();
}

void BarrageDynamicAnimator::frame(double timestamp) {
  const double seconds = timestamp - _lastTimestamp;
  _lastTimestamp = timestamp;
  step(seconds);
}
