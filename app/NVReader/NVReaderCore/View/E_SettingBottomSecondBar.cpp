/*
 * Builds the brightness slider and font size buttons once, in initWithFrame, and turns their
 * events into delegate calls. The bar's own fields are weak, so the subview tree is what keeps the
 * controls alive. Each handler looks the delegate up when it fires, so the delegate can be set or
 * changed after the bar is built. Showing and hiding are moves of one bar height from wherever the
 * frame is now, so they are meant to alternate, show first.
 */
#include "app/NVReader/NVReaderCore/View/E_SettingBottomSecondBar.h"

#include "app/General/Categorys/UIViewFrame.h"
#include "app/NVReader/NVReaderCore/View/ILSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

std::shared_ptr<ui::Label> secondBarCaption(const ui::Rect& frame, const char* text) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setTextColor(graphics::Color::whiteColor());
  label->setFont(graphics::Font::systemFont(15));
  return label;
}

std::shared_ptr<ui::Button> secondBarFontButton(const ui::Rect& frame, const char* title, const char* identifier) {
  auto button = ui::Button::create(frame, ui::ButtonType::custom);
  button->setTitle(std::string(title));
  button->setTitleColor(graphics::Color::whiteColor());
  button->layer()->setCornerRadius(3);
  button->layer()->setBorderColor(graphics::Color::whiteColor());
  button->layer()->setBorderWidth(2);
  button->setClipsToBounds(true);
  button->setAccessibilityIdentifier(identifier);
  return button;
}

}  // namespace

std::shared_ptr<E_SettingBottomSecondBar> E_SettingBottomSecondBar::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<E_SettingBottomSecondBar> bar(new E_SettingBottomSecondBar(frame));
  // Not done in the constructor: loadSubViews takes sharedView(), which needs a shared_ptr that
  // already owns the bar.
  bar->loadSubViews();
  return bar;
}

E_SettingBottomSecondBar::E_SettingBottomSecondBar(const ui::Rect& frame) : ui::View(frame) {}

void E_SettingBottomSecondBar::loadSubViews() {
  setBackgroundColor(graphics::Color::rgba(59.0 / 255, 59.0 / 255, 59.0 / 255, 0.65));
  setUserInteractionEnabled(true);
  addGestureRecognizer(ui::TapGestureRecognizer::create());
  std::weak_ptr<E_SettingBottomSecondBar> weak = std::static_pointer_cast<E_SettingBottomSecondBar>(sharedView());
  const double width = bounds().width();

  auto light = secondBarCaption({30, 10, 33, 15}, "亮度");
  addSubview(light);

  auto slider = ILSlider::initWithFrame({80, 10, width - 160, 22}, 0);
  slider->minValue = 0;
  slider->maxValue = 1;
  slider->setAccessibilityIdentifier("nvReaderBrightnessSlider");
  // The bar owns the slider and the slider owns this block, so a strong capture of the bar would
  // be a cycle that is never freed.
  slider->sliderChangeBlock([weak](double value) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->sliderchangingToLight(value);
  });
  slider->sliderTouchEndBlock([weak](double value) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->sliderEndToLight(value);
  });
  addSubview(slider);
  _slider = slider;

  // The first caption ends at 25, so this one starts at 53 and is centred on 60.5, which puts the
  // 29 high buttons from 46 to 75.
  auto size = secondBarCaption({30, UIViewFrame::bottom(*light) + 28, 33, 15}, "字号");
  addSubview(size);

  // The two buttons share the slider's width with a gap of 50 between them. On a bar 375 wide the
  // slider spans 80 to 295, each button is 82.5 wide, and they start at 80 and 212.5.
  const double buttonWidth = (UIViewFrame::width(*slider) - 50) / 2;
  const double buttonTop = UIViewFrame::centerY(*size) - 29.0 / 2;
  auto increase =
      secondBarFontButton({UIViewFrame::left(*slider), buttonTop, buttonWidth, 29}, "A+", "nvReaderFontIncrease");
  increase->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->fontSizeChanged(1);
  });
  addSubview(increase);
  _increaseBtn = increase;

  auto decrease = secondBarFontButton({UIViewFrame::right(*slider) - buttonWidth, buttonTop, buttonWidth, 29}, "A-",
                                      "nvReaderFontDecrease");
  decrease->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->fontSizeChanged(-1);
  });
  addSubview(decrease);
  _decreaseBtn = decrease;
}

void E_SettingBottomSecondBar::setLightSilderValue(double value) {
  // Goes through the ratio because that is what moves the knob; with a range of 0 to 1 the ratio
  // and the value are the same number. A new value inside the range also runs the change block, so
  // the delegate gets sliderchangingToLight just as for a finger.
  if (auto control = slider()) control->setRatioNum(value);
}

void E_SettingBottomSecondBar::showSecondBar() {
  std::weak_ptr<E_SettingBottomSecondBar> weak = std::static_pointer_cast<E_SettingBottomSecondBar>(sharedView());
  // Fixed before the animation starts: a bar placed at 667 goes to 577. A second call in a row
  // would lift it another 90.
  const double target = frame().origin.y - kHeight;
  ui::View::animate(kAnimationDuration, [weak, target] {
    if (auto self = weak.lock()) UIViewFrame::setTop(*self, target);
  });
}

void E_SettingBottomSecondBar::hideSecondBar() {
  std::weak_ptr<E_SettingBottomSecondBar> weak = std::static_pointer_cast<E_SettingBottomSecondBar>(sharedView());
  const double target = frame().origin.y + kHeight;
  ui::View::animate(
      kAnimationDuration,
      [weak, target] {
        if (auto self = weak.lock()) UIViewFrame::setTop(*self, target);
      },
      [weak](bool) {
        // Removal waits for the slide to complete, since a bar taken out earlier would vanish
        // instead of sliding.
        if (auto self = weak.lock()) self->removeFromSuperview();
      });
}
