// What a text view asks and tells its delegate, on top of the scroll view's
// messages. Every method is optional.
#pragma once

#include <string>

#include "platform/foundation/Text.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace ui {

class TextView;

class TextViewDelegate : public virtual ScrollViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(TextView& /*textView*/) { return true; }
  virtual void textViewDidBeginEditing(TextView& /*textView*/) {}
  virtual bool textViewShouldEndEditing(TextView& /*textView*/) { return true; }
  virtual void textViewDidEndEditing(TextView& /*textView*/) {}
  // The user is about to replace the UTF-16 range with text ("\n" for the
  // return key, empty for a deletion); false keeps the text as it is.
  virtual bool shouldChangeTextInRange(TextView& /*textView*/, foundation::text::Range /*range*/,
                                       const std::string& /*text*/) {
    return true;
  }
  // After every change the user made (marked text included).
  virtual void textViewDidChange(TextView& /*textView*/) {}
  virtual void textViewDidChangeSelection(TextView& /*textView*/) {}
};

}  // namespace ui
