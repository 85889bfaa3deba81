// The user's level, asked by the picture comment bar of plaza works before
// it opens its picture strip, by the My page and by the task screen: the
// person's one level (readers start at level 5 or above, so the strip
// opens), grown with the experience the daily tasks earned.
#include <cstdlib>
#include <string>

#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

DevReply memberLevel(const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  if (std::atoi(userid.c_str()) < 1) return DevReply::failure(13, "请先登录");
  const PersonLevel shown = context.people().level(userid);
  Value record = Value::object();
  record["exp_lv_id"] = std::to_string(shown.level);
  // Experience of the level: from cur_exp to next_exp, exp_next gained so far.
  record["cur_exp"] = std::to_string(shown.levelStart);
  record["next_exp"] = std::to_string(shown.nextLevel);
  record["exp_next"] = std::to_string(shown.experience - shown.levelStart);
  record["next_reward"] = Value::array({Value{{"description", "每日签到Zibb坷垃+2"}},
                                        Value{{"description", "解锁专属头像框"}}}).dump();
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
