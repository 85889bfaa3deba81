/*
 * Sends comment labels from the right edge of a transparent overlay to the left, in rows, each
 * moved by its own animator behavior. prepareForNewDataSoure places the first items and fills
 * _bufferStack, and start launches one label per row. From then on the rows feed themselves:
 * leaveCheck runs as a behavior's action and, once a label is wholly out, launches the next
 * waiting item in its row. configCell is where an item moves from _bufferStack to _animatingStack.
 * Pausing drops the behaviors but leaves the labels in place.
 */
#include "app/Barrage/KPBarrageManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/Barrage/BarrageCell.h"
#include "app/Barrage/BarrageDynamicAnimator.h"
#include "app/Barrage/BarrageLabel.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Random.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

// Cells leave the overlay on a later turn of the main loop, never inside a step.
void removeBarrageCellLater(const std::shared_ptr<BarrageCell>& cell) {
  std::weak_ptr<BarrageCell> weak = cell;
  foundation::dispatch::main().async([weak] {
    if (auto cell = weak.lock()) cell->removeFromSuperview();
  });
}

}  // namespace

std::shared_ptr<KPBarrageManager> KPBarrageManager::create() {
  return std::shared_ptr<KPBarrageManager>(new KPBarrageManager());
}

KPBarrageManager::~KPBarrageManager() {
  if (_dynamicAnimator) _dynamicAnimator->removeAllBehaviors();
}

void KPBarrageManager::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::clear());
  view()->setUserInteractionEnabled(false);
  // The animator needs the view, so it is null until loading; code that can run earlier tests for
  // that.
  _dynamicAnimator = BarrageDynamicAnimator::create(view());
  _animatingStack.clear();
  // Every processor this runs on is 64-bit: labels are pushed out.
  _removePreItemsWithoutBH = false;
}

void KPBarrageManager::removeFromParentViewController() {
  if (_dynamicAnimator) _dynamicAnimator->removeAllBehaviors();
  ui::ViewController::removeFromParentViewController();
}

double KPBarrageManager::calcluateCenterYWithLabel(BarrageItem& item, long index) const {
  const long rows = static_cast<long>(std::max<unsigned long>(_countOfRow, 1));
  // Brings any index into 0 to rows - 1, also a negative one, for which % alone gives a negative
  // result: with 5 rows, -1 becomes 4.
  const long k = ((index % rows) + rows) % rows;
  const long middle = rows / 2;
  // Fills rows from the middle outwards, even steps downwards and odd ones upwards. With 5 rows,
  // indexes 0 to 4 get rows 2, 1, 3, 0 and 4.
  const long row = k % 2 == 0 ? middle + k / 2 : middle - (k + 1) / 2;
  item.setRowIndex(row);
  const double height = viewIfLoaded() ? viewIfLoaded()->bounds().height() : 0;
  // The row's middle, counted in half rows: in a 200-point overlay with 5 rows a half row is 20,
  // so row 0 is centred at 20 and row 2 at 5 * 20 = 100.
  return static_cast<double>(2 * row + 1) * (height * 0.5 / static_cast<double>(rows));
}

void KPBarrageManager::prepareForNewDataSoure(BarrageItemList items, const std::string& identifier, bool needRun) {
  if (_currentAnimatingIdentifier && *_currentAnimatingIdentifier == identifier) return;
  // Must come before the placing below, which takes the height as 0 while there is no view, and
  // before the stacks are filled, as loading clears one of them.
  loadViewIfNeeded();
  _currentAnimatingIdentifier = identifier;
  _animatingStack.clear();
  _bufferStack.clear();
  _items = std::move(items);
  for (const auto& item : _items) item->setTriggerNextItem(false);
  // Only the first item of each row is placed here; later ones take over the position of the label
  // they follow.
  const std::size_t placed = std::min<std::size_t>(_items.size(), _countOfRow);
  for (std::size_t index = 0; index < placed; ++index) {
    _items[index]->setCenterY(calcluateCenterYWithLabel(*_items[index], static_cast<long>(index)));
  }
  _bufferStack = _items;
  if (needRun) {
    // Old labels are pushed out before start, because the push takes every cell on the overlay and
    // would sweep the new ones away too.
    removeAllBH();
    start();
  } else {
    _paused = true;
  }
}

void KPBarrageManager::start() {
  loadViewIfNeeded();
  _paused = false;
  const std::size_t count = std::min({_items.size(), static_cast<std::size_t>(_countOfRow), _bufferStack.size()});
  _animatingStack.clear();
  // A copy, since launching an item erases it from _bufferStack.
  const BarrageItemList first(_bufferStack.begin(), _bufferStack.begin() + static_cast<std::ptrdiff_t>(count));
  for (const auto& item : first) _animatingStack.insert(item);
  for (const auto& item : first) launch(item);
}

void KPBarrageManager::launch(const std::shared_ptr<BarrageItem>& item) {
  if (auto cell = configCellWithItem(item)) configCell(cell, nullptr);
}

std::shared_ptr<BarrageCell> KPBarrageManager::configCellWithItem(const std::shared_ptr<BarrageItem>& item) const {
  auto cell = BarrageCell::create();
  cell->setItem(item);
  auto label = cell->contentLabel();
  label->setFont(_font);
  label->setText(item->text());
  cell->setTextColor(_colorEnable ? item->color() : graphics::Color::whiteColor());
  if (item->borderColor()) {
    label->layer()->setBorderColor(*item->borderColor());
    label->layer()->setBorderWidth(1);
  }
  const foundation::Size size = label->intrinsicContentSize();
  // A label without area gets no cell, so callers must test for null.
  if (size.width * size.height == 0) return nullptr;
  const double overlayWidth = viewIfLoaded() ? viewIfLoaded()->bounds().width() : 0;
  // On whole device pixels, where its motion will show it.
  const double scale = ui::Screen::mainScreen().scale();
  // At scale 3, 100.4 becomes 301 / 3, about 100.33; without a positive scale the position stays
  // as it is.
  const auto whole = [scale](double position) { return scale > 0 ? std::round(position * scale) / scale : position; };
  cell->setFrame({whole(overlayWidth), whole(item->centerY() - size.height / 2), size.width, size.height});
  return cell;
}

void KPBarrageManager::configCell(const std::shared_ptr<BarrageCell>& cell,
                                  const std::shared_ptr<BarrageCell>& /*targetCell*/) {
  if (_items.empty() || !cell) return;
  loadViewIfNeeded();
  const std::uint64_t count = _items.size();
  const std::uint64_t rows = std::max<std::uint64_t>(std::min<std::uint64_t>(count, _countOfRow), 1);
  // The more items per row, the more the speeds vary, up to a limit. With 5 rows, 9 items give 9 /
  // 5 = 1 and a spread of 100, while 10 or more give 200. As rows never exceeds count, the
  // quotient is at least 1 and the modulo below never divides by zero.
  const std::uint64_t spread = std::min<std::uint64_t>(100 * (count / rows), 200);
  const auto random = static_cast<std::uint32_t>(foundation::Random::nextUInt64());
  const double speed = static_cast<double>(kBaseSpeed + random % spread);

  auto behavior = BarrageItemBehavior::create(cell);
  behavior->setLinearVelocity({-speed, 0});
  behavior->setDensity(1);
  behavior->setElasticity(1);
  // A resumed cell is already on the overlay and only needs a new behavior.
  if (cell->superview() != view()) {
    view()->addSubview(cell);
    // A new label's outlined text is drawn off the main thread before it
    // enters: a wave of them would cost its first frame a great deal.
    cell->layoutIfNeeded();
    if (auto label = cell->contentLabel()) label->drawAhead();
  }
  {
    std::lock_guard<std::recursive_mutex> locked(_lock);
    const auto found = std::find(_bufferStack.begin(), _bufferStack.end(), cell->item());
    if (found != _bufferStack.end()) _bufferStack.erase(found);
    _animatingStack.insert(cell->item());
  }
  // Weak, because this object owns the animator that keeps the behavior and its action; a strong
  // capture would close a cycle.
  std::weak_ptr<KPBarrageManager> weakSelf = std::static_pointer_cast<KPBarrageManager>(sharedController());
  std::weak_ptr<BarrageCell> weakCell = cell;
  behavior->setAction([weakSelf, weakCell](BarrageItemBehavior& running) {
    auto self = weakSelf.lock();
    auto cell = weakCell.lock();
    if (self && cell) self->leaveCheck(cell, running);
  });
  _dynamicAnimator->addBehavior(behavior);
}

void KPBarrageManager::leaveCheck(const std::shared_ptr<BarrageCell>& cell, BarrageItemBehavior& behavior) {
  const foundation::Rect frame = cell->frame();
  // The fraction is dropped, so a right edge at 0.6 counts as out while one at 1.2 does not.
  if (static_cast<long long>(std::trunc(frame.x() + frame.width())) > 0) return;
  const auto item = cell->item();
  if (!item->isTriggerNextItem()) {
    std::shared_ptr<BarrageItem> next;
    {
      std::lock_guard<std::recursive_mutex> locked(_lock);
      if (!_bufferStack.empty()) next = _bufferStack.front();
    }
    if (next) {
      item->setTriggerNextItem(true);
      // Set before the cell is made, since configCellWithItem reads centerY for its frame.
      next->setCenterY(item->centerY());
      next->setRowIndex(item->rowIndex());
      if (auto nextCell = configCellWithItem(next)) configCell(nextCell, cell);
    }
  }
  _dynamicAnimator->removeBehavior(behavior.shared_from_this());
  _animatingStack.erase(item);
  removeBarrageCellLater(cell);
}

std::vector<std::shared_ptr<BarrageCell>> KPBarrageManager::cellsOnOverlay() const {
  std::vector<std::shared_ptr<BarrageCell>> cells;
  if (!viewIfLoaded()) return cells;
  for (const auto& subview : viewIfLoaded()->subviews()) {
    if (auto cell = std::dynamic_pointer_cast<BarrageCell>(subview)) cells.push_back(cell);
  }
  return cells;
}

void KPBarrageManager::removeAllBH() {
  auto overlay = viewIfLoaded();
  if (!overlay) return;
  if (_removePreItemsWithoutBH) {
    for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(overlay->subviews())) subview->removeFromSuperview();
    _dynamicAnimator->removeAllBehaviors();
    return;
  }
  const double overlayWidth = overlay->bounds().width();
  std::weak_ptr<ui::View> weakOverlay = overlay;
  for (const auto& cell : cellsOnOverlay()) {
    // The cells keep their earlier behaviors, whose leaveCheck still runs while they are pushed
    // out. The flag stops it from launching a follower for each of them.
    cell->item()->setTriggerNextItem(true);
    auto push = BarrageItemBehavior::create(cell);
    push->setLinearVelocity({-2 * overlayWidth, 0});
    push->setFriction(0);
    push->setDensity(1);
    std::weak_ptr<BarrageCell> weakCell = cell;
    push->setAction([weakCell, weakOverlay](BarrageItemBehavior& running) {
      auto cell = weakCell.lock();
      auto overlay = weakOverlay.lock();
      if (!cell || !overlay || cell->frame().intersects(overlay->bounds())) return;
      if (auto animator = running.dynamicAnimator()) animator->removeBehavior(running.shared_from_this());
      removeBarrageCellLater(cell);
    });
    _dynamicAnimator->addBehavior(push);
  }
}

void KPBarrageManager::invalidAllBH() {
  // Without an identifier, the same data can be prepared again later instead of being ignored as
  // already running.
  _currentAnimatingIdentifier.reset();
  _animatingStack.clear();
  _items.clear();
  _bufferStack.clear();
  removeAllBH();
}

void KPBarrageManager::rerunWhenDataSourceModified(BarrageItemList items) {
  const std::string kept = _currentAnimatingIdentifier.value_or(std::string());
  _currentAnimatingIdentifier.reset();
  prepareForNewDataSoure(std::move(items), kept, true);
}

void KPBarrageManager::switchColorEnable(bool enable) {
  _colorEnable = enable;
  // A cell takes its colour when it is made, so the switch shows only after a rerun. The list is
  // passed by value, so replacing _items does not disturb it.
  rerunWhenDataSourceModified(_items);
}

void KPBarrageManager::pasume() {
  if (_dynamicAnimator) _dynamicAnimator->removeAllBehaviors();
  _paused = true;
}

void KPBarrageManager::resume() {
  // Only a paused engine resumes: a second launch of a moving label would add speed.
  if (!_paused) return;
  _paused = false;
  const auto cells = cellsOnOverlay();
  if (!viewIfLoaded() || viewIfLoaded()->subviews().empty()) {
    start();
    return;
  }
  // The behaviors went with the pause, so each label continues from where it stands with a newly
  // drawn speed.
  for (const auto& cell : cells) configCell(cell, nullptr);
}
