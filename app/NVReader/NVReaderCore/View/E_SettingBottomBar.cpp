/*
 * Lays out the reader's bottom bar and turns its touches into calls on the delegate. The slider
 * runs from 0 to _chapterTotalPage, which holds the index of the last page rather than a count.
 * The setters turn page numbers into a knob ratio, and sliderEnded turns the released value back
 * into a page. Set the total before the current page, because the ratio is computed from both.
 * showToolBar and hideToolBar each move the bar by kHeight from where it stands, so they must be
 * called in turn.
 */
#include "app/NVReader/NVReaderCore/View/E_SettingBottomBar.h"

#include <cmath>
#include <cstdio>

#include "app/General/Categorys/UIViewFrame.h"
#include "app/General/Views/VerticalButton.h"
#include "app/NVReader/NVReaderCore/View/ILSlider.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Used for the bar at 0.65 opacity and for the progress label's background at full opacity.
constexpr double kBottomBarGrey = 59.0 / 255;

std::shared_ptr<ui::Button> bottomBarChapterButton(const ui::Rect& frame, const char* title, const char* identifier) {
  auto button = ui::Button::create(frame, ui::ButtonType::custom);
  button->setBackgroundColor(graphics::Color::clear());
  button->setTitle(std::string(title));
  button->setTitleColor(graphics::Color::whiteColor());
  button->titleLabel()->setFont(graphics::Font::systemFont(15));
  button->setAccessibilityIdentifier(identifier);
  return button;
}

std::shared_ptr<VerticalButton> bottomBarPictureButton(const ui::Rect& frame, const char* image, const char* title,
                                                       const char* identifier) {
  auto button = VerticalButton::create(frame);
  button->setImage(graphics::Image::named(image));
  button->setTitle(std::string(title));
  button->setTitleColor(graphics::Color::whiteColor());
  button->setClipsToBounds(true);
  button->setAccessibilityIdentifier(identifier);
  return button;
}

}  // namespace

std::shared_ptr<E_SettingBottomBar> E_SettingBottomBar::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<E_SettingBottomBar> bar(new E_SettingBottomBar(frame));
  // Cannot move into the constructor: loadSubViews calls sharedView(), which needs the object to
  // be owned by a shared_ptr already.
  bar->loadSubViews();
  return bar;
}

E_SettingBottomBar::E_SettingBottomBar(const ui::Rect& frame) : ui::View(frame) {}

void E_SettingBottomBar::loadSubViews() {
  setBackgroundColor(graphics::Color::rgba(kBottomBarGrey, kBottomBarGrey, kBottomBarGrey, 0.65));
  setUserInteractionEnabled(true);
  addGestureRecognizer(ui::TapGestureRecognizer::create());
  // The bar holds the controls and the controls hold these closures, so a strong capture would
  // keep the bar alive forever.
  std::weak_ptr<E_SettingBottomBar> weak = std::static_pointer_cast<E_SettingBottomBar>(sharedView());
  const double width = bounds().width();
  const double height = bounds().height();

  // In a bar less than 160 points high the top is negative, which places the label above the bar's
  // own area. It stays hidden until the slider is moved.
  auto label = ui::Label::create({(width - 103) / 2, height - 160, 103, 50});
  label->setBackgroundColor(graphics::Color::rgba(kBottomBarGrey, kBottomBarGrey, kBottomBarGrey, 1));
  label->setTextColor(graphics::Color::whiteColor());
  label->setFont(graphics::Font::systemFont(18));
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setNumberOfLines(2);
  label->setAlpha(0.7);
  label->setHidden(true);
  label->setAccessibilityIdentifier("nvReaderProgressLabel");
  addSubview(label);
  _showLbl = label;

  // At a width of 360 the slider spans 60 to 300, between the chapter buttons at 7 to 55 and 308
  // to 356.
  auto slider = ILSlider::initWithFrame({60, 10, width - 120, 22}, 0);
  slider->setAccessibilityIdentifier("nvReaderPageSlider");
  slider->sliderChangeBlock([weak](double value) {
    if (auto self = weak.lock()) self->sliderChanged(value);
  });
  slider->sliderTouchEndBlock([weak](double value) {
    if (auto self = weak.lock()) self->sliderEnded(value);
  });
  addSubview(slider);
  _ilSlider = slider;

  auto previous = bottomBarChapterButton({7, 10, 48, 22}, "上一章", "nvReaderPreviousChapterButton");
  previous->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->clickTurnToPreChapter();
  });
  addSubview(previous);
  _preChapterBtn = previous;

  auto next = bottomBarChapterButton({width - 52, 10, 48, 22}, "下一章", "nvReaderNextChapterButton");
  next->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->clickTurnToNextChapter();
  });
  addSubview(next);
  _nextChapterBtn = next;

  // Three buttons of 30 points share the width with four gaps. At 360, (360 - 90) / 4 = 67.5 is
  // cut to 67, so the buttons start at 67, 164 and 261.
  const double spacing = std::trunc((width - 90) / 4);
  const double top = UIViewFrame::bottom(*slider) + 5;
  auto menu = bottomBarPictureButton({spacing, top, 30, 60}, "icon_NV_Reader_bottombar_menu", "目录",
                                     "nvReaderCatalogueButton");
  menu->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->callMemuView();
  });
  addSubview(menu);
  _menuBtn = menu;

  auto setting = bottomBarPictureButton({UIViewFrame::right(*menu) + spacing, top, 30, 60},
                                        "icon_NV_Reader_bottombar_setting", "设置", "nvReaderSettingButton");
  setting->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->callSettingView();
  });
  addSubview(setting);
  _settingBtn = setting;

  auto theme = bottomBarPictureButton({UIViewFrame::right(*setting) + spacing, top, 30, 60},
                                      "icon_NV_Reader_bottombar_theme_night", "夜间", "nvReaderThemeButton");
  // The selected state has its own picture and title, so setThemeBtnSelected switches both at
  // once. A tap does not change the state here; the button is handed to the delegate.
  theme->setImage(graphics::Image::named("icon_NV_Reader_bottombar_theme"), ui::ControlState::selected);
  theme->setTitle(std::string("白天"), ui::ControlState::selected);
  theme->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->changeTheme(static_cast<ui::Button&>(sender));
  });
  addSubview(theme);
  _themeBtn = theme;
}

// Divides the range 0 to lastPage into lastPage + 1 equal parts, one for each page. With lastPage
// = 4 a part is 0.8 wide, so 2.5 gives page 3. The far end, 4, gives 5 and is brought back to 4.
// The early return also avoids a division by zero.
std::int64_t E_SettingBottomBar::pageForSliderValue(double value, std::int64_t lastPage) {
  if (lastPage <= 0) return 0;
  const double pageWidth = static_cast<double>(lastPage) / static_cast<double>(lastPage + 1);
  auto page = static_cast<std::int64_t>(std::floor(value / pageWidth));
  if (page > lastPage) page -= 1;
  return page < 0 ? 0 : page;
}

void E_SettingBottomBar::sliderChanged(double value) {
  auto slider = ilSlider();
  auto label = showLbl();
  // The first change after creation only clears the flag and shows no label. Later, a value of 2
  // with a maximum of 8 reads "25.00%"; a maximum of 0 reads as 100 instead of dividing by zero.
  if (!_isFirstShow && slider && label) {
    const double percent = slider->maxValue > 0 ? value / slider->maxValue * 100 : 100;
    char text[64];
    std::snprintf(text, sizeof text, "当前进度\n%.2f%s", percent, "%");
    label->setText(text);
    label->setHidden(false);
  }
  _isFirstShow = false;
}

void E_SettingBottomBar::sliderEnded(double value) {
  // The label goes away even when there is no delegate to receive the page.
  if (auto label = showLbl()) label->setHidden(true);
  if (auto owner = delegate()) owner->sliderToChapterPage(pageForSliderValue(value, _chapterTotalPage));
}

// Page 3 with last page 12 gives 0.25. A negative total gives 1. The result is not clamped, so the
// caller keeps the page between 0 and the last page.
double E_SettingBottomBar::currentRatio() const {
  if (_chapterTotalPage < 0) return 1;
  // A one-page chapter has nowhere to move: the knob stays at the start.
  if (_chapterTotalPage == 0) return 0;
  return static_cast<double>(_chapterCurrentPage) / static_cast<double>(_chapterTotalPage);
}

// Changes only the slider's range. The knob is placed again by setChapterCurrentPage or
// showToolBar.
void E_SettingBottomBar::setChapterTotalPage(std::int64_t lastPage) {
  _chapterTotalPage = lastPage;
  if (auto slider = ilSlider()) {
    slider->maxValue = static_cast<double>(lastPage);
    slider->minValue = 0;
  }
}

void E_SettingBottomBar::setChapterCurrentPage(std::int64_t page) {
  _chapterCurrentPage = page;
  if (auto slider = ilSlider()) slider->setRatioNum(currentRatio());
}

void E_SettingBottomBar::changeSliderRatioNum(double ratio) {
  // A ratio from a division by zero is NaN or infinite and would give the knob no usable position,
  // so it becomes 0.
  if (!std::isfinite(ratio)) ratio = 0;
  if (auto slider = ilSlider()) slider->setRatioNum(ratio);
}

void E_SettingBottomBar::setThemeBtnSelected(bool selected) {
  if (auto button = themeBtn()) button->setSelected(selected);
}

void E_SettingBottomBar::showToolBar() {
  // Puts the knob back on the current page, since a drag or changeSliderRatioNum may have left it
  // elsewhere.
  if (auto slider = ilSlider()) slider->setRatioNum(currentRatio());
  setHidden(false);
  std::weak_ptr<E_SettingBottomBar> weak = std::static_pointer_cast<E_SettingBottomBar>(sharedView());
  // Worked out before the animation, so the closure sets a fixed end position instead of reading a
  // moving frame.
  const double target = frame().origin.y - kHeight;
  ui::View::animate(kAnimationDuration, [weak, target] {
    if (auto self = weak.lock()) UIViewFrame::setTop(*self, target);
  });
}

// Slides the bar down by the distance showToolBar moved it up.
void E_SettingBottomBar::hideToolBar() {
  std::weak_ptr<E_SettingBottomBar> weak = std::static_pointer_cast<E_SettingBottomBar>(sharedView());
  const double target = frame().origin.y + kHeight;
  ui::View::animate(
      kAnimationDuration,
      [weak, target] {
        if (auto self = weak.lock()) UIViewFrame::setTop(*self, target);
      },
      [weak](bool) {
        if (auto self = weak.lock()) {
          // Hiding waits for the animation's completion, or the slide would not be seen. The bar
          // also leaves its superview, and showToolBar does not add it back, so the caller has to.
          // The locked pointer keeps the bar alive through the removal.
          self->setHidden(true);
          self->removeFromSuperview();
        }
      });
}
