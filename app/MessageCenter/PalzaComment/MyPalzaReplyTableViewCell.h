// A row of the plaza comment messages: the writer's avatar with level badge,
// the name, the floor ("第%ld楼", works list only), the relative time and the
// comment with emoticons; an unread entry shows in bold.
#pragma once

#include <memory>
#include <string>

#include "app/General/Utility/FacingViewBaseCell.h"

namespace ui {
class Label;
class RichTextLabel;
}  // namespace ui
class LevelHeaderView;
class WorkReplyModel;

class MyPalzaReplyTableViewCell : public FacingViewBaseCell {
 public:
  static std::shared_ptr<MyPalzaReplyTableViewCell> create(std::string reuseIdentifier, bool isShowFloor);

  // The text's height plus 55 (on an iPad at least the avatar's bottom + 5).
  static double heightForCellMainStr(const std::string& mainStr, double maxWidth);

  bool isShowFloor() const { return _isShowFloor; }
  const std::shared_ptr<WorkReplyModel>& dataModel() const { return _dataModel; }
  void setDataModel(std::shared_ptr<WorkReplyModel> dataModel);

  const std::shared_ptr<ui::Label>& nameLabel() const { return _nameLabel; }
  const std::shared_ptr<ui::Label>& floorCount() const { return _floorCount; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return _timeLabel; }
  const std::shared_ptr<ui::RichTextLabel>& content() const { return _content; }

  void layoutSubviews() override;

 protected:
  MyPalzaReplyTableViewCell(std::string reuseIdentifier, bool isShowFloor);

 private:
  void showUIHUD();

  bool _isShowFloor = false;
  std::shared_ptr<WorkReplyModel> _dataModel;
  std::shared_ptr<ui::View> _bigView;
  std::shared_ptr<LevelHeaderView> _headIV;
  std::shared_ptr<ui::Label> _nameLabel;
  std::shared_ptr<ui::Label> _floorCount;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::RichTextLabel> _content;
};
