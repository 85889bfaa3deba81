/*
 * Holds text, selection and marked range, and splits each edit in two steps: const methods compute
 * an Edit from the current state, and apply carries it out. An Edit whose markedAfter is unset
 * ends the marking when applied.
 */
#include "platform/ui/TextEditBuffer.h"

#include <algorithm>

namespace ui {

using foundation::text::Range;

// Limits the location first, then the length to what is left, without adding the two. In a text of
// 5, {3, 10} becomes {3, 2} and {9, 4} becomes {5, 0}.
Range TextEditBuffer::clamp(Range range) const {
  std::size_t length = _text.length();
  std::size_t location = std::min(range.location, length);
  return {location, std::min(range.length, length - location)};
}

void TextEditBuffer::setText(graphics::AttributedString text) {
  _text = std::move(text);
  _selection = {_text.length(), 0};
  _marked.reset();
}

void TextEditBuffer::setSelectedRange(Range range) { _selection = clamp(range); }

std::string TextEditBuffer::markedText() const {
  if (!_marked) return {};
  return _text.plainSubstring(*_marked);
}

std::string TextEditBuffer::committedString() const {
  if (!_marked) return _text.string();
  graphics::AttributedString copy = _text;
  copy.erase(*_marked);
  return copy.string();
}

TextEditBuffer::Edit TextEditBuffer::insertion(const graphics::AttributedString& text) const {
  Edit edit;
  edit.kind = Edit::Kind::typing;
  edit.range = _marked ? *_marked : _selection;
  edit.replacement = text;
  edit.selectionAfter = {edit.range.location + text.length(), 0};
  return edit;
}

std::optional<TextEditBuffer::Edit> TextEditBuffer::backwardDeletion() const {
  if (_marked) {
    // The input method's own backspace: shorten the uncommitted text.
    std::string marked = markedText();
    // These ranges count from the start of the marked text, so the last one's location is the
    // length to keep. With "kan" marked at 4 it is 2: "ka" stays, marked as {4, 2}, with the caret
    // at 6. A single character leaves nothing, and the marking ends.
    auto characters = foundation::text::composedCharacterRanges(marked);
    Edit edit;
    edit.kind = Edit::Kind::marking;
    edit.range = *_marked;
    if (!characters.empty()) {
      edit.replacement = _text.substring({_marked->location, characters.back().location});
    }
    std::size_t remaining = edit.replacement.length();
    if (remaining > 0) edit.markedAfter = Range{_marked->location, remaining};
    edit.selectionAfter = {_marked->location + remaining, 0};
    return edit;
  }
  if (_selection.length > 0) return deletion(_selection);
  if (_selection.location == 0) return std::nullopt;
  Range character = foundation::text::composedCharacterRange(_text.string(), _selection.location - 1);
  // Stops at the caret when it stands inside a composed character: for one at {2, 4} and a caret
  // at 4, only {2, 2} goes.
  std::size_t end = std::min(character.end(), _selection.location);
  if (end <= character.location) {
    character = {_selection.location - 1, 1};
  } else {
    character.length = end - character.location;
  }
  return deletion(character);
}

TextEditBuffer::Edit TextEditBuffer::deletion(Range range) const {
  Edit edit;
  edit.kind = Edit::Kind::deletion;
  edit.range = clamp(range);
  edit.selectionAfter = {edit.range.location, 0};
  return edit;
}

// selectedWithin counts from the start of the new text. For 3 units placed at 4, {1, 5} is cut to
// {1, 2} and becomes the selection {5, 2}.
TextEditBuffer::Edit TextEditBuffer::marking(const graphics::AttributedString& text, Range selectedWithin) const {
  Edit edit;
  edit.kind = Edit::Kind::marking;
  edit.range = _marked ? *_marked : _selection;
  edit.replacement = text;
  if (!text.empty()) edit.markedAfter = Range{edit.range.location, text.length()};
  std::size_t location = std::min(selectedWithin.location, text.length());
  std::size_t length = std::min(selectedWithin.length, text.length() - location);
  edit.selectionAfter = {edit.range.location + location, length};
  return edit;
}

// Replaces the marked text with itself: the characters stay, and applying the edit just drops the
// mark.
std::optional<TextEditBuffer::Edit> TextEditBuffer::commit() const {
  if (!_marked) return std::nullopt;
  Edit edit;
  edit.kind = Edit::Kind::commit;
  edit.range = *_marked;
  edit.replacement = _text.substring(*_marked);
  edit.selectionAfter = {_marked->end(), 0};
  return edit;
}

std::optional<TextEditBuffer::Edit> TextEditBuffer::discardMarked() const {
  if (!_marked) return std::nullopt;
  Edit edit;
  edit.kind = Edit::Kind::marking;
  edit.range = *_marked;
  edit.selectionAfter = {_marked->location, 0};
  return edit;
}

// The order matters: the range is clamped to the old text, the mark and selection to the new one.
void TextEditBuffer::apply(const Edit& edit) {
  Range range = clamp(edit.range);
  _text.replace(range, edit.replacement);
  _marked = edit.markedAfter;
  if (_marked) _marked = clamp(*_marked);
  _selection = clamp(edit.selectionAfter);
}

}  // namespace ui
