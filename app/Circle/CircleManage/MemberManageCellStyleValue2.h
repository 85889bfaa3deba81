// An assistant moderator's row on the member-management page: the person
// with a "撤销" button (id "memberRevokeButton.<userid>") that tells the
// delegate.
#pragma once

#include <memory>
#include <string>

#include "app/Circle/CircleManage/MemberManagePersonCell.h"

class MemberManageDelegate;
namespace ui {
class Button;
}

class MemberManageCellStyleValue2 : public MemberManagePersonCell {
 public:
  static constexpr const char* kReuseIdentifier = "MemberManageCellStyleValue2";

  static std::shared_ptr<MemberManageCellStyleValue2> create(
      ui::TableViewCellStyle style = ui::TableViewCellStyle::defaultStyle, std::string reuseIdentifier = kReuseIdentifier);

  // Keeps the model for the button, so a later tap reports the person set last.
  void setModel(const std::shared_ptr<MemberManageModel>& model);
  // Held weakly, so the row does not keep its listener alive; it is locked at each tap.
  std::weak_ptr<MemberManageDelegate> delegate;

  std::shared_ptr<ui::Button> revokeButton() const { return _revokeButton; }
  void revokeButtonDidClick();

  // Called from the inherited layoutSubviews; places the button, then lets the base place the
  // rest.
  void makeConstraints() override;

 protected:
  MemberManageCellStyleValue2(ui::TableViewCellStyle style, std::string reuseIdentifier);
  void initializeUI() override;
  // The base layout asks for this edge, which is how the name gets truncated before it reaches the
  // button.
  double nameRightEdge(const foundation::Rect& contentBounds) const override;

 private:
  std::shared_ptr<ui::Button> _revokeButton;
};
