/*
 * Builds the similar-books cell and then whitens its cover's background; build() comes first
 * because bigIV() must hold an image view by then.
 */
#include "app/nvDetail/SameAuthorWorksCell.h"

#include "platform/graphics/Color.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<SameAuthorWorksCell> SameAuthorWorksCell::create(const ui::Rect& frame) {
  auto cell = std::shared_ptr<SameAuthorWorksCell>(new SameAuthorWorksCell(frame));
  cell->build();
  cell->bigIV()->setBackgroundColor(graphics::Color::whiteColor());
  return cell;
}

SameAuthorWorksCell::SameAuthorWorksCell(const ui::Rect& frame) : SimilarWorksCell(frame) {}
