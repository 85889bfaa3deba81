// A book of the detail page's same-author strip: its cover on white and its
// title under it.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class SameAuthorWorksCell : public ui::CollectionViewCell {
 public:
  static std::shared_ptr<SameAuthorWorksCell> create(const ui::Rect& frame = {});

  std::shared_ptr<ui::ImageView> bigIV() const { return _bigIV.lock(); }
  std::shared_ptr<ui::Label> novelNameLabel() const { return _novelNameLabel.lock(); }

 protected:
  explicit SameAuthorWorksCell(const ui::Rect& frame);

 private:
  void build();

  std::weak_ptr<ui::ImageView> _bigIV;
  std::weak_ptr<ui::Label> _novelNameLabel;
};
