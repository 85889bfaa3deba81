// One comment of the book's author on a detail page: avatar with level
// ribbon and author sign, name, level picture, title, time, the author's
// text and, unless "mes_id" is "0", a grey box quoting the reader's comment
// it answers. Floor numbers are built but never shown.
//
// The block sends no requests: the delete or report button and the quoted
// box go to the delegate; any other tap belongs to the page's recogniser.
// The page gives it its frame: the author text height at the width minus 81,
// plus (mes_id 1 or more) the quoted text height at the width minus 91,
// plus a margin of its own.
#pragma once

#include <memory>
#include <string>

#include "app/Shared/CommentKit/KPComments/CommentUserViews.h"
#include "platform/ui/View.h"

class AuthorCommentModel;
class LevelHeaderView;

class AuthorCommentViewDelegate {
 public:
  virtual ~AuthorCommentViewDelegate() = default;
  // replyID: the "reply" of the entry, the reader's comment answered.
  virtual void authorCommentViewWithClickUserViewWithCommentid(const std::string& replyID) = 0;
  virtual void authorCommentViewWithDeleteBtnWithCommentid(const std::string& commentid) = 0;
  virtual void authorCommentViewWithReportBtnWithCommentid(const std::string& commentid) = 0;
};

class AuthorCommentView : public ui::View {
 public:
  static constexpr double kTextInset = 81;
  static constexpr double kReplyTextInset = 91;

  static std::shared_ptr<AuthorCommentView> create(const ui::Rect& frame = {});

  // Whether the entry answers a reader's comment ("mes_id" 1 or more), as
  // the pages measure it.
  static bool answersComment(const AuthorCommentModel& model);

  long row() const { return _row; }
  void setRow(long row) { _row = row; }
  std::shared_ptr<AuthorCommentViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<AuthorCommentViewDelegate> delegate) { _delegate = std::move(delegate); }
  const std::shared_ptr<AuthorCommentModel>& model() const { return _model; }
  // Stores the entry and fills every subview.
  void setModel(std::shared_ptr<AuthorCommentModel> model);

  const std::shared_ptr<LevelHeaderView>& headView() const { return _user.headView; }
  const std::shared_ptr<ui::ImageView>& authorSignIV() const { return _user.authorSignIV; }
  const std::shared_ptr<ui::Label>& authorNameLabel() const { return _user.nameLabel; }
  const std::shared_ptr<ui::ImageView>& levelIV() const { return _user.levelIV; }
  const std::shared_ptr<ui::Label>& chengweiLabel() const { return _user.chengweiLabel; }
  const std::shared_ptr<ui::Label>& createTimeLabel() const { return _user.createTimeLabel; }
  const std::shared_ptr<ui::Label>& authorFloorNumLabel() const { return _authorFloorNumLabel; }
  const std::shared_ptr<ui::Button>& deleteOrReportButton() const { return _user.deleteOrReportButton; }
  const std::shared_ptr<ui::Label>& authorContentLabel() const { return _authorContentLabel; }
  // The grey box of the answered comment.
  const std::shared_ptr<ui::View>& replyBox() const { return _commentView; }
  const std::shared_ptr<ui::Label>& userNameLabel() const { return _userNameLabel; }
  const std::shared_ptr<ui::Label>& userFloorNumLabel() const { return _userFloorNumLabel; }
  const std::shared_ptr<ui::Label>& userContentLabel() const { return _userContentLabel; }

  void layoutSubviews() override;

 protected:
  explicit AuthorCommentView(const ui::Rect& frame);

 private:
  void configUI();
  void deleteAuthorComment();
  void jumpToAuthorReply();

  long _row = 0;
  std::weak_ptr<AuthorCommentViewDelegate> _delegate;
  std::shared_ptr<AuthorCommentModel> _model;
  double _authorTextHeight = 0;
  double _userTextHeight = 0;

  CommentUserViews _user;
  std::shared_ptr<ui::Label> _authorFloorNumLabel;
  std::shared_ptr<ui::Label> _authorContentLabel;
  std::shared_ptr<ui::View> _commentView;
  std::shared_ptr<ui::Label> _userNameLabel;
  std::shared_ptr<ui::Label> _userFloorNumLabel;
  std::shared_ptr<ui::Label> _userContentLabel;
};
