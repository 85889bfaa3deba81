// The replies of a book's comment list: one page of it, or the one comment
// the list was asked for by id.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/devserver/DevReply.h"

namespace devserver {

class ServerContext;

// The page from start, with the whole list's size as "comment_num".
DevReply commentPageReply(const std::vector<foundation::Value>& comments, const std::string& start,
                          std::size_t pageSize, const ServerContext& context);
// The comment with the id as the only item and "end" "0"; a failure when
// the list does not hold it.
DevReply namedCommentReply(const std::vector<foundation::Value>& comments, const std::string& commentId);

}  // namespace devserver
