/*
 * Stores the button first, since the mode hooks may read it, then switches; null closes.
 */
#include "app/BookCase/EditButtonFollower.h"

#include "platform/ui/Button.h"

void EditButtonFollower::setEditBtn(const std::shared_ptr<ui::Button>& button) {
  _editBtn = button;
  if (button && button->isSelected()) {
    openTheEditMode();
  } else {
    closeTheEditMode();
  }
}
