// A plain grid cell of a collected comic: the 3:4 cover (rounded and framed
// by the web-image helper, "icon_cover" while it loads or when there is
// none) and the title under it.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

class BookCaseItem;

class KPCollectionCell : public ui::CollectionViewCell {
 public:
  static std::shared_ptr<KPCollectionCell> create(const ui::Rect& frame);

  // Shows the row's cover and title; the row is not kept.
  void setCaseItem(const BookCaseItem& caseItem);

  std::shared_ptr<ui::ImageView> imageView() const { return _imageView.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }

  void layoutSubviews() override;

 protected:
  explicit KPCollectionCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

 private:
  void buildViews();

  std::weak_ptr<ui::ImageView> _imageView;
  std::weak_ptr<ui::Label> _titleLabel;
};
