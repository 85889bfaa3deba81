// A grid cell of a collected novel: the 5:3 cover across the cell's width,
// the title under it to the cell's bottom.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

class NVCaseModel;

class NVCollectionViewCell : public ui::CollectionViewCell {
 public:
  static std::shared_ptr<NVCollectionViewCell> create(const ui::Rect& frame);

  // Shows the record's cover and title; the record is not kept.
  void setCaseModel(const NVCaseModel& caseModel);

  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }

  void layoutSubviews() override;

 protected:
  explicit NVCollectionViewCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

 private:
  void buildViews();

  std::weak_ptr<ui::ImageView> _thumbImageView;
  std::weak_ptr<ui::Label> _titleLabel;
};
