// One template in the chooser's grid: its preview picture filling the cell.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

class TemplateModel;

class TemplateCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "template";

  static std::shared_ptr<TemplateCell> create(const foundation::Rect& frame);

  // Accepts null. The image name is read during this call, so a later change to the model shows
  // only after another call.
  void setTemplateModel(std::shared_ptr<TemplateModel> model);
  const std::shared_ptr<TemplateModel>& templateModel() const { return _templateModel; }
  const std::shared_ptr<ui::ImageView>& thumbImageView() const { return _thumbImageView; }

  void layoutSubviews() override;

 protected:
  // Leaves _thumbImageView null; create() fills it before anyone else can reach the cell.
  explicit TemplateCell(const foundation::Rect& frame) : ui::CollectionViewCell(frame) {}

 private:
  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<TemplateModel> _templateModel;
};
