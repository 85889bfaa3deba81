// A followed theme as a row of the following list: its picture, its title
// and its post count, and in edit mode the unfollow button, which reports
// to the delegate with ClickThemCellCancelBt.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

class ListCellDelegate;
class SquareModel;

class MyattentionThemeListCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<MyattentionThemeListCell> create(ui::TableViewCellStyle style,
                                                          const std::string& reuseIdentifier);

  void setMySquare(const std::shared_ptr<SquareModel>& model);
  const std::shared_ptr<SquareModel>& mySquare() const { return _mySquare; }
  void showCancelAttention(bool shown);
  void setCelldelegate(std::weak_ptr<ListCellDelegate> delegate) { _celldelegate = std::move(delegate); }

  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView; }
  std::shared_ptr<ui::Button> cancelAttention() const { return _cancelAttention; }

 protected:
  MyattentionThemeListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void build();

  std::shared_ptr<SquareModel> _mySquare;
  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _contentLabel;
  std::shared_ptr<ui::Button> _cancelAttention;
  std::weak_ptr<ListCellDelegate> _celldelegate;
};
