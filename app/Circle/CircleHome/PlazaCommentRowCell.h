// What the comment row of a post and the reply row of a comment share: the
// "查看之前的全部评论" strip, the round avatar, name and time, the action
// button chosen by the viewer's role, the body text and the separator. The
// row makes no requests; its taps go to the blocks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class PlazaPostsDetailCommentModel;
namespace ui {
class Button;
class ImageView;
class Label;
class RichTextLabel;
}  // namespace ui

class PlazaCommentRowCell : public ui::TableViewCell {
 public:
  // The viewer's role: 0 member (delete or report), 1 master, 2 assistant
  // moderator (the arrow), 3 no action button.
  static constexpr unsigned long kNoAction = 3;
  static constexpr const char* kLoadMoreTitle = "查看之前的全部评论";

  unsigned long type() const { return _type; }
  void setType(unsigned long type) { _type = type; }
  bool needShowLoadMoreButton() const { return _needShowLoadMoreButton; }
  void setNeedShowLoadMoreButton(bool show) { _needShowLoadMoreButton = show; }
  const std::shared_ptr<PlazaPostsDetailCommentModel>& postDetailModel() const { return _postDetailModel; }
  // Stores the record and lays the row out.
  void setPostDetailModel(std::shared_ptr<PlazaPostsDetailCommentModel> model);

  std::function<void(const std::string& commentID)> deleteOrReportBlock;
  std::function<void()> loadMoreBlock;

  std::shared_ptr<ui::View> backView() const { return _backView; }
  std::shared_ptr<ui::ImageView> headImageView() const { return _headImageView; }
  std::shared_ptr<ui::Label> nameLabel() const { return _nameLabel; }
  std::shared_ptr<ui::Label> timeLabel() const { return _timeLabel; }
  std::shared_ptr<ui::RichTextLabel> contentLabel() const { return _contentLabel; }
  std::shared_ptr<ui::Button> deleteOrReportButton() const { return _deleteOrReportButton; }
  std::shared_ptr<ui::Button> loadMoreBtn() const { return _loadMoreBtn.lock(); }

 protected:
  explicit PlazaCommentRowCell(const std::string& reuseIdentifier);
  void layoutChildviews();

  // The row's own layout after the strip; S is the strip's bottom (0 without).
  virtual void layoutRow(double S) = 0;
  // Places the avatar, name (of nameWidth) and time below S.
  void layoutAuthor(double S, double nameWidth);
  // Sets the action button up for the role and places it: right edge at
  // right, centred on the name, in the content view's coordinates.
  void layoutActionButton(double right);
  // The separator under backView.
  void layoutSeparator();

  std::shared_ptr<ui::View> _backView;
  std::shared_ptr<ui::ImageView> _headImageView;
  std::shared_ptr<ui::Label> _nameLabel;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::RichTextLabel> _contentLabel;
  std::shared_ptr<ui::Button> _deleteOrReportButton;
  std::shared_ptr<ui::View> _lineView;

 private:
  void updateStrip();

  unsigned long _type = kNoAction;
  bool _needShowLoadMoreButton = false;
  std::shared_ptr<PlazaPostsDetailCommentModel> _postDetailModel;
  std::weak_ptr<ui::Button> _loadMoreBtn;
  std::weak_ptr<ui::View> _loadMorelineView;
};
