/*
 * Shows and edits one line of text held in a TextEditBuffer, with optional side views and a clear
 * button. Typing, deleting and marking each build an Edit from the buffer and hand it to perform,
 * which asks the delegate when committed text would change, applies the edit and reports it
 * through textDidChange. setText, setFont and clearTapped write to the buffer directly, past that
 * question. Gaining and losing first responder sets _editing, which together with the text and the
 * view modes decides what updateAccessoryViews shows; textRectForBounds applies the same
 * conditions, so the text makes room for what is visible.
 */
#include "platform/ui/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/RenderNode.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Touch.h"

namespace ui {

namespace {

constexpr const char* kBullet = "\xE2\x80\xA2";  // U+2022
constexpr double kClearIconSize = 19;

// The grey round button with a cross that empties the field.
class ClearButton : public Control {
 public:
  static std::shared_ptr<ClearButton> create() { return std::shared_ptr<ClearButton>(new ClearButton()); }

  void draw(graphics::DrawingContext& context, const Rect& /*rect*/) const override {
    Point center = bounds().center();
    context.fillPath(graphics::BezierPath::circle(center, kClearIconSize / 2), graphics::Color::hex(0xb4b4b4));
    graphics::BezierPath cross;
    double arm = 3.5;
    cross.moveTo({center.x - arm, center.y - arm});
    cross.lineTo({center.x + arm, center.y + arm});
    cross.moveTo({center.x + arm, center.y - arm});
    cross.lineTo({center.x - arm, center.y + arm});
    cross.setLineWidth(1.5);
    context.strokePath(cross, graphics::Color::whiteColor());
  }

 private:
  ClearButton() : Control(Rect(0, 0, TextField::kClearButtonWidth, TextField::kClearButtonWidth)) {
    setAccessibilityIdentifier("clearButton");
    setOpaque(false);
  }
};

// Works byte by byte, which UTF-8 allows: neither byte occurs inside a longer sequence. "a\r\nb"
// becomes "ab", with no space put in.
std::string removeLineBreaks(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c != '\n' && c != '\r') result.push_back(c);
  }
  return result;
}

}  // namespace

std::shared_ptr<TextField> TextField::create(const Rect& frame) {
  return std::shared_ptr<TextField>(new TextField(frame));
}

TextField::TextField(const Rect& frame) : Control(frame) {
  setOpaque(false);
  setContentVerticalAlignment(ContentVerticalAlignment::center);
}

// --- Properties ---

void TextField::setText(std::string text) {
  // A change from code: the delegate is not asked and no editingChanged is sent. The caret moves
  // to the end and marked text is dropped.
  _buffer.setText(graphics::AttributedString(removeLineBreaks(text), typingAttributes()));
  updateAccessoryViews();
  setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder) {
  _placeholder = std::move(placeholder);
  setNeedsDisplay();
}

void TextField::setPlaceholderColor(const graphics::Color& color) {
  _placeholderColor = color;
  setNeedsDisplay();
}

void TextField::setFont(const graphics::Font& font) {
  _font = font;
  graphics::AttributedString restyled(_buffer.string(), typingAttributes());
  // The buffer's setText moves the caret to the end, so the selection is saved and put back; the
  // string is the same, so the range still fits.
  auto selection = _buffer.selectedRange();
  _buffer.setText(restyled);
  _buffer.setSelectedRange(selection);
  setNeedsDisplay();
}

void TextField::setTextColor(const graphics::Color& color) {
  _textColor = color;
  setNeedsDisplay();
}

void TextField::setTextAlignment(graphics::TextAlignment alignment) {
  _textAlignment = alignment;
  setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  _borderStyle = style;
  // White is just a default for a field with a clear background; a colour set earlier is kept.
  if (style == TextBorderStyle::roundedRect && backgroundColor().isClear()) {
    setBackgroundColor(graphics::Color::whiteColor());
  }
  setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
  _secure = secure;
  setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  _clearButtonMode = mode;
  updateAccessoryViews();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
  if (_leftView) _leftView->removeFromSuperview();
  _leftView = std::move(view);
  if (_leftView) addSubview(_leftView);
  updateAccessoryViews();
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
  _leftViewMode = mode;
  updateAccessoryViews();
}

void TextField::setRightView(std::shared_ptr<View> view) {
  if (_rightView) _rightView->removeFromSuperview();
  _rightView = std::move(view);
  if (_rightView) addSubview(_rightView);
  updateAccessoryViews();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
  _rightViewMode = mode;
  updateAccessoryViews();
}

// Null while the button is hidden, even though the object is kept for the next time it shows.
std::shared_ptr<Control> TextField::clearButton() const {
  return _clearButton && !_clearButton->isHidden() ? _clearButton : nullptr;
}

bool TextField::shows(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::never:
      return false;
    case TextFieldViewMode::whileEditing:
      return _editing;
    case TextFieldViewMode::unlessEditing:
      return !_editing;
    case TextFieldViewMode::always:
      return true;
  }
  return false;
}

bool TextField::clearButtonShows() const { return hasText() && shows(_clearButtonMode); }

// Must run after any change to the text, a view mode or _editing, since visibility is worked out
// here and stored in the views. The right view gives way to the clear button, which takes the same
// edge.
void TextField::updateAccessoryViews() {
  if (_leftView) _leftView->setHidden(!shows(_leftViewMode));
  if (_rightView) _rightView->setHidden(!shows(_rightViewMode) || clearButtonShows());
  bool clear = clearButtonShows();
  if (clear && !_clearButton) {
    auto button = ClearButton::create();
    // The field owns the button and the button owns this action, so a strong pointer here would
    // keep both alive for good.
    std::weak_ptr<TextField> weak = std::static_pointer_cast<TextField>(sharedView());
    button->addTarget(ControlEvents::touchUpInside, [weak](Control&) {
      if (auto field = weak.lock()) field->clearTapped();
    });
    _clearButton = button;
    addSubview(_clearButton);
  }
  if (_clearButton) _clearButton->setHidden(!clear);
  // Needed for a button just created too: it gets its place at the field's edge in layoutSubviews.
  setNeedsLayout();
}

graphics::TextAttributes TextField::typingAttributes() const {
  return graphics::TextAttributes().withFont(_font).withForegroundColor(_textColor);
}

// --- Geometry ---

Rect TextField::leftViewRectForBounds(const Rect& bounds) const {
  if (!_leftView) return Rect();
  Size size = _leftView->bounds().size;
  return Rect(bounds.x(), bounds.y() + (bounds.height() - size.height) / 2, size.width, size.height);
}

Rect TextField::rightViewRectForBounds(const Rect& bounds) const {
  if (!_rightView) return Rect();
  Size size = _rightView->bounds().size;
  return Rect(bounds.maxX() - size.width, bounds.y() + (bounds.height() - size.height) / 2, size.width, size.height);
}

Rect TextField::clearButtonRectForBounds(const Rect& bounds) const {
  return Rect(bounds.maxX() - kClearButtonWidth, bounds.y() + (bounds.height() - kClearButtonWidth) / 2,
              kClearButtonWidth, kClearButtonWidth);
}

// The side views' edges replace the margin where they reach further in; they are not added to it.
// With no border, a width of 200, a left view of 30 and a right view of 20, the text runs from 30
// to 180. Where the two sides meet or cross, the width is 0, not negative.
Rect TextField::textRectForBounds(const Rect& bounds) const {
  double left = bounds.x();
  double right = bounds.maxX();
  if (_borderStyle != TextBorderStyle::none) {
    left += kTextMargin;
    right -= kTextMargin;
  }
  if (_leftView && shows(_leftViewMode)) left = std::max(left, leftViewRectForBounds(bounds).maxX());
  if (clearButtonShows()) {
    right = std::min(right, clearButtonRectForBounds(bounds).minX());
  } else if (_rightView && shows(_rightViewMode)) {
    right = std::min(right, rightViewRectForBounds(bounds).minX());
  }
  return Rect(left, bounds.y(), std::max(0.0, right - left), bounds.height());
}

// Takes the width as offered and does not measure the text; just the height comes from the font,
// rounded up to a whole number.
Size TextField::sizeThatFits(Size size) const {
  double height = std::ceil(_font.lineHeight()) + (_borderStyle == TextBorderStyle::none ? 0 : 2 * kTextMargin);
  return {size.width, height};
}

void TextField::layoutSubviews() {
  Control::layoutSubviews();
  Rect bounds = this->bounds();
  // Hidden views get their frames as well; it is textRectForBounds that leaves them out of
  // account.
  if (_leftView) _leftView->setFrame(leftViewRectForBounds(bounds));
  if (_rightView) _rightView->setFrame(rightViewRectForBounds(bounds));
  if (_clearButton) _clearButton->setFrame(clearButtonRectForBounds(bounds));
}

// --- Showing ---

std::string TextField::displayedString() const {
  if (!_secure) return _buffer.string();
  std::string bullets;
  // Counts composed characters, not bytes, so a letter with a combining accent shows as one
  // bullet.
  for (std::size_t i = foundation::text::composedCharacterCount(_buffer.string()); i > 0; --i) bullets += kBullet;
  return bullets;
}

std::string TextField::visibleText() const {
  if (!hasText()) return _placeholder;
  return displayedString();
}

void TextField::renderContent(graphics::RenderNode& node) const {
  // The closure holds the field itself, so the field lives as long as the closure does, and the
  // text and colours are read when it draws, not when it is made.
  std::shared_ptr<const TextField> self = std::static_pointer_cast<const TextField>(sharedView());
  node.draw = [self](graphics::DrawingContext& context, const Rect& bounds) {
    self->drawCustomContent(context, bounds);
    if (self->_borderStyle == TextBorderStyle::roundedRect || self->_borderStyle == TextBorderStyle::line ||
        self->_borderStyle == TextBorderStyle::bezel) {
      double radius = self->_borderStyle == TextBorderStyle::roundedRect ? 5 : 0;
      // Half of the 0.5 line width: the stroke then covers 0 to 0.5 from the edge and stays within
      // the bounds.
      auto border = graphics::BezierPath::roundedRect(bounds.insetBy(0.25, 0.25), radius);
      border.setLineWidth(0.5);
      context.strokePath(border, graphics::Color::hex(0xcccccc));
    }
    bool placeholder = !self->hasText();
    std::string shown = placeholder ? self->_placeholder : self->displayedString();
    if (shown.empty()) return;
    graphics::ParagraphStyle paragraph;
    paragraph.alignment = self->_textAlignment;
    paragraph.lineBreakMode = graphics::LineBreakMode::clip;
    auto attributes = graphics::TextAttributes()
                          .withFont(self->_font)
                          .withForegroundColor(placeholder ? self->_placeholderColor : self->_textColor)
                          .withParagraphStyle(paragraph);
    Rect rect = placeholder ? self->placeholderRectForBounds(bounds) : self->textRectForBounds(bounds);
    // One row at the width of the text's place. The attributes are built afresh here, so the
    // buffer's own do not affect what is drawn.
    auto layout = graphics::TextLayout::create(graphics::AttributedString(shown, attributes), rect.width(), 1);
    if (!layout) return;
    graphics::DrawingContext::SavedState saved(context);
    context.clipToRect(rect);
    // Centres the line: 20 high in a place of 40, it starts 10 down. In a place of 16 it starts 2
    // above, and the clip cuts the top and bottom equally.
    layout->draw(context.native(), {rect.x(), rect.y() + (rect.height() - layout->size().height) / 2});
  };
  node.drawReach = drawingReach();
}

// In its bounds, but for a text place that leaves them.
std::optional<double> TextField::drawingReach() const {
  // Chooses between text and placeholder just as renderContent does; the two must agree, or the
  // reach would describe a place that is not drawn in.
  return overflowOf(hasText() ? textRectForBounds(bounds()) : placeholderRectForBounds(bounds()));
}

// --- Editing ---

bool TextField::canBecomeFirstResponder() const {
  // A disabled field refuses before the delegate is asked. Otherwise each call puts the question
  // to the delegate, so calling this merely to check runs the app's code.
  if (!isEnabled()) return false;
  auto d = delegate();
  return !d || d->textFieldShouldBeginEditing(const_cast<TextField&>(*this));
}

bool TextField::canResignFirstResponder() const {
  auto d = delegate();
  if (!d) return true;
  return d->textFieldShouldEndEditing(const_cast<TextField&>(*this));
}

void TextField::touchesEnded(const TouchSet& touches, const Event* event) {
  // Worked out before the base class handles the touches, as the actions that may run there could
  // move the field. The protector keeps the field alive if one of them releases it. Being enabled
  // or first responder is tested afterwards, so a change made by an action counts.
  bool inside = !touches.empty() && isInsideForTracking(touches.front()->locationInView(this));
  auto protector = sharedView();
  Control::touchesEnded(touches, event);
  if (!inside || !isEnabled() || isFirstResponder()) return;
  becomeFirstResponder();
}

void TextField::didBecomeFirstResponder() {
  auto protector = sharedView();
  // Set before updateAccessoryViews, which reads it through shows. The text is cleared and the
  // caret placed before anyone is told, so the action, the delegate and the notification, in that
  // order, find the field ready.
  _editing = true;
  if (_clearsOnBeginEditing && hasText()) _buffer.setText({});
  _buffer.setSelectedRange({_buffer.length(), 0});
  updateAccessoryViews();
  sendActions(ControlEvents::editingDidBegin);
  if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
  foundation::NotificationCenter::defaultCenter().post(kTextDidBeginEditingNotification,
                                                       std::static_pointer_cast<TextField>(sharedView()));
}

void TextField::didResignFirstResponder() {
  auto protector = sharedView();
  // Ends the marking before editing is reported as over: either the commit goes through, or the
  // delegate refuses it and perform discards the marked text.
  if (_buffer.markedRange()) {
    if (auto commit = _buffer.commit()) perform(*commit);
  }
  _editing = false;
  updateAccessoryViews();
  sendActions(ControlEvents::editingDidEnd);
  if (auto d = delegate()) d->textFieldDidEndEditing(*this);
  foundation::NotificationCenter::defaultCenter().post(kTextDidEndEditingNotification,
                                                       std::static_pointer_cast<TextField>(sharedView()));
}

// Returns whether the edit was applied. After a refusal the buffer stays as it was, except for a
// refused commit. The delegate runs between the making of the edit and its use and may change the
// text meanwhile; apply clamps the ranges to the text it then finds.
bool TextField::perform(const TextEditBuffer::Edit& edit) {
  auto protector = sharedView();
  if (edit.changesCommittedText()) {
    if (auto d = delegate()) {
      if (!d->shouldChangeCharactersInRange(*this, edit.range, edit.replacement.string())) {
        // A refused commit takes the marked text away.
        if (edit.kind == TextEditBuffer::Edit::Kind::commit) {
          if (auto discard = _buffer.discardMarked()) _buffer.apply(*discard);
          textDidChange();
        }
        return false;
      }
    }
  }
  _buffer.apply(edit);
  textDidChange();
  return true;
}

// Called after the buffer has changed. The accessory views are updated first, so listeners that
// ask for the clear button get the new answer.
void TextField::textDidChange() {
  updateAccessoryViews();
  setNeedsDisplay();
  sendActions(ControlEvents::editingChanged);
  foundation::NotificationCenter::defaultCenter().post(kTextDidChangeNotification,
                                                       std::static_pointer_cast<TextField>(sharedView()));
}

void TextField::insertText(const std::string& text) {
  auto protector = sharedView();
  // A line break on its own is the return key and is not inserted. While there is marked text it
  // just commits that text, and the delegate is not asked about returning.
  if (text == "\n" || text == "\r") {
    if (_buffer.markedRange()) {
      unmarkText();
      return;
    }
    auto d = delegate();
    bool shouldReturn = d ? d->textFieldShouldReturn(*this) : true;
    if (shouldReturn) {
      // Read before the actions run, since they may change the list of targets. Without an action
      // for this event, return leaves the field first responder.
      bool ends = hasActions(ControlEvents::editingDidEndOnExit);
      sendActions(ControlEvents::editingDidEndOnExit);
      if (ends) resignFirstResponder();
    }
    return;
  }
  std::string typed = removeLineBreaks(text);
  // Empty text still goes on when there is marked text: the insertion then replaces the marked
  // text with nothing.
  if (typed.empty() && !_buffer.markedRange()) return;
  perform(_buffer.insertion(graphics::AttributedString(typed, typingAttributes())));
}

void TextField::deleteBackward() {
  auto protector = sharedView();
  // Called even when there is nothing to delete, as with the caret at 0. The edit is computed
  // after it, from whatever text and selection it leaves.
  if (onDeleteBackward) onDeleteBackward(*this);
  if (auto edit = _buffer.backwardDeletion()) perform(*edit);
}

void TextField::setMarkedText(const std::string& text, Range selectedWithin) {
  perform(_buffer.marking(graphics::AttributedString(removeLineBreaks(text), typingAttributes()), selectedWithin));
}

void TextField::unmarkText() {
  if (auto edit = _buffer.commit()) perform(*edit);
}

std::string TextField::textInRange(Range range) const { return _buffer.text().plainSubstring(range); }

void TextField::clearTapped() {
  auto protector = sharedView();
  // The delegate gets this one question; shouldChangeCharactersInRange is not asked for a clear.
  if (auto d = delegate()) {
    if (!d->textFieldShouldClear(*this)) return;
  }
  _buffer.setText({});
  // Hides the clear button, now that the text is gone, and reports the change before the field may
  // become first responder.
  textDidChange();
  if (!isFirstResponder()) becomeFirstResponder();
}

}  // namespace ui
