/*
 * Adapts the shared results table to works: the entry that fills a cell also carries its ready
 * height, and a tap goes through didSelectRow to openWork, which needs only a view to find the
 * screen to open from.
 */
#include "app/ComicSquare/Search/PSWorkResultsTable.h"

#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/PlazaNavigation.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"

std::shared_ptr<PSWorkResultsTable> PSWorkResultsTable::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<PSWorkResultsTable> table(new PSWorkResultsTable(frame));
  table->setUpResults();
  return table;
}

PSWorkResultsTable::PSWorkResultsTable(const ui::Rect& frame)
    : PSResultsTable(frame, "resultsCellWork", "plazaWorkResultRow") {}

void PSWorkResultsTable::fillCell(PlazaTableCell& cell, const std::shared_ptr<PlazaTableCellFrame>& work) {
  cell.setMyNewCellFrame(work);
}

double PSWorkResultsTable::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto work = rowAt(indexPath);
  // Without an entry for the index the row falls back to 200 points, so the height lookup never
  // dereferences null.
  return work ? work->cellHeightF : kEmptyRowHeight;
}

void PSWorkResultsTable::openWork(const ui::View& view, const PlazaTableCellFrame& work) {
  if (!work.workModel()) return;
  AppScreens::WorkDetailOpening opening;
  opening.worksID = work.workModel()->ID;
  PlazaNavigation::openWorkDetail(PlazaNavigation::owningScreen(view), opening);
}

void PSWorkResultsTable::didSelectRow(const PlazaTableCellFrame& work) { openWork(*this, work); }
