/*
 * Builds the reply bar and hands its text to the owner through goToCommentButtonBlock. Edits pass
 * through a text-change observer that enforces the length limit, so send() reads a field that is
 * already cut. The bar does not clear the field itself: its owner does so once the text has been
 * accepted.
 */
#include "app/My/Opinion/InputTabView.h"

#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"

std::shared_ptr<InputTabView> InputTabView::getInstance(const ui::Rect& frame) {
  std::shared_ptr<InputTabView> bar(new InputTabView(frame));
  // Kept out of the constructor because loadSubViews calls shared_from_this(), which needs a
  // shared_ptr that already owns the bar.
  bar->loadSubViews();
  return bar;
}

void InputTabView::loadSubViews() {
  const double width = frame().size.width;
  setBackgroundColor(graphics::Color::hex(0xf2f2f2));
  _plugInTextField = ui::TextField::create({10, 5, width - 80, kHeight - 10});
  _plugInTextField->setBackgroundColor(graphics::Color::whiteColor());
  _plugInTextField->layer()->setCornerRadius(4);
  _plugInTextField->setFont(graphics::Font::systemFont(14));
  _plugInTextField->setPlaceholder("请输入回复内容");
  _plugInTextField->setLeftView(ui::View::create({0, 0, 8, kHeight - 10}));
  _plugInTextField->setLeftViewMode(ui::TextFieldViewMode::always);
  _plugInTextField->setAccessibilityIdentifier("opinion.input");
  addSubview(_plugInTextField);
  auto sendButton = ui::Button::create(ui::Rect{width - 65, 5, 55, kHeight - 10});
  sendButton->setBackgroundColor(graphics::Color::hex(0xffc107));
  sendButton->layer()->setCornerRadius(4);
  sendButton->setTitle(std::string("发送"));
  sendButton->setTitleColor(graphics::Color::black());
  sendButton->setAccessibilityIdentifier("opinion.send");
  sendButton->onClick = [this](ui::Control&) { send(); };
  addSubview(sendButton);
  _plugInTextField->setDelegate(std::static_pointer_cast<InputTabView>(shared_from_this()));
  // The observer is limited to this field, so edits in other text fields do not reach
  // textDidChange.
  _subscriptions.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
      ui::TextField::kTextDidChangeNotification, _plugInTextField.get(),
      [this](const foundation::Notification&) { textDidChange(); }));
}

void InputTabView::send() {
  _plugInTextField->resignFirstResponder();
  const std::string text = _plugInTextField->text();
  // An empty field or an unset block ends here; text of spaces alone is passed on, and the
  // receiver has to judge it.
  if (!text.empty() && goToCommentButtonBlock) goToCommentButtonBlock(text);
}

void InputTabView::textDidChange() {
  const std::string& text = _plugInTextField->text();
  // Text of exactly 50 units stays as it is, and the setText below runs for longer text alone.
  if (foundation::text::utf16Length(text) > kMaximumLength) {
    _plugInTextField->setText(foundation::text::prefix(text, kMaximumLength));
  }
}

bool InputTabView::textFieldShouldReturn(ui::TextField& textField) {
  textField.resignFirstResponder();
  return false;
}
