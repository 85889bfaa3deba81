#include "tools/devserver/areas/CommenterFields.h"

#include <string>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/ServerContext.h"

namespace devserver {

using foundation::Value;

Value withCommenterFields(Value item, const FixtureUser& user, const ServerContext& context) {
  item["userid"] = user.id;
  item["username"] = user.nickname;
  item["head"] = context.imageURL(FixturePictures::avatarPath(user.id));
  item["user_lv_title"] = Value{{"exp_lv_id", std::to_string(user.level)}};
  item["user_title"] = Value{{"cur_title", ""}};
  return item;
}

}  // namespace devserver
