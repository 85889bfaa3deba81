// A book of the detail page's same-author strip: the similar-books cell
// (its cover and its title under it) with the cover on white.
#pragma once

#include <memory>

#include "app/nvDetail/SimilarWorksCell.h"

class SameAuthorWorksCell : public SimilarWorksCell {
 public:
  static std::shared_ptr<SameAuthorWorksCell> create(const ui::Rect& frame = {});

 protected:
  explicit SameAuthorWorksCell(const ui::Rect& frame);
};
