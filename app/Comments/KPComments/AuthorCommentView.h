// An author-zone row of the detail pages: the author's comment and, when it
// answers a reader ("mes_id" of 1 or more), that reader's comment in a grey
// box under it. Tapping the box asks the delegate for that comment; the
// button at the top right deletes ("删除", the user's own entry) or reports.
// The page gives it its frame: the author text (row width minus 81) plus 50,
// or plus the answered text (row width minus 91) plus 105.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

class AuthorCommentModel;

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

  // Whether the entry answers a reader's comment.
  static bool answersComment(const AuthorCommentModel& model);

  long row() const { return _row; }
  void setRow(long row) { _row = row; }
  std::shared_ptr<AuthorCommentViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<AuthorCommentViewDelegate> delegate) { _delegate = std::move(delegate); }
  const std::shared_ptr<AuthorCommentModel>& model() const { return _model; }
  void setModel(std::shared_ptr<AuthorCommentModel> model);

  std::shared_ptr<ui::Button> deleteOrReportButton() const { return _actionButton; }
  // The grey box of the answered comment (hidden when there is none).
  std::shared_ptr<ui::View> replyBox() const { return _replyBox; }

  void layoutSubviews() override;

 protected:
  explicit AuthorCommentView(const ui::Rect& frame);

 private:
  void build();
  void actionTapped();
  void replyTapped();

  long _row = 0;
  std::weak_ptr<AuthorCommentViewDelegate> _delegate;
  std::shared_ptr<AuthorCommentModel> _model;
  std::shared_ptr<ui::ImageView> _avatar;
  std::shared_ptr<ui::Label> _nameLabel;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::Label> _contentLabel;
  std::shared_ptr<ui::View> _replyBox;
  std::shared_ptr<ui::Label> _replyLabel;
  std::shared_ptr<ui::Button> _actionButton;
  std::shared_ptr<ui::View> _line;
};
