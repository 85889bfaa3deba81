// What a text input (a text field, a text view) offers the keyboard and the
// input methods: typing at the selection, deleting backward, and marked
// text, the uncommitted text of an input method (pinyin being composed).
// Marked text shows in the input and is replaced by each new marking; it is
// not reported as typed (no should-change question) until it is committed by
// unmarkText() or by typing, which replaces it with the chosen text.
// Ranges are UTF-16.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Text.h"

namespace ui {

enum class KeyboardType {
  defaultType,
  asciiCapable,
  numbersAndPunctuation,
  url,
  numberPad,
  phonePad,
  namePhonePad,
  emailAddress,
  decimalPad,
  twitter,
  webSearch,
};

// Which letters the keyboard types as capitals by itself: none, the first of
// each word, the first of each sentence, or all.
enum class AutocapitalizationType { none, words, sentences, allCharacters };

enum class ReturnKeyType { defaultKey, go, google, join, next, route, search, send, yahoo, done, emergencyCall };

class TextInput {
 public:
  using Range = foundation::text::Range;

  virtual ~TextInput() = default;

  virtual bool hasText() const = 0;
  // What the keyboard types; "\n" is the return key.
  virtual void insertText(const std::string& text) = 0;
  virtual void deleteBackward() = 0;
  // Replaces the marked text (or the selection) with new marked text;
  // selectedWithin is the caret or selection inside it. Empty text removes
  // the marked text.
  virtual void setMarkedText(const std::string& text, Range selectedWithin) = 0;
  // Commits the marked text as it stands.
  virtual void unmarkText() = 0;
  virtual std::optional<Range> markedTextRange() const = 0;
  virtual Range selectedRange() const = 0;
  virtual void setSelectedRange(Range range) = 0;
  virtual std::string textInRange(Range range) const = 0;
  virtual KeyboardType keyboardType() const = 0;
  virtual ReturnKeyType returnKeyType() const = 0;
  // The keyboard capitalises only for inputs that ask for it.
  virtual AutocapitalizationType autocapitalizationType() const { return AutocapitalizationType::none; }
};

}  // namespace ui
