// The comment row of the second-generation comment screens: avatar, name,
// pinned mark, level picture, title badge, time, the text with its faces,
// the city, a praise toggle with its count, the reply count and a report
// (another's comment) or delete (one's own) button. It praises by itself;
// report, delete and the reply count go to the screen through callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/General/Utility/FacingViewBaseCell.h"
#include "app/Shared/CommentKit/TMComments/TMCommentRowViews.h"

class TMCommentModel;

class TMCommentsListBaseCell : public FacingViewBaseCell {
 public:
  using CommentIdBlock = std::function<void(const std::string& commentid)>;

  static std::shared_ptr<TMCommentsListBaseCell> initWithStyle(std::string reuseIdentifier);

  // Text height at the width (line spacing 5) + 85.
  static double heightForCellMainStr(const std::string& mainStr, double maxWidth);

  const std::shared_ptr<TMCommentModel>& dataModel() const { return _dataModel; }
  virtual void setDataModel(std::shared_ptr<TMCommentModel> dataModel);

  const CommentIdBlock& deleteBlock() const { return _deleteBlock; }
  virtual void setDeleteBlock(CommentIdBlock block) { _deleteBlock = std::move(block); }
  const CommentIdBlock& reportBlock() const { return _reportBlock; }
  virtual void setReportBlock(CommentIdBlock block) { _reportBlock = std::move(block); }
  const CommentIdBlock& replayBlock() const { return _replayBlock; }
  virtual void setReplayBlock(CommentIdBlock block) { _replayBlock = std::move(block); }

  const std::shared_ptr<ui::ImageView>& headImageView() const { return _views.headImageView; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return _views.nameLabel; }
  const std::shared_ptr<ui::Label>& topLabel() const { return _views.topLabel; }
  const std::shared_ptr<ui::ImageView>& levelImageView() const { return _views.levelImageView; }
  const std::shared_ptr<ui::Label>& appellationLabel() const { return _views.appellationLabel; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return _views.timeLabel; }
  const std::shared_ptr<ui::RichTextLabel>& contentLabel() const { return _views.contentLabel; }
  const std::shared_ptr<ui::Label>& fromLabel() const { return _views.fromLabel; }
  const std::shared_ptr<ui::Button>& praiseBtn() const { return _views.praiseBtn; }
  const std::shared_ptr<ui::Button>& commentNumBtn() const { return _views.commentNumBtn; }
  const std::shared_ptr<ui::Button>& reportOrDeleteBtn() const { return _views.reportOrDeleteBtn; }
  const std::shared_ptr<ui::View>& lineView() const { return _views.lineView; }

  // Taps.
  virtual void praiseBtnClick();
  virtual void reportOrDeleteBtnClick();
  virtual void commentButtonClick();
  virtual void headImageViewClick();

  // POST Comment/give_comment_praise; complete runs on code 0 only.
  void postGive_comment_praiseWithcommentid(const std::string& commentid, const std::string& type,
                                            std::function<void()> complete, std::function<void()> finished = nullptr);

  void layoutSubviews() override;

 protected:
  explicit TMCommentsListBaseCell(std::string reuseIdentifier);
  // Builds the views; subclasses call it first from their own setup.
  virtual void setup();
  // Places the views for the current texts and states.
  virtual void layoutCommentViews();
  // Pushes the login screen onto the row's screen.
  void pushLogin();
  // Whether a network check lets a request go (toast when it does not).
  bool checkNetwork();

  TMCommentRowViews _views;

 private:
  std::shared_ptr<TMCommentModel> _dataModel;
  // The record whose praise request is on its way: its button waits.
  std::shared_ptr<TMCommentModel> _praisePending;
  CommentIdBlock _deleteBlock;
  CommentIdBlock _reportBlock;
  CommentIdBlock _replayBlock;
};
