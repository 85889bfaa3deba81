// The reader's full-screen loading view: a dimmed progress HUD while a
// chapter is awaited, or the button "点击重新加载" when it failed, after the
// server's words when it gave some, with a back button beside it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class ProgressHUD;
}  // namespace ui

class KPReloadView : public ui::View {
 public:
  static std::shared_ptr<KPReloadView> create(const ui::Rect& frame);

  void showHud();
  void showReloadButtonWithClickHandler(std::function<void()> handler, const std::string& words = {});
  // What the back button shown with the reload button does.
  void setBackHandler(std::function<void()> handler) { _backHandler = std::move(handler); }
  // Hiding the view ends its HUD too.
  void setHidden(bool hidden);

  std::shared_ptr<ui::ProgressHUD> hud() const { return _hud.lock(); }
  std::shared_ptr<ui::Button> reloadBtn() const { return _reloadBtn.lock(); }
  std::shared_ptr<ui::Button> backBtn() const { return _backBtn.lock(); }

 protected:
  explicit KPReloadView(const ui::Rect& frame);

 private:
  void setup();
  void reloadTapped();

  std::weak_ptr<ui::ProgressHUD> _hud;
  std::weak_ptr<ui::Button> _reloadBtn;
  std::weak_ptr<ui::Button> _backBtn;
  std::function<void()> _clickCallBack;
  std::function<void()> _backHandler;
};
