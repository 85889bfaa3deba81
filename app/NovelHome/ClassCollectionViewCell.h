// A cell of the novel class grid: the tag's picture filling the width and
// its name centred below it.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

class ClassCollectionViewCell : public ui::CollectionViewCell {
 public:
  static std::shared_ptr<ClassCollectionViewCell> create(const ui::Rect& frame = {});

  const std::shared_ptr<ui::ImageView>& coverIV() const { return _coverIV; }
  const std::shared_ptr<ui::Label>& markNamaLB() const { return _markNamaLB; }

  void layoutSubviews() override;

 protected:
  explicit ClassCollectionViewCell(const ui::Rect& frame);

 private:
  void build();

  std::shared_ptr<ui::ImageView> _coverIV;
  std::shared_ptr<ui::Label> _markNamaLB;
};
