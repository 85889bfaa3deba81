// A cell of the novel bookcase grids: the cover (from the kept book's folder
// when it is there, else fetched and kept there), the title, a red update
// dot on the top-right corner, and in edit mode the tick and the
// update-notice icon.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

class NVCaseModel;

class NVCaseCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "nvbasecell";
  static constexpr const char* kUntickedImage = "icon_collect_edit_nomal";
  static constexpr const char* kTickedImage = "icon_collect_edit_selected";
  static constexpr const char* kPlaceholderImage = "icon_cover_home01";

  static std::shared_ptr<NVCaseCell> create(const ui::Rect& frame = {});

  void setCaseModel(const std::shared_ptr<NVCaseModel>& model);
  const std::shared_ptr<NVCaseModel>& caseModel() const { return _caseModel; }
  void setIsUpdate(bool isUpdate);

  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView; }
  std::shared_ptr<ui::View> updateImageView() const { return _updateImageView; }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel; }
  std::shared_ptr<ui::ImageView> checkImageView() const { return _checkImageView; }
  std::shared_ptr<ui::ImageView> pushImageView() const { return _pushImageView; }

  void layoutSubviews() override;

 protected:
  explicit NVCaseCell(const ui::Rect& frame);

 private:
  void build();
  void loadCover();

  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::View> _updateImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::ImageView> _checkImageView;
  std::shared_ptr<ui::ImageView> _pushImageView;
  std::shared_ptr<NVCaseModel> _caseModel;
};
