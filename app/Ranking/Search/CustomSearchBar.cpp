/*
 * Sets up the search bar and trims what is typed into it. create makes the bar, gives it a
 * placeholder and runs createUI, which colours the field and subscribes to its text changes. Each
 * change then passes through limitedText, and the field is written only when something was cut.
 */
#include "app/Ranking/Search/CustomSearchBar.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

std::shared_ptr<CustomSearchBar> CustomSearchBar::create(const ui::Rect& frame) {
  // The constructor is protected, which rules out make_shared.
  std::shared_ptr<CustomSearchBar> bar(new CustomSearchBar(frame));
  if (bar->_placeholderText.empty()) bar->setPlaceholder(kDefaultPlaceholder);
  bar->createUI();
  return bar;
}

std::string CustomSearchBar::limitedText(std::string_view text) {
  // Exactly 15 units pass unchanged; the cut starts at 16.
  if (foundation::text::utf16Length(text) <= kMaxLength) return std::string(text);
  return foundation::text::prefix(text, kMaxLength);
}

void CustomSearchBar::createUI() {
  setSearchBarStyle(ui::SearchBarStyle::defaultStyle);
  setTintColor(UIColorUtilitys::changeColorToRGB("b9b8b8"));
  setBarTintColor(graphics::Color::rgb255(39, 39, 39));
  auto field = searchField();
  field->setTextColor(UIColorUtilitys::changeColorToRGB("6c6b6b"));
  field->setBackgroundColor(UIColorUtilitys::changeColorToRGB("fff5d7"));
  field->setTintColor(UIColorUtilitys::changeColorToRGB("6f6e6e"));
  field->setAccessibilityIdentifier("searchField");
  // The observer ends with the bar.
  _textObserver = foundation::NotificationCenter::defaultCenter().addObserver(
      ui::TextField::kTextDidChangeNotification, field,
      [this](const foundation::NotificationCenter::Notification&) { textFiledEditChanged(); });
  setBackgroundColor(graphics::Color::clear());
  setShowsCancelButton(true, false);
  setCancelButtonTitle("取消");
  // Asked for only after the button was switched on above; a bar that still gives none keeps its
  // other settings.
  if (auto cancel = cancelBtn()) {
    cancel->titleLabel()->setFont(graphics::Font::systemFont(14));
    cancel->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"));
    cancel->setEnabled(true);
    cancel->setAccessibilityIdentifier("searchCancel");
  }
}

std::shared_ptr<ui::Button> CustomSearchBar::cancelBtn() { return cancelButton(); }

void CustomSearchBar::textFiledEditChanged() {
  auto field = searchField();
  const std::string limited = limitedText(field->text());
  // Text within the limit is left alone. Trimmed text trims to itself, so a further change notice
  // from this write would end here.
  if (limited != field->text()) field->setText(limited);
}
