// The header strip of the vertical-comic comment pages: a rounded cover, a
// title, a comment count and a small "选章节" button, with a line along its
// bottom. It only reports taps; the owner fills and moves it.
#pragma once

#include <memory>

#include "platform/ui/View.h"

class TMCommentsHeaderView;

class TMCommentsHeaderViewDelegate {
 public:
  virtual ~TMCommentsHeaderViewDelegate() = default;
  virtual void didSelectChapterBtnClick(ui::Button& /*button*/) {}
  virtual void didThumbImageViewClick(ui::View& /*thumb*/) {}
};

class TMCommentsHeaderView : public ui::View {
 public:
  static std::shared_ptr<TMCommentsHeaderView> initWithFrame(const ui::Rect& frame);

  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Label> commentNumLabel() const { return _commentNumLabel.lock(); }
  std::shared_ptr<ui::Button> chapterBtn() const { return _chapterBtn.lock(); }

  // Kept for the owner, which slides the header in and out.
  bool isShow() const { return _isShow; }
  void setIsShow(bool isShow) { _isShow = isShow; }

  std::shared_ptr<TMCommentsHeaderViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TMCommentsHeaderViewDelegate> delegate) { _delegate = std::move(delegate); }

  // Hides the count and centres the title beside the cover, or shows it again.
  void numLabelHidden(bool hidden);

  void layoutSubviews() override;

 protected:
  explicit TMCommentsHeaderView(const ui::Rect& frame);

 private:
  void setupSubviews();

  std::weak_ptr<ui::ImageView> _thumbImageView;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Label> _commentNumLabel;
  std::weak_ptr<ui::Button> _chapterBtn;
  std::weak_ptr<ui::View> _lineView;
  std::weak_ptr<TMCommentsHeaderViewDelegate> _delegate;
  double _builtHeight = 0;
  bool _isShow = false;
};
