/*
 * Shows a table by keeping views only around the part in view. The data source and the delegate
 * give counts, titles and heights, which loadGeometry turns into a TableGeometry and a content
 * size; tile then asks that geometry which rows, headers and footers lie in view. Cells leaving
 * the view go to a reuse pool, and those entering come from the cells made ahead or from the data
 * source, which usually draws on that pool. Changes mostly just mark the table stale and request a
 * layout, so the work happens in layoutSubviews or when a caller asks for visible cells. Selection
 * and editing state live in the table and are written onto each cell as it is made or shown.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/Font.h"
#include "platform/ui/CellPreparation.h"
#include "platform/ui/IndexPathUpdateMap.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListShownPart.h"

namespace ui {

namespace {

// Height of a header or footer whose section has a title, used when the height asked for is
// negative.
constexpr double kTitledHeaderHeight = 28;
constexpr double kGroupedGap = 18;
// A header or footer view built by a registered factory carries its identifier under this key, so
// that tileSupplementary can return it to the right pool.
constexpr const char* kReuseKey = "ui.TableView.reuseIdentifier";

// The view starts with an empty frame; tileSupplementary sets the real one later, and the label's
// mask makes it follow. It carries no reuse key, so it is let go rather than pooled once its
// section leaves the view.
std::shared_ptr<View> makeTitleView(const std::string& title, TableViewStyle style, bool header) {
  auto view = View::create(Rect());
  view->setBackgroundColor(style == TableViewStyle::plain ? graphics::Color::hex(0xf7f7f7)
                                                          : graphics::Color::clear());
  auto label = Label::create(Rect());
  label->setText(title);
  label->setFont(header && style == TableViewStyle::plain ? graphics::Font::boldSystemFont(14)
                                                          : graphics::Font::systemFont(13));
  label->setTextColor(style == TableViewStyle::plain ? graphics::Color::black() : graphics::Color::hex(0x6d6d72));
  label->setAutoresizingMask(AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleHeight);
  view->addSubview(label);
  return view;
}

}  // namespace

// --- Delegate defaults ---

double TableViewDelegate::heightForRowAtIndexPath(TableView& tableView, const IndexPath& /*indexPath*/) {
  // A delegate that does not override a height method gets the table-wide value, the same one used
  // when there is no delegate at all.
  return tableView.rowHeight();
}

double TableViewDelegate::estimatedHeightForRowAtIndexPath(TableView& tableView, const IndexPath& /*indexPath*/) {
  return tableView.estimatedRowHeight();
}

// The value may be negative, which headerHeightFor takes as a request for an automatic height.
double TableViewDelegate::heightForHeaderInSection(TableView& tableView, long /*section*/) {
  return tableView.sectionHeaderHeight();
}

double TableViewDelegate::heightForFooterInSection(TableView& tableView, long /*section*/) {
  return tableView.sectionFooterHeight();
}

// --- Table ---

std::shared_ptr<TableView> TableView::create(const Rect& frame, TableViewStyle style) {
  return std::shared_ptr<TableView>(new TableView(frame, style));
}

TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), _style(style) {
  setAlwaysBounceVertical(true);
  setBackgroundColor(style == TableViewStyle::plain ? graphics::Color::whiteColor() : graphics::Color::hex(0xefeff4));
}

TableView::~TableView() = default;

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  // Cells made ahead came from the old source, so they go first. Nothing is asked of the new
  // source here: clearing _loaded makes the next tile run reloadData.
  dropCellsAhead();
  _dataSource = std::move(dataSource);
  _loaded = false;
  _needsTile = true;
  setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  _tableDelegate = delegate;
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
  // Heights and header views come from the delegate, so a loaded table has to load again. Before
  // the first load there is nothing to discard.
  if (_loaded) {
    _loaded = false;
    _needsTile = true;
    setNeedsLayout();
  }
}

void TableView::setRowHeight(double height) {
  _rowHeight = height;
  // Cells made ahead were placed with the old heights. The geometry is rebuilt in full, but the
  // cells in view stay and are only moved by the next tile.
  dropCellsAhead();
  if (_loaded) {
    loadGeometry();
    _needsTile = true;
    setNeedsLayout();
  }
}

// --- Header, footer and background views ---

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  // Setting the same view again keeps it in place and merely reads its height anew, which is how a
  // header that has changed its height is taken into account.
  if (_tableHeaderView && _tableHeaderView != view) _tableHeaderView->removeFromSuperview();
  _tableHeaderView = std::move(view);
  if (_tableHeaderView) addSubview(_tableHeaderView);
  _geometry.setTableHeaderHeight(_tableHeaderView ? _tableHeaderView->frame().height() : 0);
  // The geometry must have the new height before this point, since the content size and the
  // footer's position both derive from it.
  setContentSize({bounds().width(), _geometry.contentHeight()});
  placeTableHeaderAndFooter();
  _needsTile = true;
  setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (_tableFooterView && _tableFooterView != view) _tableFooterView->removeFromSuperview();
  _tableFooterView = std::move(view);
  if (_tableFooterView) addSubview(_tableFooterView);
  _geometry.setTableFooterHeight(_tableFooterView ? _tableFooterView->frame().height() : 0);
  setContentSize({bounds().width(), _geometry.contentHeight()});
  placeTableHeaderAndFooter();
  _needsTile = true;
  setNeedsLayout();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
  if (_backgroundView) _backgroundView->removeFromSuperview();
  _backgroundView = std::move(view);
  if (_backgroundView) {
    // Index 0 puts the background behind everything; tile inserts cells at index 1 while there is
    // a background, so they stay above it.
    insertSubview(_backgroundView, 0);
    _backgroundView->setFrame(bounds());
  }
}

void TableView::placeTableHeaderAndFooter() {
  // Header and footer keep their own height and are stretched to the table's width. The background
  // takes the bounds, whose origin moves with scrolling, so it has to be placed again on each tile
  // to stay put on screen.
  double width = bounds().width();
  if (_tableHeaderView) _tableHeaderView->setFrame(Rect(0, 0, width, _tableHeaderView->frame().height()));
  if (_tableFooterView) {
    _tableFooterView->setFrame(Rect(0, _geometry.tableFooterTop(), width, _tableFooterView->frame().height()));
  }
  if (_backgroundView) _backgroundView->setFrame(bounds());
}

// --- Separators ---

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
  _separatorStyle = style;
  // Only cells in view are updated here. Those made ahead get the current separator from
  // configureCell when they are shown.
  for (auto& [path, cell] : _visibleCells) cell->setSeparator(cellSeparatorColor());
}

void TableView::setSeparatorColor(const graphics::Color& color) {
  _separatorColor = color;
  for (auto& [path, cell] : _visibleCells) cell->setSeparator(cellSeparatorColor());
}

void TableView::setSeparatorInset(const EdgeInsets& inset) {
  _separatorInset = inset;
  for (auto& [path, cell] : _visibleCells) cell->setSeparatorInset(inset);
}

std::optional<graphics::Color> TableView::cellSeparatorColor() const {
  // No colour tells the cell to have no separator; the chosen colour is kept for when the style
  // changes back.
  if (_separatorStyle == TableViewCellSeparatorStyle::none) return std::nullopt;
  return _separatorColor;
}

// --- Reuse ---

void TableView::registerCell(const std::string& identifier, CellFactory factory) {
  _cellFactories[identifier] = std::move(factory);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
  // The caller names no row, so the pool is given the one makeCell is asking the data source for
  // at the moment. An empty pool gives null here, and the data source then has to create the cell
  // itself.
  auto cell = _reusePool.take(identifier, _rowBeingMade);
  if (cell) cell->prepareForReuse();
  return cell;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier,
                                                              const IndexPath& indexPath) {
  // Unlike the overload without a row, this one falls back to the registered factory.
  // prepareForReuse is sent only to cells from the pool, as a new one has no earlier content to
  // clear.
  if (auto cell = _reusePool.take(identifier, indexPath)) {
    cell->prepareForReuse();
    return cell;
  }
  auto factory = _cellFactories.find(identifier);
  if (factory == _cellFactories.end() || !factory->second) return nullptr;
  return factory->second(identifier);
}

void TableView::registerHeaderFooter(const std::string& identifier, ViewFactory factory) {
  _viewFactories[identifier] = std::move(factory);
}

std::shared_ptr<View> TableView::dequeueReusableHeaderFooterView(const std::string& identifier) {
  // A pooled view already carries its reuse key from when the factory made it, so only new views
  // are tagged below.
  auto& pool = _viewPool[identifier];
  if (!pool.empty()) {
    auto view = std::move(pool.back());
    pool.pop_back();
    return view;
  }
  auto factory = _viewFactories.find(identifier);
  if (factory == _viewFactories.end() || !factory->second) return nullptr;
  auto view = factory->second(identifier);
  if (view) view->setAssociatedObject(kReuseKey, std::make_shared<std::string>(identifier));
  return view;
}

// --- Data ---

double TableView::headerHeightFor(long section, bool hasContent) {
  // Zero or more is taken as it stands, so 0 hides the header. A negative value means automatic:
  // with -1, a titled section gets 28, an untitled one 18 in a grouped table and 0 in a plain one.
  auto d = tableDelegate();
  double height = d ? d->heightForHeaderInSection(*this, section) : _sectionHeaderHeight;
  if (height >= 0) return height;
  if (hasContent) return kTitledHeaderHeight;
  return _style == TableViewStyle::grouped ? kGroupedGap : 0;
}

double TableView::footerHeightFor(long section, bool hasContent) {
  auto d = tableDelegate();
  double height = d ? d->heightForFooterInSection(*this, section) : _sectionFooterHeight;
  if (height >= 0) return height;
  if (hasContent) return kTitledHeaderHeight;
  return _style == TableViewStyle::grouped ? kGroupedGap : 0;
}

// Rebuilds all heights from the data source and the delegate, asking for every row. Without a data
// source the table has no sections, but its header and footer views still count. Callers place the
// views afterwards, as only the geometry and the content size change here.
void TableView::loadGeometry() {
  auto ds = dataSource();
  auto d = tableDelegate();
  std::vector<TableGeometry::SectionHeights> sections;
  _rowHeightKnown.clear();
  if (ds) {
    // A negative count is treated as zero, since it would otherwise become a huge size in the
    // cast.
    long count = std::max(0L, ds->numberOfSectionsInTableView(*this));
    sections.resize(static_cast<std::size_t>(count));
    _rowHeightKnown.resize(static_cast<std::size_t>(count));
    for (long s = 0; s < count; ++s) {
      auto& heights = sections[static_cast<std::size_t>(s)];
      long rows = std::max(0L, ds->numberOfRowsInSection(*this, s));
      heights.rows.resize(static_cast<std::size_t>(rows));
      // Without estimates each height is real from the start, so all rows are marked as known.
      // With estimates none are, and tile measures them as they come into view.
      _rowHeightKnown[static_cast<std::size_t>(s)].assign(static_cast<std::size_t>(rows), _estimatedRowHeight <= 0);
      for (long r = 0; r < rows; ++r) {
        IndexPath path = IndexPath::forRow(r, s);
        double height;
        if (_estimatedRowHeight > 0) {
          height = d ? d->estimatedHeightForRowAtIndexPath(*this, path) : _estimatedRowHeight;
        } else {
          height = d ? d->heightForRowAtIndexPath(*this, path) : _rowHeight;
        }
        heights.rows[static_cast<std::size_t>(r)] = height;
      }
      // Only a title counts as content here. A section whose header is a view from the delegate
      // needs its height from the height method or the table-wide value.
      heights.header = headerHeightFor(s, !ds->titleForHeaderInSection(*this, s).empty());
      heights.footer = footerHeightFor(s, !ds->titleForFooterInSection(*this, s).empty());
    }
  }
  _geometry.reset(_tableHeaderView ? _tableHeaderView->frame().height() : 0, std::move(sections),
                  _tableFooterView ? _tableFooterView->frame().height() : 0);
  setContentSize({bounds().width(), _geometry.contentHeight()});
}

void TableView::reloadData() {
  // The delegate calls below may drop the last outside reference to the table; this one keeps it
  // alive until the method returns.
  auto alive = weak_from_this().lock();
  dropCellsAhead();
  // The map is emptied before any cell is recycled, so a delegate that looks up cells from
  // didEndDisplayingCell does not find one that is on its way out.
  auto cells = std::move(_visibleCells);
  _visibleCells.clear();
  for (auto& [path, cell] : cells) recycleCell(cell, path);
  tileSupplementary(true, {});
  tileSupplementary(false, {});
  _selected.clear();
  // Set before loadGeometry, because the data source and delegate may call back into methods that
  // run ensureLoaded, which would otherwise start another reload.
  _loaded = true;
  loadGeometry();
  placeTableHeaderAndFooter();
  _needsTile = true;
  setNeedsLayout();
}

void TableView::ensureLoaded() {
  // Brings the geometry up to date but makes no cells; those wait for tile.
  if (!_loaded) reloadData();
}

void TableView::enqueue(Update update) {
  // Between beginUpdates and endUpdates changes are collected, so that they are mapped together
  // against one state of the data. Outside such a pair each change is applied at once.
  if (_updateDepth > 0) {
    _pendingUpdates.push_back(std::move(update));
    return;
  }
  applyUpdates({std::move(update)});
}

void TableView::beginUpdates() { ++_updateDepth; }

void TableView::endUpdates() {
  // An endUpdates without a matching begin is ignored, and only the outermost one applies the
  // batch: at depth 2 the first call leaves 1 and returns, the second reaches 0 and goes on. An
  // empty batch still loads all heights again.
  if (_updateDepth == 0) return;
  if (--_updateDepth > 0) return;
  applyUpdates(std::exchange(_pendingUpdates, {}));
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
  // The values follow the fields of Update: kind, rows, sections, from, to. Each kind fills only
  // the ones applyUpdates reads for it.
  enqueue({Update::Kind::insertRows, indexPaths, {}, {}, {}});
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
  enqueue({Update::Kind::deleteRows, indexPaths, {}, {}, {}});
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
  enqueue({Update::Kind::reloadRows, indexPaths, {}, {}, {}});
}

void TableView::moveRowAtIndexPath(const IndexPath& from, const IndexPath& to) {
  enqueue({Update::Kind::moveRow, {}, {}, from, to});
}

void TableView::insertSections(const std::vector<long>& sections, TableViewRowAnimation) {
  enqueue({Update::Kind::insertSections, {}, sections, {}, {}});
}

void TableView::deleteSections(const std::vector<long>& sections, TableViewRowAnimation) {
  enqueue({Update::Kind::deleteSections, {}, sections, {}, {}});
}

void TableView::reloadSections(const std::vector<long>& sections, TableViewRowAnimation) {
  enqueue({Update::Kind::reloadSections, {}, sections, {}, {}});
}

void TableView::applyUpdates(std::vector<Update> updates) {
  auto alive = weak_from_this().lock();
  // With nothing loaded there are no old positions to map, so a plain reload picks up the data as
  // it is now.
  if (!_loaded) {
    reloadData();
    return;
  }
  dropCellsAhead();
  IndexPathUpdateMap map;
  for (auto& update : updates) {
    switch (update.kind) {
      case Update::Kind::insertRows:
        map.insertRows(update.rows);
        break;
      case Update::Kind::deleteRows:
        map.deleteRows(update.rows);
        break;
      case Update::Kind::reloadRows:
        map.reloadRows(update.rows);
        break;
      case Update::Kind::moveRow:
        map.moveRow(update.from, update.to);
        break;
      case Update::Kind::insertSections:
        map.insertSections(update.sections);
        break;
      case Update::Kind::deleteSections:
        map.deleteSections(update.sections);
        break;
      case Update::Kind::reloadSections:
        map.reloadSections(update.sections);
        break;
    }
  }

  // Cells in view are filed under their new paths, so a row that merely shifted keeps its cell. A
  // row for which the map gives no new path loses its cell, and tile gets another if that path is
  // in view.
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
  // Headers and footers are filed by section number, which the updates may have shifted, so all
  // are taken down and tile builds them again.
  tileSupplementary(true, {});
  tileSupplementary(false, {});

  // Asks for the new counts and heights, so the data source must already reflect the changes when
  // the updates are applied.
  loadGeometry();
  // Cells whose rows no longer exist (a data source that disagrees with
  // the updates) go back to the pool.
  for (auto it = _visibleCells.begin(); it != _visibleCells.end();) {
    if (_geometry.contains(it->first)) {
      ++it;
      continue;
    }
    // Cell and path are copied first, because erase destroys the entry they are read from.
    auto cell = it->second;
    IndexPath path = it->first;
    it = _visibleCells.erase(it);
    recycleCell(cell, path);
  }
  placeTableHeaderAndFooter();
  _needsTile = true;
  setNeedsLayout();
}

// --- Tiling ---

Rect TableView::visibleContentRect() const { return bounds(); }

void TableView::tile() {
  // The data source and delegate are called during the pass and may ask for visible cells, which
  // would start tile again. Such a call returns here and sees the cells placed so far.
  if (_tiling) return;
  _tiling = true;
  auto alive = weak_from_this().lock();
  ensureLoaded();
  const Rect visible = shownPartOfList(*this);
  // Remembered so that shownPartMayHaveChanged can tell whether another pass is needed.
  _tiledShownPart = visible;
  std::vector<IndexPath> rows = _geometry.rowsBetween(visible.minY(), visible.maxY());

  // With estimated heights, measure the rows coming into view; their real
  // heights may bring more rows in or push some out.
  if (_estimatedRowHeight > 0) {
    auto d = tableDelegate();
    // For instance, with 600 in view from the top, rows estimated at 44 but really 20 high and no
    // headers, the passes measure 14 rows, then 8, 4, 2, 1 and 1 more; the seventh finds nothing
    // to change and stops. The limit of eight bounds the work of one layout.
    for (int pass = 0; pass < 8; ++pass) {
      bool changed = false;
      for (const auto& path : rows) {
        auto& known = _rowHeightKnown[static_cast<std::size_t>(path.section)];
        if (known[static_cast<std::size_t>(path.row)]) continue;
        // The mark holds until loadGeometry runs again, so a row is not asked for its real height
        // on every pass.
        known[static_cast<std::size_t>(path.row)] = true;
        double height = d ? d->heightForRowAtIndexPath(*this, path) : _rowHeight;
        if (height != _geometry.rowHeight(path)) {
          _geometry.setRowHeight(path, height);
          changed = true;
        }
      }
      if (!changed) break;
      setContentSize({bounds().width(), _geometry.contentHeight()});
      rows = _geometry.rowsBetween(visible.minY(), visible.maxY());
    }
  }

  std::set<IndexPath> wanted(rows.begin(), rows.end());
  // Cells that left the view are recycled before new ones are made, so that the rows coming in can
  // reuse them in the same pass.
  for (auto it = _visibleCells.begin(); it != _visibleCells.end();) {
    if (wanted.count(it->first)) {
      ++it;
      continue;
    }
    auto cell = it->second;
    IndexPath path = it->first;
    it = _visibleCells.erase(it);
    recycleCell(cell, path);
  }
  for (const auto& path : rows) {
    auto found = _visibleCells.find(path);
    if (found != _visibleCells.end()) {
      // A cell that stays may still have to move, as heights above it or the table's width may
      // have changed.
      placeCell(*found->second, path);
      continue;
    }
    auto cell = cellToShow(path);
    _visibleCells[path] = cell;
    placeCell(*cell, path);
    // A data source may return a cell that is already in the table, which is then only moved. The
    // delegate is told after the cell has its frame and its place in the table.
    if (cell->superview().get() != this) insertSubview(cell, _backgroundView ? 1 : 0);
    if (auto d = tableDelegate()) d->willDisplayCell(*this, *cell, path);
  }
  // Comes after the rows in view, so that those have first call on the pool.
  tileAhead(wanted);

  std::vector<long> headerSections;
  std::vector<long> footerSections;
  // Touching an edge does not count: in a view from 100 to 700, a footer from 60 to 100 is left
  // out. Neither does a height of 0.
  auto overlaps = [&visible](double top, double height) {
    return height > 0 && top < visible.maxY() && top + height > visible.minY();
  };
  for (long section : _geometry.sectionsBetween(visible.minY(), visible.maxY())) {
    double header = _geometry.headerHeight(section);
    // A pinned header shows while any of its section does.
    bool pinned = _style == TableViewStyle::plain;
    if (header > 0 && (pinned || overlaps(_geometry.sectionTop(section), header))) headerSections.push_back(section);
    if (overlaps(_geometry.footerTop(section), _geometry.footerHeight(section))) footerSections.push_back(section);
  }
  tileSupplementary(true, headerSections);
  tileSupplementary(false, footerSections);
  placeTableHeaderAndFooter();
  _needsTile = false;
  _tiling = false;
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& indexPath) {
  std::shared_ptr<TableViewCell> cell;
  if (auto ds = dataSource()) {
    // The previous value is put back afterwards, so that a cell made while another is being made
    // leaves the outer row intact.
    const auto outer = std::exchange(_rowBeingMade, indexPath);
    cell = ds->cellForRowAtIndexPath(*this, indexPath);
    _rowBeingMade = outer;
  }
  // Callers rely on getting a cell, so a missing data source or a null answer gives a blank one.
  if (!cell) cell = TableViewCell::create();
  cell->_tableView = std::static_pointer_cast<TableView>(sharedView());
  // Runs after the data source, so the table's own selection and editing state override what a
  // reused cell brought along.
  configureCell(*cell, indexPath);
  return cell;
}

void TableView::configureCell(TableViewCell& cell, const IndexPath& indexPath) {
  cell.setSeparator(cellSeparatorColor());
  // Until an inset has been set on the table, each cell keeps its own.
  if (_separatorInset) cell.setSeparatorInset(*_separatorInset);
  cell.setSelected(_selected.count(indexPath) > 0, false);
  if (cell.isEditing() != _editing) cell.setEditing(_editing, false);
}

std::shared_ptr<TableViewCell> TableView::cellToShow(const IndexPath& indexPath) {
  // Taking the cell removes it from the ones made ahead, so it has one owner from here on: the
  // visible cells.
  auto cell = _cellsAhead.take(indexPath);
  if (!cell) return makeCell(indexPath);
  // Separators, selection or editing may have changed meanwhile.
  configureCell(*cell, indexPath);
  return cell;
}

void TableView::tileAhead(const std::set<IndexPath>& shown) {
  // One pass of cells made ahead each time the list moves.
  const Point step{contentOffset().x - _tiledOffset.x, contentOffset().y - _tiledOffset.y};
  // Compared before _tiledOffset is overwritten below. A pass caused by something other than
  // scrolling still releases cells that are no longer wanted, but makes none.
  const bool moved = contentOffset() != _tiledOffset;
  _scrollDirection = CellPreparation::direction(_tiledOffset, contentOffset(), _scrollDirection);
  _tiledOffset = contentOffset();
  const std::optional<Rect> ahead = CellPreparation::areaAhead(*this, _scrollDirection);
  std::vector<IndexPath> rows;
  if (ahead) rows = _geometry.rowsBetween(ahead->minY(), ahead->maxY());
  // Nearest first.
  if (ahead && ahead->minY() < bounds().minY()) std::reverse(rows.begin(), rows.end());
  std::set<IndexPath> wanted;
  for (const auto& path : rows) {
    if (shown.count(path)) continue;
    // Rows of estimated heights are measured as they come into view.
    if (_estimatedRowHeight > 0 && !_rowHeightKnown[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)]) {
      // Stops rather than skips, because the real height of this row would shift all the rows
      // beyond it.
      break;
    }
    wanted.insert(path);
  }
  _cellsAhead.keepOnly(wanted, [this](const IndexPath& path, std::shared_ptr<TableViewCell> cell) {
    releaseCellAhead(path, std::move(cell));
  });
  if (!moved || !CellPreparation::makesCellsAhead(*this)) return;
  // Either the cells made draw, nearest first, or more are made.
  const double budget = CellPreparation::areaPerPass(*this, step);
  double done = _cellsAhead.drawInOrder(rows, *this, budget,
                                        [](const IndexPath&, const TableViewCell& cell) { return cell.frame(); });
  for (const auto& path : rows) {
    // At least one cell is tried even if it alone exceeds the budget; otherwise a small budget
    // would never let any be made.
    if (done > 0 && done >= budget) break;
    if (!wanted.count(path) || _cellsAhead.contains(path)) continue;
    auto cell = makeCell(path);
    // A data source may hand out a cell that shows already.
    if (cell->superview()) continue;
    // The frame must be set before the area is counted against the budget.
    placeCell(*cell, path);
    CellPreparation::prepare(*cell, *this);
    done += CellsAhead<TableViewCell>::area(cell->frame());
    _cellsAhead.add(path, std::move(cell));
  }
}

// Needed whenever the rows, their heights or the width change, since cells made ahead hold content
// and frames for the old state.
void TableView::dropCellsAhead() {
  _cellsAhead.releaseAll([this](const IndexPath& path, std::shared_ptr<TableViewCell> cell) {
    releaseCellAhead(path, std::move(cell));
  });
}

// A cell made ahead whose row did not show: back to the pool, unseen.
void TableView::releaseCellAhead(const IndexPath& indexPath, std::shared_ptr<TableViewCell> cell) {
  // No didEndDisplayingCell is sent, as willDisplayCell was not sent for this cell either.
  cell->_tableView.reset();
  _reusePool.put(std::move(cell), indexPath);
}

void TableView::placeCell(TableViewCell& cell, const IndexPath& indexPath) {
  Rect frame(0, _geometry.rowTop(indexPath), bounds().width(), _geometry.rowHeight(indexPath));
  if (cell.frame() != frame) cell.setFrame(frame);
}

void TableView::recycleCell(const std::shared_ptr<TableViewCell>& cell, const IndexPath& indexPath) {
  // The cell may have been put into another view in the meantime, and is then left there.
  if (cell->superview().get() == this) cell->removeFromSuperview();
  cell->_tableView.reset();
  // The delegate is told before the cell enters the pool, so a cell dequeued during this call
  // cannot be the same one.
  if (auto d = tableDelegate()) d->didEndDisplayingCell(*this, *cell, indexPath);
  _reusePool.put(cell, indexPath);
}

// Brings the headers or footers in place into line with the given sections. An empty list takes
// them all down, which is how a reload and a batch of updates clear them.
void TableView::tileSupplementary(bool header, const std::vector<long>& sections) {
  auto& shown = header ? _headers : _footers;
  std::set<long> wanted(sections.begin(), sections.end());
  for (auto it = shown.begin(); it != shown.end();) {
    if (wanted.count(it->first)) {
      ++it;
      continue;
    }
    if (auto view = it->second.view) {
      if (view->superview().get() == this) view->removeFromSuperview();
      // Only views from a registered factory carry the key and are pooled; the others are released
      // with their entry.
      if (auto id = std::static_pointer_cast<std::string>(view->associatedObject(kReuseKey))) {
        _viewPool[*id].push_back(view);
      }
    }
    it = shown.erase(it);
  }
  if (sections.empty()) return;
  Rect visible = visibleContentRect();
  double width = bounds().width();
  for (long section : sections) {
    auto found = shown.find(section);
    if (found == shown.end()) {
      std::shared_ptr<View> view;
      auto d = tableDelegate();
      // A view from the delegate comes first, and a title is used only if there is none.
      if (d) view = header ? d->viewForHeaderInSection(*this, section) : d->viewForFooterInSection(*this, section);
      if (!view) {
        auto ds = dataSource();
        std::string title;
        if (ds) title = header ? ds->titleForHeaderInSection(*this, section) : ds->titleForFooterInSection(*this, section);
        if (!title.empty()) view = makeTitleView(title, _style, header);
      }
      // The entry is stored even without a view, so that the delegate and data source are not
      // asked again on each pass while the section stays in view.
      found = shown.emplace(section, SupplementaryView{view, {}}).first;
      if (view) {
        addSubview(view);
        if (d) {
          if (header) {
            d->willDisplayHeaderView(*this, *view, section);
          } else {
            d->willDisplayFooterView(*this, *view, section);
          }
        }
      }
    }
    auto& view = found->second.view;
    if (!view) continue;
    double height = header ? _geometry.headerHeight(section) : _geometry.footerHeight(section);
    double y = header ? _geometry.sectionTop(section) : _geometry.footerTop(section);
    if (header && _style == TableViewStyle::plain) {
      // The header of the top section stays at the top until its section's
      // end pushes it up.
      double pinned = visible.minY() + contentInset().top;
      // With the view starting at 500 and no inset, a section from 300 whose footer starts at 510
      // has its 28 high header at min(500, 482) = 482, pushed up with 10 left showing. A section
      // starting at 700 keeps its header at 700, as it never rises above its own place.
      y = std::max(y, std::min(pinned, _geometry.footerTop(section) - height));
    }
    view->setFrame(Rect(0, y, width, height));
    // Rows scroll beneath a pinned header, so it has to stay in front of them.
    if (header) bringSubviewToFront(view);
  }
}

void TableView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // Runs on every layout, whatever _needsTile says; that flag serves callers who ask for cells
  // between layouts.
  tile();
}

void TableView::contentOffsetDidChange(Point /*oldOffset*/) { _needsTile = true; }

void TableView::shownPartMayHaveChanged() {
  // Compares with the part used by the last tile, so that repeated calls without a real change
  // cause no layout.
  if (shownPartOfList(*this) == _tiledShownPart) return;
  _needsTile = true;
  setNeedsLayout();
}

void TableView::boundsSizeDidChange(Size oldSize) {
  ScrollView::boundsSizeDidChange(oldSize);
  // Cells made ahead have the old width. The row heights are kept as they are; only the content
  // width and the frames follow the new size.
  dropCellsAhead();
  if (_loaded) setContentSize({bounds().width(), _geometry.contentHeight()});
  _needsTile = true;
}

// --- Cells and geometry ---

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
  // Brings a stale table up to date first, so the answer matches the current offset and data
  // without waiting for a layout.
  if (_needsTile || !_loaded) tile();
  std::vector<std::shared_ptr<TableViewCell>> cells;
  cells.reserve(_visibleCells.size());
  for (auto& [path, cell] : _visibleCells) cells.push_back(cell);
  return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
  if (_needsTile || !_loaded) tile();
  std::vector<IndexPath> paths;
  paths.reserve(_visibleCells.size());
  for (auto& [path, cell] : _visibleCells) paths.push_back(path);
  return paths;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
  if (_needsTile || !_loaded) tile();
  // A row out of view gives null, even if its cell has been made ahead.
  auto found = _visibleCells.find(indexPath);
  return found == _visibleCells.end() ? nullptr : found->second;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  for (const auto& [path, shown] : _visibleCells) {
    if (shown.get() == &cell) return path;
  }
  return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
  ensureLoaded();
  // The geometry knows only vertical positions, so the sides are checked here; the right edge
  // itself is outside.
  if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
  return _geometry.rowAt(point.y);
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& rect) {
  ensureLoaded();
  return _geometry.rowsBetween(rect.minY(), rect.maxY());
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
  ensureLoaded();
  if (!_geometry.contains(indexPath)) return Rect();
  return Rect(0, _geometry.rowTop(indexPath), bounds().width(), _geometry.rowHeight(indexPath));
}

Rect TableView::rectForSection(long section) {
  ensureLoaded();
  // For a section that does not exist the geometry gives 0 for both ends, and so an empty
  // rectangle at the top.
  double top = _geometry.sectionTop(section);
  return Rect(0, top, bounds().width(), _geometry.sectionBottom(section) - top);
}

Rect TableView::rectForHeaderInSection(long section) {
  ensureLoaded();
  // This is the header's place in the content, not where a pinned header currently shows.
  return Rect(0, _geometry.sectionTop(section), bounds().width(), _geometry.headerHeight(section));
}

Rect TableView::rectForFooterInSection(long section) {
  ensureLoaded();
  return Rect(0, _geometry.footerTop(section), bounds().width(), _geometry.footerHeight(section));
}

std::shared_ptr<View> TableView::headerViewForSection(long section) {
  if (_needsTile || !_loaded) tile();
  auto found = _headers.find(section);
  // Null either because the header is not in view or because its section has no header view.
  return found == _headers.end() ? nullptr : found->second.view;
}

std::shared_ptr<View> TableView::footerViewForSection(long section) {
  if (_needsTile || !_loaded) tile();
  auto found = _footers.find(section);
  return found == _footers.end() ? nullptr : found->second.view;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
  ensureLoaded();
  if (!_geometry.contains(indexPath)) return;
  Rect row = rectForRowAtIndexPath(indexPath);
  double height = bounds().height();
  const EdgeInsets& inset = contentInset();
  // A pinned header covers the top of a plain table.
  double covered = _style == TableViewStyle::plain ? _geometry.headerHeight(indexPath.section) : 0;
  // These are the offsets that put the row just below the top inset and pinned header, or just
  // above the bottom inset. For a row from 1000 to 1044, a height of 600, a header of 28 and no
  // insets they are 972 and 444.
  double top = row.minY() - inset.top - covered;
  double bottom = row.maxY() - height + inset.bottom;
  double y = contentOffset().y;
  switch (position) {
    case TableViewScrollPosition::top:
      y = top;
      break;
    case TableViewScrollPosition::middle:
      y = row.midY() - (height - inset.top - inset.bottom) / 2 - inset.top;
      break;
    case TableViewScrollPosition::bottom:
      y = bottom;
      break;
    case TableViewScrollPosition::none:
      // Moves only as far as needed: in the example above an offset of 1000 becomes 972, 300
      // becomes 444, and 500 stays, as the row already shows in full.
      if (y > top) {
        y = top;
      } else if (y < bottom) {
        y = bottom;
      }
      break;
  }
  // Rows near either end cannot reach the wanted position, so the offset stops at the limits of
  // scrolling.
  y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset({contentOffset().x, y}, animated);
}

// --- Selection ---

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (_selected.empty()) return std::nullopt;
  // With several rows selected this is the first in index path order, not the one selected last.
  return *_selected.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
  return std::vector<IndexPath>(_selected.begin(), _selected.end());
}

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool /*animated*/, TableViewScrollPosition position) {
  ensureLoaded();
  if (!_geometry.contains(indexPath)) return;
  // Selecting from code tells the delegate nothing, unlike userSelect. The loop runs over a copy
  // because deselectRowAtIndexPath erases from _selected.
  if (!_allowsMultipleSelection) {
    for (const auto& path : std::set<IndexPath>(_selected)) {
      if (path != indexPath) deselectRowAtIndexPath(path, false);
    }
  }
  _selected.insert(indexPath);
  auto found = _visibleCells.find(indexPath);
  if (found != _visibleCells.end()) found->second->setSelected(true, false);
  if (position != TableViewScrollPosition::none) scrollToRowAtIndexPath(indexPath, position, false);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
  // The row may be out of view or not selected at all; then there is simply nothing to update.
  _selected.erase(indexPath);
  auto found = _visibleCells.find(indexPath);
  if (found != _visibleCells.end()) found->second->setSelected(false, animated);
}

void TableView::cellWasTapped(TableViewCell& cell) {
  // A tap while the list is moving is not a choice of row.
  if (!_allowsSelection || _editing || isDragging() || isDecelerating()) return;
  auto path = indexPathForCell(cell);
  if (!path) return;
  if (auto d = tableDelegate()) {
    if (!d->shouldHighlightRowAtIndexPath(*this, *path)) return;
  }
  userSelect(*path);
}

void TableView::userSelect(const IndexPath& indexPath) {
  auto alive = weak_from_this().lock();
  auto d = tableDelegate();
  // The delegate may answer with another row, which is then selected instead, or with nothing to
  // refuse. The answer is checked against the geometry, as it need not be a row that exists.
  std::optional<IndexPath> target = d ? d->willSelectRowAtIndexPath(*this, indexPath) : indexPath;
  if (!target || !_geometry.contains(*target)) return;
  // With multiple selection a second tap on a row takes its selection away, and no didSelect
  // follows.
  if (_allowsMultipleSelection && _selected.count(*target)) {
    deselectRowAtIndexPath(*target, false);
    if (d) d->didDeselectRowAtIndexPath(*this, *target);
    return;
  }
  if (!_allowsMultipleSelection) {
    // Works on a copy, since rows are erased on the way and the delegate may change the selection
    // too. The delegate hears of each row deselected before it hears of the new one.
    for (const auto& path : std::set<IndexPath>(_selected)) {
      if (path == *target) continue;
      deselectRowAtIndexPath(path, false);
      if (d) d->didDeselectRowAtIndexPath(*this, path);
    }
  }
  _selected.insert(*target);
  auto found = _visibleCells.find(*target);
  if (found != _visibleCells.end()) found->second->setSelected(true, false);
  if (d) d->didSelectRowAtIndexPath(*this, *target);
}

// --- Editing ---

void TableView::setEditing(bool editing, bool animated) {
  // Cells outside the view take on the new state in configureCell when they are shown.
  _editing = editing;
  for (auto& [path, cell] : _visibleCells) cell->setEditing(editing, animated);
}

bool TableView::commitEditingOfRow(const IndexPath& indexPath) {
  ensureLoaded();
  auto ds = dataSource();
  if (!ds || !_geometry.contains(indexPath)) return false;
  if (!ds->canEditRowAtIndexPath(*this, indexPath)) return false;
  auto d = tableDelegate();
  TableViewCellEditingStyle style =
      d ? d->editingStyleForRowAtIndexPath(*this, indexPath) : TableViewCellEditingStyle::remove;
  if (style == TableViewCellEditingStyle::none) return false;
  auto alive = weak_from_this().lock();
  ds->commitEditingStyle(*this, style, indexPath);
  // True means that the data source was asked to commit. Changing the data and reporting the
  // change to the table is left to it.
  return true;
}

}  // namespace ui
