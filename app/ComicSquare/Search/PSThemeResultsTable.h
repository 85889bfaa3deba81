// The theme results of the older plaza search: one theme row each; a tap
// opens the theme's page. Past nine rows the owner's load-more footer shows.
#pragma once

#include <memory>

#include "app/ComicSquare/Search/PSResultsTable.h"
#include "app/ComicSquare/View/PlazaListCell.h"

class PlazaModelThemeList;
class PlazaThemeDetailController;

class PSThemeResultsTable : public PSResultsTable<PlazaModelThemeList, PlazaListCell> {
 public:
  static std::shared_ptr<PSThemeResultsTable> initWithFrame(const ui::Rect& frame);

  // The page a tapped theme opens.
  static std::shared_ptr<PlazaThemeDetailController> themePage(const PlazaModelThemeList& theme);

  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  explicit PSThemeResultsTable(const ui::Rect& frame);

  void fillCell(PlazaListCell& cell, const std::shared_ptr<PlazaModelThemeList>& theme) override;
  void didSelectRow(const PlazaModelThemeList& theme) override;
};
