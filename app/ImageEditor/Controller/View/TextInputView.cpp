/*
 * Shows a modal text box on a card and hands the typed text to onConfirm. The view fills its
 * superview when it is added, and the first such add builds the children and the keyboard
 * observers. That makes adding it to a superview a precondition for setText() and for both button
 * handlers, which use the text box unchecked. Both buttons only hide the view, so the same
 * instance can be shown again.
 */
#include "app/ImageEditor/Controller/View/TextInputView.h"

#include <algorithm>
#include <cmath>

#include "app/ImageEditor/Controller/View/DialogView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

std::shared_ptr<TextInputView> TextInputView::create() {
  return std::shared_ptr<TextInputView>(new TextInputView());
}

TextInputView::TextInputView() { setBackgroundColor(graphics::Color::clear()); }

void TextInputView::willMoveToSuperview(ui::View* newSuperview) {
  // Removal from a superview arrives here as null; the children stay built for the next add.
  if (!newSuperview) return;
  setFrame(newSuperview->bounds());
  setConfiguration();
}

void TextInputView::setConfiguration() {
  // Without this flag, a second add would stack another card on the first and replace the
  // observers.
  if (_configured) return;
  _configured = true;
  // The observers and button handlers are kept by this view or its children, so a strong pointer
  // in them would be a cycle that keeps the view alive. shared_from_this() also rules out doing
  // this work in the constructor.
  const std::weak_ptr<TextInputView> weak = std::static_pointer_cast<TextInputView>(shared_from_this());
  auto& center = foundation::NotificationCenter::defaultCenter();
  _keyboardFrame = center.addObserver(ui::Keyboard::kWillChangeFrameNotification,
                                      [weak](const foundation::Notification& notification) {
                                        auto self = weak.lock();
                                        if (!self) return;
                                        const double keyboard = std::trunc(ui::Keyboard::frameEnd(notification).height());
                                        // Puts the card's lower edge 64 above the keyboard. In a
                                        // view 800 high with a keyboard of 300, the edge is at
                                        // 436, and a card 192 high moves to y = 244.
                                        const double bottom = self->bounds().height() - keyboard - 64;
                                        auto frame = self->_card->frame();
                                        self->_card->setFrame({frame.x(), bottom - frame.height(), frame.width(), frame.height()});
                                      });
  _keyboardHide = center.addObserver(ui::Keyboard::kWillHideNotification, [weak](const foundation::Notification&) {
    if (auto self = weak.lock()) self->_card->setCenter({self->bounds().width() / 2, self->bounds().height() / 2});
  });

  const auto screen = ui::Screen::mainScreen().bounds();
  // The shorter side is used so that the card gets the same size in portrait and landscape.
  const double S = std::min(screen.width(), screen.height());
  auto dim = ui::View::create(bounds());
  dim->setBackgroundColor(graphics::Color::black().withAlpha(0.65));
  addSubview(dim);

  const double C = 0.75 * S;
  // All sizes derive from S. With S = 400 the card is 300 by 192, and the text box is 280 by 89.6
  // at (10, 32).
  _card = ui::View::create({0, 0, C, C * 0.64});
  _card->setCenter({bounds().width() / 2, bounds().height() / 2});
  _card->setBackgroundColor(graphics::Color::whiteColor());
  _card->setClipsToBounds(true);
  _card->layer()->setCornerRadius(5);
  _card->layer()->setBorderWidth(1);
  _card->layer()->setBorderColor(graphics::Color::hex(0xd3d3d3));
  addSubview(_card);

  const double boxWidth = 0.7 * S;
  _textView = ui::TextView::create({(C - boxWidth) / 2, 0.08 * S, boxWidth, boxWidth * 0.32});
  _textView->setBackgroundColor(graphics::Color::hex(0xdcdcdc));
  _textView->setTextColor(graphics::Color::black());
  _textView->setDelegate(std::static_pointer_cast<TextInputView>(shared_from_this()));
  _textView->setAccessibilityIdentifier("editor.textInput.text");
  _card->addSubview(_textView);

  _placeholder = ui::Label::create();
  _placeholder->setFrame({8, 8, boxWidth, 20});
  _placeholder->setFont(graphics::Font::systemFont(13));
  _placeholder->setTextColor(graphics::Color::hex(0xa7a7a7));
  _placeholder->setText(kPlaceholder);
  _placeholder->setUserInteractionEnabled(false);
  _textView->addSubview(_placeholder);

  auto confirm = ui::Button::create(ui::ButtonType::custom);
  const foundation::Rect box = _textView->frame();
  // Placed relative to the text box: with S = 400 the box ends at 121.6, so the button runs from
  // 144.1 to 181.6, inside the card's 192.
  confirm->setFrame({(C - 0.625 * C) / 2, box.y() + box.height() + 0.075 * C, 0.625 * C, 0.125 * C});
  confirm->setBackgroundColor(graphics::Color::hex(0xffc107));
  confirm->layer()->setCornerRadius(3);
  confirm->setClipsToBounds(true);
  confirm->setTitle("确定");
  confirm->setTitleColor(graphics::Color::black());
  confirm->titleLabel()->setFont(graphics::Font::systemFont(13));
  confirm->setAccessibilityIdentifier("editor.textInput.confirm");
  confirm->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->handleBottomAction();
  };
  _card->addSubview(confirm);

  auto back = ui::Button::create(ui::ButtonType::custom);
  back->setFrame({C - 0.1 * C, 0, 0.1 * C, 0.1 * C});
  back->setImage(graphics::Image::named("icon_textinputView_back"));
  back->setImageEdgeInsets({3, 0, 3, 0});
  back->setAccessibilityIdentifier("editor.textInput.back");
  back->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->backButtonAction();
  };
  _card->addSubview(back);
  refreshPlaceholder();
}

void TextInputView::setText(const std::string& text) {
  // Keeps the text as given, even the bubble's placeholder, while the box shows that one as empty.
  // Typing doesn't update _text, so text() returns what was last set here.
  _text = text;
  _textView->setText(text == DialogView::kPlaceholderText ? std::string() : text);
  refreshPlaceholder();
}

void TextInputView::textViewDidChange(ui::TextView&) { refreshPlaceholder(); }

void TextInputView::refreshPlaceholder() { _placeholder->setHidden(!_textView->text().empty()); }

void TextInputView::handleBottomAction() {
  // onConfirm may release the last outside reference to this view; this one keeps it alive for the
  // setHidden() call.
  auto protector = shared_from_this();
  _textView->resignFirstResponder();
  if (onConfirm) onConfirm(_textView->text());
  setHidden(true);
}

// Closes without calling onConfirm. What was typed stays in the box until the next setText().
void TextInputView::backButtonAction() {
  _textView->resignFirstResponder();
  setHidden(true);
}
