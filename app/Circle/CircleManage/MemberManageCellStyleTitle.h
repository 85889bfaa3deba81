// A member-management row of one block of text: the circle's name or
// introduction, an entry such as "禁言用户", or an empty-list line.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

class MemberManageCellStyleTitle : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MemberManageCellStyleTitle";

  // The style has no effect on the row.
  static std::shared_ptr<MemberManageCellStyleTitle> create(ui::TableViewCellStyle style = ui::TableViewCellStyle::defaultStyle,
                                                            std::string reuseIdentifier = kReuseIdentifier);

  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel; }
  std::shared_ptr<ui::View> lineView() const { return _lineView; }

  void layoutSubviews() override;
  // Places the label and the separator in the content view.
  void makeConstraints();

 protected:
  MemberManageCellStyleTitle(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void initializeUI();

  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::View> _lineView;
};
