// What the rows of the following list tell their screen. The sender is the
// row's unfollow button, whose tag holds the row's index.
#pragma once

#include "platform/ui/Forward.h"

class ListCellDelegate {
 public:
  virtual ~ListCellDelegate() = default;
  virtual void ClickStarCellCancelBt(ui::Button& sender) = 0;
  // Sent only by the theme row.
  virtual void ClickThemCellCancelBt(ui::Button& /*sender*/) {}
};
