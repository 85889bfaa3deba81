// A row of the novel reading history: as the comic row, with a cover 5 to 3
// wide, the chapter title alone on the second line, and an NVCaseModel.
#pragma once

#include <memory>

#include "app/BookCase/ComicHistoryCell.h"

class NVCaseModel;

class NovelHistoryCell : public ComicHistoryCell {
 public:
  static std::shared_ptr<NovelHistoryCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  void setNVDataModel(const std::shared_ptr<NVCaseModel>& model, const ui::IndexPath& indexPath);
  void setNvDataModel(const std::shared_ptr<NVCaseModel>& model);
  const std::shared_ptr<NVCaseModel>& nvDataModel() const { return _nvDataModel; }

 protected:
  NovelHistoryCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  std::string rowBookId() const override;
  double coverWidthForHeight(double height) const override { return 5 * height / 3; }

 private:
  std::shared_ptr<NVCaseModel> _nvDataModel;
};
