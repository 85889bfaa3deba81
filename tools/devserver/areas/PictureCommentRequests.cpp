// The user's level, asked by the picture comment bar of plaza works before
// it opens its picture strip, by the My page and by the task screen: every
// logged-in user of the stand-in server is level 5 (so the strip opens), with
// the experience of the level and the next level's rewards.
#include <cstdlib>
#include <string>

#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr const char* kPictureCommentLevel = "5";
constexpr int kExperiencePerLevel = 100;

DevReply memberLevel(const DevRequest& request, ServerContext& /*context*/) {
  if (std::atoi(request.param("userid").c_str()) < 1) return DevReply::failure(13, "请先登录");
  Value record = Value::object();
  record["exp_lv_id"] = kPictureCommentLevel;
  // Experience of the level: from cur_exp to next_exp, exp_next gained so far.
  const int level = std::atoi(kPictureCommentLevel);
  record["cur_exp"] = std::to_string(level * kExperiencePerLevel);
  record["next_exp"] = std::to_string((level + 1) * kExperiencePerLevel);
  record["exp_next"] = std::to_string(kExperiencePerLevel * 2 / 5);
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
