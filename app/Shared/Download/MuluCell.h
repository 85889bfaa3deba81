// A chapter row of the novel catalogue: the chapter name and, for a
// downloaded chapter, the downloaded mark.
#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class DownloadCellModel;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class MuluCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<MuluCell> create(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  const std::shared_ptr<DownloadCellModel>& cellModel() const { return _cellModel; }
  void setCellModel(std::shared_ptr<DownloadCellModel> model);
  std::shared_ptr<ui::Label> nameLabel() const { return _nameLabel.lock(); }
  std::shared_ptr<ui::ImageView> finishedView() const { return _finishedView.lock(); }

  void layoutSubviews() override;

 protected:
  MuluCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

 private:
  void createUI();

  std::shared_ptr<DownloadCellModel> _cellModel;
  std::weak_ptr<ui::Label> _nameLabel;
  std::weak_ptr<ui::ImageView> _finishedView;
};
