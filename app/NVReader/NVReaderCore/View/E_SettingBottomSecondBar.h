// The novel reader's settings bar, shown in place of the bottom bar: the
// brightness slider and the font size buttons "A+" and "A-". Made just
// below the screen; it slides up into view and, when hidden, slides down
// and removes itself. Taps on it stay on it. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/View.h"

class ILSlider;
namespace ui {
class Button;
}  // namespace ui

class E_SettingBottomSecondBarDelegate {
 public:
  virtual ~E_SettingBottomSecondBarDelegate() = default;
  virtual void sliderchangingToLight(double value) = 0;
  virtual void sliderEndToLight(double value) = 0;
  // +1 for "A+", -1 for "A-".
  virtual void fontSizeChanged(long step) = 0;
};

class E_SettingBottomSecondBar : public ui::View {
 public:
  static constexpr double kHeight = 90;
  static constexpr double kAnimationDuration = 0.18;

  static std::shared_ptr<E_SettingBottomSecondBar> initWithFrame(const ui::Rect& frame);

  std::shared_ptr<E_SettingBottomSecondBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<E_SettingBottomSecondBarDelegate> delegate) { _delegate = std::move(delegate); }

  std::shared_ptr<ILSlider> slider() const { return _slider.lock(); }
  std::shared_ptr<ui::Button> IncreaseBtn() const { return _increaseBtn.lock(); }
  std::shared_ptr<ui::Button> DecreaseBtn() const { return _decreaseBtn.lock(); }

  void setLightSilderValue(double value);
  void showSecondBar();
  void hideSecondBar();

 protected:
  explicit E_SettingBottomSecondBar(const ui::Rect& frame);

 private:
  void loadSubViews();

  std::weak_ptr<E_SettingBottomSecondBarDelegate> _delegate;
  std::weak_ptr<ILSlider> _slider;
  std::weak_ptr<ui::Button> _increaseBtn;
  std::weak_ptr<ui::Button> _decreaseBtn;
};
