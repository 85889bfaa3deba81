// The store's version lookup: the version on sale is the setting
// "storeVersion" (1.0.0 unless a test or the command line sets another).
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

DevReply lookup(const DevRequest& request, ServerContext& context) {
  Value result = Value::object();
  result["version"] = context.setting("storeVersion", "1.0.0");
  result["trackId"] = request.param("id");
  result["trackViewUrl"] = context.baseURL(ServerRole::store) + "app";
  result["releaseNotes"] = "修复了一些问题";
  Value body = Value::object();
  body["resultCount"] = 1;
  body["results"] = Value::array({result});
  return DevReply::bytes(foundation::writeJSON(body), "text/html");
}

}  // namespace

void registerStoreLookup(RequestRouter& router) { router.script(ServerRole::store, "lookup", lookup); }

}  // namespace devserver
