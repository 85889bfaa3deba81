// The user's level, asked by the picture comment bar of plaza works before
// it opens its picture strip, by the My page and by the task screen: every
// logged-in user of the stand-in server starts at level 5 (so the strip
// opens) and grows with the experience the daily tasks earned.
#include <cstdlib>
#include <string>

#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/TaskRewards.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr int kExperiencePerLevel = 100;
// Level 5, 40 on the way to level 6.
constexpr int kStartExperience = 5 * kExperiencePerLevel + 40;

DevReply memberLevel(const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  if (std::atoi(userid.c_str()) < 1) return DevReply::failure(13, "请先登录");
  const int experience = kStartExperience + context.taskRewards().experience(userid);
  const int level = experience / kExperiencePerLevel;
  Value record = Value::object();
  record["exp_lv_id"] = std::to_string(level);
  // Experience of the level: from cur_exp to next_exp, exp_next gained so far.
  record["cur_exp"] = std::to_string(level * kExperiencePerLevel);
  record["next_exp"] = std::to_string((level + 1) * kExperiencePerLevel);
  record["exp_next"] = std::to_string(experience - level * kExperiencePerLevel);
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
