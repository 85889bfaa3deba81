/*
 * Types into whichever text input is first responder, looking it up afresh for each action and
 * returning false when there is none. focus gets an input there by tapping it. typeText then sends
 * one composed character at a time, shifted as the input's capitalization asks, while the
 * marked-text calls play an input method that composes and then commits. Each edit is followed by
 * a run of the main loop, so its effects are in place before the next.
 */
#include "platform/ui/testing/Typing.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Responder.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"

namespace ui::testing {

TextInput* focusedTextInput() {
  auto responder = Responder::currentFirstResponder();
  return dynamic_cast<TextInput*>(responder.get());
}

bool focus(const std::shared_ptr<View>& input) {
  if (!input) return false;
  tap(input);
  runUntilIdle();
  auto responder = Responder::currentFirstResponder();
  // The tap's own result is ignored; what counts is that this very view became first responder and
  // takes text.
  return responder.get() == static_cast<Responder*>(input.get()) && focusedTextInput() != nullptr;
}

namespace {

// Whether the text before the caret ends a sentence (or a word), as the
// keyboard judges before it shifts: nothing yet, or a space or line break
// after the end.
bool atCapitalStart(const TextInput& input, AutocapitalizationType type) {
  const TextInput::Range selected = input.selectedRange();
  const std::string before = input.textInRange({0, selected.location});
  if (type == AutocapitalizationType::allCharacters) return true;
  if (type == AutocapitalizationType::none) return false;
  std::size_t end = before.size();
  bool spaced = false;
  // For sentences, "Hi. " gives true, but "Hi." has no space yet and "Hi " has no end mark. For
  // words, "Hi " is enough. A line break among the trailing blanks starts a capital for both.
  while (end > 0 && (before[end - 1] == ' ' || before[end - 1] == '\n')) {
    spaced = spaced || before[end - 1] == ' ';
    if (before[end - 1] == '\n') return true;
    --end;
  }
  if (end == 0) return true;
  if (type == AutocapitalizationType::words) return spaced;
  const char last = before[end - 1];
  return spaced && (last == '.' || last == '!' || last == '?');
}

// The character the keyboard types: a small Latin letter becomes a
// capital where the input asks for one.
std::string shiftedCharacter(const TextInput& input, const std::string& character) {
  // Only a single byte from a to z is shifted; accented letters and emoji take several bytes and
  // pass unchanged.
  if (character.size() != 1 || character[0] < 'a' || character[0] > 'z') return character;
  if (!atCapitalStart(input, input.autocapitalizationType())) return character;
  return std::string(1, static_cast<char>(character[0] - 'a' + 'A'));
}

}  // namespace

bool typeText(const std::string& text) {
  for (const std::string& character : foundation::text::composedCharacters(text)) {
    // Looked up for each character because an insertion may move or end the focus; what was typed
    // before that stays.
    TextInput* input = focusedTextInput();
    if (!input) return false;
    input->insertText(shiftedCharacter(*input, character));
    runUntilIdle();
  }
  return focusedTextInput() != nullptr || text.empty();
}

bool pressReturn() {
  TextInput* input = focusedTextInput();
  if (!input) return false;
  input->insertText("\n");
  runUntilIdle();
  return true;
}

bool deleteBackward(int times) {
  for (int i = 0; i < times; ++i) {
    TextInput* input = focusedTextInput();
    if (!input) return false;
    input->deleteBackward();
    runUntilIdle();
  }
  return true;
}

bool setMarkedText(const std::string& marked) {
  TextInput* input = focusedTextInput();
  if (!input) return false;
  // Puts the caret after the marked text with nothing selected, counted in UTF-16 units rather
  // than bytes.
  input->setMarkedText(marked, {foundation::text::utf16Length(marked), 0});
  runUntilIdle();
  return true;
}

bool commitMarkedText() {
  TextInput* input = focusedTextInput();
  if (!input) return false;
  input->unmarkText();
  runUntilIdle();
  return true;
}

bool chooseCandidate(const std::string& chosen) {
  TextInput* input = focusedTextInput();
  if (!input) return false;
  // Inserted whole and as given, without the capital shift that typeText applies.
  input->insertText(chosen);
  runUntilIdle();
  return true;
}

bool typeWithInputMethod(const std::vector<std::string>& steps, const std::string& chosen) {
  for (const auto& step : steps) {
    // Stops at the first step that finds no focus, leaving the candidate unchosen.
    if (!setMarkedText(step)) return false;
  }
  return chooseCandidate(chosen);
}

}  // namespace ui::testing
