// A member-management row of one person (the master, an assistant
// moderator on the profile page, or the profile's apply entry).
#pragma once

#include <memory>
#include <string>

#include "app/Circle/CircleManage/MemberManagePersonCell.h"

class MemberManageCellStyleValue1 : public MemberManagePersonCell {
 public:
  static constexpr const char* kReuseIdentifier = "MemberManageCellStyleValue1";

  static std::shared_ptr<MemberManageCellStyleValue1> create(
      ui::TableViewCellStyle style = ui::TableViewCellStyle::defaultStyle, std::string reuseIdentifier = kReuseIdentifier);

  // Fills the row; the separator follows isLastCell as set before.
  void setModel(const std::shared_ptr<MemberManageModel>& model);
  // Takes effect when the model is set next.
  bool isLastCell = false;

 protected:
  MemberManageCellStyleValue1(ui::TableViewCellStyle style, std::string reuseIdentifier);
};
