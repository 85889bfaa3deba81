// The comment block of the vertical-comic detail page: a loading state, a
// failure state with a reload button, an empty state, or up to three comment
// rows with "查看更多评论 (n)" and "作者专区 (n)" buttons. Every state change
// sets the block's height and tells the delegate (adjustHeight).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Comments/KPComments/CommentView.h"
#include "platform/ui/View.h"

class TMCommentModel;

class TMBookCommentViewDelegate {
 public:
  virtual ~TMBookCommentViewDelegate() = default;
  virtual void adjustHeight() {}
  virtual void clickedReloadCommentBtn() {}
  virtual void clickedCommentCell(const std::shared_ptr<TMCommentModel>& /*model*/) {}
  virtual void clickedReportBtn(const std::string& /*commentid*/) {}
  virtual void clickedDeleteCommentBtn(const std::string& /*commentid*/) {}
  virtual void clickedMoreBtn() {}
  virtual void clickedAuthorDivisionBtn() {}
};

class TMBookCommentView : public ui::View, public CommentViewDelegate {
 public:
  static constexpr double kStateHeight = 120;
  static constexpr double kButtonAreaHeight = 60;

  static std::shared_ptr<TMBookCommentView> initWithFrame(const ui::Rect& frame);

  std::shared_ptr<TMBookCommentViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TMBookCommentViewDelegate> delegate) { _delegate = std::move(delegate); }

  void startHud();
  void showFailueView();
  void showNoCommentView();
  void showCommentListViewsWithCommentModels(const std::vector<std::shared_ptr<TMCommentModel>>& models,
                                             long moreCommentCount, long authorMoreCount);

  // CommentViewDelegate
  void commentViewWithDeleteOrReportBtnWithType(long type, const std::string& commentid) override;

 protected:
  explicit TMBookCommentView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void showStateText(const std::string& text, bool withReload);
  void setHeightAndReport(double height);
  std::shared_ptr<ui::Button> makeButton(const std::string& title, const ui::Rect& frame);

  std::weak_ptr<TMBookCommentViewDelegate> _delegate;
};
