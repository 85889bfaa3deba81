/*
 * Turns a long press on a strip into a live reordering of its cells. setCells stores each cell's
 * frame as a place; the places then stay fixed while the cells are permuted, so the cell at an
 * index belongs in the place at that index. The gesture drives lift, follow and drop, and both
 * follow and the edge timer go through retarget, which reorders and reports. Finger, centres and
 * places all use the strip's content coordinates, so they stay comparable while it scrolls.
 */
#include "app/Circle/PhotoPost/DragCellReorder.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Guard.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;
constexpr double kLiftedAlpha = 0.8;

}  // namespace

std::shared_ptr<DragCellReorder> DragCellReorder::create(const std::shared_ptr<ui::ScrollView>& strip,
                                                         MoveBlock didMove) {
  std::shared_ptr<DragCellReorder> reorder(new DragCellReorder(strip, std::move(didMove)));
  // Made here and not in the constructor, because the weak reference needs the finished
  // shared_ptr. This object owns the recognizer, so the callback must not own the object in turn.
  reorder->_press = ui::LongPressGestureRecognizer::create(foundation::guard(
      std::weak_ptr<DragCellReorder>(reorder), [raw = reorder.get()](ui::GestureRecognizer& recognizer) {
        raw->handlePress(recognizer);
      }));
  reorder->_press->setMinimumPressDuration(kPressDuration);
  if (strip) strip->addGestureRecognizer(reorder->_press);
  return reorder;
}

DragCellReorder::DragCellReorder(const std::shared_ptr<ui::ScrollView>& strip, MoveBlock didMove)
    : _strip(strip), _didMove(std::move(didMove)) {}

// The strip can outlive this object, so the recognizer is taken off it here.
DragCellReorder::~DragCellReorder() {
  if (auto strip = _strip.lock()) strip->removeGestureRecognizer(_press);
}

void DragCellReorder::setCells(std::vector<std::shared_ptr<ui::View>> cells) {
  // Ends a drag under way first, because _lifted and _index refer to the old arrays.
  if (_lifted) drop();
  _cells = std::move(cells);
  _places.clear();
  for (const auto& cell : _cells) _places.push_back(cell->frame());
}

void DragCellReorder::handlePress(ui::GestureRecognizer& recognizer) {
  auto strip = _strip.lock();
  if (!strip) return;
  const foundation::Point finger = recognizer.locationInView(strip.get());
  switch (recognizer.state()) {
    case ui::GestureRecognizer::State::began:
      lift(finger);
      break;
    case ui::GestureRecognizer::State::changed:
      follow(finger);
      break;
    case ui::GestureRecognizer::State::ended:
    case ui::GestureRecognizer::State::cancelled:
      drop();
      break;
    default:
      break;
  }
}

void DragCellReorder::lift(foundation::Point finger) {
  auto strip = _strip.lock();
  for (std::size_t index = 0; index < _cells.size(); ++index) {
    // Tests the fixed places and not the cells' frames, which follow the finger or a slide. A
    // press between places lifts nothing, and the later follow and drop then move no cell.
    if (!_places[index].contains(finger)) continue;
    _lifted = _cells[index];
    _index = index;
    _finger = finger;
    const foundation::Point centre = _places[index].center();
    // Keeps the grip where the finger took hold. A cell centred at x = 100 and grabbed at 110
    // gives -10, so a finger at 150 puts the centre at 140 and the cell doesn't jump.
    _grabOffset = {centre.x - finger.x, centre.y - finger.y};
    _lifted->setAlpha(kLiftedAlpha);
    if (strip) strip->bringSubviewToFront(_lifted);
    return;
  }
}

void DragCellReorder::follow(foundation::Point finger) {
  if (!_lifted) return;
  _finger = finger;
  _lifted->setCenter({finger.x + _grabOffset.x, finger.y + _grabOffset.y});
  // The report made in here may end the drag through setCells. The edge check after it then finds
  // nothing lifted and stops the timer.
  retarget();
  updateEdgeScroll();
}

void DragCellReorder::retarget() {
  auto strip = _strip.lock();
  if (!_lifted || !strip) return;
  const foundation::Point centre = _lifted->center();
  const foundation::Rect visible = strip->bounds();
  std::size_t target = _index;
  double nearest = 0;
  for (std::size_t index = 0; index < _places.size(); ++index) {
    if (index == _index || !_places[index].intersects(visible)) continue;
    const foundation::Point place = _places[index].center();
    const double distance = std::hypot(centre.x - place.x, centre.y - place.y);
    // For an 80-point cell the centres must be less than 40 points apart. Among several candidates
    // the nearest wins; target == _index means none has been found yet, as the loop skips _index
    // itself.
    if (distance >= _places[index].width() / 2) continue;
    if (target == _index || distance < nearest) {
      target = index;
      nearest = distance;
    }
  }
  if (target == _index) return;
  const std::size_t from = _index;
  auto cell = _cells[from];
  // Erasing before inserting lands the cell exactly at target in either direction. Moving A from 0
  // to 2 in A B C D leaves B C D, then gives B C A D.
  _cells.erase(_cells.begin() + static_cast<std::ptrdiff_t>(from));
  _cells.insert(_cells.begin() + static_cast<std::ptrdiff_t>(target), cell);
  // Set before the report, so that a drop made from inside the block uses the new place.
  _index = target;
  slideOthers();
  // The report may reload what the strip shows; keep this alive through it.
  auto alive = shared_from_this();
  if (_didMove) _didMove(from, target);
}

void DragCellReorder::slideOthers() {
  std::vector<std::pair<std::shared_ptr<ui::View>, foundation::Rect>> moves;
  for (std::size_t index = 0; index < _cells.size(); ++index) {
    // The lifted cell is left to the finger; the others move only if they are off their place.
    if (_cells[index] != _lifted && _cells[index]->frame() != _places[index]) {
      moves.emplace_back(_cells[index], _places[index]);
    }
  }
  if (moves.empty()) return;
  ui::View::animate(kSlideDuration, [moves] {
    for (const auto& [cell, place] : moves) cell->setFrame(place);
  });
}

void DragCellReorder::drop() {
  // Stops the timer before the check, so it ends even when nothing is lifted.
  _edgeTimer.invalidate();
  if (!_lifted) return;
  auto lifted = std::move(_lifted);
  _lifted.reset();
  lifted->setAlpha(1);
  if (_index < _places.size()) {
    const foundation::Rect place = _places[_index];
    ui::View::animate(kSlideDuration, [lifted, place] { lifted->setFrame(place); });
  }
}

int DragCellReorder::edgeDirection() const {
  auto strip = _strip.lock();
  if (!strip || !_lifted) return 0;
  const foundation::Rect visible = strip->bounds();
  const double offset = strip->contentOffset().x;
  // With the strip showing 200 to 520, a finger at 230 is 30 points from the left end and gives
  // -1, and one at 490 gives 1. An end that is already scrolled to its limit gives 0.
  if (_finger.x - visible.minX() < kEdgeMargin && offset > strip->minimumContentOffset().x) return -1;
  if (visible.maxX() - _finger.x < kEdgeMargin && offset < strip->maximumContentOffset().x) return 1;
  return 0;
}

void DragCellReorder::updateEdgeScroll() {
  if (edgeDirection() == 0) {
    _edgeTimer.invalidate();
    return;
  }
  // A running timer is kept, since restarting it on each finger movement would keep putting off
  // its next tick.
  if (_edgeTimer.isValid()) return;
  _edgeTimer = foundation::Timer::repeating(kFrameInterval,
                                            foundation::guard(weak_from_this(), [this] { edgeScrollTick(); }),
                                            foundation::RunLoopMode::Common);
}

void DragCellReorder::edgeScrollTick() {
  auto strip = _strip.lock();
  const int direction = edgeDirection();
  if (!strip || direction == 0) {
    _edgeTimer.invalidate();
    return;
  }
  const foundation::Point offset = strip->contentOffset();
  // The clamp can shorten the last step: from 597 with a maximum of 600, x becomes 600. The finger
  // is then advanced by the 3 points really scrolled, not by 8.
  const double x = std::clamp(offset.x + direction * kEdgeStep, strip->minimumContentOffset().x,
                              strip->maximumContentOffset().x);
  strip->setContentOffset({x, offset.y});
  // The finger stays put on the screen, so the lifted thumbnail moves with the content.
  _finger.x += x - offset.x;
  _lifted->setCenter({_finger.x + _grabOffset.x, _finger.y + _grabOffset.y});
  // A resting finger sends no movement, so the places scrolling in beneath it are checked here.
  retarget();
}
