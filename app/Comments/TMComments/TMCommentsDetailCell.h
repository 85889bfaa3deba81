// The reply row under a main comment: avatar, name, pinned mark, level,
// title, time and "对 name 说：text" with the name in a darker grey, and a
// report or delete button. Actions go to the delegate with a select type.
#pragma once

#include <memory>
#include <string>

#include "app/Shared/CommentKit/TMComments/TMCommentsListBaseCell.h"

class TMCommentsDetailModel;

// Select types: 0 delete (own reply), 1 report (another's), 2 reply (text tap).
class TMCommentsDetailCellDelegate {
 public:
  virtual ~TMCommentsDetailCellDelegate() = default;
  virtual void didSelectAtSelectType(unsigned long /*selectType*/, const std::string& /*commentID*/) {}
};

class TMCommentsDetailCell : public TMCommentsListBaseCell {
 public:
  static constexpr unsigned long kSelectDelete = 0;
  static constexpr unsigned long kSelectReport = 1;
  static constexpr unsigned long kSelectReply = 2;

  static std::shared_ptr<TMCommentsDetailCell> initWithStyle(std::string reuseIdentifier);

  // The base height - 22: text height + 63.
  static double heightForCellMainStr(const std::string& mainStr, double maxWidth);

  std::shared_ptr<TMCommentsDetailCellDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TMCommentsDetailCellDelegate> delegate) { _delegate = std::move(delegate); }

  const std::shared_ptr<TMCommentsDetailModel>& itemData() const { return _itemData; }
  virtual void setItemData(std::shared_ptr<TMCommentsDetailModel> itemData);

  void reportOrDeleteBtnClick() override;
  void replyTap();
  // The type a tapped highlight stands for: "举报" 1, "删除" 0, else 2.
  void textViewDidTapHighlight(const std::string& tappedText);

 protected:
  explicit TMCommentsDetailCell(std::string reuseIdentifier) : TMCommentsListBaseCell(std::move(reuseIdentifier)) {}
  void setup() override;

 private:
  void tellDelegate(unsigned long selectType);

  std::weak_ptr<TMCommentsDetailCellDelegate> _delegate;
  std::shared_ptr<TMCommentsDetailModel> _itemData;
};
