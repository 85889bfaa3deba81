// A comment row of the detail pages: avatar, name, time, the comment text
// (measured by SelectFaceString at the row width minus 91), the reply count,
// the praise count and a delete button ("删除", the user's own comment) or a
// report button ("举报"). The page gives it its frame: the text height plus 105.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

class TMCommentModel;

class CommentViewDelegate {
 public:
  virtual ~CommentViewDelegate() = default;
  // type 0 delete, 1 report.
  virtual void commentViewWithDeleteOrReportBtnWithType(long type, const std::string& commentid) = 0;
};

class CommentView : public ui::View {
 public:
  static constexpr double kTextInset = 91;     // the text is the row width minus this wide
  static constexpr double kFixedHeight = 105;  // the row is the text height plus this high

  static std::shared_ptr<CommentView> create(const ui::Rect& frame = {});

  long viewType() const { return _viewType; }
  void setViewType(long viewType) { _viewType = viewType; }
  long row() const { return _row; }
  void setRow(long row) { _row = row; }
  std::shared_ptr<CommentViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<CommentViewDelegate> delegate) { _delegate = std::move(delegate); }
  const std::shared_ptr<TMCommentModel>& model() const { return _model; }
  void setModel(std::shared_ptr<TMCommentModel> model);

  // The button under the text: "删除" or "举报".
  std::shared_ptr<ui::Button> deleteOrReportButton() const { return _actionButton; }

  void layoutSubviews() override;

 protected:
  explicit CommentView(const ui::Rect& frame);

 private:
  void build();
  void actionTapped();

  long _viewType = 0;
  long _row = 0;
  std::weak_ptr<CommentViewDelegate> _delegate;
  std::shared_ptr<TMCommentModel> _model;
  std::shared_ptr<ui::ImageView> _avatar;
  std::shared_ptr<ui::Label> _nameLabel;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::Label> _praiseLabel;
  std::shared_ptr<ui::Label> _contentLabel;
  std::shared_ptr<ui::Label> _replyLabel;
  std::shared_ptr<ui::Button> _actionButton;
  std::shared_ptr<ui::View> _line;
};
