// The member-management rows of one person: a round avatar from the
// model's "headpic" (placeholder "icon_mine_avatar") and the name. The two
// person rows derive from it.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class MemberManageModel;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class MemberManagePersonCell : public ui::TableViewCell {
 public:
  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView; }
  std::shared_ptr<ui::Label> nameLabel() const { return _nameLabel; }
  std::shared_ptr<ui::View> lineView() const { return _lineView; }
  const std::shared_ptr<MemberManageModel>& model() const { return _model; }

  void layoutSubviews() override;
  virtual void makeConstraints();

 protected:
  MemberManagePersonCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  virtual void initializeUI();
  // Shows the person's name and avatar and keeps the model.
  void fill(const std::shared_ptr<MemberManageModel>& model);
  // Where the name ends on the right.
  virtual double nameRightEdge(const foundation::Rect& contentBounds) const;

 private:
  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::Label> _nameLabel;
  std::shared_ptr<ui::View> _lineView;
  std::shared_ptr<MemberManageModel> _model;
};
