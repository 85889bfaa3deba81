// The commenter's part of a comment or a reply as the comment lists send it.
#pragma once

#include "platform/foundation/Value.h"

namespace devserver {

struct FixtureUser;
class ServerContext;

// item with the user's id, nickname ("username"), avatar ("head"), level
// ("user_lv_title") and an empty title ("user_title").
foundation::Value withCommenterFields(foundation::Value item, const FixtureUser& user, const ServerContext& context);

}  // namespace devserver
