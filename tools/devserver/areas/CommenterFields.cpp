/*
 * Puts a person's naming data into comment rows, reading all of it from context.people().
 * withCommenterFields sets every field on a row being built, whether or not the person is known.
 * refreshPersonFields works on a finished row in place and rewrites only keys the row already has,
 * so its shape stays the same.
 */
#include "tools/devserver/areas/CommenterFields.h"

#include <string>

#include "tools/devserver/ServerContext.h"

namespace devserver {

using foundation::Value;

Value withCommenterFields(Value item, const std::string& userId, const ServerContext& context) {
  const People& people = context.people();
  item["userid"] = userId;
  item["username"] = people.nickname(userId);
  item["head"] = people.head(userId);
  item["user_lv_title"] = people.levelTitle(userId);
  item["user_title"] = people.title(userId);
  return item;
}

Value withCommenterFields(Value item, const FixtureUser& user, const ServerContext& context) {
  return withCommenterFields(std::move(item), user.id, context);
}

void refreshPersonFields(Value& item, const ServerContext& context) {
  if (!item.is_object()) return;
  const People& people = context.people();
  const std::string userId = foundation::stringValue(item, "userid");
  if (!userId.empty() && people.knows(userId)) {
    for (const char* key : {"username", "nickname"}) {
      if (foundation::hasKey(item, key)) item[key] = people.nickname(userId);
    }
    if (foundation::hasKey(item, "head")) item["head"] = people.head(userId);
    if (foundation::hasKey(item, "user_lv_title")) item["user_lv_title"] = people.levelTitle(userId);
    if (foundation::hasKey(item, "user_title")) item["user_title"] = people.title(userId);
  }
  const std::string targetId = foundation::stringValue(item, "target_userid");
  // Checked apart from the writer above, so a row whose "userid" is unknown still gets its
  // target's name refreshed.
  if (!targetId.empty() && people.knows(targetId) && foundation::hasKey(item, "target_username")) {
    item["target_username"] = people.nickname(targetId);
  }
}

}  // namespace devserver
