/*
 * Builds labels and tab buttons in one style from bare hex colours and system font sizes, and
 * measures titles for callers that place something beside or below them.
 */
#include "app/MessageCenter/View/MessageViews.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

graphics::Color MessageViews::color(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

std::shared_ptr<ui::Label> MessageViews::label(const foundation::Rect& frame, double fontSize, std::string_view hex) {
  auto label = ui::Label::create(frame);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(color(hex));
  return label;
}

std::shared_ptr<ui::Button> MessageViews::tabButton(const foundation::Rect& frame, const std::string& title,
                                                    long tag) {
  auto button = ui::Button::create(ui::ButtonType::custom);
  button->setFrame(frame);
  button->setTag(tag);
  button->setTitle(title, ui::ControlState::normal);
  // Both state colours are set up front, so setSelected alone recolours a tab.
  button->setTitleColor(color("b9b8b8"), ui::ControlState::normal);
  button->setTitleColor(color("24262b"), ui::ControlState::selected);
  // MessageTabStrip measures tab titles at size 15 too; change both together or the underline no
  // longer fits the title.
  button->titleLabel()->setFont(graphics::Font::systemFont(15));
  return button;
}

// The measuring box is 300 wide, which suits short one-line titles.
double MessageViews::textWidth(const std::string& text, double fontSize) {
  return graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(fontSize), {300, 3000}).width;
}
