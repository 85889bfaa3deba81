// The paged reader's top bar: back, the chapter title, comments with a
// count badge, and share. It slides in from above and removes itself once
// it has slid out; the reader builds a new one for every showing.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class KPTopToolBarDelegate {
 public:
  virtual ~KPTopToolBarDelegate() = default;
  virtual void backBtnDidClick(ui::Button& button) = 0;
  virtual void commentBtnDidClick(ui::Button& button) = 0;
  virtual void shareBtnDidClick(ui::Button& button) = 0;
};

class KPTopToolBar : public ui::View {
 public:
  static constexpr double kHeight = 64;
  static constexpr double kAnimationDuration = 0.18;
  enum Tag : long { kBackTag = 0, kShareTag = 1, kCommentTag = 2 };

  static std::shared_ptr<KPTopToolBar> create(const foundation::Rect& frame);

  std::shared_ptr<KPTopToolBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPTopToolBarDelegate> delegate) { _delegate = std::move(delegate); }
  std::shared_ptr<ui::Button> backBtn() const { return _backBtn.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Button> shareBtn() const { return _shareBtn.lock(); }
  std::shared_ptr<ui::Button> commentBtn() const { return _commentBtn.lock(); }
  std::shared_ptr<ui::Label> commentNumLabel() const { return _commentNumLabel.lock(); }

  // Slides down into view, and up out of it (then removes itself).
  void showToolBar();
  void hideToolBar();
  // Sends a button to its delegate call by its tag.
  void btnClickHandler(ui::Button& button);

  void layoutSubviews() override;

 protected:
  explicit KPTopToolBar(const foundation::Rect& frame);

 private:
  void setUpSubviews();
  std::shared_ptr<ui::Button> makeButton(const char* image, long tag, const char* identifier);

  std::weak_ptr<ui::Button> _backBtn;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Button> _shareBtn;
  std::weak_ptr<ui::Button> _commentBtn;
  std::weak_ptr<ui::Label> _commentNumLabel;
  std::weak_ptr<KPTopToolBarDelegate> _delegate;
};
