// The book cell of the recommend page's rank strip: cover, position and
// title, 225 u by 183 u.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

class RankingListCollectionViewCell : public ui::CollectionViewCell {
 public:
  static std::shared_ptr<RankingListCollectionViewCell> create(const foundation::Rect& frame);

  const std::shared_ptr<ui::ImageView>& topImageView() const { return _topImageView; }
  const std::shared_ptr<ui::Label>& numberLabel() const { return _numberLabel; }
  const std::shared_ptr<ui::Label>& bookNameLabel() const { return _bookNameLabel; }

 protected:
  explicit RankingListCollectionViewCell(const foundation::Rect& frame);

 private:
  void build();

  std::shared_ptr<ui::ImageView> _topImageView;
  std::shared_ptr<ui::Label> _numberLabel;
  std::shared_ptr<ui::Label> _bookNameLabel;
};
