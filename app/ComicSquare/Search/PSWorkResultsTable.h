// The work results of the older plaza search: one work row each; a tap opens
// the work. Past nine rows the owner's load-more footer shows.
#pragma once

#include <memory>

#include "app/ComicSquare/Search/PSResultsTable.h"
#include "app/Shared/Plaza/View/PlazaTableCell.h"

class PlazaTableCellFrame;

class PSWorkResultsTable : public PSResultsTable<PlazaTableCellFrame, PlazaTableCell> {
 public:
  static constexpr double kEmptyRowHeight = 200;

  static std::shared_ptr<PSWorkResultsTable> initWithFrame(const ui::Rect& frame);

  // Opens a tapped work's detail page from view's screen; nothing for a row
  // without a work.
  static void openWork(const ui::View& view, const PlazaTableCellFrame& work);

  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  explicit PSWorkResultsTable(const ui::Rect& frame);

  void fillCell(PlazaTableCell& cell, const std::shared_ptr<PlazaTableCellFrame>& work) override;
  void didSelectRow(const PlazaTableCellFrame& work) override;
};
