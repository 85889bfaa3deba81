// A book of the detail page's similar-books strip: its cover and its
// title under it.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class SimilarWorksCell : public ui::CollectionViewCell {
 public:
  static std::shared_ptr<SimilarWorksCell> create(const ui::Rect& frame = {});

  std::shared_ptr<ui::ImageView> bigIV() const { return _bigIV.lock(); }
  std::shared_ptr<ui::Label> novelNameLabel() const { return _novelNameLabel.lock(); }

 protected:
  explicit SimilarWorksCell(const ui::Rect& frame);
  void build();

 private:

  std::weak_ptr<ui::ImageView> _bigIV;
  std::weak_ptr<ui::Label> _novelNameLabel;
};
