// A vertical list of rows in sections, drawn from a data source.
//
// Only what is on screen exists: the table asks the data source for the
// cells of the rows in view, lays them out, and puts a cell that scrolls
// away into the reuse pool of its identifier, from where the next dequeue
// takes it (after prepareForReuse). While the user drags or flings the
// table, the cells of the rows just beyond the screen in the direction it
// moves are asked for ahead, a few each layout pass, and readied off the
// view tree (CellPreparation): the cell made ahead is the one that shows
// when its row comes into view (willDisplayCell then), and one whose row
// falls behind goes back to the pool unseen. Row heights are asked
// for every row when the data is loaded, unless an estimated row height is
// set: then only rows coming on screen are measured.
//
// Loading: reloadData() asks the counts and heights at once (so the content
// size is right afterwards) and drops the cells; the cells of the rows in
// view are asked for in the next layout pass, or at once by any call that
// reads cells (visibleCells, cellForRowAtIndexPath, indexPathsForVisibleRows).
// A table that was never loaded loads on its first layout.
//
// Updates: insert, delete, reload and move calls apply at once (the
// animation kind is accepted and not played). Between beginUpdates and
// endUpdates they are collected and applied together at endUpdates:
// deletions and reloads name rows as they were before, insertions as they
// are after. Cells of rows that stay keep their cell and move to their new
// place; the data source is asked again only for inserted and reloaded rows
// in view.
//
// Plain tables keep the header of the top section pinned to the top while
// its rows scroll under it; grouped tables scroll headers with the rows.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/CellPool.h"
#include "platform/ui/CellsAhead.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableGeometry.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {

enum class TableViewStyle { plain, grouped };
enum class TableViewScrollPosition { none, top, middle, bottom };
enum class TableViewRowAnimation { fade, right, left, top, bottom, none, middle, automatic };
enum class TableViewCellSeparatorStyle { none, singleLine, singleLineEtched };

class TableView : public ScrollView {
 public:
  // A header or footer height of kAutomaticDimension is 28 points when the
  // section shows a header view or title and nothing otherwise (grouped
  // tables keep 18 points between sections).
  static constexpr double kAutomaticDimension = -1;
  static constexpr double kDefaultRowHeight = 44;

  using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& reuseIdentifier)>;
  using ViewFactory = std::function<std::shared_ptr<View>(const std::string& reuseIdentifier)>;

  static std::shared_ptr<TableView> create(const Rect& frame = {}, TableViewStyle style = TableViewStyle::plain);
  ~TableView() override;

  TableViewStyle style() const { return _style; }

  std::shared_ptr<TableViewDataSource> dataSource() const { return _dataSource.lock(); }
  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  std::shared_ptr<TableViewDelegate> tableDelegate() const { return _tableDelegate.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

  // --- Sizes ---
  double rowHeight() const { return _rowHeight; }
  void setRowHeight(double height);
  double estimatedRowHeight() const { return _estimatedRowHeight; }
  void setEstimatedRowHeight(double height) { _estimatedRowHeight = height; }
  double sectionHeaderHeight() const { return _sectionHeaderHeight; }
  void setSectionHeaderHeight(double height) { _sectionHeaderHeight = height; }
  double sectionFooterHeight() const { return _sectionFooterHeight; }
  void setSectionFooterHeight(double height) { _sectionFooterHeight = height; }

  // --- Header, footer and background views ---
  // Sized to the table's width, keeping their height.
  const std::shared_ptr<View>& tableHeaderView() const { return _tableHeaderView; }
  void setTableHeaderView(std::shared_ptr<View> view);
  const std::shared_ptr<View>& tableFooterView() const { return _tableFooterView; }
  void setTableFooterView(std::shared_ptr<View> view);
  // Fills the table behind the rows and does not scroll.
  const std::shared_ptr<View>& backgroundView() const { return _backgroundView; }
  void setBackgroundView(std::shared_ptr<View> view);

  // --- Separators ---
  TableViewCellSeparatorStyle separatorStyle() const { return _separatorStyle; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style);
  const graphics::Color& separatorColor() const { return _separatorColor; }
  void setSeparatorColor(const graphics::Color& color);
  // Applied to every cell shown.
  const std::optional<EdgeInsets>& separatorInset() const { return _separatorInset; }
  void setSeparatorInset(const EdgeInsets& inset);

  // --- Reuse ---
  void registerCell(const std::string& identifier, CellFactory factory);
  // Registers a cell class made by T::create(style, identifier).
  template <class T>
  void registerClass(const std::string& identifier) {
    registerCell(identifier, [](const std::string& id) -> std::shared_ptr<TableViewCell> {
      return T::create(TableViewCellStyle::defaultStyle, id);
    });
  }
  // A cell from the pool, or nullptr when the pool is empty. Asked while
  // the table makes a row's cell, the cell that last showed that row when
  // the pool has it (see CellPool).
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
  // A cell from the pool (the one that last showed indexPath when there is
  // one), or a new one of the registered class; nullptr only when nothing
  // is registered under identifier.
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& indexPath);
  void registerHeaderFooter(const std::string& identifier, ViewFactory factory);
  std::shared_ptr<View> dequeueReusableHeaderFooterView(const std::string& identifier);

  // --- Data ---
  void reloadData();
  long numberOfSections() const { return _geometry.numberOfSections(); }
  long numberOfRowsInSection(long section) const { return _geometry.numberOfRows(section); }
  void beginUpdates();
  void endUpdates();
  void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  void moveRowAtIndexPath(const IndexPath& from, const IndexPath& to);
  void insertSections(const std::vector<long>& sections, TableViewRowAnimation animation);
  void deleteSections(const std::vector<long>& sections, TableViewRowAnimation animation);
  void reloadSections(const std::vector<long>& sections, TableViewRowAnimation animation);

  // --- Cells and geometry ---
  std::vector<std::shared_ptr<TableViewCell>> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleRows();
  // The cell of a row in view; nullptr for a row off screen.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  // A point in the table's (content) coordinates.
  std::optional<IndexPath> indexPathForRowAtPoint(Point point);
  std::vector<IndexPath> indexPathsForRowsInRect(const Rect& rect);
  Rect rectForRowAtIndexPath(const IndexPath& indexPath);
  Rect rectForSection(long section);
  Rect rectForHeaderInSection(long section);
  Rect rectForFooterInSection(long section);
  // The header or footer view shown for a section in view.
  std::shared_ptr<View> headerViewForSection(long section);
  std::shared_ptr<View> footerViewForSection(long section);
  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

  // --- Selection ---
  bool allowsSelection() const { return _allowsSelection; }
  void setAllowsSelection(bool allows) { _allowsSelection = allows; }
  bool allowsMultipleSelection() const { return _allowsMultipleSelection; }
  void setAllowsMultipleSelection(bool allows) { _allowsMultipleSelection = allows; }
  std::optional<IndexPath> indexPathForSelectedRow() const;
  std::vector<IndexPath> indexPathsForSelectedRows() const;
  // By code: no delegate messages.
  void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

  // --- Editing ---
  bool isEditing() const { return _editing; }
  void setEditing(bool editing, bool animated);
  // The user confirmed an edit of a row (the delete button of a swiped row):
  // the data source commits it when the row can be edited. Returns whether
  // it was handed on.
  bool commitEditingOfRow(const IndexPath& indexPath);

  void layoutSubviews() override;
  bool isList() const override { return true; }
  void shownPartMayHaveChanged() override;
  void didMoveToWindow() override { shownPartMayHaveChanged(); }

 protected:
  TableView(const Rect& frame, TableViewStyle style);
  void contentOffsetDidChange(Point oldOffset) override;
  void boundsSizeDidChange(Size oldSize) override;

 private:
  friend class TableViewCell;
  struct SupplementaryView {
    std::shared_ptr<View> view;
    std::string reuseIdentifier;
  };
  struct Update {
    enum class Kind { insertRows, deleteRows, reloadRows, moveRow, insertSections, deleteSections, reloadSections };
    Kind kind;
    std::vector<IndexPath> rows;
    std::vector<long> sections;
    IndexPath from;
    IndexPath to;
  };

  void loadGeometry();
  double headerHeightFor(long section, bool hasContent);
  double footerHeightFor(long section, bool hasContent);
  void tile();
  void ensureLoaded();
  void placeCell(TableViewCell& cell, const IndexPath& indexPath);
  std::shared_ptr<TableViewCell> makeCell(const IndexPath& indexPath);
  void recycleCell(const std::shared_ptr<TableViewCell>& cell, const IndexPath& indexPath);
  // The cell made ahead for a row, or a new one; set as the table shows it.
  std::shared_ptr<TableViewCell> cellToShow(const IndexPath& indexPath);
  void configureCell(TableViewCell& cell, const IndexPath& indexPath);
  // Makes the cells of the rows ahead of the scroll, and lets the others go.
  void tileAhead(const std::set<IndexPath>& shown);
  void dropCellsAhead();
  void releaseCellAhead(const IndexPath& indexPath, std::shared_ptr<TableViewCell> cell);
  void tileSupplementary(bool header, const std::vector<long>& sections);
  void placeTableHeaderAndFooter();
  void applyUpdates(std::vector<Update> updates);
  void enqueue(Update update);
  std::optional<graphics::Color> cellSeparatorColor() const;
  void cellWasTapped(TableViewCell& cell);
  void userSelect(const IndexPath& indexPath);
  Rect visibleContentRect() const;

  TableViewStyle _style;
  std::weak_ptr<TableViewDataSource> _dataSource;
  std::weak_ptr<TableViewDelegate> _tableDelegate;
  double _rowHeight = kDefaultRowHeight;
  double _estimatedRowHeight = 0;
  double _sectionHeaderHeight = kAutomaticDimension;
  double _sectionFooterHeight = kAutomaticDimension;

  std::shared_ptr<View> _tableHeaderView;
  std::shared_ptr<View> _tableFooterView;
  std::shared_ptr<View> _backgroundView;

  TableViewCellSeparatorStyle _separatorStyle = TableViewCellSeparatorStyle::singleLine;
  graphics::Color _separatorColor = graphics::Color::hex(0xc8c7cc);
  std::optional<EdgeInsets> _separatorInset;

  std::map<std::string, CellFactory> _cellFactories;
  CellPool<TableViewCell> _reusePool;
  // The row whose cell the data source is asked for, while it is.
  std::optional<IndexPath> _rowBeingMade;
  std::map<std::string, ViewFactory> _viewFactories;
  std::map<std::string, std::vector<std::shared_ptr<View>>> _viewPool;

  TableGeometry _geometry;
  std::vector<std::vector<bool>> _rowHeightKnown;  // with estimated heights only
  bool _loaded = false;
  bool _needsTile = true;
  // The part of the bounds the last tiling made cells for.
  Rect _tiledShownPart;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> _visibleCells;
  // Made ahead of the scroll, out of the view tree (see above).
  CellsAhead<TableViewCell> _cellsAhead;
  Point _tiledOffset;
  Point _scrollDirection;
  std::map<long, SupplementaryView> _headers;
  std::map<long, SupplementaryView> _footers;

  int _updateDepth = 0;
  std::vector<Update> _pendingUpdates;

  bool _allowsSelection = true;
  bool _allowsMultipleSelection = false;
  std::set<IndexPath> _selected;
  bool _editing = false;
  bool _tiling = false;
};

}  // namespace ui
