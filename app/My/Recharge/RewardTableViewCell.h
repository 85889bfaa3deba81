// A row of the older reward design: what was rewarded, its coin amount in
// green and a sample date and time.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class RewardModel;

class RewardTableViewCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<RewardTableViewCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  // The size of the text in the system font of that size, within 300 x 3000.
  static ui::Size calculationWidthWithStr(const std::string& text, double fontSize);

  void setModel(std::shared_ptr<RewardModel> model);

 protected:
  RewardTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void build();

  std::shared_ptr<RewardModel> _model;
  std::shared_ptr<ui::Label> _rewardLabel;
  std::shared_ptr<ui::Label> _daibiLabel;
  std::shared_ptr<ui::Label> _dateLabel;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::View> _lineView;
};
