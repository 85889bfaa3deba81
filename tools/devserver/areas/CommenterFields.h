// The commenter's part of a comment or a reply as the comment lists send it.
#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "tools/devserver/FixtureData.h"

namespace devserver {

class ServerContext;

// item with the user's id, nickname ("username"), avatar ("head"), level
// ("user_lv_title") and title ("user_title"), all from the person's one
// profile.
foundation::Value withCommenterFields(foundation::Value item, const std::string& userId, const ServerContext& context);
foundation::Value withCommenterFields(foundation::Value item, const FixtureUser& user, const ServerContext& context);

// Rewrites the naming fields item already has ("username", "nickname",
// "head", "user_lv_title", "user_title"; "target_username") from the profile of the person
// its "userid" ("target_userid") names, so a kept item follows a change.
// Ids no person holds are left as they are.
void refreshPersonFields(foundation::Value& item, const ServerContext& context);

}  // namespace devserver
