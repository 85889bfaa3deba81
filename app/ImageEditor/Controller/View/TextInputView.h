// The text-entry sheet of the text tool: a dimmed page with a white card
// holding a text box, a "确定" button and a back button; the card rises
// above the keyboard.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Subscription.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/View.h"

class TextInputView : public ui::View, public ui::TextViewDelegate {
 public:
  static constexpr const char* kPlaceholder = "说点什么吧";

  static std::shared_ptr<TextInputView> create();

  // Shows the text in the box; the bubble's placeholder shows as an empty box.
  void setText(const std::string& text);
  const std::string& text() const { return _text; }
  const std::shared_ptr<ui::TextView>& textView() const { return _textView; }
  const std::shared_ptr<ui::Label>& placeholderLabel() const { return _placeholder; }
  const std::shared_ptr<ui::View>& card() const { return _card; }

  // Called on "确定" with the text box's text.
  std::function<void(const std::string& text)> onConfirm;

  void willMoveToSuperview(ui::View* newSuperview) override;
  void textViewDidChange(ui::TextView& textView) override;

 protected:
  TextInputView();

 private:
  void setConfiguration();
  void handleBottomAction();
  void backButtonAction();
  void refreshPlaceholder();

  std::string _text;
  std::shared_ptr<ui::View> _card;
  std::shared_ptr<ui::TextView> _textView;
  std::shared_ptr<ui::Label> _placeholder;
  bool _configured = false;
  foundation::Subscription _keyboardFrame;
  foundation::Subscription _keyboardHide;
};
