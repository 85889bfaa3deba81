// A row of the following list: avatar, name and, in edit mode, the
// unfollow button, which reports the row's index to the delegate.
#pragma once

#include <memory>
#include <string>

#include "app/My/Fans/AttentionDashenModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

class ListCellDelegate;

class MyattentionGodListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "myattentionCell";

  static std::shared_ptr<MyattentionGodListCell> create(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  void setMySquare(const AttentionDashenModel& model);
  void showCancelAttention(bool shown);
  // Told of the unfollow button's tap; held weakly.
  void setCelldelegate(std::weak_ptr<ListCellDelegate> delegate) { _celldelegate = std::move(delegate); }

  std::shared_ptr<ui::Button> cancelAttention() const { return _cancelAttention; }

 protected:
  MyattentionGodListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void build();

  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Button> _cancelAttention;
  std::weak_ptr<ListCellDelegate> _celldelegate;
};
