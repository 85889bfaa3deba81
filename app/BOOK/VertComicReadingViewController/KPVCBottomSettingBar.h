// The vertical reader's bottom bar: collect, comments with a count badge,
// share, and the previous and next chapter buttons. Made by showWithFrame,
// which adds it to a parent and slides it up from below the screen;
// animationHide slides it down and removes it. The owner sets the collect
// button's selection and the chapter buttons' state directly.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class KPVCBottomSettingBarDelegate {
 public:
  virtual ~KPVCBottomSettingBarDelegate() = default;
  virtual void shareBtnClicked(ui::Button& /*button*/) {}
  virtual void commentBtnClicked(ui::Button& /*button*/) {}
  virtual void collectionBtnClicked(ui::Button& /*button*/) {}
  virtual void preBtnClicked(ui::Button& /*button*/) {}
  virtual void nextBtnClicked(ui::Button& /*button*/) {}
};

class KPVCBottomSettingBar : public ui::View {
 public:
  static constexpr double kHeight = 50;
  static constexpr double kAnimationDuration = 0.35;

  static std::shared_ptr<KPVCBottomSettingBar> showWithFrame(const foundation::Rect& frame,
                                                             const std::shared_ptr<ui::View>& parent, bool collection,
                                                             long commentCount,
                                                             std::weak_ptr<KPVCBottomSettingBarDelegate> delegate);
  // The badge text of a comment count: "%ld", "99+" from 100; empty for 0.
  static std::string commentCountText(long count);

  std::shared_ptr<ui::Button> shareBtn() const { return _shareBtn.lock(); }
  std::shared_ptr<ui::Button> commentBtn() const { return _commentBtn.lock(); }
  std::shared_ptr<ui::Button> collectionBtn() const { return _collectionBtn.lock(); }
  std::shared_ptr<ui::Button> preBtn() const { return _preBtn.lock(); }
  std::shared_ptr<ui::Button> nextBtn() const { return _nextBtn.lock(); }
  std::shared_ptr<ui::Label> commentCountLabel() const { return _commentCountLabel.lock(); }
  std::shared_ptr<KPVCBottomSettingBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPVCBottomSettingBarDelegate> delegate) { _delegate = std::move(delegate); }

  // The badge shows the count; hidden for 0.
  void refreshCommentCount(long count);
  // Slides below the screen, then leaves its parent (animated is not consulted).
  void animationHide(bool animated);

  void shareBtnHandler(ui::Button& button);
  void commentBtnHandler(ui::Button& button);
  void colletionBtnHandler(ui::Button& button);
  void preBtnHandler(ui::Button& button);
  void nextBtnHandler(ui::Button& button);

  void layoutSubviews() override;

 protected:
  explicit KPVCBottomSettingBar(const foundation::Rect& frame);

 private:
  void createUI();

  std::weak_ptr<ui::Button> _shareBtn;
  std::weak_ptr<ui::Button> _commentBtn;
  std::weak_ptr<ui::Button> _collectionBtn;
  std::weak_ptr<ui::Button> _preBtn;
  std::weak_ptr<ui::Button> _nextBtn;
  std::weak_ptr<ui::Label> _commentCountLabel;
  std::weak_ptr<ui::View> _divider;
  std::weak_ptr<ui::View> _line;
  std::weak_ptr<KPVCBottomSettingBarDelegate> _delegate;
};
