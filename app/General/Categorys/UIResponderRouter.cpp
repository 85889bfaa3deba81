/*
 * Moves a named event along the responder chain until an object that is also a UIResponderRouter
 * gets it. The walk stops there, and goes on only if that object calls the base
 * routerEventWithName.
 */
#include "app/General/Categorys/UIResponderRouter.h"

#include <memory>

#include "platform/ui/Responder.h"

void UIResponderRouter::routerEventWithName(const std::string& name, const foundation::Value& userInfo) {
  // The router is not itself a responder, so the cast crosses to the object's other base; an
  // object without one drops the event.
  if (const auto* responder = dynamic_cast<const ui::Responder*>(this)) passRouterEvent(*responder, name, userInfo);
}

void UIResponderRouter::sendRouterEvent(ui::Responder& responder, const std::string& name,
                                        const foundation::Value& userInfo) {
  if (auto* router = dynamic_cast<UIResponderRouter*>(&responder)) {
    router->routerEventWithName(name, userInfo);
  } else {
    passRouterEvent(responder, name, userInfo);
  }
}

void UIResponderRouter::passRouterEvent(const ui::Responder& responder, const std::string& name,
                                        const foundation::Value& userInfo) {
  // Starts after the given responder, so a taker passing an event on does not get it again.
  for (std::shared_ptr<ui::Responder> next = responder.nextResponder(); next; next = next->nextResponder()) {
    if (auto* router = dynamic_cast<UIResponderRouter*>(next.get())) {
      // Keeps the taker alive while it handles the event.
      const std::shared_ptr<ui::Responder> keepAlive = next;
      router->routerEventWithName(name, userInfo);
      return;
    }
  }
}
