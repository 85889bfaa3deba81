// A one-line text input.
//
// A tap makes it the first responder (when its delegate agrees), which
// shows the keyboard and sends editingDidBegin. What the user types goes
// through TextInput: each change of committed text is first offered to the
// delegate's shouldChangeCharactersInRange (UTF-16 range, so an emoji counts
// 2), then applied, followed by the editingChanged event and the
// kTextDidChangeNotification (object: the field). Marked text shows and
// sends editingChanged and the notification (markedTextRange() tells it
// apart) but is only offered to the delegate when committed. Setting the
// text by code sends nothing.
//
// The return key asks textFieldShouldReturn; when it agrees the field sends
// editingDidEndOnExit and, if anyone listens to that event, ends editing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextEditBuffer.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextInput.h"

namespace ui {

enum class TextBorderStyle { none, line, bezel, roundedRect };
enum class TextFieldViewMode { never, whileEditing, unlessEditing, always };

class TextField : public Control, public TextInput {
 public:
  static constexpr const char* kTextDidBeginEditingNotification = "TextFieldTextDidBeginEditingNotification";
  static constexpr const char* kTextDidChangeNotification = "TextFieldTextDidChangeNotification";
  static constexpr const char* kTextDidEndEditingNotification = "TextFieldTextDidEndEditingNotification";
  static constexpr double kClearButtonWidth = 29;
  static constexpr double kTextMargin = 7;

  static std::shared_ptr<TextField> create(const Rect& frame = {});

  std::shared_ptr<TextFieldDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { _delegate = std::move(delegate); }

  // The whole text, marked text included.
  const std::string& text() const { return _buffer.string(); }
  void setText(std::string text);
  const std::string& placeholder() const { return _placeholder; }
  void setPlaceholder(std::string placeholder);
  const graphics::Color& placeholderColor() const { return _placeholderColor; }
  void setPlaceholderColor(const graphics::Color& color);

  const graphics::Font& font() const { return _font; }
  void setFont(const graphics::Font& font);
  const graphics::Color& textColor() const { return _textColor; }
  void setTextColor(const graphics::Color& color);
  graphics::TextAlignment textAlignment() const { return _textAlignment; }
  void setTextAlignment(graphics::TextAlignment alignment);
  TextBorderStyle borderStyle() const { return _borderStyle; }
  void setBorderStyle(TextBorderStyle style);

  KeyboardType keyboardType() const override { return _keyboardType; }
  void setKeyboardType(KeyboardType type) { _keyboardType = type; }
  ReturnKeyType returnKeyType() const override { return _returnKeyType; }
  void setReturnKeyType(ReturnKeyType type) { _returnKeyType = type; }
  bool isSecureTextEntry() const { return _secure; }
  void setSecureTextEntry(bool secure);
  bool clearsOnBeginEditing() const { return _clearsOnBeginEditing; }
  void setClearsOnBeginEditing(bool clears) { _clearsOnBeginEditing = clears; }

  TextFieldViewMode clearButtonMode() const { return _clearButtonMode; }
  void setClearButtonMode(TextFieldViewMode mode);
  const std::shared_ptr<View>& leftView() const { return _leftView; }
  void setLeftView(std::shared_ptr<View> view);
  TextFieldViewMode leftViewMode() const { return _leftViewMode; }
  void setLeftViewMode(TextFieldViewMode mode);
  const std::shared_ptr<View>& rightView() const { return _rightView; }
  void setRightView(std::shared_ptr<View> view);
  TextFieldViewMode rightViewMode() const { return _rightViewMode; }
  void setRightViewMode(TextFieldViewMode mode);
  // The clear button while it is shown; nullptr otherwise.
  std::shared_ptr<Control> clearButton() const;

  bool isEditing() const { return _editing; }
  // Called on every delete-backward key, also in an empty field, before the
  // deletion.
  std::function<void(TextField&)> onDeleteBackward;

  // --- TextInput ---
  bool hasText() const override { return _buffer.length() > 0; }
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  void setMarkedText(const std::string& text, Range selectedWithin) override;
  void unmarkText() override;
  std::optional<Range> markedTextRange() const override { return _buffer.markedRange(); }
  Range selectedRange() const override { return _buffer.selectedRange(); }
  void setSelectedRange(Range range) override { _buffer.setSelectedRange(range); }
  std::string textInRange(Range range) const override;

  // --- Responder ---
  bool canBecomeFirstResponder() const override;
  bool canResignFirstResponder() const override;
  bool wantsKeyboard() const override { return true; }

  // Where the text goes, inside the left and right views and the clear button.
  virtual Rect textRectForBounds(const Rect& bounds) const;
  virtual Rect placeholderRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }
  virtual Rect leftViewRectForBounds(const Rect& bounds) const;
  virtual Rect rightViewRectForBounds(const Rect& bounds) const;
  virtual Rect clearButtonRectForBounds(const Rect& bounds) const;

  // The text, bullets for secure entry, or the placeholder when empty.
  std::string visibleText() const override;
  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;
  void touchesEnded(const TouchSet& touches, const Event* event) override;
  void renderContent(graphics::RenderNode& node) const override;
  std::optional<double> drawingReach() const override;

 protected:
  explicit TextField(const Rect& frame);
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  bool shows(TextFieldViewMode mode) const;
  bool clearButtonShows() const;
  // Asks the delegate about a change of committed text, then applies it.
  bool perform(const TextEditBuffer::Edit& edit);
  void textDidChange();
  void clearTapped();
  void updateAccessoryViews();
  graphics::TextAttributes typingAttributes() const;
  std::string displayedString() const;

  std::weak_ptr<TextFieldDelegate> _delegate;
  TextEditBuffer _buffer;
  std::string _placeholder;
  graphics::Color _placeholderColor = graphics::Color::hex(0xc7c7cd);
  graphics::Font _font = graphics::Font::systemFont(17);
  graphics::Color _textColor = graphics::Color::black();
  graphics::TextAlignment _textAlignment = graphics::TextAlignment::natural;
  TextBorderStyle _borderStyle = TextBorderStyle::none;
  KeyboardType _keyboardType = KeyboardType::defaultType;
  ReturnKeyType _returnKeyType = ReturnKeyType::defaultKey;
  bool _secure = false;
  bool _clearsOnBeginEditing = false;
  TextFieldViewMode _clearButtonMode = TextFieldViewMode::never;
  std::shared_ptr<View> _leftView;
  TextFieldViewMode _leftViewMode = TextFieldViewMode::never;
  std::shared_ptr<View> _rightView;
  TextFieldViewMode _rightViewMode = TextFieldViewMode::never;
  std::shared_ptr<Control> _clearButton;
  bool _editing = false;
};

}  // namespace ui
