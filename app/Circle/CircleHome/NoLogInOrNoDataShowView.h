// The notice of the my-circles page: an invitation to log in, or a note
// that no circle is joined yet.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class NoLogInOrNoDataShowView : public ui::View {
 public:
  static std::shared_ptr<NoLogInOrNoDataShowView> create(const ui::Rect& frame);

  // Lays the view out; with the login button, "登录后开启圈子之旅", else
  // "这里空空的，快去加入圈子吧".
  void isShowLoginButton(bool shows);

  std::function<void(ui::Button& button)> loginButtonBlock;
  std::shared_ptr<ui::Label> tipsLabel() const { return _tipsLabel; }
  std::shared_ptr<ui::Button> loginButton() const { return _loginButton; }

 protected:
  explicit NoLogInOrNoDataShowView(const ui::Rect& frame);

 private:
  void build();

  std::shared_ptr<ui::ImageView> _zibbniangImageView;
  std::shared_ptr<ui::Label> _tipsLabel;
  std::shared_ptr<ui::Button> _loginButton;
};
