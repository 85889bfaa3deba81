// A row of a book's reward list: the giver's ringed avatar, "<name> 送了
// <prop>x<count>" and how long ago it was.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class AwardListModel;

class AwardListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "awardListCell";
  static constexpr double kHeight = 59;
  static std::shared_ptr<AwardListCell> create();

  void setModel(const AwardListModel& model, double now);

  // A name of ten characters or more is cut to ten and "...".
  static std::string shortName(const std::string& nickname);
  // "刚刚", "%ld分钟前", "%d小时前" or the date "yy-MM-dd" (Shanghai) of a
  // reward at createtime (Unix seconds) seen at now.
  static std::string elapsedText(const std::string& createtime, double now);

 protected:
  AwardListCell();

 private:
  void build();

  std::shared_ptr<ui::ImageView> _avatar;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _timeLabel;
};
