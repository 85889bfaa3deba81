// The reader's full-screen loading view: a dimmed progress HUD while a
// chapter is awaited, or the button "点击重新加载" when it failed.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
class ProgressHUD;
}  // namespace ui

class KPReloadView : public ui::View {
 public:
  static std::shared_ptr<KPReloadView> create(const ui::Rect& frame);

  void showHud();
  void showReloadButtonWithClickHandler(std::function<void()> handler);

  std::shared_ptr<ui::ProgressHUD> hud() const { return _hud.lock(); }
  std::shared_ptr<ui::Button> reloadBtn() const { return _reloadBtn.lock(); }

 protected:
  explicit KPReloadView(const ui::Rect& frame);

 private:
  void setup();
  void reloadTapped();

  std::weak_ptr<ui::ProgressHUD> _hud;
  std::weak_ptr<ui::Button> _reloadBtn;
  std::function<void()> _clickCallBack;
};
