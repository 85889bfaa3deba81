// A row of the comment praise list: the praising user's avatar, name, level
// and title badges and time, "赞了你的评论", a grey box quoting the praised
// comment (its author and its text with emoticons) and the book. A tap on the
// avatar opens the praising user's home page; a tap on the box goes to the
// screen through replyViewClickBlock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/General/Utility/FacingViewBaseCell.h"

namespace ui {
class ImageView;
class Label;
class RichTextLabel;
}  // namespace ui
class CommentPraisedModel;

class KPCommentPraisedCellAboutFictionAndComic : public FacingViewBaseCell {
 public:
  static constexpr const char* kReuseIdentifier = "reuseCell";

  static std::shared_ptr<KPCommentPraisedCellAboutFictionAndComic> create(
      std::string reuseIdentifier = kReuseIdentifier);

  // The row height: the text's height plus 158.
  static double heightForCellMainStr(const std::string& mainStr, double maxWidth);

  // Fills the row; the record is not kept. Both modes fill alike.
  void setComicDataModel(const CommentPraisedModel& model);
  void setFictionDataModel(const CommentPraisedModel& model) { setComicDataModel(model); }

  std::function<void()> replyViewClickBlock;

  std::shared_ptr<ui::ImageView> headImageView() const { return _headImageView.lock(); }
  std::shared_ptr<ui::Label> nameLabel() const { return _nameLabel.lock(); }
  std::shared_ptr<ui::ImageView> levelImageView() const { return _levelImageView.lock(); }
  std::shared_ptr<ui::Label> appellationLabel() const { return _appellationLabel.lock(); }
  std::shared_ptr<ui::View> contentAndPraisePersonView() const { return _contentAndPraisePersonView.lock(); }
  std::shared_ptr<ui::Label> fromLabel() const { return _fromLabel.lock(); }

 protected:
  explicit KPCommentPraisedCellAboutFictionAndComic(std::string reuseIdentifier);

 private:
  void showUIHUD();
  void headImageViewClick();

  std::weak_ptr<ui::ImageView> _headImageView;
  std::weak_ptr<ui::Label> _nameLabel;
  std::weak_ptr<ui::ImageView> _levelImageView;
  std::weak_ptr<ui::Label> _appellationLabel;
  std::weak_ptr<ui::Label> _timeLabel;
  std::weak_ptr<ui::Label> _praisedTipLabel;
  std::weak_ptr<ui::View> _contentAndPraisePersonView;
  std::weak_ptr<ui::Label> _praisePersonLabel;
  std::weak_ptr<ui::RichTextLabel> _contentLabel;
  std::weak_ptr<ui::Label> _fromLabel;
  std::weak_ptr<ui::View> _lineView;
};
