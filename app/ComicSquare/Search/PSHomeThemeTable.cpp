/*
 * Creates the themes list, then wires it once it is owned.
 */
#include "app/ComicSquare/Search/PSHomeThemeTable.h"

std::shared_ptr<PSHomeThemeTable> PSHomeThemeTable::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<PSHomeThemeTable> table(new PSHomeThemeTable(frame));
  table->setup();
  return table;
}
