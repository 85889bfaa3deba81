/*
 * Wires the works list only after a shared_ptr holds it.
 */
#include "app/ComicSquare/Search/PSHomeWorkTable.h"

std::shared_ptr<PSHomeWorkTable> PSHomeWorkTable::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<PSHomeWorkTable> table(new PSHomeWorkTable(frame));
  table->setup();
  return table;
}
