// A member-management row of a text with a red count badge at its right:
// the entry "小圈主申请" with the number of pending applications.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

class MemberManageCellStyleTitleValue : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MemberManageCellStyleTitleValue";

  static std::shared_ptr<MemberManageCellStyleTitleValue> create(
      ui::TableViewCellStyle style = ui::TableViewCellStyle::defaultStyle, std::string reuseIdentifier = kReuseIdentifier);

  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel; }
  std::shared_ptr<ui::Label> appleyNumLabel() const { return _appleyNumLabel; }
  std::shared_ptr<ui::View> lineView() const { return _lineView; }

  void layoutSubviews() override;
  void makeConstraints();

 protected:
  MemberManageCellStyleTitleValue(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void initializeUI();

  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _appleyNumLabel;
  std::shared_ptr<ui::View> _lineView;
};
