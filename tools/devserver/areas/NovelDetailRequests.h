// The reward list of a novel, which the novel detail page asks of the comic
// API's reward route with "book_type" "1".
#pragma once

#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevRequest.h"

namespace devserver {

class ServerContext;

DevReply novelRewardList(const DevRequest& request, ServerContext& context);

}  // namespace devserver
