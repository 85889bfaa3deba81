// A scrolling grid (or any arrangement a layout object decides) of items in
// sections, drawn from a data source.
//
// As with the table view, only what is on screen exists: the collection view
// asks its layout for the elements in the visible rectangle, asks the data
// source for those cells and supplementary views, and puts the ones that
// scroll away into the reuse pools. While the user drags or flings it, the
// cells of the items just beyond the screen in the direction it moves are
// asked for ahead, a few each layout pass, and readied off the view tree
// (CellPreparation): the cell made ahead is the one that shows when its
// item comes into view (willDisplayCell then), and one whose item falls
// behind goes back to the pool unseen. Counts are read at reloadData() (or the
// first layout); cells are made in the next layout pass or at once by any
// call that reads cells. Updates (insert, delete, reload, move, and batches
// of them) apply at once, keeping the cells of items that stay.
//
// Interactive reordering: beginInteractiveMovementForItemAtIndexPath picks
// an item up, updateInteractiveMovementTargetPosition moves its cell (its
// centre follows the position) and, once that centre lies over another item,
// the others make room; endInteractiveMovement tells the data source the
// move (from, to). With installsStandardGestureForInteractiveMovement, a
// long press of kReorderPressDuration picks the item under the finger and
// the finger drives the rest; near an edge the content scrolls along.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/ui/CellPool.h"
#include "platform/ui/CellsAhead.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/OptionSet.h"
#include "platform/ui/ScrollView.h"

namespace ui {

class IndexPathUpdateMap;
class LongPressGestureRecognizer;

enum class CollectionViewScrollPosition : unsigned {
  none = 0,
  top = 1 << 0,
  centeredVertically = 1 << 1,
  bottom = 1 << 2,
  left = 1 << 3,
  centeredHorizontally = 1 << 4,
  right = 1 << 5,
};

template <>
struct EnableOptionSet<CollectionViewScrollPosition> : std::true_type {};

class CollectionView : public ScrollView {
 public:
  static constexpr const char* kSectionHeader = "CollectionElementKindSectionHeader";
  static constexpr const char* kSectionFooter = "CollectionElementKindSectionFooter";
  static constexpr double kReorderPressDuration = 0.3;
  // Within this distance of an edge a moving item scrolls the content.
  static constexpr double kAutoscrollMargin = 40;
  static constexpr double kAutoscrollStep = 8;  // points per frame

  using CellFactory = std::function<std::shared_ptr<CollectionViewCell>(const std::string& reuseIdentifier)>;
  using ViewFactory = std::function<std::shared_ptr<CollectionReusableView>(const std::string& reuseIdentifier)>;

  static std::shared_ptr<CollectionView> create(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
  ~CollectionView() override;

  const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return _layout; }
  void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);

  std::shared_ptr<CollectionViewDataSource> dataSource() const { return _dataSource.lock(); }
  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
  std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return _collectionDelegate.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

  // --- Reuse ---
  void registerCell(const std::string& identifier, CellFactory factory);
  // Registers a cell class made by T::create(Rect).
  template <class T>
  void registerClass(const std::string& identifier) {
    registerCell(identifier, [](const std::string&) -> std::shared_ptr<CollectionViewCell> {
      return T::create(Rect());
    });
  }
  void registerSupplementaryView(const std::string& kind, const std::string& identifier, ViewFactory factory);
  template <class T>
  void registerSupplementaryClass(const std::string& kind, const std::string& identifier) {
    registerSupplementaryView(kind, identifier, [](const std::string&) -> std::shared_ptr<CollectionReusableView> {
      return T::create(Rect());
    });
  }
  // A cell from the pool (the one that last showed indexPath when there is
  // one, see CellPool) or a new one of the registered class; nullptr only
  // when nothing is registered under identifier.
  std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& indexPath);
  std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
                                                                          const std::string& identifier,
                                                                          const IndexPath& indexPath);

  // --- Data ---
  void reloadData();
  long numberOfSections();
  long numberOfItemsInSection(long section);
  void insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
  void deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
  void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
  void moveItemAtIndexPath(const IndexPath& from, const IndexPath& to);
  void insertSections(const std::vector<long>& sections);
  void deleteSections(const std::vector<long>& sections);
  void reloadSections(const std::vector<long>& sections);
  // The updates made inside the block apply together when it returns; the
  // completion runs on a later turn of the run loop.
  void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool finished)> completion = nullptr);

  // --- Cells and geometry ---
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleItems();
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath);
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
  // A point in content coordinates.
  std::optional<IndexPath> indexPathForItemAtPoint(Point point);
  std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& indexPath);
  std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(const std::string& kind,
                                                                         const IndexPath& indexPath);
  std::vector<std::shared_ptr<CollectionReusableView>> visibleSupplementaryViewsOfKind(const std::string& kind);
  void scrollToItemAtIndexPath(const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated);

  // --- Selection ---
  bool allowsSelection() const { return _allowsSelection; }
  void setAllowsSelection(bool allows) { _allowsSelection = allows; }
  bool allowsMultipleSelection() const { return _allowsMultipleSelection; }
  void setAllowsMultipleSelection(bool allows) { _allowsMultipleSelection = allows; }
  std::vector<IndexPath> indexPathsForSelectedItems() const;
  // By code: no delegate messages.
  void selectItemAtIndexPath(const IndexPath& indexPath, bool animated, CollectionViewScrollPosition position);
  void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);

  // --- Interactive movement ---
  bool beginInteractiveMovementForItemAtIndexPath(const IndexPath& indexPath);
  // The moving cell's centre, in content coordinates.
  void updateInteractiveMovementTargetPosition(Point position);
  void endInteractiveMovement();
  void cancelInteractiveMovement();
  bool isMovingItem() const { return _movement.has_value(); }
  // Where the item being moved would land now.
  std::optional<IndexPath> interactiveMovementTarget() const;
  bool installsStandardGestureForInteractiveMovement() const { return _reorderGesture != nullptr; }
  void setInstallsStandardGestureForInteractiveMovement(bool installs);

  void layoutSubviews() override;
  bool isList() const override { return true; }
  void shownPartMayHaveChanged() override;
  void didMoveToWindow() override { shownPartMayHaveChanged(); }

 protected:
  CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
  void contentOffsetDidChange(Point oldOffset) override;
  void boundsSizeDidChange(Size oldSize) override;

 private:
  friend class CollectionViewLayout;
  friend class CollectionViewCell;
  using SupplementaryKey = std::pair<std::string, IndexPath>;
  struct Movement {
    IndexPath from;
    IndexPath current;
    Point position;
    Point grabOffset;  // cell centre minus finger, for the long press
    std::shared_ptr<CollectionViewCell> cell;
  };

  void ensureLoaded();
  void loadCounts();
  void prepareLayout();
  void tile();
  void layoutWasInvalidated();
  void cellWasTapped(CollectionViewCell& cell);
  void recycleCell(const std::shared_ptr<CollectionViewCell>& cell, const IndexPath& indexPath);
  void recycleSupplementary(const std::shared_ptr<CollectionReusableView>& view);
  // The cell made ahead for an item, or a new one from the data source.
  std::shared_ptr<CollectionViewCell> cellToShow(const IndexPath& indexPath);
  // Makes the cells of the items ahead of the scroll, and lets the others go.
  void tileAhead(const std::map<IndexPath, CollectionViewLayoutAttributes>& shown);
  void dropCellsAhead();
  void releaseCellAhead(const IndexPath& indexPath, std::shared_ptr<CollectionViewCell> cell);
  void applyUpdates(const IndexPathUpdateMap& map);
  void enqueue(const std::function<void(IndexPathUpdateMap&)>& update);
  // During a move: the item of the data shown at a displayed index path.
  IndexPath dataPathForDisplayed(const IndexPath& displayed) const;
  void retarget();
  void handleReorderPress(GestureRecognizer& recognizer);
  void autoscrollTick();
  void updateAutoscroll();
  void finishMovement(bool commit);

  std::shared_ptr<CollectionViewLayout> _layout;
  std::weak_ptr<CollectionViewDataSource> _dataSource;
  std::weak_ptr<CollectionViewDelegate> _collectionDelegate;

  std::map<std::string, CellFactory> _cellFactories;
  CellPool<CollectionViewCell> _cellPool;
  std::map<std::string, ViewFactory> _viewFactories;  // kind + "/" + identifier
  std::map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> _viewPool;

  bool _loaded = false;
  bool _needsTile = true;
  bool _tiling = false;
  // The part of the bounds the last tiling made cells for.
  Rect _tiledShownPart;
  std::vector<long> _itemCounts;
  std::map<IndexPath, std::shared_ptr<CollectionViewCell>> _visibleCells;
  // Made ahead of the scroll, out of the view tree (see above).
  CellsAhead<CollectionViewCell> _cellsAhead;
  Point _tiledOffset;
  Point _scrollDirection;
  std::map<SupplementaryKey, std::shared_ptr<CollectionReusableView>> _supplementaryViews;

  int _batchDepth = 0;
  std::unique_ptr<IndexPathUpdateMap> _pendingUpdates;

  bool _allowsSelection = true;
  bool _allowsMultipleSelection = false;
  std::set<IndexPath> _selected;

  std::optional<Movement> _movement;
  std::shared_ptr<LongPressGestureRecognizer> _reorderGesture;
  foundation::Timer _autoscrollTimer;
};

}  // namespace ui
