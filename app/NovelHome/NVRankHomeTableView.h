// The novel tab's rank board: one row per board with its picture, its name
// and the app's tagline for it, under a 4-point header.
// A tap hands the board and its row to didSelectBlock and leaves the row
// selected. It is its own data source and delegate; rows change at
// reloadData after setRankTypeArray.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class NVHomeRankModel;

class NVRankHomeTableView : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  using DidSelectBlock = std::function<void(const std::shared_ptr<NVHomeRankModel>& board, long row)>;
  static constexpr const char* kCellIdentifier = "NVRankHomeCell";

  static std::shared_ptr<NVRankHomeTableView> create(const ui::Rect& frame, ui::TableViewStyle style);

  // The row height for a screen width: W × 240 / 720.
  static double rowHeight(double screenWidth);
  // The board's playful line by its id ("" for an id without one).
  static std::string tagline(const std::string& rank_id);

  const std::vector<std::shared_ptr<NVHomeRankModel>>& rankTypeArray() const { return _rankTypeArray; }
  void setRankTypeArray(std::vector<std::shared_ptr<NVHomeRankModel>> boards) { _rankTypeArray = std::move(boards); }
  DidSelectBlock didSelectBlock;

  using ui::TableView::cellForRowAtIndexPath;
  using ui::TableView::numberOfRowsInSection;

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  NVRankHomeTableView(const ui::Rect& frame, ui::TableViewStyle style);

 private:
  std::vector<std::shared_ptr<NVHomeRankModel>> _rankTypeArray;
};
