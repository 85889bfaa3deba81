// The book cell of the recommend page's two-column blocks: cover, title, a
// recommendation line and the update badge over the cover's top right
// corner. Its sizes follow the block's item width, whatever its frame.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

class FineCollectionViewCell : public ui::CollectionViewCell {
 public:
  static std::shared_ptr<FineCollectionViewCell> create(const foundation::Rect& frame);

  // (W − 40 u − 16 u) / 2.
  static double itemWidth();

  const std::shared_ptr<ui::ImageView>& bigImageView() const { return _bigImageView; }
  const std::shared_ptr<ui::Label>& bookNameLabel() const { return _bookNameLabel; }
  const std::shared_ptr<ui::Label>& descrptionLB() const { return _descrptionLB; }
  const std::shared_ptr<ui::ImageView>& skipIV() const { return _skipIV; }
  const std::shared_ptr<ui::ImageView>& updateIV() const { return _updateIV; }

 protected:
  explicit FineCollectionViewCell(const foundation::Rect& frame);

 private:
  void build();

  std::shared_ptr<ui::ImageView> _bigImageView;
  std::shared_ptr<ui::Label> _bookNameLabel;
  std::shared_ptr<ui::Label> _descrptionLB;
  std::shared_ptr<ui::ImageView> _skipIV;
  std::shared_ptr<ui::ImageView> _updateIV;
};
