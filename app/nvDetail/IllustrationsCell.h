// An illustration of a novel in the detail page's strip and the catalogue's
// grid: one picture filling the cell, aspect-fit.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

namespace ui {
class ImageView;
}

class IllustrationsCell : public ui::CollectionViewCell {
 public:
  static std::shared_ptr<IllustrationsCell> create(const ui::Rect& frame = {});

  std::shared_ptr<ui::ImageView> illustrationIV() const { return _illustrationIV.lock(); }

  void layoutSubviews() override;

 protected:
  explicit IllustrationsCell(const ui::Rect& frame);

 private:
  std::weak_ptr<ui::ImageView> _illustrationIV;
};
