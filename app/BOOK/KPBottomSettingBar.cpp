/*
 * Builds the reader's bottom bar: a page counter, a progress slider and five buttons, laid out in
 * two rows for portrait and in one row otherwise. Construction goes through create(), which adds
 * the subviews once a shared pointer owns the bar. Frames are worked out only in layoutSubviews(),
 * from the bounds and the stored orientation. Touches travel from a control through a handler here
 * to the delegate, which decides what happens; the bar itself changes no reading setting.
 */
#include "app/BOOK/KPBottomSettingBar.h"

#include "app/BOOK/KPVerticalButton.h"
#include "app/BOOK/ReaderPanelSlide.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kSettingBarButtonWidth = 40;
constexpr double kSettingBarButtonHeight = 50;
// The counter sits 15 left of the slider's start at 70, so with 55 its left edge is 70 - 15 - 55 =
// 0; a wider counter would begin outside the bar.
constexpr double kSettingBarCounterWidth = 55;
constexpr double kSettingBarCounterHeight = 30;

}  // namespace

// The subviews can't be added in the constructor: their callbacks take weak pointers from
// sharedView(), which needs a shared pointer to own the bar already.
std::shared_ptr<KPBottomSettingBar> KPBottomSettingBar::create(const foundation::Rect& frame) {
  std::shared_ptr<KPBottomSettingBar> bar(new KPBottomSettingBar(frame));
  bar->setUpSubviews();
  return bar;
}

KPBottomSettingBar::KPBottomSettingBar(const foundation::Rect& frame) : ui::View(frame) {}

// selectedTitle and selectedImage may be null, as for the settings and chapter list buttons; no
// separate selected look is then set. The tag must be one that btnClickHandler() knows, or taps
// are dropped.
std::shared_ptr<KPVerticalButton> KPBottomSettingBar::makeButton(long tag, const char* title,
                                                                 const char* selectedTitle, const char* image,
                                                                 const char* selectedImage, const char* identifier) {
  auto button = KPVerticalButton::create();
  button->setTag(tag);
  button->setAccessibilityIdentifier(identifier);
  button->titleLabel()->setFont(graphics::Font::systemFont(12));
  button->titleLabel()->setTextAlignment(graphics::TextAlignment::center);
  button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  button->setTitle(std::string(title));
  button->setTitleColor(graphics::Color::whiteColor());
  button->setImage(graphics::Image::named(image));
  if (selectedTitle) button->setTitle(std::string(selectedTitle), ui::ControlState::selected);
  if (selectedImage) button->setImage(graphics::Image::named(selectedImage), ui::ControlState::selected);
  // The callback is stored in a button that the bar holds, so a strong capture would form a cycle
  // and keep the bar alive.
  std::weak_ptr<KPBottomSettingBar> weak = std::static_pointer_cast<KPBottomSettingBar>(sharedView());
  button->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->btnClickHandler(static_cast<ui::Button&>(sender));
  });
  addSubview(button);
  return button;
}

void KPBottomSettingBar::setUpSubviews() {
  setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.8));
  // Taps on the bar stay on the bar.
  addGestureRecognizer(ui::TapGestureRecognizer::create());

  auto counter = ui::Label::create();
  counter->setTextColor(graphics::Color::whiteColor());
  counter->setTextAlignment(graphics::TextAlignment::right);
  counter->setAccessibilityIdentifier("readerPageCounter");
  addSubview(counter);
  _detailLabel = counter;

  auto slider = ui::Slider::create();
  slider->setMinimumTrackTintColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  slider->setMaximumTrackTintColor(graphics::Color::whiteColor());
  slider->setAccessibilityIdentifier("readerPageSlider");
  std::weak_ptr<KPBottomSettingBar> weak = std::static_pointer_cast<KPBottomSettingBar>(sharedView());
  slider->addTarget(ui::ControlEvents::valueChanged, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->progressSliderHandler(static_cast<ui::Slider&>(sender));
  });
  addSubview(slider);
  _progressSlider = slider;

  // The first title and image belong to the normal state, the second to the selected one. Nothing
  // in the bar switches between them.
  _orientationBtn =
      makeButton(kOrientationTag, "横屏", "竖屏", "icon_screen_h", "icon_screen_v", "readerOrientationButton");
  _watchModelBtn = makeButton(kWatchModelTag, "纵向", "传统", "icon_roll", "icon_pageturn", "readerWatchModelButton");
  _collectionBtn = makeButton(kCollectionTag, "收藏", "已收藏", "icon_bookreading_collection",
                              "icon_bookreading_collection_high", "readerCollectButton");
  _settingBtn = makeButton(kSettingTag, "设置", nullptr, "icon_mine_setting", nullptr, "readerSettingButton");
  _chapterListBtn = makeButton(kChapterListTag, "目录", nullptr, "icon_chapter", nullptr, "readerChapterListButton");
}

// Only requests a layout; the frames change when layoutSubviews() next runs.
void KPBottomSettingBar::setOrientation(long orientation) {
  _orientation = orientation;
  setNeedsLayout();
}

void KPBottomSettingBar::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  const double height = bounds().height();
  auto slider = progressSlider();
  auto counter = detailLabel();
  // This order is the left-to-right order on screen, and both loops below count on exactly five
  // entries.
  const std::shared_ptr<KPVerticalButton> buttons[] = {orientationBtn(), watchModelBtn(), collectionBtn(),
                                                       settingBtn(), chapterListBtn()};
  if (_orientation == 1) {
    slider->setFrame({70, 15, width - 90, 10});
    counter->setFrame({70 - 15 - kSettingBarCounterWidth, 5, kSettingBarCounterWidth, kSettingBarCounterHeight});
    // The slider ends at 25, so top is 40 and the buttons need a height of 90. At a height of 80,
    // top becomes 80 - 3 - 50 = 27.
    double top = UIViewFrame::bottom(*slider) + 15;
    // A bar too short for the buttons keeps them 3 above its bottom.
    if (top + kSettingBarButtonHeight > height) top = height - 3 - kSettingBarButtonHeight;
    for (int i = 0; i < 5; ++i) {
      // Centres fall at 1, 3, 5, 7 and 9 tenths of the width: 32, 96, 160, 224 and 288 for a width
      // of 320.
      buttons[i]->setFrame({width / 10 * (1 + 2 * i) - kSettingBarButtonWidth / 2, top, kSettingBarButtonWidth,
                            kSettingBarButtonHeight});
    }
    return;
  }
  // Any orientation but 1 shares one row: counter and slider in the left half, the slider ending
  // 20 before the middle, and buttons in the right half.
  slider->setFrame({70, height * 0.5 - 5, width * 0.5 - 90, 10});
  counter->setFrame({70 - 15 - kSettingBarCounterWidth, height * 0.5 - kSettingBarCounterHeight / 2,
                     kSettingBarCounterWidth, kSettingBarCounterHeight});
  for (int i = 0; i < 5; ++i) {
    // Centres run from 11 to 19 twentieths of the width in steps of two: 352, 416, 480, 544 and
    // 608 for a width of 640.
    buttons[i]->setFrame({width / 10 * 0.5 * (11 + 2 * i) - kSettingBarButtonWidth / 2,
                          UIViewFrame::centerY(*slider) - kSettingBarButtonHeight / 2, kSettingBarButtonWidth,
                          kSettingBarButtonHeight});
  }
}

// Unhides first, since a hidden view would slide in unseen.
void KPBottomSettingBar::showSettingBar() {
  setHidden(false);
  ReaderPanelSlide::slideIn(sharedView(), kAnimationDuration);
}

// The reader's canRunBarrageNow() tests whether the bar still exists, so a strong reference kept
// after this would hold the barrage back.
void KPBottomSettingBar::hideSettingBar() { ReaderPanelSlide::slideOutAndRemove(sharedView(), kAnimationDuration); }

// Routes by tag, so a new button needs both a tag and a case here. Without a delegate the tap does
// nothing.
void KPBottomSettingBar::btnClickHandler(ui::Button& button) {
  auto owner = delegate();
  if (!owner) return;
  switch (button.tag()) {
    case kOrientationTag:
      owner->orientationBtnDidClick(button);
      break;
    case kWatchModelTag:
      owner->watchModelBtnDidClick(button);
      break;
    case kCollectionTag:
      owner->collectionBtnDidClick(button);
      break;
    case kSettingTag:
      owner->settingBtnDidClick(button);
      break;
    case kChapterListTag:
      owner->chapterListBtnDidClick(button);
      break;
    default:
      break;
  }
}

// Runs on each value change; the counter text is not updated here.
void KPBottomSettingBar::progressSliderHandler(ui::Slider& slider) {
  if (auto owner = delegate()) owner->progressSliderPaning(slider);
}
