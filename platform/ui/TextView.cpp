/*
 * Runs an editable rich-text view over an edit buffer, a cached text layout and a scrolling
 * superclass. Keyboard edits become Edit values from the buffer and pass through perform(), which
 * may ask the delegate, applies them and ends in textDidChange(). That rebuilds the layout and
 * content size before telling the delegate and posting the notification, so listeners see current
 * geometry. Text, font, colour, alignment and inset setters go straight to textLayoutDidChange()
 * and notify nobody. Drawing, caret geometry and sizing share the layout, which is built on demand
 * and stays valid only while whoever changes its inputs resets it.
 */
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/RenderNode.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Touch.h"

namespace ui {

std::shared_ptr<TextView> TextView::create(const Rect& frame) {
  // The constructor is protected, so std::make_shared could not reach it.
  return std::shared_ptr<TextView>(new TextView(frame));
}

TextView::TextView(const Rect& frame) : ScrollView(frame) {
  setBackgroundColor(graphics::Color::whiteColor());
  setShowsHorizontalScrollIndicator(false);
}

TextView::~TextView() = default;

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
  // Kept separately as the text delegate, because the base class stores it only as a
  // ScrollViewDelegate.
  _textDelegate = delegate;
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
}

// --- Text ---

void TextView::setText(std::string text) {
  _buffer.setText(graphics::AttributedString(text));
  textLayoutDidChange();
}

void TextView::setAttributedText(graphics::AttributedString text) {
  _buffer.setText(std::move(text));
  textLayoutDidChange();
}

void TextView::insertAttributedText(const graphics::AttributedString& text) {
  // The delegate called from textDidChange() may drop the last outside reference to the view; this
  // one keeps it alive until the notification is posted.
  auto protector = sharedView();
  _buffer.apply(_buffer.insertion(text));
  textDidChange();
}

std::string TextView::plainText(Range range) const {
  std::string result;
  _buffer.text().enumerateRuns(range, [&](const graphics::TextAttributes& attributes, Range run) {
    if (attributes.attachment) {
      // Equal neighbouring attachments can share a run, so the text is written once per character:
      // a run of length 2 whose attachment reads "[x]" gives "[x][x]".
      for (std::size_t i = 0; i < run.length; ++i) result += attributes.attachment->text();
    } else {
      result += _buffer.text().plainSubstring(run);
    }
    return true;
  });
  return result;
}

std::string TextView::plainText() const { return plainText(_buffer.text().fullRange()); }

void TextView::setFont(const graphics::Font& font) {
  _font = font;
  textLayoutDidChange();
}

void TextView::setTextColor(const graphics::Color& color) {
  _textColor = color;
  textLayoutDidChange();
}

void TextView::setTextAlignment(graphics::TextAlignment alignment) {
  _textAlignment = alignment;
  textLayoutDidChange();
}

graphics::TextAttributes TextView::typingAttributes() const {
  // Attributes that were set replace the defaults as a whole here; a font or colour missing from
  // them is filled in only for display, by displayedText().
  if (_typingAttributes) return *_typingAttributes;
  return graphics::TextAttributes().withFont(_font).withForegroundColor(_textColor);
}

void TextView::setPlaceholder(std::string placeholder) {
  _placeholder = std::move(placeholder);
  // Only the placeholder's layout depends on this, so the text layout and content size are left
  // alone.
  _placeholderLayout.reset();
  setNeedsDisplay();
}

void TextView::setPlaceholderColor(const graphics::Color& color) {
  _placeholderColor = color;
  _placeholderLayout.reset();
  setNeedsDisplay();
}

void TextView::setTextContainerInset(const EdgeInsets& inset) {
  _textContainerInset = inset;
  textLayoutDidChange();
}

void TextView::setEditable(bool editable) {
  _editable = editable;
  // Clearing _editable first does not block the final commit of marked text:
  // didResignFirstResponder() goes through perform(), which does not test it.
  if (!editable && isFirstResponder()) resignFirstResponder();
}

std::shared_ptr<View> TextView::activeInputView() const {
  return isFirstResponder() ? Keyboard::shared().inputView() : nullptr;
}

// --- Layout ---

double TextView::layoutWidth(double viewWidth) const {
  // Padding applies on both sides: a 320-wide view with zero side insets leaves 320 - 2 * 5 = 310.
  // Views narrower than the insets and padding get 0 rather than a negative width.
  return std::max(0.0, viewWidth - _textContainerInset.left - _textContainerInset.right - 2 * kLineFragmentPadding);
}

bool TextView::truncatesLastLine() const {
  const bool truncating = _lineBreakMode == graphics::LineBreakMode::truncateHead ||
                          _lineBreakMode == graphics::LineBreakMode::truncateMiddle ||
                          _lineBreakMode == graphics::LineBreakMode::truncateTail;
  return truncating && !isScrollEnabled();
}

void TextView::setLineBreakMode(graphics::LineBreakMode mode) {
  if (_lineBreakMode == mode) return;
  _lineBreakMode = mode;
  textLayoutDidChange();
}

// Builds the text as drawn without touching the buffer. Each run starts from the view's font,
// colour and paragraph style, and its own attributes are merged on top, so changing the view's
// font later still reaches text that carries none.
graphics::AttributedString TextView::displayedText() const {
  graphics::AttributedString shown = _buffer.text();
  graphics::ParagraphStyle paragraph;
  paragraph.alignment = _textAlignment;
  paragraph.lineBreakMode = _lineBreakMode;
  auto defaults = graphics::TextAttributes().withFont(_font).withForegroundColor(_textColor).withParagraphStyle(paragraph);
  for (const auto& run : _buffer.text().runs()) {
    graphics::TextAttributes attributes = defaults;
    attributes.merge(run.attributes);
    shown.setAttributes(run.range, attributes);
  }
  return shown;
}

// Returns the cached layout or builds it. For a truncating mode it first lays out everything,
// counts the rows that fit, and lays out again with that row limit if some do not.
std::shared_ptr<const graphics::TextLayout> TextView::layout() const {
  if (_layout) return _layout;
  const graphics::AttributedString shown = displayedText();
  const double width = layoutWidth(bounds().width());
  _layout = graphics::TextLayout::create(shown, width);
  if (_layout && truncatesLastLine()) {
    // The rows that fit the height, at least one; the last takes the rest.
    const double room = bounds().height() - _textContainerInset.top - _textContainerInset.bottom;
    std::size_t fitting = 0;
    for (const auto& line : _layout->lines()) {
      // Half a point of slack keeps a row that overshoots by rounding. With room 40 and rows
      // ending at 15, 30 and 45, the third fails 45 > 40.5 and two rows remain.
      if (line.rect.maxY() > room + 0.5) break;
      ++fitting;
    }
    fitting = std::max<std::size_t>(fitting, 1);
    if (fitting < _layout->rowCount()) _layout = graphics::TextLayout::create(shown, width, fitting);
  }
  return _layout;
}

// The single place that invalidates the layout. It rebuilds at once because the content size comes
// from the result, and the reset must come first or layout() would return the old one.
void TextView::textLayoutDidChange() {
  _layout.reset();
  _placeholderLayout.reset();
  setNeedsLayout();
  setNeedsDisplay();
  auto current = layout();
  double height = (current ? current->size().height : 0) + _textContainerInset.top + _textContainerInset.bottom;
  // Rounded up so the last row is not cut off: 43.2 of text with insets of 8 and 8 gives 59.2,
  // stored as 60.
  setContentSize({bounds().width(), std::ceil(height)});
}

void TextView::boundsSizeDidChange(Size oldSize) {
  ScrollView::boundsSizeDidChange(oldSize);
  // Height alone changes the layout only when it decides how many rows fit; otherwise a new height
  // keeps the cached one.
  const bool heightMatters = truncatesLastLine() && oldSize.height != bounds().height();
  if (oldSize.width != bounds().width() || heightMatters) textLayoutDidChange();
}

void TextView::layoutSubviews() {
  ScrollView::layoutSubviews();
  if (!_layout) textLayoutDidChange();
}

Size TextView::sizeThatFits(Size size) const {
  const double width = layoutWidth(size.width);
  // A layout cut to the view's height does not measure the whole text.
  auto fitted = _layout && _layout->width() == width && !_layout->isTruncated()
                    ? _layout
                    : graphics::TextLayout::create(displayedText(), width);
  double textHeight = fitted ? fitted->size().height : 0;
  // Empty text still measures one line, so an empty view keeps room for typing.
  if (textHeight == 0) textHeight = _font.lineHeight();
  return {size.width, std::ceil(textHeight + _textContainerInset.top + _textContainerInset.bottom)};
}

Rect TextView::caretRectForIndex(std::size_t index) {
  auto current = layout();
  double x = _textContainerInset.left + kLineFragmentPadding;
  double top = _textContainerInset.top;
  if (!current || current->lines().empty()) return Rect(x, top, 2, _font.lineHeight());
  const graphics::TextLine* found = &current->lines().back();
  for (const auto& line : current->lines()) {
    if (index < line.range.end()) {
      found = &line;
      break;
    }
  }
  return Rect(x + found->rect.x(), top + found->rect.y(), 2, found->rect.height());
}

void TextView::scrollRangeToVisible(Range range) {
  Rect start = caretRectForIndex(range.location);
  // Uses the last character inside the range, not the position after it. A range covering 0-5
  // whose next line starts at 5 looks up index 4 and so does not pull that next line into view.
  Rect end = caretRectForIndex(range.end() > 0 && range.length > 0 ? range.end() - 1 : range.location);
  Rect target = start.unionWith(end);
  target.size.height += _textContainerInset.bottom;
  scrollRectToVisible(target, false);
}

// --- Editing ---

bool TextView::canBecomeFirstResponder() const {
  // Tested first so the delegate is not asked about a view that cannot be edited.
  if (!_editable) return false;
  auto d = textViewDelegate();
  return !d || d->textViewShouldBeginEditing(const_cast<TextView&>(*this));
}

bool TextView::canResignFirstResponder() const {
  auto d = textViewDelegate();
  return !d || d->textViewShouldEndEditing(const_cast<TextView&>(*this));
}

void TextView::touchesEnded(const TouchSet& touches, const Event* event) {
  // A touch that ends a scroll must not bring up the keyboard.
  if (isDragging() || touches.empty()) return;
  if (!pointInside(touches.front()->locationInView(this), event)) return;
  if (!isFirstResponder() && _editable) becomeFirstResponder();
}

void TextView::didBecomeFirstResponder() {
  auto protector = sharedView();
  _editing = true;
  if (auto d = textViewDelegate()) d->textViewDidBeginEditing(*this);
  foundation::NotificationCenter::defaultCenter().post(kTextDidBeginEditingNotification,
                                                       std::static_pointer_cast<TextView>(sharedView()));
}

void TextView::didResignFirstResponder() {
  auto protector = sharedView();
  // Marked text is settled before _editing is cleared, so the resulting change callbacks still see
  // isEditing() true and arrive before the end-editing ones.
  if (auto commit = _buffer.commit()) perform(*commit);
  _editing = false;
  if (auto d = textViewDelegate()) d->textViewDidEndEditing(*this);
  foundation::NotificationCenter::defaultCenter().post(kTextDidEndEditingNotification,
                                                       std::static_pointer_cast<TextView>(sharedView()));
}

// Offers the edit to the delegate only if it alters committed text, so marking goes straight to
// the buffer. Returns false when refused, leaving the committed text as it was.
bool TextView::perform(const TextEditBuffer::Edit& edit) {
  auto protector = sharedView();
  if (edit.changesCommittedText()) {
    if (auto d = textViewDelegate()) {
      if (!d->shouldChangeTextInRange(*this, edit.range, edit.replacement.string())) {
        // A refused commit cannot just be ignored, since the marked text would stay on show
        // uncommitted. It is removed instead, and that removal is reported as a change.
        if (edit.kind == TextEditBuffer::Edit::Kind::commit) {
          if (auto discard = _buffer.discardMarked()) {
            _buffer.apply(*discard);
            textDidChange();
          }
        }
        return false;
      }
    }
  }
  _buffer.apply(edit);
  textDidChange();
  return true;
}

void TextView::textDidChange() {
  // Must precede the callbacks, so that a delegate resizing the view to its content reads the new
  // size.
  textLayoutDidChange();
  if (auto d = textViewDelegate()) d->textViewDidChange(*this);
  foundation::NotificationCenter::defaultCenter().post(kTextDidChangeNotification,
                                                       std::static_pointer_cast<TextView>(sharedView()));
}

void TextView::insertText(const std::string& text) {
  if (!_editable) return;
  // The return key over marked text commits it as it stands.
  if (_buffer.markedRange() && (text.empty() || text == "\n")) {
    unmarkText();
    return;
  }
  if (text.empty()) return;
  perform(_buffer.insertion(graphics::AttributedString(text, typingAttributes())));
}

void TextView::deleteBackward() {
  if (!_editable) return;
  if (auto edit = _buffer.backwardDeletion()) perform(*edit);
}

void TextView::setMarkedText(const std::string& text, Range selectedWithin) {
  if (!_editable) return;
  perform(_buffer.marking(graphics::AttributedString(text, typingAttributes()), selectedWithin));
}

void TextView::unmarkText() {
  if (auto edit = _buffer.commit()) perform(*edit);
}

void TextView::setSelectedRange(Range range) {
  Range before = _buffer.selectedRange();
  _buffer.setSelectedRange(range);
  // Compares what the buffer holds before and after, not the argument, so setting the same
  // selection again stays silent. Edits move the selection inside the buffer and do not pass
  // through here.
  if (before != _buffer.selectedRange()) {
    if (auto d = textViewDelegate()) d->textViewDidChangeSelection(*this);
  }
}

std::string TextView::textInRange(Range range) const { return _buffer.text().plainSubstring(range); }

void TextView::selectAll() { setSelectedRange(_buffer.text().fullRange()); }

void TextView::copy() {
  Range selection = _buffer.selectedRange();
  if (selection.length == 0) return;
  // Goes through plainText() so attachments arrive as their text instead of as U+FFFC.
  Pasteboard::general().setString(plainText(selection));
}

void TextView::cut() {
  Range selection = _buffer.selectedRange();
  // Checked before copying, so a read-only view leaves the pasteboard untouched. If the delegate
  // later refuses the deletion, the copied text stays on the pasteboard.
  if (selection.length == 0 || !_editable) return;
  copy();
  perform(_buffer.deletion(selection));
}

void TextView::paste() {
  const auto& text = Pasteboard::general().string();
  if (!text || !_editable) return;
  perform(_buffer.insertion(graphics::AttributedString(*text, typingAttributes())));
}

// --- Showing ---

std::string TextView::visibleText() const {
  if (!hasText()) return _placeholder;
  return plainText();
}

void TextView::renderContent(graphics::RenderNode& node) const {
  // The draw closure holds a strong reference, so the view outlives any node that still has to
  // draw it.
  std::shared_ptr<const TextView> self = std::static_pointer_cast<const TextView>(sharedView());
  node.draw = [self](graphics::DrawingContext& context, const Rect& bounds) {
    self->drawCustomContent(context, bounds);
    Point origin{self->_textContainerInset.left + kLineFragmentPadding, self->_textContainerInset.top};
    if (!self->hasText()) {
      if (self->_placeholder.empty()) return;
      const double width = self->layoutWidth(bounds.width());
      // The placeholder is laid out while drawing, the first time it is needed, and again only
      // when the width differs or a setter has dropped it.
      if (!self->_placeholderLayout || self->_placeholderLayout->width() != width) {
        auto attributes =
            graphics::TextAttributes().withFont(self->_font).withForegroundColor(self->_placeholderColor);
        self->_placeholderLayout =
            graphics::TextLayout::create(graphics::AttributedString(self->_placeholder, attributes), width);
      }
      if (self->_placeholderLayout) self->_placeholderLayout->draw(context.native(), origin);
      return;
    }
    if (auto text = self->layout()) text->draw(context.native(), origin);
  };
  node.drawReach = drawingReach();
}

// Clipped to its bounds, its text stays in them.
std::optional<double> TextView::drawingReach() const {
  return clipsToBounds() ? std::optional<double>(0) : std::nullopt;
}

}  // namespace ui
