// The barrage engine: a transparent overlay over the page browser on which
// the comments of one page image enter at the right edge and move left at a
// constant speed in horizontal rows, one label per row at a time; when a
// label has left, the next waiting comment takes its row. A child view
// controller of the reader; its view lets every touch through.
//
// Order of use: put the view over the browser, set its frame, colorEnable,
// font, then countOfRow; then load each page's list with
// prepareForNewDataSoure, pause and resume with the reader's bars, forget the
// page with invalidAllBH, and remove it with removeFromParentViewController.
// Main thread only.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/Barrage/BarrageItem.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ViewController.h"

class BarrageCell;
class BarrageDynamicAnimator;
class BarrageItemBehavior;

class KPBarrageManager : public ui::ViewController {
 public:
  // Base of every speed, points per second.
  static constexpr unsigned kBaseSpeed = 150;

  static std::shared_ptr<KPBarrageManager> create();
  ~KPBarrageManager() override;

  // The image id of the page whose list is loaded; nullopt when none is.
  const std::optional<std::string>& currentAnimatingIdentifier() const { return _currentAnimatingIdentifier; }
  unsigned long countOfRow() const { return _countOfRow; }
  void setCountOfRow(unsigned long rows) { _countOfRow = rows < 1 ? 1 : rows; }
  const graphics::Font& font() const { return _font; }
  void setFont(const graphics::Font& font) { _font = font; }
  // Labels take their item's colour when on, white when off.
  bool colorEnable() const { return _colorEnable; }
  void setColorEnable(bool enable) { _colorEnable = enable; }
  const BarrageItemList& items() const { return _items; }
  const BarrageItemList& bufferStack() const { return _bufferStack; }
  const std::unordered_set<std::shared_ptr<BarrageItem>>& animatingStack() const { return _animatingStack; }
  const std::shared_ptr<BarrageDynamicAnimator>& dynamicAnimator() const { return _dynamicAnimator; }
  // How the overlay is cleared: at once (true) or by pushing labels out.
  bool removePreItemsWithoutBH() const { return _removePreItemsWithoutBH; }
  void setRemovePreItemsWithoutBH(bool atOnce) { _removePreItemsWithoutBH = atOnce; }
  bool isPaused() const { return _paused; }

  // Loads a page's list; nothing when the identifier is the one loaded. A
  // list loaded without running waits, as after pasume, for resume.
  void prepareForNewDataSoure(BarrageItemList items, const std::string& identifier, bool needRun);
  void start();
  // Reloads the current page with these items and runs them.
  void rerunWhenDataSourceModified(BarrageItemList items);
  // Forgets the loaded page and clears the overlay.
  void invalidAllBH();
  // Clears the overlay; the lists stay.
  void removeAllBH();
  // Stops every motion; the labels stay where they are.
  void pasume();
  // Moves again after pasume, or starts a list that waits; nothing unless
  // the engine is paused.
  void resume();
  void switchColorEnable(bool enable);

  // The centre of the row of an index; sets the item's rowIndex.
  double calcluateCenterYWithLabel(BarrageItem& item, long index) const;
  // A label for the item just beyond the right edge; null when its text has no size.
  std::shared_ptr<BarrageCell> configCellWithItem(const std::shared_ptr<BarrageItem>& item) const;
  // Launches a cell at a newly drawn speed.
  void configCell(const std::shared_ptr<BarrageCell>& cell, const std::shared_ptr<BarrageCell>& targetCell);

  // As the platform's, and every motion stops.
  void removeFromParentViewController();

  void viewDidLoad() override;

 private:
  KPBarrageManager() = default;
  void leaveCheck(const std::shared_ptr<BarrageCell>& cell, BarrageItemBehavior& behavior);
  void launch(const std::shared_ptr<BarrageItem>& item);
  std::vector<std::shared_ptr<BarrageCell>> cellsOnOverlay() const;

  std::optional<std::string> _currentAnimatingIdentifier;
  unsigned long _countOfRow = 1;
  graphics::Font _font = graphics::Font::systemFont(17);
  bool _colorEnable = false;
  BarrageItemList _items;
  std::shared_ptr<BarrageDynamicAnimator> _dynamicAnimator;
  BarrageItemList _bufferStack;
  std::unordered_set<std::shared_ptr<BarrageItem>> _animatingStack;
  std::recursive_mutex _lock;
  bool _removePreItemsWithoutBH = false;
  bool _paused = false;
};
