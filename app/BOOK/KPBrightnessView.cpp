/*
 * Builds the panel's labels, slider and buttons when it is created and lays them out again from
 * its current width. Touches go through weakly held handlers to the delegate, which gets the
 * control that was touched; nothing here changes a setting. The caller adds the panel to a parent
 * view before showing it, because the slide starts from that parent's height. Reading the stored
 * brightness is a separate call, so showing the panel marks the quality but does not refresh the
 * slider.
 */
#include "app/BOOK/KPBrightnessView.h"

#include "app/BOOK/ReaderPanelSlide.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The label is sized to its text here because layoutSubviews only moves the two labels and
// measures from their edges.
std::shared_ptr<ui::Label> makeBrightnessPanelLabel(const char* text) {
  auto label = ui::Label::create();
  label->setText(text);
  label->setTextColor(graphics::Color::whiteColor());
  label->setFont(graphics::Font::systemFont(14));
  label->sizeToFit();
  return label;
}

}  // namespace

// The subviews are added after the constructor, once a shared pointer owns the panel, because
// instance() calls sharedView().
std::shared_ptr<KPBrightnessView> KPBrightnessView::create(const foundation::Rect& frame) {
  std::shared_ptr<KPBrightnessView> panel(new KPBrightnessView(frame));
  panel->instance();
  return panel;
}

KPBrightnessView::KPBrightnessView(const foundation::Rect& frame) : ui::View(frame) {}

// Leaves the frame to the caller. White text on the dark panel turns black on a yellow fill while
// the button is selected, so setSelected() alone switches the whole look.
std::shared_ptr<ui::Button> KPBrightnessView::buttonWithNormalText(const char* text) {
  auto button = ui::Button::create(ui::ButtonType::custom);
  button->titleLabel()->setFont(graphics::Font::systemFont(14));
  button->setTitle(std::string(text));
  button->setTitleColor(graphics::Color::whiteColor());
  button->setTitleColor(graphics::Color::black(), ui::ControlState::selected);
  button->setBackgroundImage(graphics::Image::solidColor(UIColorUtilitys::changeColorToRGB("ffc107")),
                             ui::ControlState::selected);
  button->layer()->setCornerRadius(2);
  button->layer()->setBorderWidth(1);
  button->layer()->setBorderColor(graphics::Color::whiteColor());
  // Without clipping, the square background image would show outside the rounded corners.
  button->setClipsToBounds(true);
  return button;
}

void KPBrightnessView::instance() {
  setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.8));
  // No handler is passed, so a tap this recognizer takes on the panel's bare area has no effect in
  // this class.
  addGestureRecognizer(ui::TapGestureRecognizer::create());
  // The panel holds its buttons and they hold their handlers, so a strong pointer captured in a
  // handler would form a cycle and keep the panel alive.
  std::weak_ptr<KPBrightnessView> weak = std::static_pointer_cast<KPBrightnessView>(sharedView());

  auto title = makeBrightnessPanelLabel("亮度");
  addSubview(title);
  _titleLabel = title;

  auto system = buttonWithNormalText("系统");
  system->setFrame({0, 0, 32, 20});
  system->setAccessibilityIdentifier("brightnessSystemButton");
  // If the panel or its delegate is gone, the tap is dropped. The button does not select itself;
  // its state changes through getBrightnessViewValue() or the delegate.
  system->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    auto self = weak.lock();
    auto owner = self ? self->delegate() : nullptr;
    if (owner) owner->defaultBrightnessButtonClick(static_cast<ui::Button&>(sender));
  });
  addSubview(system);
  _defaultButton = system;

  auto slider = ui::Slider::create();
  slider->setMinimumTrackTintColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  slider->setMaximumTrackTintColor(graphics::Color::whiteColor());
  slider->setAccessibilityIdentifier("brightnessSlider");
  slider->addTarget(ui::ControlEvents::valueChanged, [weak](ui::Control& sender) {
    auto self = weak.lock();
    auto owner = self ? self->delegate() : nullptr;
    if (owner) owner->customBrightnessPaning(static_cast<ui::Slider&>(sender));
  });
  addSubview(slider);
  _slider = slider;

  auto quality = makeBrightnessPanelLabel("画质");
  addSubview(quality);
  _qualityLabel = quality;

  struct QualityButton {
    const char* text;
    long tag;
    std::weak_ptr<ui::Button>* slot;
  };
  // The tag carries the quality number, the same one selectQualityBtn() takes, so the delegate can
  // read the choice from the button. Changing a number here means changing it there too.
  const QualityButton buttons[] = {{"流畅", 2, &_lowQBtn}, {"普通", 1, &_middleQBtn}, {"高清", 0, &_highQBtn}};
  for (const QualityButton& item : buttons) {
    auto button = buttonWithNormalText(item.text);
    button->setFrame({0, 0, 47, 20});
    button->setTag(item.tag);
    button->setAccessibilityIdentifier("quality" + std::to_string(item.tag));
    button->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
      auto self = weak.lock();
      auto owner = self ? self->delegate() : nullptr;
      if (owner) owner->qualityDidClick(static_cast<ui::Button&>(sender));
    });
    addSubview(button);
    *item.slot = button;
  }
}

// The order matters: the title is placed first, the system button lines up with it, the slider
// fills the gap between them, and the quality row then hangs from the title and the slider's
// edges.
void KPBrightnessView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  auto title = titleLabel();
  UIViewFrame::setTop(*title, 18);
  UIViewFrame::setLeft(*title, 16);
  auto system = defaultButton();
  UIViewFrame::setCenterY(*system, UIViewFrame::centerY(*title));
  UIViewFrame::setRight(*system, width - 16);
  auto slider = this->slider();
  const double sliderLeft = UIViewFrame::right(*title) + 17;
  // The 34 is the 17-point gap on both sides. With a panel 375 wide and a title ending at 44, the
  // system button starts at 327, so the slider starts at 61, is 249 wide and ends at 310.
  slider->setFrame({sliderLeft, 0, UIViewFrame::left(*system) - UIViewFrame::right(*title) - 34, 20});
  UIViewFrame::setCenterY(*slider, UIViewFrame::centerY(*title));
  auto quality = qualityLabel();
  UIViewFrame::setLeft(*quality, UIViewFrame::left(*title));
  UIViewFrame::setTop(*quality, UIViewFrame::bottom(*title) + 25);
  auto low = lowQBtn();
  auto middle = middleQBtn();
  auto high = highQBtn();
  for (const auto& button : {low, middle, high}) UIViewFrame::setCenterY(*button, UIViewFrame::centerY(*quality));
  // The three buttons follow the slider's left edge, centre and right edge. For a slider from 61
  // to 310 they cover 61 to 108, centre on 185.5, and cover 263 to 310.
  UIViewFrame::setLeft(*low, UIViewFrame::left(*slider));
  UIViewFrame::setCenterX(*middle, UIViewFrame::centerX(*slider));
  UIViewFrame::setRight(*high, UIViewFrame::right(*slider));
}

void KPBrightnessView::getBrightnessViewValue() {
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  auto system = defaultButton();
  auto slider = this->slider();
  // The flag is stored as text, and only the exact string "YES" counts as on.
  system->setSelected(defaults.stringForKey(kUseSystemLightKey) == "YES");
  // With no custom value stored there is nothing else to show, so the system brightness wins even
  // if the flag is off. The button is selected on screen only; the setting is not written.
  if (defaults.objectForKey(kCustomLightKey).is_null()) {
    system->setSelected(true);
    slider->setValue(defaults.floatForKey(kSystemLightKey));
    return;
  }
  slider->setValue(defaults.floatForKey(system->isSelected() ? kSystemLightKey : kCustomLightKey));
}

// Clears all three before marking one, so at most one is selected; a number above 2 leaves them
// all clear.
void KPBrightnessView::selectQualityBtn(unsigned long quality) {
  for (const auto& button : {lowQBtn(), middleQBtn(), highQBtn()}) button->setSelected(false);
  if (quality == 0) highQBtn()->setSelected(true);
  if (quality == 1) middleQBtn()->setSelected(true);
  if (quality == 2) lowQBtn()->setSelected(true);
}

void KPBrightnessView::ShowBrightnessViewWithCurrentQuality(unsigned long quality) {
  selectQualityBtn(quality);
  auto parent = superview();
  // Without a parent there is no height to slide from, so the call ends with the quality marked
  // and the panel where it was.
  if (!parent) return;
  setHidden(false);
  // Starts just below the visible area: in a parent 667 high, the panel's top is at 667.
  UIViewFrame::setTop(*this, parent->bounds().height());
  // The callback looks the parent up again, since the panel may have left it by then.
  ReaderPanelSlide::slideIn(sharedView(), kAnimationDuration, [](const std::shared_ptr<ui::View>& panel) {
    if (auto parent = panel->superview()) parent->bringSubviewToFront(panel);
  });
}

void KPBrightnessView::HideBrightnessView() { ReaderPanelSlide::slideOutAndRemove(sharedView(), kAnimationDuration); }
