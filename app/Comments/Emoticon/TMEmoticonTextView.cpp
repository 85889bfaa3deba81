/*
 * Builds a comment sheet as a white panel at the top of a dimmed view that fills the given frame.
 * initWithFrame creates the object and then its controls, all placed once from the width at that
 * moment. The cancel button is wired here to dismiss, while the send button is handed out for the
 * owner to connect. The typed text stays in the text view and is read from there on request.
 */
#include "app/Comments/Emoticon/TMEmoticonTextView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextView.h"

std::shared_ptr<TMEmoticonTextView> TMEmoticonTextView::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<TMEmoticonTextView> sheet(new TMEmoticonTextView(frame));
  // Building is kept out of the constructor because build asks for a shared handle on the sheet,
  // which needs an owning shared_ptr to exist first.
  sheet->build();
  return sheet;
}

void TMEmoticonTextView::build() {
  setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.4));
  setAccessibilityIdentifier("commentSheet");
  const double width = bounds().width();
  // The text view ends at 66 + 150 = 216, so a height of 230 leaves 14 points below it. Change
  // both together.
  _panel = ui::View::create({0, 0, width, 230});
  _panel->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_panel);

  _closeButton = ui::Button::create({12, 10, 40, 24}, ui::ButtonType::custom);
  _closeButton->setTitle(std::string("取消"));
  _closeButton->setTitleColor(UIColorUtilitys::changeColorToRGB("666666"));
  _closeButton->titleLabel()->setFont(graphics::Font::systemFont(14));
  _closeButton->setAccessibilityIdentifier("commentSheetClose");
  // The sheet holds the button and the button holds this action, so a strong capture would keep
  // the sheet alive after it is dismissed.
  std::weak_ptr<TMEmoticonTextView> weak = std::static_pointer_cast<TMEmoticonTextView>(sharedView());
  _closeButton->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->dismiss();
  });
  _panel->addSubview(_closeButton);

  // Starts at 60 and gives up 120 of the width to stay clear of both buttons: at a width of 360 it
  // covers 60 to 300, between cancel ending at 52 and send starting at 308.
  _titleLabel = ui::Label::create({60, 10, width - 120, 24});
  _titleLabel->setFont(graphics::Font::systemFont(16));
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  _titleLabel->setTextAlignment(graphics::TextAlignment::center);
  _panel->addSubview(_titleLabel);

  _submitButton = ui::Button::create({width - 52, 10, 40, 24}, ui::ButtonType::custom);
  _submitButton->setTitle(std::string("发送"));
  _submitButton->setTitleColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _submitButton->titleLabel()->setFont(graphics::Font::systemFont(14));
  _submitButton->setAccessibilityIdentifier("commentSheetSend");
  _panel->addSubview(_submitButton);

  _whatToCommentLabel = ui::Label::create({12, 42, width - 24, 18});
  _whatToCommentLabel->setFont(graphics::Font::systemFont(12));
  _whatToCommentLabel->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  _panel->addSubview(_whatToCommentLabel);

  _textView = ui::TextView::create({12, 66, width - 24, 150});
  _textView->setFont(graphics::Font::systemFont(14));
  _textView->layer()->setBorderWidth(0.5);
  _textView->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("dddddd"));
  _textView->setAccessibilityIdentifier("commentSheetText");
  _panel->addSubview(_textView);
}

std::string TMEmoticonTextView::emoticonsText() const { return _textView->plainText(); }

void TMEmoticonTextView::commentShare() {}

void TMEmoticonTextView::dismiss() {
  // The superview may hold the last reference to the sheet, so this one keeps the object alive
  // until the method returns.
  auto protector = sharedView();
  // Editing ends while the text view is still in the view tree, before the sheet is taken out.
  endEditing(true);
  removeFromSuperview();
}
