/*
 * Keeps a list of routes and answers a request through the matching one added last. Registration
 * builds a route, stores it and returns a reference on which the caller chains the checks it
 * wants. Dispatch copies the matching route under the lock, then, with the lock released, checks
 * method, required parameters, sealed value and signature in that order, applies the test settings
 * and calls the handler. The first check that fails decides the reply. The chained setters take no
 * lock, so finish a route before requests are dispatched.
 */
#include "tools/devserver/RequestRouter.h"

#include <cstdlib>

#include "tools/devserver/PayEnvelope.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerContext.h"

namespace devserver {

Route& Route::method(std::string name) {
  _method = std::move(name);
  return *this;
}

// The name is only appended to the signed text in dispatch; it plays no part in matching and may
// differ from the route's own action.
Route& Route::signedRequest(std::string actionName) {
  _signed = true;
  _signatureAction = std::move(actionName);
  return *this;
}

// Replaces an earlier list instead of adding to it, as unsignedKeys and required do too, so name
// all the keys in one call.
Route& Route::urlKeys(std::vector<std::string> keys) {
  _urlKeys = std::move(keys);
  return *this;
}

Route& Route::unsignedKeys(std::vector<std::string> keys) {
  _unsignedKeys = std::move(keys);
  return *this;
}

Route& Route::sealed() {
  _sealed = true;
  return *this;
}

Route& Route::required(std::vector<std::string> keys) {
  _required = std::move(keys);
  return *this;
}

Route& RequestRouter::action(ServerRole role, std::string controller, std::string action, Handler handler) {
  auto route = std::make_unique<Route>();
  route->_kind = Route::Kind::action;
  route->_role = role;
  route->_controller = std::move(controller);
  route->_action = std::move(action);
  route->_handler = std::move(handler);
  return add(std::move(route));
}

Route& RequestRouter::script(ServerRole role, std::string path, Handler handler) {
  auto route = std::make_unique<Route>();
  route->_kind = Route::Kind::script;
  route->_role = role;
  route->_path = std::move(path);
  route->_handler = std::move(handler);
  return add(std::move(route));
}

Route& RequestRouter::files(ServerRole role, std::string prefix, Handler handler) {
  auto route = std::make_unique<Route>();
  route->_kind = Route::Kind::files;
  route->_role = role;
  route->_path = std::move(prefix);
  route->_handler = std::move(handler);
  return add(std::move(route));
}

// The vector holds pointers, so the returned reference stays valid when later additions make the
// vector grow.
Route& RequestRouter::add(std::unique_ptr<Route> route) {
  std::lock_guard lock(_mutex);
  _routes.push_back(std::move(route));
  return *_routes.back();
}

std::size_t RequestRouter::routeCount() const {
  std::lock_guard lock(_mutex);
  return _routes.size();
}

std::vector<RouteDescription> RequestRouter::describeRoutes() const {
  std::lock_guard lock(_mutex);
  std::vector<RouteDescription> described;
  for (const auto& route : _routes) {
    RouteDescription description;
    description.role = route->_role;
    description.isFiles = route->_kind == Route::Kind::files;
    description.controller = route->_controller;
    description.action = route->_action;
    description.path = route->_path;
    description.method = route->_method.value_or("");
    description.required = route->_required;
    description.isSigned = route->_signed;
    description.signatureAction = route->_signatureAction;
    description.urlKeys = route->_urlKeys;
    description.unsignedKeys = route->_unsignedKeys;
    description.isSealed = route->_sealed;
    described.push_back(std::move(description));
  }
  return described;
}

// Searches backwards so that the newest route wins, as in dispatch. The result is a copy of the
// handler alone: calling it skips that route's own checks. A replacement for the same role,
// controller and action must fetch the old handler before it is added itself, or it gets its own.
Handler RequestRouter::actionHandler(ServerRole role, const std::string& controller, const std::string& action) const {
  std::lock_guard lock(_mutex);
  for (auto it = _routes.rbegin(); it != _routes.rend(); ++it) {
    const Route& route = **it;
    if (route._kind == Route::Kind::action && route._role == role && route._controller == controller &&
        route._action == action) {
      return route._handler;
    }
  }
  return {};
}

bool RequestRouter::matches(const Route& route, const DevRequest& request) const {
  if (route._role != request.role) return false;
  switch (route._kind) {
    case Route::Kind::action:
      return (request.path == "app/" || request.path == "app/index.php") && request.controller == route._controller &&
             request.action == route._action;
    case Route::Kind::script:
      return request.path == route._path;
    case Route::Kind::files:
      // A plain prefix test: "cover/" takes "cover/1.png" but not "cover", and an empty prefix
      // takes every path of the role.
      return request.path.starts_with(route._path);
  }
  return false;
}

DevReply RequestRouter::dispatch(DevRequest& request, ServerContext& context) const {
  // A copy, so that the checks, a hold and the handler run without _mutex. A handler may call
  // actionHandler, which locks the same non-recursive mutex and would otherwise deadlock.
  std::optional<Route> found;
  {
    std::lock_guard lock(_mutex);
    for (auto it = _routes.rbegin(); it != _routes.rend(); ++it) {
      if (matches(**it, request)) {
        found = **it;
        break;
      }
    }
  }
  if (!found) {
    context.log("unknown request: " + request.describe() + " (no handler)");
    // These three roles answer with a plain 404 instead of an envelope; the same three are left
    // out of the test settings below.
    if (request.role == ServerRole::image || request.role == ServerRole::upload || request.role == ServerRole::store) {
      return DevReply::notFound("unknown request: " + request.describe());
    }
    return DevReply::failure(ReplyCode::kUnknownRequest, "未知的请求：" + request.describe());
  }
  const Route& route = *found;

  if (route._method && *route._method != request.method) {
    context.log("wrong method: " + request.describe() + " (expects " + *route._method + ")");
    return DevReply::failure(ReplyCode::kWrongMethod, "请求方式错误：应为 " + *route._method);
  }
  // Stops at the first missing key, in the order given to required, so a reply names one key even
  // when several are missing.
  for (const std::string& key : route._required) {
    if (!request.hasParam(key)) {
      context.log("missing parameter \"" + key + "\": " + request.describe());
      return DevReply::failure(ReplyCode::kMissingParameter, "缺少参数：" + key);
    }
  }
  if (route._sealed) {
    std::optional<std::string> opened = PayEnvelope::open(request.param("en_secrt"), context.secrets());
    if (!opened) {
      context.log("en_secrt does not open: " + request.describe());
      return DevReply::failure(ReplyCode::kBadSealedValue, "en_secrt 无法解开");
    }
    std::optional<foundation::Value> parsed = foundation::parseJSON(*opened);
    // Opened text that is not JSON is kept as a string value, so the handler still receives it.
    // This happens before the signature is checked.
    request.sealedValue = parsed ? *parsed : foundation::Value(*opened);
  }
  if (route._signed) {
    std::map<std::string, std::string> parameters = request.dictionaryParameters(route._urlKeys);
    // These keys were sent but not signed, so they must go before the digest is computed. With
    // a=1, b=2 and an unsigned t=3, the text covers "a=1&b=2". Erasing an absent key does nothing.
    for (const std::string& key : route._unsignedKeys) parameters.erase(key);
    const std::string expected =
        RequestSignature::compute(parameters, route._signatureAction, context.secrets().exchangeTable);
    const std::string sent = request.param("sign");
    if (sent != expected) {
      // Keys only: values may be passwords.
      std::string keys;
      for (const auto& [key, value] : parameters) keys += (keys.empty() ? "" : ",") + key;
      context.log("bad sign: " + request.describe() + " over keys [" + keys + "]" +
                  (route._signatureAction.empty() ? "" : " and action \"" + route._signatureAction + "\""));
      // A missing and a wrong signature share one code; only the message tells them apart.
      return DevReply::failure(ReplyCode::kBadSignature, sent.empty() ? "缺少签名" : "签名错误");
    }
  }
  // A test makes an action (or a script, by its path) refuse:
  // "<action>.refuse" holds the code and "<action>.refuseMsg" the message,
  // if any. Or answer broken bytes: "<action>.rawReply" holds the body as it
  // stands (empty too) and "<action>.rawStatus" the HTTP status, 200 when
  // unset. Or answer late: while "<action>.hold" is set, the reply waits for
  // it to be cleared. "replyContentType" labels broken bytes as it does
  // envelopes.
  const std::string knob = !request.action.empty()               ? request.action
                           : route._kind == Route::Kind::script ? route._path
                                                                : std::string();
  if (request.role != ServerRole::image && request.role != ServerRole::upload && request.role != ServerRole::store &&
      !knob.empty()) {
    // Waits before reading the other settings, so a refusal or raw reply set during the hold still
    // takes effect. The route's checks have passed by now, so a missing parameter or bad sign is
    // reported ahead of a refusal.
    context.waitWhileSet(knob + ".hold");
    const std::string refusal = context.setting(knob + ".refuse");
    if (!refusal.empty()) {
      // A refusal wins over a raw reply. Text that does not start with a number gives code 0.
      return DevReply::failure(std::atoi(refusal.c_str()), context.setting(knob + ".refuseMsg"));
    }
    // A fallback that marks the setting as absent, since an empty rawReply is a valid choice and
    // sends an empty body.
    constexpr const char* kUnset = "\x01unset";
    const std::string raw = context.setting(knob + ".rawReply", kUnset);
    if (raw != kUnset) {
      const int status = std::atoi(context.setting(knob + ".rawStatus", "200").c_str());
      return DevReply::bytes(raw, "text/html", status);
    }
  }
  return route._handler(request, context);
}

}  // namespace devserver
