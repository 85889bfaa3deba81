// The brightness and picture-quality panel that the reader's settings button
// opens over the lower edge of the reader: a brightness slider with a "系统"
// button (the system brightness), and the three quality buttons "流畅",
// "普通" and "高清". It draws and forwards; the reader owns the rules.
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class Slider;
}  // namespace ui

class KPBrightnessViewDelegate {
 public:
  virtual ~KPBrightnessViewDelegate() = default;
  virtual void defaultBrightnessButtonClick(ui::Button& button) = 0;
  virtual void customBrightnessPaning(ui::Slider& slider) = 0;
  virtual void qualityDidClick(ui::Button& button) = 0;
};

class KPBrightnessView : public ui::View {
 public:
  static constexpr double kHeight = 85;
  static constexpr double kAnimationDuration = 0.18;
  static constexpr const char* kUseSystemLightKey = "key_UseSystemLight";
  static constexpr const char* kSystemLightKey = "key_SystemLight";
  static constexpr const char* kCustomLightKey = "key_CustomLight";

  static std::shared_ptr<KPBrightnessView> create(const foundation::Rect& frame);

  std::shared_ptr<KPBrightnessViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPBrightnessViewDelegate> delegate) { _delegate = std::move(delegate); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Button> defaultButton() const { return _defaultButton.lock(); }
  std::shared_ptr<ui::Slider> slider() const { return _slider.lock(); }
  std::shared_ptr<ui::Label> qualityLabel() const { return _qualityLabel.lock(); }
  std::shared_ptr<ui::Button> lowQBtn() const { return _lowQBtn.lock(); }
  std::shared_ptr<ui::Button> middleQBtn() const { return _middleQBtn.lock(); }
  std::shared_ptr<ui::Button> highQBtn() const { return _highQBtn.lock(); }

  // Sets the "系统" button and the slider from the brightness settings.
  void getBrightnessViewValue();
  // Marks the quality and rises from below its superview's bottom.
  void ShowBrightnessViewWithCurrentQuality(unsigned long quality);
  // Sinks below its superview's bottom, then removes itself.
  void HideBrightnessView();
  // Marks only the button of quality (0 high, 1 normal, 2 smooth).
  void selectQualityBtn(unsigned long quality);

  void layoutSubviews() override;

 protected:
  explicit KPBrightnessView(const foundation::Rect& frame);

 private:
  void instance();
  std::shared_ptr<ui::Button> buttonWithNormalText(const char* text);

  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Button> _defaultButton;
  std::weak_ptr<ui::Slider> _slider;
  std::weak_ptr<ui::Label> _qualityLabel;
  std::weak_ptr<ui::Button> _lowQBtn;
  std::weak_ptr<ui::Button> _middleQBtn;
  std::weak_ptr<ui::Button> _highQBtn;
  std::weak_ptr<KPBrightnessViewDelegate> _delegate;
};
