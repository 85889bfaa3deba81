// One comic of the material list: cover, title, author, last update and
// view count on a white card.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class SquareModel;

class MaterialCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "material";

  static std::shared_ptr<MaterialCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  // The row's height on a screen of this width.
  static double rowHeight(double width);
  // "最近更新时间：yyyy-MM-dd HH:mm" in China time.
  static std::string getUpdateTimeWithStr(const std::string& seconds);

  void setMySqareModel(std::shared_ptr<SquareModel> model);
  double cellHeight() const { return _cellHeight; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Label>& updateTimeLabel() const { return _updateTimeLabel; }

 protected:
  MaterialCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void build();
  void setCellFrameWithModel();

  std::shared_ptr<ui::View> _myContentView;
  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _authorLabel;
  std::shared_ptr<ui::Label> _updateTimeLabel;
  std::shared_ptr<ui::Button> _hotButton;
  std::shared_ptr<SquareModel> _mySqareModel;
  double _cellHeight = 0;
};
