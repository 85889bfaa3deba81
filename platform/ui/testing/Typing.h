// Typing as the keyboard and input methods do: into the first responder,
// through its TextInput methods, so delegates, events and notifications see
// what they would see on the phone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"

namespace ui::testing {

// The first responder when it takes text; nullptr otherwise.
TextInput* focusedTextInput();
// Taps the view to start editing it; true when it is then the first
// responder taking text.
bool focus(const std::shared_ptr<View>& input);

// Types text key by key (one composed character at a time), shifting small
// Latin letters where the input's autocapitalization asks for a capital.
// False when no text input is first responder.
bool typeText(const std::string& text);
// The return key.
bool pressReturn();
// The delete key, times times.
bool deleteBackward(int times = 1);

// An input method composing: each step replaces the marked text (the caret
// at its end); nothing is committed yet.
bool setMarkedText(const std::string& marked);
// Commits the marked text as it stands.
bool commitMarkedText();
// Picks a candidate: the chosen text replaces the marked text, committed.
bool chooseCandidate(const std::string& chosen);
// Marks each step in turn, then picks chosen: pinyin "n", "ni", "nih",
// "niha", "nihao" then "你好".
bool typeWithInputMethod(const std::vector<std::string>& steps, const std::string& chosen);

}  // namespace ui::testing
