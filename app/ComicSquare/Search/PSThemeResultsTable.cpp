/*
 * Adapts the shared results table to themes: each row's cell gets the theme model, the row height
 * is derived from the screen width, and a tap goes through didSelectRow to themePage, whose page
 * is pushed from the screen that owns the table.
 */
#include "app/ComicSquare/Search/PSThemeResultsTable.h"

#include "app/ComicSquare/PlazaScreen.h"
#include "app/ComicSquare/PlazaThemeDetailController.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/PlazaNavigation.h"

std::shared_ptr<PSThemeResultsTable> PSThemeResultsTable::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<PSThemeResultsTable> table(new PSThemeResultsTable(frame));
  table->setUpResults();
  return table;
}

PSThemeResultsTable::PSThemeResultsTable(const ui::Rect& frame)
    : PSResultsTable(frame, "resultsCellWork", "plazaThemeResultRow") {}

void PSThemeResultsTable::fillCell(PlazaListCell& cell, const std::shared_ptr<PlazaModelThemeList>& theme) {
  cell.setThemeListModel(theme);
}

double PSThemeResultsTable::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // The same height for each row, with or without a theme: a screen 480 points wide gives rows of
  // 100.
  return plazaScreenWidth() / 4.8;
}

std::shared_ptr<PlazaThemeDetailController> PSThemeResultsTable::themePage(const PlazaModelThemeList& theme) {
  auto page = PlazaThemeDetailController::create();
  page->setTheme_id(theme.ID);
  page->setTheme_name(theme.title);
  return page;
}

void PSThemeResultsTable::didSelectRow(const PlazaModelThemeList& theme) {
  PlazaNavigation::push(PlazaNavigation::owningScreen(*this), themePage(theme), true);
}
