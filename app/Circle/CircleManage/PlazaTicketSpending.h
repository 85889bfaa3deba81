// Spending all the user's tickets on a circle, then asking for the circle's
// new hit-list state: the hit list and the rank detail do it alike. Each
// handler runs only for a reply with code 0 (refreshFailed for a transport
// failure of the state request); any other code ends silently.
#pragma once

#include <functional>
#include <memory>
#include <string>

class PlazaHitAndTaskModel;

class PlazaTicketSpending {
 public:
  struct Handlers {
    std::function<void(const std::string& spent)> used;
    std::function<void(const std::shared_ptr<PlazaHitAndTaskModel>& model)> refreshed;
    std::function<void(const std::string& errorDescription)> refreshFailed;
  };

  // The use request shows the progress HUD; the state request does not.
  static void spend(const std::string& plazaid, Handlers handlers);
};
