// The work results of the older plaza search: one work row each; a tap opens
// the work. Past nine rows the owner's load-more footer shows.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PlazaTableCellFrame;

class PSWorkResultsTable : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr long kRowsBeforeFooter = 9;
  static constexpr double kEmptyRowHeight = 200;

  static std::shared_ptr<PSWorkResultsTable> initWithFrame(const ui::Rect& frame);

  std::vector<std::shared_ptr<PlazaTableCellFrame>>& dataArray() { return _dataArray; }
  void setDataArray(std::vector<std::shared_ptr<PlazaTableCellFrame>> works) { _dataArray = std::move(works); }

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  explicit PSWorkResultsTable(const ui::Rect& frame);

 private:
  std::vector<std::shared_ptr<PlazaTableCellFrame>> _dataArray;
};
