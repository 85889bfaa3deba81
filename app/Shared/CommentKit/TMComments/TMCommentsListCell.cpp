/*
 * Builds the plain comment row: constructs it, runs setup() once, then returns it.
 */
#include "app/Shared/CommentKit/TMComments/TMCommentsListCell.h"

std::shared_ptr<TMCommentsListCell> TMCommentsListCell::initWithStyle(std::string reuseIdentifier) {
  std::shared_ptr<TMCommentsListCell> cell(new TMCommentsListCell(std::move(reuseIdentifier)));
  cell->setup();
  return cell;
}
