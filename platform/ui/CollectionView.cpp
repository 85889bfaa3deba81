/*
 * Puts on screen the items and supplementary views that a layout places in the shown part of a
 * scrolling list. Data, offset and layout changes set _needsTile; the next layoutSubviews, or a
 * getter that finds it set, runs tile, which loads counts, prepares the layout, recycles what has
 * left and fetches what has come in. Cells are kept by their item's path in the data source, while
 * the layout speaks of displayed slots. The two differ during an interactive movement, and
 * dataPathForDisplayed turns a slot into a path.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/CellPreparation.h"
#include "platform/ui/IndexPathUpdateMap.h"
#include "platform/ui/ListShownPart.h"
#include "platform/ui/LongPressGestureRecognizer.h"

namespace ui {

namespace {

// Seconds between autoscroll ticks: 60 ticks a second, so a carried item scrolls the list by up to
// 60 times kAutoscrollStep points a second along an axis.
constexpr double kFrameInterval = 1.0 / 60.0;
// Key under which a dequeued supplementary view carries its kind, so recycleSupplementary can find
// the pool it belongs to.
constexpr const char* kKindKey = "ui.CollectionView.kind";

// Joins kind and identifier into one key for both _viewFactories and _viewPool: "header" and
// "title" give "header/title". Registering, dequeuing and recycling must build it alike, or views
// would miss their pool.
std::string viewKey(const std::string& kind, const std::string& identifier) { return kind + "/" + identifier; }

// Asking for none gives false whatever the set holds, so callers compare with none directly.
bool has(CollectionViewScrollPosition set, CollectionViewScrollPosition flag) {
  return (set & flag) != CollectionViewScrollPosition::none;
}

}  // namespace

std::shared_ptr<CollectionView> CollectionView::create(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout) {
  // The layout is attached after construction because weak_from_this yields nothing until a
  // shared_ptr owns the view; the constructor could not hand the layout a pointer back to it.
  std::shared_ptr<CollectionView> view(new CollectionView(frame, nullptr));
  view->setCollectionViewLayout(std::move(layout));
  return view;
}

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame), _layout(std::move(layout)) {
  setBackgroundColor(graphics::Color::black());
}

CollectionView::~CollectionView() = default;

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout) {
  // The old layout is detached first, so it no longer refers to a view it does not lay out.
  // Setting the same layout again skips this.
  if (_layout && _layout != layout) _layout->attach({});
  _layout = std::move(layout);
  // A null layout is replaced by a plain one, which is why later code can use _layout without a
  // check. The checks that remain cover the time before create has called this method.
  if (!_layout) _layout = std::shared_ptr<CollectionViewLayout>(new CollectionViewLayout());
  auto self = weak_from_this().lock();
  if (self) _layout->attach(std::static_pointer_cast<CollectionView>(self));
  _layout->invalidateLayout();
  _needsTile = true;
  setNeedsLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  // Cells made ahead came from the previous data source, so they go back to the pool. Clearing
  // _loaded makes the next ensureLoaded do a full reload, which also clears the selection.
  dropCellsAhead();
  _dataSource = std::move(dataSource);
  _loaded = false;
  _needsTile = true;
  setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  // The delegate is kept twice: here with its collection type for item callbacks, and in
  // ScrollView for the scrolling ones.
  _collectionDelegate = delegate;
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
  if (_layout) _layout->invalidateLayout();
}

// --- Reuse ---

void CollectionView::registerCell(const std::string& identifier, CellFactory factory) {
  _cellFactories[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& identifier,
                                               ViewFactory factory) {
  _viewFactories[viewKey(kind, identifier)] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier,
                                                                        const IndexPath& indexPath) {
  // A pooled cell is preferred over a new one and is reset before it is handed out. With an empty
  // pool the registered factory makes one; without a factory the result is null, which the data
  // source has to expect.
  if (auto cell = _cellPool.take(identifier, indexPath)) {
    cell->prepareForReuse();
    return cell;
  }
  auto factory = _cellFactories.find(identifier);
  if (factory == _cellFactories.end() || !factory->second) return nullptr;
  auto cell = factory->second(identifier);
  if (cell) cell->_reuseIdentifier = identifier;
  return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(
    const std::string& kind, const std::string& identifier, const IndexPath& /*indexPath*/) {
  std::string key = viewKey(kind, identifier);
  auto& pool = _viewPool[key];
  if (!pool.empty()) {
    // The view recycled last is handed out first.
    auto view = std::move(pool.back());
    pool.pop_back();
    view->prepareForReuse();
    return view;
  }
  auto factory = _viewFactories.find(key);
  if (factory == _viewFactories.end() || !factory->second) return nullptr;
  auto view = factory->second(identifier);
  if (view) {
    // Identifier and kind are stamped on a new view here because recycleSupplementary rebuilds the
    // pool key from them. A view lacking either is not pooled.
    view->_reuseIdentifier = identifier;
    view->setAssociatedObject(kKindKey, std::make_shared<std::string>(kind));
  }
  return view;
}

// --- Data ---

void CollectionView::loadCounts() {
  _itemCounts.clear();
  auto ds = dataSource();
  if (!ds) return;
  // Negative counts from the data source become 0, so -1 sections loads as an empty list.
  // _itemCounts holds the data source's own numbers; the shift caused by a carried item is added
  // in numberOfItemsInSection.
  long sections = std::max(0L, ds->numberOfSectionsInCollectionView(*this));
  _itemCounts.reserve(static_cast<std::size_t>(sections));
  for (long s = 0; s < sections; ++s) _itemCounts.push_back(std::max(0L, ds->numberOfItemsInSection(*this, s)));
}

void CollectionView::reloadData() {
  auto alive = weak_from_this().lock();
  dropCellsAhead();
  // The movement has to end before the cells are recycled: recycleCell passes over the carried
  // cell, which would then be gone from _visibleCells but still be a subview.
  if (_movement) finishMovement(false);
  auto cells = std::exchange(_visibleCells, {});
  for (auto& [path, cell] : cells) recycleCell(cell, path);
  auto views = std::exchange(_supplementaryViews, {});
  for (auto& [key, view] : views) recycleSupplementary(view);
  _selected.clear();
  // Set before loadCounts, so a data source that asks this view for its counts while answering
  // does not start another reload through ensureLoaded.
  _loaded = true;
  loadCounts();
  _layout->invalidateLayout();
  _needsTile = true;
  setNeedsLayout();
}

void CollectionView::ensureLoaded() {
  if (!_loaded) reloadData();
}

long CollectionView::numberOfSections() {
  ensureLoaded();
  return static_cast<long>(_itemCounts.size());
}

long CollectionView::numberOfItemsInSection(long section) {
  ensureLoaded();
  if (section < 0 || section >= static_cast<long>(_itemCounts.size())) return 0;
  long count = _itemCounts[static_cast<std::size_t>(section)];
  // While an item is carried into another section, the layout must see one item fewer where it
  // came from and one more where it hovers. With 5 and 3 items, carrying one from the first to the
  // second reports 4 and 4. Within one section the count stays the same.
  if (_movement && _movement->from.section != _movement->current.section) {
    if (section == _movement->from.section) --count;
    if (section == _movement->current.section) ++count;
  }
  return count;
}

// Inside performBatchUpdates a change is just recorded in the shared map. Outside, it gets a map
// of its own and is applied at once, so the data source must already report the new counts when
// the insert, delete or move method is called.
void CollectionView::enqueue(const std::function<void(IndexPathUpdateMap&)>& update) {
  if (_batchDepth > 0) {
    update(*_pendingUpdates);
    return;
  }
  IndexPathUpdateMap map;
  update(map);
  applyUpdates(map);
}

void CollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
  enqueue([&](IndexPathUpdateMap& map) { map.insertRows(indexPaths); });
}

void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
  enqueue([&](IndexPathUpdateMap& map) { map.deleteRows(indexPaths); });
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
  enqueue([&](IndexPathUpdateMap& map) { map.reloadRows(indexPaths); });
}

void CollectionView::moveItemAtIndexPath(const IndexPath& from, const IndexPath& to) {
  enqueue([&](IndexPathUpdateMap& map) { map.moveRow(from, to); });
}

void CollectionView::insertSections(const std::vector<long>& sections) {
  enqueue([&](IndexPathUpdateMap& map) { map.insertSections(sections); });
}

void CollectionView::deleteSections(const std::vector<long>& sections) {
  enqueue([&](IndexPathUpdateMap& map) { map.deleteSections(sections); });
}

void CollectionView::reloadSections(const std::vector<long>& sections) {
  enqueue([&](IndexPathUpdateMap& map) { map.reloadSections(sections); });
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates,
                                         std::function<void(bool finished)> completion) {
  auto alive = weak_from_this().lock();
  // Loads the counts and the shown state from before the changes, since updates normally alters
  // the data behind the data source.
  ensureLoaded();
  // Batches nest: the outermost call creates the map and applies it, and inner calls add to it.
  // With two nested calls the depth goes 1, 2, 1, 0, and applyUpdates runs at 0.
  if (_batchDepth++ == 0) _pendingUpdates = std::make_unique<IndexPathUpdateMap>();
  if (updates) updates();
  if (--_batchDepth == 0) {
    // The map is moved out first, so changes requested by callbacks during applyUpdates, when the
    // depth is 0 again, get maps of their own.
    auto map = std::move(_pendingUpdates);
    applyUpdates(*map);
  }
  if (completion) {
    // Posted to the main run loop instead of called, so completion runs after this call has
    // returned. It receives true in every case.
    foundation::RunLoop::main().post([completion = std::move(completion)] { completion(true); });
  }
}

// Carries the shown cells and the selection over to their new paths, then reloads the counts and
// marks the view for tiling. Cells that keep a place are not asked for again; for an insert above
// it, a cell at row 2 is filed under row 3. Supplementary views are recycled and fetched anew.
void CollectionView::applyUpdates(const IndexPathUpdateMap& map) {
  auto alive = weak_from_this().lock();
  // With nothing loaded there is no earlier state to carry over, and a reload reads the new data
  // anyway.
  if (!_loaded) {
    reloadData();
    return;
  }
  if (_movement) finishMovement(false);
  dropCellsAhead();
  // The old map is emptied before refilling. Renaming paths in place could overwrite a cell that
  // has not been moved yet, as when row 2 becomes row 3 while row 3 is still waiting.
  auto cells = std::exchange(_visibleCells, {});
  for (auto& [path, cell] : cells) {
    if (auto moved = map.row(path)) {
      _visibleCells[*moved] = cell;
    } else {
      recycleCell(cell, path);
    }
  }
  std::set<IndexPath> selected;
  for (const auto& path : _selected) {
    if (auto moved = map.row(path)) selected.insert(*moved);
  }
  _selected = std::move(selected);
  auto views = std::exchange(_supplementaryViews, {});
  for (auto& [key, view] : views) recycleSupplementary(view);

  loadCounts();
  // Checks the moved paths against the counts just loaded, and recycles cells whose path the data
  // source no longer has. Otherwise they would stand for items that do not exist.
  for (auto it = _visibleCells.begin(); it != _visibleCells.end();) {
    const IndexPath& path = it->first;
    bool exists = path.section >= 0 && path.section < static_cast<long>(_itemCounts.size()) && path.row >= 0 &&
                  path.row < _itemCounts[static_cast<std::size_t>(path.section)];
    if (exists) {
      ++it;
      continue;
    }
    auto cell = it->second;
    // Copied because path refers into the map node that the erase destroys.
    IndexPath gone = path;
    it = _visibleCells.erase(it);
    recycleCell(cell, gone);
  }
  _layout->invalidateLayout();
  _needsTile = true;
  setNeedsLayout();
}

// --- Tiling ---

void CollectionView::prepareLayout() {
  _layout->prepareIfNeeded();
  Size size = _layout->collectionViewContentSize();
  // Setting the size just on a change spares the scroll view needless work on each pass. The
  // layout has to be prepared before its size is read.
  if (size != contentSize()) setContentSize(size);
}

void CollectionView::layoutWasInvalidated() {
  _needsTile = true;
  setNeedsLayout();
}

// One pass that makes the subviews match the layout: work out what is wanted, recycle the rest,
// then fetch or update what is wanted. It is driven by layoutSubviews, by getters that need
// current cells, and by the movement code, which does not wait for a layout pass.
void CollectionView::tile() {
  // Data source and delegate callbacks below may call getters that tile. The nested call returns
  // at once, and the getter answers from the state reached so far.
  if (_tiling) return;
  _tiling = true;
  // Holds the view until the pass ends, even if a callback lets go of the last outside reference.
  auto alive = weak_from_this().lock();
  ensureLoaded();
  prepareLayout();
  const Rect visible = shownPartOfList(*this);
  _tiledShownPart = visible;

  std::map<IndexPath, CollectionViewLayoutAttributes> cellsWanted;
  std::map<SupplementaryKey, CollectionViewLayoutAttributes> viewsWanted;
  for (const auto& attributes : _layout->layoutAttributesForElementsInRect(visible)) {
    // A layout may return elements beyond the rectangle asked for; those that do not touch the
    // shown part get no view.
    if (!attributes.frame().intersects(visible)) continue;
    switch (attributes.representedElementCategory()) {
      case CollectionElementCategory::cell:
        // Slots are filed under data paths, so a cell stays with its item while others shift
        // around the carried one. A slot changes the cell's frame but not its key.
        cellsWanted.emplace(dataPathForDisplayed(attributes.indexPath()), attributes);
        break;
      case CollectionElementCategory::supplementaryView:
        viewsWanted.emplace(SupplementaryKey{attributes.representedElementKind(), attributes.indexPath()}, attributes);
        break;
      case CollectionElementCategory::decorationView:
        break;
    }
  }
  // The carried cell stays wanted even when its slot lies outside the shown part. Without this the
  // loop below would erase it from _visibleCells while the finger still holds it.
  if (_movement && !cellsWanted.count(_movement->from)) {
    if (auto attributes = _layout->layoutAttributesForItemAtIndexPath(_movement->current)) {
      cellsWanted.emplace(_movement->from, *attributes);
    }
  }

  for (auto it = _visibleCells.begin(); it != _visibleCells.end();) {
    if (cellsWanted.count(it->first)) {
      ++it;
      continue;
    }
    auto cell = it->second;
    IndexPath path = it->first;
    it = _visibleCells.erase(it);
    recycleCell(cell, path);
  }
  auto d = collectionDelegate();
  for (auto& [path, attributes] : cellsWanted) {
    auto found = _visibleCells.find(path);
    std::shared_ptr<CollectionViewCell> cell;
    bool fresh = found == _visibleCells.end();
    if (fresh) {
      cell = cellToShow(path);
      // A reused cell may still have the state of its former item, so selection is set afresh from
      // _selected, which also remembers items that are off screen.
      cell->setSelected(_selected.count(path) > 0);
      _visibleCells[path] = cell;
      // New cells go in at the back, so they do not cover headers, footers or the carried cell.
      if (cell->superview().get() != this) insertSubview(cell, 0);
    } else {
      cell = found->second;
    }
    if (_movement && path == _movement->from) {
      // The carried cell takes the size and look of its target slot, but its centre follows the
      // finger.
      CollectionViewLayoutAttributes moving = attributes;
      moving.setCenter(_movement->position);
      cell->applyLayoutAttributes(moving);
      bringSubviewToFront(cell);
    } else {
      cell->applyLayoutAttributes(attributes);
    }
    // Comes after the attributes, so the delegate sees the cell at its final frame, already in the
    // view tree.
    if (fresh && d) d->willDisplayCell(*this, *cell, path);
  }

  for (auto it = _supplementaryViews.begin(); it != _supplementaryViews.end();) {
    if (viewsWanted.count(it->first)) {
      ++it;
      continue;
    }
    recycleSupplementary(it->second);
    it = _supplementaryViews.erase(it);
  }
  for (auto& [key, attributes] : viewsWanted) {
    auto found = _supplementaryViews.find(key);
    if (found == _supplementaryViews.end()) {
      std::shared_ptr<CollectionReusableView> view;
      if (auto ds = dataSource()) view = ds->viewForSupplementaryElementOfKind(*this, key.first, key.second);
      // A null view is stored as well, so the data source is not asked again for that element on
      // every pass, just after it has left the shown part and come back, or after a reload.
      found = _supplementaryViews.emplace(key, view).first;
      if (view) {
        addSubview(view);
        view->applyLayoutAttributes(attributes);
        if (d) d->willDisplaySupplementaryView(*this, *view, key.first, key.second);
      }
      continue;
    }
    if (found->second) found->second->applyLayoutAttributes(attributes);
  }
  // Views added in this pass may lie over the carried cell, so it is raised once more.
  if (_movement && _movement->cell) bringSubviewToFront(_movement->cell);
  // Runs last, when the shown cells have already taken theirs out of _cellsAhead; what is left
  // there belongs to items that do not show yet.
  tileAhead(cellsWanted);
  _needsTile = false;
  _tiling = false;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellToShow(const IndexPath& indexPath) {
  // A cell made ahead saves asking the data source. If neither has one, an empty cell stands in,
  // so tile can use the result without a null check.
  if (auto ahead = _cellsAhead.take(indexPath)) return ahead;
  std::shared_ptr<CollectionViewCell> cell;
  if (auto ds = dataSource()) cell = ds->cellForItemAtIndexPath(*this, indexPath);
  if (!cell) cell = CollectionViewCell::create();
  cell->_collectionView = std::static_pointer_cast<CollectionView>(sharedView());
  return cell;
}

void CollectionView::tileAhead(const std::map<IndexPath, CollectionViewLayoutAttributes>& shown) {
  // One pass of cells made ahead each time the list moves.
  const Point step{contentOffset().x - _tiledOffset.x, contentOffset().y - _tiledOffset.y};
  // Passes that run without a scroll, after an update for instance, still release unwanted cells
  // but make and draw none.
  const bool moved = contentOffset() != _tiledOffset;
  // Must read _tiledOffset before the next line overwrites it, or the direction would come from
  // two equal offsets.
  _scrollDirection = CellPreparation::direction(_tiledOffset, contentOffset(), _scrollDirection);
  _tiledOffset = contentOffset();
  // Not while an item is carried: the items move about under it.
  const std::optional<Rect> ahead =
      _movement ? std::nullopt : CellPreparation::areaAhead(*this, _scrollDirection);
  std::vector<CollectionViewLayoutAttributes> items;
  if (ahead) {
    for (const auto& attributes : _layout->layoutAttributesForElementsInRect(*ahead)) {
      if (attributes.representedElementCategory() != CollectionElementCategory::cell) continue;
      // Slot and data path are the same here, because no items are collected while one is carried,
      // so the slot can be looked up in shown directly.
      if (!attributes.frame().intersects(*ahead) || shown.count(attributes.indexPath())) continue;
      items.push_back(attributes);
    }
  }
  // Nearest first.
  const Rect visible = bounds();
  // Gap between a frame and the shown bounds along the axis where it is largest; the other terms
  // are smaller or negative. With bounds from 0 to 600 down, a frame from 700 to 800 gives 100 and
  // one from -150 to -50 gives 50, so the second is readied first.
  auto distance = [&visible](const CollectionViewLayoutAttributes& attributes) {
    const Rect frame = attributes.frame();
    return std::max({visible.minY() - frame.maxY(), frame.minY() - visible.maxY(), visible.minX() - frame.maxX(),
                     frame.minX() - visible.maxX()});
  };
  std::stable_sort(items.begin(), items.end(),
                   [&distance](const auto& first, const auto& second) { return distance(first) < distance(second); });
  std::set<IndexPath> wanted;
  std::vector<IndexPath> order;
  std::map<IndexPath, Rect> frames;
  for (const auto& attributes : items) {
    wanted.insert(attributes.indexPath());
    order.push_back(attributes.indexPath());
    frames[attributes.indexPath()] = attributes.frame();
  }
  // Cells whose item is no longer in the area ahead go back to the pool, as after a change of
  // direction. During a movement nothing is wanted, so this empties the store.
  _cellsAhead.keepOnly(wanted, [this](const IndexPath& path, std::shared_ptr<CollectionViewCell> cell) {
    releaseCellAhead(path, std::move(cell));
  });
  if (!moved || !CellPreparation::makesCellsAhead(*this)) return;
  // Either the cells made draw, nearest first, or more are made.
  const double budget = CellPreparation::areaPerPass(*this, step);
  double done = _cellsAhead.drawInOrder(
      order, *this, budget, [&frames](const IndexPath& path, const CollectionViewCell&) { return frames.at(path); });
  auto ds = dataSource();
  for (const auto& attributes : items) {
    // Drawing and making share one budget. With a budget of 100, drawing 120 leaves no room for
    // new cells, while nothing drawn lets at least one be made, however large it is.
    if ((done > 0 && done >= budget) || !ds) break;
    const IndexPath& path = attributes.indexPath();
    if (_cellsAhead.contains(path)) continue;
    auto cell = ds->cellForItemAtIndexPath(*this, path);
    // A data source may hand out nothing, or a cell that shows already.
    if (!cell || cell->superview()) continue;
    cell->_collectionView = std::static_pointer_cast<CollectionView>(sharedView());
    // The frame must be set before prepare, which readies pictures for the size and place where
    // the cell will be drawn.
    cell->applyLayoutAttributes(attributes);
    CellPreparation::prepare(*cell, *this);
    done += CellsAhead<CollectionViewCell>::area(attributes.frame());
    _cellsAhead.add(path, std::move(cell));
  }
}

void CollectionView::dropCellsAhead() {
  _cellsAhead.releaseAll([this](const IndexPath& path, std::shared_ptr<CollectionViewCell> cell) {
    releaseCellAhead(path, std::move(cell));
  });
}

// A cell made ahead whose item did not show: back to the pool, unseen.
void CollectionView::releaseCellAhead(const IndexPath& indexPath, std::shared_ptr<CollectionViewCell> cell) {
  // The delegate hears nothing, as it was not told that this cell would be displayed; recycleCell
  // does report the end of display.
  cell->_collectionView.reset();
  _cellPool.put(std::move(cell), indexPath);
}

void CollectionView::recycleCell(const std::shared_ptr<CollectionViewCell>& cell, const IndexPath& indexPath) {
  // The carried cell belongs to the movement and stays in the tree until finishMovement has reset
  // _movement.
  if (_movement && cell == _movement->cell) return;
  if (cell->superview().get() == this) cell->removeFromSuperview();
  cell->_collectionView.reset();
  // The delegate is told before the cell enters the pool, so it still finds the content of the
  // item at indexPath.
  if (auto d = collectionDelegate()) d->didEndDisplayingCell(*this, *cell, indexPath);
  _cellPool.put(cell, indexPath);
}

void CollectionView::recycleSupplementary(const std::shared_ptr<CollectionReusableView>& view) {
  if (!view) return;
  if (view->superview().get() == this) view->removeFromSuperview();
  auto kind = std::static_pointer_cast<std::string>(view->associatedObject(kKindKey));
  // A view that did not come from the factory path of dequeueReusableSupplementaryView has no
  // kind, so it is released instead of pooled.
  if (kind && !view->reuseIdentifier().empty()) _viewPool[viewKey(*kind, view->reuseIdentifier())].push_back(view);
}

void CollectionView::layoutSubviews() {
  ScrollView::layoutSubviews();
  tile();
}

void CollectionView::shownPartMayHaveChanged() {
  // Compared with the part used in the last pass, so a notice that changes nothing does not cause
  // a layout.
  if (shownPartOfList(*this) == _tiledShownPart) return;
  _needsTile = true;
  setNeedsLayout();
}

void CollectionView::contentOffsetDidChange(Point /*oldOffset*/) {
  _needsTile = true;
  // Scrolling keeps the prepared layout unless the layout itself asks to be redone for the new
  // bounds.
  if (_layout && _layout->shouldInvalidateLayoutForBoundsChange(bounds())) _layout->invalidateLayout();
}

void CollectionView::boundsSizeDidChange(Size oldSize) {
  ScrollView::boundsSizeDidChange(oldSize);
  // Cells made ahead were laid out for the old size, so they are dropped along with the layout's
  // results.
  dropCellsAhead();
  if (_layout) _layout->invalidateLayout();
}

// --- Cells and geometry ---

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
  // Tiles first when anything is out of date, so callers get the cells for the current offset and
  // data, sorted by index path.
  if (_needsTile || !_loaded || _layout->isInvalid()) tile();
  std::vector<std::shared_ptr<CollectionViewCell>> cells;
  for (auto& [path, cell] : _visibleCells) cells.push_back(cell);
  return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
  if (_needsTile || !_loaded || _layout->isInvalid()) tile();
  std::vector<IndexPath> paths;
  for (auto& [path, cell] : _visibleCells) paths.push_back(path);
  return paths;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) {
  if (_needsTile || !_loaded || _layout->isInvalid()) tile();
  auto found = _visibleCells.find(indexPath);
  return found == _visibleCells.end() ? nullptr : found->second;
}

// Searches the cells of the last pass without tiling, so a cell that has been recycled or made
// ahead gives nullopt.
std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
  for (const auto& [path, shown] : _visibleCells) {
    if (shown.get() == &cell) return path;
  }
  return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
  ensureLoaded();
  prepareLayout();
  // Asks the layout instead of the cells, so points outside the shown part work too. The rectangle
  // is tiny but not empty so that it can intersect frames; contains then rules out neighbours that
  // the layout also returned.
  for (const auto& attributes : _layout->layoutAttributesForElementsInRect(Rect(point.x, point.y, 0.001, 0.001))) {
    if (attributes.representedElementCategory() == CollectionElementCategory::cell &&
        attributes.frame().contains(point)) {
      return dataPathForDisplayed(attributes.indexPath());
    }
  }
  return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath) {
  ensureLoaded();
  prepareLayout();
  return _layout->layoutAttributesForItemAtIndexPath(indexPath);
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(const std::string& kind,
                                                                                       const IndexPath& indexPath) {
  if (_needsTile || !_loaded || _layout->isInvalid()) tile();
  auto found = _supplementaryViews.find({kind, indexPath});
  return found == _supplementaryViews.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<CollectionReusableView>> CollectionView::visibleSupplementaryViewsOfKind(
    const std::string& kind) {
  if (_needsTile || !_loaded || _layout->isInvalid()) tile();
  std::vector<std::shared_ptr<CollectionReusableView>> views;
  for (auto& [key, view] : _supplementaryViews) {
    if (view && key.first == kind) views.push_back(view);
  }
  return views;
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& indexPath, CollectionViewScrollPosition position,
                                             bool animated) {
  auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
  if (!attributes) return;
  Rect item = attributes->frame();
  Size size = bounds().size;
  const EdgeInsets& inset = contentInset();
  Point target = contentOffset();
  // Flags are tested in turn and a later one wins on the same axis, so top with bottom acts as
  // bottom. For a height of 400 and a bottom inset of 20, an item ending at 500 gives 500 - 400 +
  // 20 = 120.
  if (has(position, CollectionViewScrollPosition::top)) target.y = item.minY() - inset.top;
  if (has(position, CollectionViewScrollPosition::centeredVertically)) target.y = item.midY() - size.height / 2;
  if (has(position, CollectionViewScrollPosition::bottom)) target.y = item.maxY() - size.height + inset.bottom;
  if (has(position, CollectionViewScrollPosition::left)) target.x = item.minX() - inset.left;
  if (has(position, CollectionViewScrollPosition::centeredHorizontally)) target.x = item.midX() - size.width / 2;
  if (has(position, CollectionViewScrollPosition::right)) target.x = item.maxX() - size.width + inset.right;
  if (position == CollectionViewScrollPosition::none) {
    scrollRectToVisible(item, animated);
    return;
  }
  // Items near an end cannot reach the asked position without scrolling past the content, so the
  // target stops at the limit.
  target = ScrollPhysics::clamp(target, minimumContentOffset(), maximumContentOffset());
  setContentOffset(target, animated);
}

// --- Selection ---

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
  return std::vector<IndexPath>(_selected.begin(), _selected.end());
}

// Selects from code: unlike cellWasTapped, it does not consult or notify the delegate. An item off
// screen is just recorded, and tile marks its cell when it shows.
void CollectionView::selectItemAtIndexPath(const IndexPath& indexPath, bool animated,
                                           CollectionViewScrollPosition position) {
  ensureLoaded();
  if (!_allowsMultipleSelection) {
    // Loops over a copy, because deselectItemAtIndexPath erases from _selected.
    for (const auto& path : std::set<IndexPath>(_selected)) {
      if (path != indexPath) deselectItemAtIndexPath(path, false);
    }
  }
  _selected.insert(indexPath);
  auto found = _visibleCells.find(indexPath);
  if (found != _visibleCells.end()) found->second->setSelected(true);
  if (position != CollectionViewScrollPosition::none) scrollToItemAtIndexPath(indexPath, position, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool /*animated*/) {
  _selected.erase(indexPath);
  auto found = _visibleCells.find(indexPath);
  if (found != _visibleCells.end()) found->second->setSelected(false);
}

void CollectionView::cellWasTapped(CollectionViewCell& cell) {
  // A touch that stops or steers a scroll, or comes during a movement, must not select.
  if (!_allowsSelection || _movement || isDragging() || isDecelerating()) return;
  auto path = indexPathForCell(cell);
  if (!path) return;
  auto alive = weak_from_this().lock();
  auto d = collectionDelegate();
  if (d && !d->shouldSelectItemAtIndexPath(*this, *path)) return;
  // In multiple selection a second tap deselects. In single selection, tapping the selected item
  // keeps it and reports didSelect again.
  if (_allowsMultipleSelection && _selected.count(*path)) {
    deselectItemAtIndexPath(*path, false);
    if (d) d->didDeselectItemAtIndexPath(*this, *path);
    return;
  }
  if (!_allowsMultipleSelection) {
    for (const auto& selected : std::set<IndexPath>(_selected)) {
      if (selected == *path) continue;
      deselectItemAtIndexPath(selected, false);
      if (d) d->didDeselectItemAtIndexPath(*this, selected);
    }
  }
  _selected.insert(*path);
  cell.setSelected(true);
  if (d) d->didSelectItemAtIndexPath(*this, *path);
}

// --- Interactive movement ---

IndexPath CollectionView::dataPathForDisplayed(const IndexPath& displayed) const {
  if (!_movement) return displayed;
  const IndexPath& from = _movement->from;
  const IndexPath& current = _movement->current;
  if (displayed == current) return from;
  IndexPath path = displayed;
  if (path.section == current.section && path.row > current.row) --path.row;
  if (path.section == from.section && path.row >= from.row) ++path.row;
  return path;
}

std::optional<IndexPath> CollectionView::interactiveMovementTarget() const {
  if (!_movement) return std::nullopt;
  return _movement->current;
}

bool CollectionView::beginInteractiveMovementForItemAtIndexPath(const IndexPath& indexPath) {
  if (_movement) return false;
  auto ds = dataSource();
  if (!ds || !ds->canMoveItemAtIndexPath(*this, indexPath)) return false;
  auto cell = cellForItemAtIndexPath(indexPath);
  auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
  if (!cell || !attributes) return false;
  dropCellsAhead();
  _movement = Movement{indexPath, indexPath, attributes->center(), {}, cell};
  bringSubviewToFront(cell);
  return true;
}

void CollectionView::updateInteractiveMovementTargetPosition(Point position) {
  if (!_movement) return;
  _movement->position = position;
  retarget();
  _needsTile = true;
  tile();
  updateAutoscroll();
}

void CollectionView::retarget() {
  if (!_movement) return;
  IndexPath proposed = _layout->targetIndexPathForInteractivelyMovingItem(_movement->current, _movement->position);
  if (auto d = collectionDelegate()) {
    proposed = d->targetIndexPathForMoveFromItemAtIndexPath(*this, _movement->from, proposed);
  }
  if (proposed == _movement->current) return;
  if (proposed.section < 0 || proposed.section >= static_cast<long>(_itemCounts.size()) || proposed.row < 0) return;
  bool sectionChanged = proposed.section != _movement->current.section;
  _movement->current = proposed;
  // Counts per section change when the item crosses sections.
  if (sectionChanged) _layout->invalidateLayout();
  _needsTile = true;
}

void CollectionView::endInteractiveMovement() { finishMovement(true); }

void CollectionView::cancelInteractiveMovement() { finishMovement(false); }

void CollectionView::finishMovement(bool commit) {
  if (!_movement) return;
  auto alive = weak_from_this().lock();
  Movement movement = std::move(*_movement);
  _movement.reset();
  _autoscrollTimer.invalidate();
  bool crossed = movement.from.section != movement.current.section;
  if (commit && movement.from != movement.current) {
    if (auto ds = dataSource()) ds->moveItemAtIndexPath(*this, movement.from, movement.current);
    IndexPathUpdateMap map;
    map.moveRow(movement.from, movement.current);
    applyUpdates(map);
  } else {
    if (crossed) _layout->invalidateLayout();
    _needsTile = true;
    setNeedsLayout();
  }
  tile();
}

void CollectionView::setInstallsStandardGestureForInteractiveMovement(bool installs) {
  if (installs == (_reorderGesture != nullptr)) return;
  if (!installs) {
    removeGestureRecognizer(_reorderGesture);
    _reorderGesture.reset();
    return;
  }
  std::weak_ptr<CollectionView> weak = std::static_pointer_cast<CollectionView>(sharedView());
  _reorderGesture = LongPressGestureRecognizer::create(
      foundation::guard(weak, [this](GestureRecognizer& recognizer) { handleReorderPress(recognizer); }));
  _reorderGesture->setMinimumPressDuration(kReorderPressDuration);
  addGestureRecognizer(_reorderGesture);
}

void CollectionView::handleReorderPress(GestureRecognizer& recognizer) {
  Point location = recognizer.locationInView(this);
  switch (recognizer.state()) {
    case GestureRecognizer::State::began: {
      auto path = indexPathForItemAtPoint(location);
      if (!path || !beginInteractiveMovementForItemAtIndexPath(*path)) return;
      Point center = _movement->position;
      _movement->grabOffset = {center.x - location.x, center.y - location.y};
      break;
    }
    case GestureRecognizer::State::changed:
      if (_movement) {
        updateInteractiveMovementTargetPosition(
            {location.x + _movement->grabOffset.x, location.y + _movement->grabOffset.y});
      }
      break;
    case GestureRecognizer::State::ended:
      endInteractiveMovement();
      break;
    case GestureRecognizer::State::cancelled:
    case GestureRecognizer::State::failed:
      cancelInteractiveMovement();
      break;
    default:
      break;
  }
}

void CollectionView::updateAutoscroll() {
  if (!_movement) {
    _autoscrollTimer.invalidate();
    return;
  }
  Rect visible = bounds();
  Point position = _movement->position;
  Point minimum = minimumContentOffset();
  Point maximum = maximumContentOffset();
  bool near = (position.y - visible.minY() < kAutoscrollMargin && visible.minY() > minimum.y) ||
              (visible.maxY() - position.y < kAutoscrollMargin && visible.minY() < maximum.y) ||
              (position.x - visible.minX() < kAutoscrollMargin && visible.minX() > minimum.x) ||
              (visible.maxX() - position.x < kAutoscrollMargin && visible.minX() < maximum.x);
  if (!near) {
    _autoscrollTimer.invalidate();
    return;
  }
  if (_autoscrollTimer.isValid()) return;
  std::weak_ptr<CollectionView> weak = std::static_pointer_cast<CollectionView>(sharedView());
  _autoscrollTimer = foundation::Timer::repeating(kFrameInterval, foundation::guard(weak, [this] { autoscrollTick(); }),
                                                  foundation::RunLoopMode::Common);
}

void CollectionView::autoscrollTick() {
  if (!_movement) {
    _autoscrollTimer.invalidate();
    return;
  }
  Rect visible = bounds();
  Point position = _movement->position;
  Point delta;
  if (position.y - visible.minY() < kAutoscrollMargin) delta.y = -kAutoscrollStep;
  if (visible.maxY() - position.y < kAutoscrollMargin) delta.y = kAutoscrollStep;
  if (position.x - visible.minX() < kAutoscrollMargin) delta.x = -kAutoscrollStep;
  if (visible.maxX() - position.x < kAutoscrollMargin) delta.x = kAutoscrollStep;
  Point offset = contentOffset();
  Point target = ScrollPhysics::clamp({offset.x + delta.x, offset.y + delta.y}, minimumContentOffset(),
                                      maximumContentOffset());
  if (target == offset) {
    _autoscrollTimer.invalidate();
    return;
  }
  setContentOffset(target);
  // The finger stays put on screen, so the item moves along with the content.
  _movement->position = {position.x + target.x - offset.x, position.y + target.y - offset.y};
  retarget();
  _needsTile = true;
  tile();
}

}  // namespace ui
