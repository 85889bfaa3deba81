// The comment block of the vertical-comic detail page: a loading state, a
// failure picture to tap, an empty state with "进入评论列表", or up to three
// comment rows with the author-zone button on an author comment first and a
// see-more button carrying the total count. It fetches nothing: the page
// calls a show operation, the block builds that state, sets its height and
// tells the delegate (adjustHeight).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class TMCommentModel;

class TMBookCommentViewDelegate {
 public:
  virtual ~TMBookCommentViewDelegate() = default;
  virtual void clickedCommentCell(const std::shared_ptr<TMCommentModel>& model) = 0;
  virtual void clickedAuthorDivisionBtn() = 0;
  virtual void clickedMoreBtn() = 0;
  virtual void clickedReloadCommentBtn() = 0;
  virtual void clickedReportBtn(const std::string& commentid) = 0;
  virtual void clickedDeleteCommentBtn(const std::string& commentid) = 0;
  virtual void adjustHeight() = 0;
};

class TMBookCommentView : public ui::View {
 public:
  static constexpr double kHudYOffset = -180;
  static constexpr double kAuthorRowExtra = 9;

  static std::shared_ptr<TMBookCommentView> initWithFrame(const ui::Rect& frame);

  std::shared_ptr<TMBookCommentViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TMBookCommentViewDelegate> delegate) { _delegate = std::move(delegate); }

  void startHud();
  void showFailueView();
  void showNoCommentView();
  void showCommentListViewsWithCommentModels(const std::vector<std::shared_ptr<TMCommentModel>>& models,
                                             long moreCommentCount, long authorMoreCount);
  // A grey button of the block's width less 20, 40 high, that opens the list.
  std::shared_ptr<ui::Button> moreBtnWihtText(const std::string& text);

 protected:
  explicit TMBookCommentView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void clearForState();
  void setHeightAndAdjust(double height);
  std::shared_ptr<ui::View> addStatePicture(const std::string& name);
  std::shared_ptr<ui::Label> addStateLabel(const std::string& text, const ui::View& below);

  std::weak_ptr<TMBookCommentViewDelegate> _delegate;
};
