// A scrolling, multi-line text input with rich text: attributed text whose
// inline pictures (attachments) are one character each.
//
// Typing goes through TextInput: each change of committed text is offered
// to the delegate's shouldChangeTextInRange (UTF-16 ranges; the return key
// is "\n"), applied, then reported by textViewDidChange and the
// kTextDidChangeNotification. Deleting backward removes a whole composed
// character, so an attachment or an emoji goes at once. Marked text shows
// and is reported as a change, but only offered to shouldChangeTextInRange
// when committed. Setting the text by code sends nothing; inserting at the
// selection by code (insertAttributedText) sends the change notifications.
//
// The text is laid out by the graphics layer inside textContainerInset with
// kLineFragmentPadding on each side; the content size follows it, so a view
// with scrolling enabled scrolls long text. The text container's line break
// mode applies to its last line: with a truncating mode and scrolling off,
// the last line that fits the view's height holds the rest of its paragraph,
// cut with an ellipsis (at the head, the middle or the tail). Cut, copy and paste use the
// general pasteboard (attachments copy as the text they stand for).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextEditBuffer.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextViewDelegate.h"

namespace graphics {
class TextLayout;
}

namespace ui {

class TextView : public ScrollView, public TextInput {
 public:
  static constexpr const char* kTextDidBeginEditingNotification = "TextViewTextDidBeginEditingNotification";
  static constexpr const char* kTextDidChangeNotification = "TextViewTextDidChangeNotification";
  static constexpr const char* kTextDidEndEditingNotification = "TextViewTextDidEndEditingNotification";
  static constexpr double kLineFragmentPadding = 5;

  static std::shared_ptr<TextView> create(const Rect& frame = {});
  ~TextView() override;

  std::shared_ptr<TextViewDelegate> textViewDelegate() const { return _textDelegate.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<TextViewDelegate> delegate);

  // --- Text ---
  // The characters (an attachment is U+FFFC).
  const std::string& text() const { return _buffer.string(); }
  void setText(std::string text);
  const graphics::AttributedString& attributedText() const { return _buffer.text(); }
  void setAttributedText(graphics::AttributedString text);
  // Inserts at the selection (replacing it) as the app's own edit: no
  // should-change question, but the change is reported.
  void insertAttributedText(const graphics::AttributedString& text);
  // The text with each attachment written as the text it stands for.
  std::string plainText() const;

  const graphics::Font& font() const { return _font; }
  void setFont(const graphics::Font& font);
  const graphics::Color& textColor() const { return _textColor; }
  void setTextColor(const graphics::Color& color);
  graphics::TextAlignment textAlignment() const { return _textAlignment; }
  void setTextAlignment(graphics::TextAlignment alignment);
  // What typed text gets; the font and colour by default.
  graphics::TextAttributes typingAttributes() const;
  void setTypingAttributes(std::optional<graphics::TextAttributes> attributes) { _typingAttributes = attributes; }
  const std::string& placeholder() const { return _placeholder; }
  void setPlaceholder(std::string placeholder);
  const graphics::Color& placeholderColor() const { return _placeholderColor; }
  void setPlaceholderColor(const graphics::Color& color);
  const EdgeInsets& textContainerInset() const { return _textContainerInset; }
  void setTextContainerInset(const EdgeInsets& inset);

  bool isEditable() const { return _editable; }
  void setEditable(bool editable);
  bool isSelectable() const { return _selectable; }
  void setSelectable(bool selectable) { _selectable = selectable; }
  void setKeyboardType(KeyboardType type) { _keyboardType = type; }
  KeyboardType keyboardType() const override { return _keyboardType; }
  void setReturnKeyType(ReturnKeyType type) { _returnKeyType = type; }
  ReturnKeyType returnKeyType() const override { return _returnKeyType; }
  // None by default.
  void setAutocapitalizationType(AutocapitalizationType type) { _autocapitalizationType = type; }
  AutocapitalizationType autocapitalizationType() const override { return _autocapitalizationType; }
  // The text container's line break mode; word wrap by default.
  graphics::LineBreakMode lineBreakMode() const { return _lineBreakMode; }
  void setLineBreakMode(graphics::LineBreakMode mode);

  // A view shown instead of the keyboard while editing (an emoticon
  // panel); nullptr for the keyboard. Takes effect when editing begins or
  // at reloadInputViews() (Responder).
  std::shared_ptr<View> inputView() const override { return _inputView; }
  void setInputView(std::shared_ptr<View> view) { _inputView = std::move(view); }
  const std::shared_ptr<View>& inputAccessoryView() const { return _inputAccessoryView; }
  void setInputAccessoryView(std::shared_ptr<View> view) { _inputAccessoryView = std::move(view); }
  // The input view on screen for this text view while it is editing.
  std::shared_ptr<View> activeInputView() const;

  bool isEditing() const { return _editing; }

  // --- Geometry ---
  // The rectangle of the line holding a UTF-16 index, in content coordinates.
  Rect caretRectForIndex(std::size_t index);
  void scrollRangeToVisible(Range range);
  // The size fitting the text at the given width (height grows with the text).
  Size sizeThatFits(Size size) const override;

  // --- Editing commands ---
  // Subclasses may change what goes to and comes from the pasteboard; cut
  // copies through copy().
  void selectAll();
  virtual void copy();
  virtual void cut();
  virtual void paste();

  // --- TextInput ---
  bool hasText() const override { return _buffer.length() > 0; }
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  void setMarkedText(const std::string& text, Range selectedWithin) override;
  void unmarkText() override;
  std::optional<Range> markedTextRange() const override { return _buffer.markedRange(); }
  Range selectedRange() const override { return _buffer.selectedRange(); }
  void setSelectedRange(Range range) override;
  std::string textInRange(Range range) const override;

  // --- Responder ---
  bool canBecomeFirstResponder() const override;
  bool canResignFirstResponder() const override;
  bool wantsKeyboard() const override { return _editable; }

  // The text (attachments as their text), or the placeholder when empty.
  std::string visibleText() const override;
  void layoutSubviews() override;
  void touchesEnded(const TouchSet& touches, const Event* event) override;
  void renderContent(graphics::RenderNode& node) const override;
  std::optional<double> drawingReach() const override;

 protected:
  explicit TextView(const Rect& frame);
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;
  void boundsSizeDidChange(Size oldSize) override;

 private:
  bool perform(const TextEditBuffer::Edit& edit);
  void textDidChange();
  void textLayoutDidChange();
  double layoutWidth(double viewWidth) const;
  bool truncatesLastLine() const;
  graphics::AttributedString displayedText() const;
  std::shared_ptr<const graphics::TextLayout> layout() const;
  std::string plainText(Range range) const;

  std::weak_ptr<TextViewDelegate> _textDelegate;
  TextEditBuffer _buffer;
  graphics::Font _font = graphics::Font::systemFont(12);
  graphics::Color _textColor = graphics::Color::black();
  graphics::TextAlignment _textAlignment = graphics::TextAlignment::natural;
  std::optional<graphics::TextAttributes> _typingAttributes;
  std::string _placeholder;
  graphics::Color _placeholderColor = graphics::Color::hex(0xc7c7cd);
  EdgeInsets _textContainerInset{8, 0, 8, 0};
  bool _editable = true;
  bool _selectable = true;
  KeyboardType _keyboardType = KeyboardType::defaultType;
  ReturnKeyType _returnKeyType = ReturnKeyType::defaultKey;
  AutocapitalizationType _autocapitalizationType = AutocapitalizationType::none;
  graphics::LineBreakMode _lineBreakMode = graphics::LineBreakMode::wordWrap;
  std::shared_ptr<View> _inputView;
  std::shared_ptr<View> _inputAccessoryView;
  bool _editing = false;
  mutable std::shared_ptr<const graphics::TextLayout> _layout;
  // The placeholder laid out, kept until it, its colour, the font or the width change.
  mutable std::shared_ptr<const graphics::TextLayout> _placeholderLayout;
};

}  // namespace ui
