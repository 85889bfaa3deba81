// Finds the handler of a request and applies the route's checks first: the
// method, required parameters, the sealed "en_secrt" and the signature "sign".
//
//   router.action(ServerRole::comic, "BookDetail", "get_chapter", handler)
//       .signedRequest("get_chapter_240");
//   router.script(ServerRole::comic, "get_src_server.php", handler).urlKeys({"type"});
//   router.files(ServerRole::image, "cover/", handler);
//
// The route added last wins among those that match. A request no route takes
// gets the envelope code ReplyCode::kUnknownRequest (a 404 on the image and
// upload servers) and a log line. A setting "<action>.refuse" makes an API
// action answer with that code and the message "<action>.refuseMsg" instead.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevRequest.h"
#include "tools/devserver/ServerRole.h"

namespace devserver {

class ServerContext;

using Handler = std::function<DevReply(const DevRequest& request, ServerContext& context)>;

class Route {
 public:
  // Only this method ("GET" or "POST").
  Route& method(std::string name);
  // The request carries "sign" over its dictionary, with this action name
  // appended to the signed text (none when empty).
  Route& signedRequest(std::string actionName = "");
  // Query items the URL itself carries; they are not part of the dictionary.
  Route& urlKeys(std::vector<std::string> keys);
  // Keys the app sets after "sign", outside the signature.
  Route& unsignedKeys(std::vector<std::string> keys);
  // Opens "en_secrt" under the pay key before the handler runs.
  Route& sealed();
  // Parameters that must be present.
  Route& required(std::vector<std::string> keys);

 private:
  friend class RequestRouter;
  enum class Kind { action, script, files };
  Kind _kind = Kind::action;
  ServerRole _role = ServerRole::comic;
  std::string _controller;
  std::string _action;
  std::string _path;
  Handler _handler;
  std::optional<std::string> _method;
  bool _signed = false;
  std::string _signatureAction;
  std::vector<std::string> _urlKeys;
  std::vector<std::string> _unsignedKeys;
  bool _sealed = false;
  std::vector<std::string> _required;
};

// What a route answers and asks for, for tests that call every route.
struct RouteDescription {
  ServerRole role = ServerRole::comic;
  bool isFiles = false;
  std::string controller;  // of an action route
  std::string action;
  std::string path;  // of a script, or the prefix of a files route
  std::string method;  // "" for any
  std::vector<std::string> required;
  bool isSigned = false;
  std::string signatureAction;
  std::vector<std::string> urlKeys;
  std::vector<std::string> unsignedKeys;
  bool isSealed = false;
};

class RequestRouter {
 public:
  // "app/?c=controller&a=action" (or "app/index.php?c=...") under the role.
  Route& action(ServerRole role, std::string controller, std::string action, Handler handler);
  // A script named by its path after the role's segment ("get_src_server.php").
  Route& script(ServerRole role, std::string path, Handler handler);
  // Every path after the role's segment that starts with prefix.
  Route& files(ServerRole role, std::string prefix, Handler handler);

  // The handler of the action route added last for controller and action, so
  // a later route can hand some requests on to it; empty when none.
  Handler actionHandler(ServerRole role, const std::string& controller, const std::string& action) const;

  // Checks and answers a request; the request gains its opened sealed value.
  DevReply dispatch(DevRequest& request, ServerContext& context) const;
  std::size_t routeCount() const;
  // Every route, in the order they were added.
  std::vector<RouteDescription> describeRoutes() const;

 private:
  Route& add(std::unique_ptr<Route> route);
  bool matches(const Route& route, const DevRequest& request) const;

  mutable std::mutex _mutex;
  std::vector<std::unique_ptr<Route>> _routes;
};

}  // namespace devserver
