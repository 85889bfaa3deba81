// What a text field asks and tells its delegate. Every method is optional.
#pragma once

#include <string>

#include "platform/foundation/Text.h"

namespace ui {

class TextField;

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;

  virtual bool textFieldShouldBeginEditing(TextField& /*textField*/) { return true; }
  virtual void textFieldDidBeginEditing(TextField& /*textField*/) {}
  virtual bool textFieldShouldEndEditing(TextField& /*textField*/) { return true; }
  virtual void textFieldDidEndEditing(TextField& /*textField*/) {}
  // The user is about to replace the UTF-16 range of the text with string
  // (empty for a deletion); false keeps the text as it is.
  virtual bool shouldChangeCharactersInRange(TextField& /*textField*/, foundation::text::Range /*range*/,
                                             const std::string& /*string*/) {
    return true;
  }
  virtual bool textFieldShouldClear(TextField& /*textField*/) { return true; }
  // The return key; true lets the field end editing when it is set to.
  virtual bool textFieldShouldReturn(TextField& /*textField*/) { return true; }
};

}  // namespace ui
