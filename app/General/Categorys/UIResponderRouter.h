// Events handed up the responder chain by name, so a cell can tell the
// screen showing it about a tap without knowing that screen.
//
//   class CommentsScreen : public ui::ViewController, public UIResponderRouter {
//     void routerEventWithName(const std::string& name, const foundation::Value& info) override;
//   };
//   UIResponderRouter::sendRouterEvent(*cell, "avatarTapped", {{"userid", id}});
//
// A responder that takes events derives from UIResponderRouter and overrides
// routerEventWithName; to pass an event on it calls the base version. An
// event nobody takes ends at the end of the chain.
#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"

class UIResponderRouter {
 public:
  virtual ~UIResponderRouter() = default;

  // Hands the event to the next responder.
  virtual void routerEventWithName(const std::string& name, const foundation::Value& userInfo);

  // Sends the event from a responder: to itself when it takes events,
  // otherwise up the chain to the first that does.
  static void sendRouterEvent(ui::Responder& responder, const std::string& name,
                              const foundation::Value& userInfo);
  // Hands the event to the first responder after this one that takes events.
  static void passRouterEvent(const ui::Responder& responder, const std::string& name,
                              const foundation::Value& userInfo);
};
