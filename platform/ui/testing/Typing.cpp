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
  return responder.get() == static_cast<Responder*>(input.get()) && focusedTextInput() != nullptr;
}

bool typeText(const std::string& text) {
  for (const std::string& character : foundation::text::composedCharacters(text)) {
    TextInput* input = focusedTextInput();
    if (!input) return false;
    input->insertText(character);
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
  input->insertText(chosen);
  runUntilIdle();
  return true;
}

bool typeWithInputMethod(const std::vector<std::string>& steps, const std::string& chosen) {
  for (const auto& step : steps) {
    if (!setMarkedText(step)) return false;
  }
  return chooseCandidate(chosen);
}

}  // namespace ui::testing
