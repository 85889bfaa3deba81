/*
 * Runs two requests in a chain: spending the tickets on a circle, then, once that is accepted,
 * asking for the circle's state and turning it into a model. Nothing is returned to the caller;
 * what happened is told only through the handlers.
 */
#include "app/Circle/CircleManage/PlazaTicketSpending.h"

#include <utility>

#include "app/Circle/CircleManage/PlazaHitAndTaskModel.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/net/NetError.h"

namespace {

using foundation::Value;

// The handlers are copied into both closures, because the request outlives this call. An empty
// handler is skipped, so a caller may set just the ones it needs.
void refreshState(const std::string& plazaid, const PlazaTicketSpending::Handlers& handlers) {
  MHXfrNetworkAPI::plazaHitRankingsByUserid(
      Value(UserManager::userid()), Value(plazaid), Value("0"), Value("0"), "",
      [handlers](Value& reply) {
        if (!MHXfrReply::isCodeZero(reply) || !handlers.refreshed) return;
        handlers.refreshed(PlazaHitAndTaskModel::initDataWithDic(foundation::dictValue(reply, "data")));
      },
      [handlers](const net::NetError& error) {
        if (handlers.refreshFailed) handlers.refreshFailed(error.description());
      },
      false);
}

}  // namespace

void PlazaTicketSpending::spend(const std::string& plazaid, Handlers handlers) {
  MHXfrNetworkAPI::plazaCircleUseTicketByUserid(
      Value(UserManager::userid()), Value(plazaid), Value("0"), Value("0"), "",
      [plazaid, handlers](Value& reply) {
        if (!MHXfrReply::isCodeZero(reply)) return;
        // Runs before the state request is sent, so the caller has the spent amount even if that
        // request fails later.
        if (handlers.used) handlers.used(foundation::stringValue(foundation::dictValue(reply, "data"), "user_ticket"));
        refreshState(plazaid, handlers);
      },
      [](const net::NetError&) {}, true);
}
