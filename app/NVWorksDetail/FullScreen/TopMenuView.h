// The top bar of the full-screen picture viewer: a back
// button on the left, the title in the middle and "保存" on the right. Each
// button tells the delegate (not retained).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class TopMenuViewDelegate {
 public:
  virtual ~TopMenuViewDelegate() = default;
  virtual void backButtonClicked() {}
  virtual void shareButtonClicked() {}
};

class TopMenuView : public ui::View {
 public:
  static constexpr const char* kSaveTitle = "保存";

  static std::shared_ptr<TopMenuView> initWithFrame(const ui::Rect& frame, const std::string& nikeName);

  std::shared_ptr<TopMenuViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TopMenuViewDelegate> delegate) { _delegate = std::move(delegate); }
  std::shared_ptr<ui::Button> backButton() const { return _backButton; }
  std::shared_ptr<ui::Button> shareButton() const { return _shareButton; }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel; }

 protected:
  explicit TopMenuView(const ui::Rect& frame);

 private:
  void build(const std::string& nikeName);

  std::weak_ptr<TopMenuViewDelegate> _delegate;
  std::shared_ptr<ui::Button> _backButton;
  std::shared_ptr<ui::Button> _shareButton;
  std::shared_ptr<ui::Label> _titleLabel;
};
