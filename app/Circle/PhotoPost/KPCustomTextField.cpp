/*
 * Extends the field's own backspace handling with a call to an optional handler.
 */
#include "app/Circle/PhotoPost/KPCustomTextField.h"

std::shared_ptr<KPCustomTextField> KPCustomTextField::create(const ui::Rect& frame) {
  return std::shared_ptr<KPCustomTextField>(new KPCustomTextField(frame));
}

void KPCustomTextField::deleteBackward() {
  // The handler may drop the last outside reference to the field, so this one keeps it alive until
  // the call returns.
  auto protector = shared_from_this();
  ui::TextField::deleteBackward();
  if (deleteBtnHandler) deleteBtnHandler();
}
