/*
 * Ties one counted wait of the shared HUD to an object's lifetime.
 */
#include "platform/ui/StatusHUDWait.h"

#include "platform/ui/StatusHUD.h"

namespace ui {

StatusHUDWait::StatusHUDWait() { StatusHUD::beginWaiting(); }

StatusHUDWait::~StatusHUDWait() { end(); }

void StatusHUDWait::end() {
  // Keeps the destructor from ending another object's wait after end().
  if (_ended) return;
  _ended = true;
  StatusHUD::endWaiting();
}

}  // namespace ui
