// The main comment at the top of a reply screen: the comment row's views on
// a white header. It praises by itself (style 2 on the novel API, any other
// on the comic API); delete, report and a tap on the comment go to the owner.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Shared/CommentKit/TMComments/TMCommentRowViews.h"
#include "platform/ui/View.h"

class FacingCacheObject;
class TMCommentModel;

// Lives only in a shared_ptr: the constructor is private, and the tap handlers hold a strong
// reference to the header while a block runs. The style is fixed at creation, whereas the model
// and the blocks can be replaced later.
class TMCommentsDetailHeader : public ui::View {
 public:
  using CommentIdBlock = std::function<void(const std::string& commentid)>;
  using PraiseBlock = std::function<void(const std::string& is_praise, const std::string& support)>;

  static constexpr unsigned long kStyleComic = 0;
  static constexpr unsigned long kStyleNovel = 2;

  static std::shared_ptr<TMCommentsDetailHeader> initWithFrame(const ui::Rect& frame, unsigned long style);
  ~TMCommentsDetailHeader() override;

  // Text height at the width (line spacing 5) + 85.
  static double heightForCellMainStr(const std::string& mainStr, double maxWidth);

  const std::shared_ptr<TMCommentModel>& dataModel() const { return _dataModel; }
  // Shares the model rather than copying it: a successful praise writes the new is_praise and
  // support into it, so other holders of the model see them.
  void setDataModel(std::shared_ptr<TMCommentModel> dataModel);

  // The blocks are optional and are tested before each call. The header stores them, so a block
  // that captures the header strongly would keep it alive; capture it weakly.
  const CommentIdBlock& commentBlock() const { return _commentBlock; }
  void setCommentBlock(CommentIdBlock block) { _commentBlock = std::move(block); }
  const CommentIdBlock& deleteBlock() const { return _deleteBlock; }
  void setDeleteBlock(CommentIdBlock block) { _deleteBlock = std::move(block); }
  const CommentIdBlock& reportBlock() const { return _reportBlock; }
  void setReportBlock(CommentIdBlock block) { _reportBlock = std::move(block); }
  // Runs after the model has been updated and receives the new values, for example "1" and "13".
  const PraiseBlock& praiseBlock() const { return _praiseBlock; }
  void setPraiseBlock(PraiseBlock block) { _praiseBlock = std::move(block); }

  std::shared_ptr<ui::ImageView> headImageView() const { return _views.headImageView; }
  std::shared_ptr<ui::Label> nameLabel() const { return _views.nameLabel; }
  std::shared_ptr<ui::ImageView> levelImageView() const { return _views.levelImageView; }
  std::shared_ptr<ui::Label> topLabel() const { return _views.topLabel; }
  std::shared_ptr<ui::Label> appellationLabel() const { return _views.appellationLabel; }
  // A vertical position set from outside on this button or on praiseBtn lasts only until the next
  // layout pass.
  std::shared_ptr<ui::Button> commentNumBtn() const { return _views.commentNumBtn; }
  std::shared_ptr<ui::RichTextLabel> contentLabel() const { return _views.contentLabel; }
  std::shared_ptr<ui::Label> timeLabel() const { return _views.timeLabel; }
  std::shared_ptr<ui::Label> fromLabel() const { return _views.fromLabel; }
  std::shared_ptr<ui::Button> reportOrDeleteBtn() const { return _views.reportOrDeleteBtn; }
  std::shared_ptr<ui::Button> praiseBtn() const { return _views.praiseBtn; }
  std::shared_ptr<ui::View> lineView() const { return _views.lineView; }

  // Taps.
  void praiseBtnClick();
  void reportOrDeleteBtnClick();
  void headImageViewClick();
  void tapCommentGestureRecognizer();

  // The praise requests; complete runs on code 0 only.
  void postGive_comment_praiseWithcommentid(const std::string& commentid, const std::string& type,
                                            std::function<void()> complete);
  void postNVGive_comment_praiseWithcommentid(const std::string& commentid, const std::string& type,
                                              std::function<void()> complete);

  // Reruns layoutHeaderViews, so a change of width reaches the row views.
  void layoutSubviews() override;

 private:
  TMCommentsDetailHeader(const ui::Rect& frame, unsigned long style);
  // Has to run once a shared_ptr owns the object and before anything reads _views.
  void setup();
  void layoutHeaderViews();

  unsigned long _style = kStyleComic;
  // Null until the first setDataModel; until then a praise tap or a tap on the comment does
  // nothing.
  std::shared_ptr<TMCommentModel> _dataModel;
  // The one object this header has flagged as in use: the flag is cleared before the pointer is
  // replaced and again in the destructor.
  std::shared_ptr<FacingCacheObject> _contentCacheObject;
  CommentIdBlock _commentBlock;
  CommentIdBlock _deleteBlock;
  CommentIdBlock _reportBlock;
  PraiseBlock _praiseBlock;

  TMCommentRowViews _views;
};
