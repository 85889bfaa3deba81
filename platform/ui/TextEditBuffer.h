// The text being edited in a text field or text view: the text, the
// selection (a caret when empty) and the marked text an input method has not
// committed yet. Ranges are UTF-16, as the app counts.
//
// Every change is first proposed as an Edit (the range it replaces, what
// replaces it, where the selection and marked text go after), so the view
// can ask its delegate before applying it. Typing replaces the marked text
// when there is some, else the selection. Deleting backward removes the
// selection, or else the whole composed character before the caret (an
// emoji with its modifiers, an attachment); inside marked text it shortens
// the marked text instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"

namespace ui {

class TextEditBuffer {
 public:
  using Range = foundation::text::Range;

  struct Edit {
    enum class Kind { typing, deletion, marking, commit };
    Kind kind = Kind::typing;
    Range range;
    graphics::AttributedString replacement;
    Range selectionAfter;
    std::optional<Range> markedAfter;
    // Marking edits change only uncommitted text: delegates are not asked.
    bool changesCommittedText() const { return kind != Kind::marking; }
  };

  const graphics::AttributedString& text() const { return _text; }
  const std::string& string() const { return _text.string(); }
  std::size_t length() const { return _text.length(); }
  // Replaces everything; the caret goes to the end and marked text is dropped.
  void setText(graphics::AttributedString text);

  Range selectedRange() const { return _selection; }
  // Clamped to the text.
  void setSelectedRange(Range range);
  const std::optional<Range>& markedRange() const { return _marked; }
  std::string markedText() const;
  // The text without the marked part.
  std::string committedString() const;

  Edit insertion(const graphics::AttributedString& text) const;
  std::optional<Edit> backwardDeletion() const;
  Edit marking(const graphics::AttributedString& text, Range selectedWithin) const;
  std::optional<Edit> commit() const;
  // Removes the marked text without committing it.
  std::optional<Edit> discardMarked() const;
  // A deletion of a range (cut, or a delete key over a selection).
  Edit deletion(Range range) const;

  void apply(const Edit& edit);

 private:
  Range clamp(Range range) const;

  graphics::AttributedString _text;
  Range _selection;
  std::optional<Range> _marked;
};

}  // namespace ui
