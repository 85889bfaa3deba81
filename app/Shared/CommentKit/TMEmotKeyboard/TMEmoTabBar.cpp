/*
 * Builds a row of tab buttons and keeps exactly one of them disabled as the selected one.
 * setDataArray replaces all buttons and selects the first. After that a tap and
 * setSelectItemAtIndex both end in selectButton, but only the tap tells the delegate. The button's
 * tag is its tab index and links layout, taps and selection.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoTabBar.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageColorUility.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoTabBarDelegate.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<TMEmoTabBar> TMEmoTabBar::create(const ui::Rect& frame) {
  return std::shared_ptr<TMEmoTabBar>(new TMEmoTabBar(frame));
}

TMEmoTabBar::TMEmoTabBar(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(graphics::Color::rgb255(244, 244, 244));
}

void TMEmoTabBar::setDataArray(const std::vector<std::string>& items) {
  // Reads the list afresh on each pass, since every removal changes it.
  while (!subviews().empty()) {
    auto last = subviews().back();
    last->removeFromSuperview();
  }
  _selBtn.reset();
  // The bar owns the buttons and they own their tap handlers, so a strong pointer in the handler
  // would form a cycle.
  std::weak_ptr<TMEmoTabBar> weak = std::static_pointer_cast<TMEmoTabBar>(sharedView());
  for (std::size_t index = 0; index < items.size(); ++index) {
    const std::string& item = items[index];
    auto button = ui::Button::create();
    button->setTag(static_cast<long>(index));
    if (foundation::text::hasSuffix(item, ".png")) {
      button->setImage(graphics::Image::named(item));
      button->setImageEdgeInsets({5, 15, 5, 15});
      button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
      button->imageView()->setClipsToBounds(true);
    } else {
      button->setTitle(item);
    }
    button->setBackgroundImage(UIImageColorUility::createImageWithColor(UIColorUtilitys::changeColorToRGB("eeeeee")));
    button->setBackgroundImage(UIImageColorUility::createImageWithColor(graphics::Color::whiteColor()),
                               ui::ControlState::disabled);
    button->setTitleColor(graphics::Color::white(0.5));
    button->setTitleColor(graphics::Color::white(1.0 / 3), ui::ControlState::disabled);
    button->titleLabel()->setFont(graphics::Font::systemFont(13));
    button->setAccessibilityIdentifier("emoticonTab" + std::to_string(index));
    button->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->tabTapped(static_cast<ui::Button&>(sender));
    });
    addSubview(button);
  }
  setNeedsLayout();
  layoutIfNeeded();
  _selectItemAtIndex = 0;
  // An empty item list leaves no button to select, and the stored index is 0 all the same.
  if (!subviews().empty()) selectButton(std::static_pointer_cast<ui::Button>(subviews().front()));
}

void TMEmoTabBar::layoutSubviews() {
  ui::View::layoutSubviews();
  for (const auto& button : subviews()) {
    // Placed by tag: tab 2 starts at x = 100.
    button->setFrame({kTabWidth * static_cast<double>(button->tag()), 0, kTabWidth, bounds().height()});
  }
}

void TMEmoTabBar::setSelectItemAtIndex(long index) {
  _selectItemAtIndex = index;
  // Outside the range only the stored index changes; the highlighted button stays as it is.
  if (index >= 0 && index < static_cast<long>(subviews().size())) {
    selectButton(std::static_pointer_cast<ui::Button>(subviews()[static_cast<std::size_t>(index)]));
  }
}

void TMEmoTabBar::selectButton(const std::shared_ptr<ui::Button>& button) {
  // Enabling comes first: if the button is already the selected one, the opposite order would
  // leave it enabled.
  if (auto previous = _selBtn.lock()) previous->setEnabled(true);
  button->setEnabled(false);
  _selBtn = button;
}

void TMEmoTabBar::tabTapped(ui::Button& button) {
  auto protector = sharedView();
  // Index and highlight are updated before the delegate is called, so it already reads the new
  // selection from the bar.
  _selectItemAtIndex = button.tag();
  selectButton(std::static_pointer_cast<ui::Button>(button.sharedView()));
  if (auto receiver = delegate()) receiver->emotionTabBarDidSelectIndex(*this, button.tag());
}
