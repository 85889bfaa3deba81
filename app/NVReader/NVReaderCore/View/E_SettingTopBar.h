// The novel reader's top bar: back, the chapter title, comments, bookmark
// and share. Made just above the screen for every showing; it slides down
// into view and, when hidden, slides up and removes itself. Taps on it stay
// on it. Every button goes to the delegate. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class E_SettingTopBarDelegate {
 public:
  virtual ~E_SettingTopBarDelegate() = default;
  virtual void goBack() = 0;
  virtual void markBookAction(ui::Button& button) = 0;
  virtual void commentAction(ui::Button& button) = 0;
  virtual void shareAction(ui::Button& button) = 0;
};

class E_SettingTopBar : public ui::View {
 public:
  static constexpr double kHeight = 64;
  static constexpr double kAnimationDuration = 0.18;

  static std::shared_ptr<E_SettingTopBar> initWithFrame(const ui::Rect& frame);

  std::shared_ptr<E_SettingTopBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<E_SettingTopBarDelegate> delegate) { _delegate = std::move(delegate); }

  std::shared_ptr<ui::Button> backBtn() const { return _backBtn.lock(); }
  std::shared_ptr<ui::Button> markBookBtn() const { return _markBookBtn.lock(); }
  std::shared_ptr<ui::Button> shareBtn() const { return _shareBtn.lock(); }
  std::shared_ptr<ui::Button> commentBtn() const { return _commentBtn.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }

  void setTitle(const std::string& title);
  void showToolBar();
  void hideToolBar();

 protected:
  explicit E_SettingTopBar(const ui::Rect& frame);

 private:
  void loadSubViews();
  std::shared_ptr<ui::Button> makeButton(const char* image, const char* identifier);

  std::weak_ptr<E_SettingTopBarDelegate> _delegate;
  std::weak_ptr<ui::Button> _backBtn;
  std::weak_ptr<ui::Button> _markBookBtn;
  std::weak_ptr<ui::Button> _shareBtn;
  std::weak_ptr<ui::Button> _commentBtn;
  std::weak_ptr<ui::Label> _titleLabel;
};
