// One reply under a comment floor: the replier's round avatar, "name 回复
// target ：text" with both names coloured, the relative time and a delete
// button that the screen shows for the viewer's own replies.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class FacingCacheObject;
class WorkCommentModel;
namespace ui {
class Button;
class ImageView;
class Label;
class RichTextLabel;
}  // namespace ui

class WorkCommentTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "workCell";

  static std::shared_ptr<WorkCommentTableViewCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
  ~WorkCommentTableViewCell() override;

  // The row height of a reply text at a text width.
  static double heightForCellMainStr(const std::string& text, double maxWidth);

  void setDataModel(const std::shared_ptr<WorkCommentModel>& model);
  std::shared_ptr<WorkCommentModel> dataModel() const { return _dataModel.lock(); }

  std::shared_ptr<ui::View> bigView() const { return _bigView; }
  std::shared_ptr<ui::ImageView> headView() const { return _headView; }
  std::shared_ptr<ui::RichTextLabel> replyContentLabel() const { return _replyContentLabel; }
  std::shared_ptr<ui::Label> timeLabel() const { return _timeLabel; }
  std::shared_ptr<ui::Button> deleteButton() const { return _deleteButton; }

  std::function<void(const std::string& userid)> avatarBlock;
  std::function<void(ui::Button& button)> commentDeleteButtonBlock;

  void prepareForReuse() override;

 protected:
  explicit WorkCommentTableViewCell(const std::string& reuseIdentifier);

 private:
  void build();

  std::weak_ptr<WorkCommentModel> _dataModel;
  std::shared_ptr<FacingCacheObject> _textObject;
  std::shared_ptr<ui::View> _bigView;
  std::shared_ptr<ui::ImageView> _headView;
  std::shared_ptr<ui::RichTextLabel> _replyContentLabel;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::Button> _deleteButton;
};
