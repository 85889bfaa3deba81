// Holds the stand-in's own answer to one action behind a gate, for the
// requests `held` picks (every request when it is empty):
//
//   ASSERT_TRUE(testsupport::holdAction(router, role, "MainRecommend", "get_main_recommend", gate));
//
// False when the router has no handler for that action to hand on to.
// holdAnswer() makes the answer first and holds only its sending.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "testing/ReplyGate.h"
#include "tools/devserver/RequestRouter.h"

namespace testsupport {

inline bool holdAction(devserver::RequestRouter& router, devserver::ServerRole role, const std::string& controller,
                       const std::string& action, std::shared_ptr<ReplyGate> gate,
                       std::function<bool(const devserver::DevRequest&)> held = {}) {
  auto standIn = router.actionHandler(role, controller, action);
  if (!standIn) return false;
  router.action(role, controller, action,
                [standIn, gate, held](const devserver::DevRequest& request, devserver::ServerContext& context) {
                  if (!held || held(request)) gate->wait();
                  return standIn(request, context);
                });
  return true;
}

// As holdAction, but the stand-in answers as the request arrives and only the
// sending waits for the gate: a reply that is old by the time it lands.
inline bool holdAnswer(devserver::RequestRouter& router, devserver::ServerRole role, const std::string& controller,
                       const std::string& action, std::shared_ptr<ReplyGate> gate,
                       std::function<bool(const devserver::DevRequest&)> held = {}) {
  auto standIn = router.actionHandler(role, controller, action);
  if (!standIn) return false;
  router.action(role, controller, action,
                [standIn, gate, held](const devserver::DevRequest& request, devserver::ServerContext& context) {
                  auto answer = standIn(request, context);
                  if (!held || held(request)) gate->wait();
                  return answer;
                });
  return true;
}

}  // namespace testsupport
