// What the picture comment bar of plaza works asks before it opens its
// picture strip: the user's level. Every logged-in user of the stand-in
// server is level 5, so the strip opens.
#include <cstdlib>
#include <string>

#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr const char* kPictureCommentLevel = "5";

DevReply memberLevel(const DevRequest& request, ServerContext& /*context*/) {
  if (std::atoi(request.param("userid").c_str()) < 1) return DevReply::failure(13, "请先登录");
  Value record = Value::object();
  record["exp_lv_id"] = kPictureCommentLevel;
  Value list = Value::array();
  list.push_back(record);
  return DevReply::success(Value{{"data", list}});
}

}  // namespace

void registerPictureCommentRequests(RequestRouter& router) {
  router.action(ServerRole::comic, "Pay", "get_member_socre_read", memberLevel)
      .method("GET")
      .signedRequest()
      .required({"userid"});
}

}  // namespace devserver
