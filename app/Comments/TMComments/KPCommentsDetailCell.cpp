/*
 * Creates a reply row in two steps: construct it, then call setup().
 */
#include "app/Comments/TMComments/KPCommentsDetailCell.h"

std::shared_ptr<KPCommentsDetailCell> KPCommentsDetailCell::initWithStyle(std::string reuseIdentifier) {
  std::shared_ptr<KPCommentsDetailCell> cell(new KPCommentsDetailCell(std::move(reuseIdentifier)));
  cell->setup();
  return cell;
}
