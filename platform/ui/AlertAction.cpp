/*
 * Builds an action and runs its handler on request.
 */
#include "platform/ui/AlertAction.h"

namespace ui {

std::shared_ptr<AlertAction> AlertAction::create(std::string title, AlertActionStyle style, Handler handler) {
  std::shared_ptr<AlertAction> action(new AlertAction());
  action->_title = std::move(title);
  action->_style = style;
  action->_handler = std::move(handler);
  return action;
}

void AlertAction::perform() {
  if (!_handler) return;
  // Keeps the action alive if the handler drops the last other reference to it.
  auto protector = shared_from_this();
  _handler(*this);
}

}  // namespace ui
