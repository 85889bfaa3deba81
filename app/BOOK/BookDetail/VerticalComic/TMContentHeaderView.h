// The tab bar of the vertical-comic detail page: "简介" (tag 1), "内容"
// (tag 2, selected at start) and "评论" (tag 3) with a sliding yellow
// indicator under the selected tab and a comment-count badge beside "评论".
// A tap selects the tab and tells the delegate, also for the selected tab.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

class TMContentHeaderViewDelegate {
 public:
  virtual ~TMContentHeaderViewDelegate() = default;
  // 1 introduction, 2 chapters, 3 comments.
  virtual void didSelectButton(long index) = 0;
};

class TMContentHeaderView : public ui::View {
 public:
  static constexpr long kDescripTag = 1;
  static constexpr long kContentTag = 2;
  static constexpr long kCommentTag = 3;
  static constexpr double kIndicatorDuration = 0.38;

  static std::shared_ptr<TMContentHeaderView> create(const ui::Rect& frame);

  std::shared_ptr<TMContentHeaderViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TMContentHeaderViewDelegate> delegate) { _delegate = std::move(delegate); }

  // Selects the tab with the tag and slides the indicator to it.
  void selectBtnWithButtomIndex(long index);
  // "%ld", or "%ld万" of whole ten-thousands above 9999.
  void refreshCommentCount(long count);

  const std::shared_ptr<ui::Button>& descripBtn() const { return _descripBtn; }
  const std::shared_ptr<ui::Button>& contentBtn() const { return _contentBtn; }
  const std::shared_ptr<ui::Button>& commentBtn() const { return _commentBtn; }
  const std::shared_ptr<ui::View>& bottomLineView() const { return _bottomLineView; }
  // Made on first use.
  std::shared_ptr<ui::Label> commentCountLabel();

 protected:
  explicit TMContentHeaderView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void createUI();
  std::shared_ptr<ui::Button> btnWithText(const std::string& text);
  void btnHandler(ui::Button& button);
  void changeBtnsStatus(const std::shared_ptr<ui::Button>& selected);

  std::weak_ptr<TMContentHeaderViewDelegate> _delegate;
  std::shared_ptr<ui::Button> _descripBtn;
  std::shared_ptr<ui::Button> _contentBtn;
  std::shared_ptr<ui::Button> _commentBtn;
  std::shared_ptr<ui::View> _bottomLineView;
  std::shared_ptr<ui::Label> _commentCountLabel;
};
