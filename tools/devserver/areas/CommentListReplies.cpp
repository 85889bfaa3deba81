/*
 * Shapes a list of comments the caller has already built into a reply, either cutting one page
 * from it with ListPage or picking an entry by id.
 */
#include "tools/devserver/areas/CommentListReplies.h"

#include "tools/devserver/ListPage.h"

namespace devserver {

using foundation::Value;

DevReply commentPageReply(const std::vector<Value>& comments, const std::string& start, std::size_t pageSize,
                          const ServerContext& context) {
  const ListPage page = ListPage::of(comments.size(), start, pageSize, context);
  Value data = page.data(comments);
  data["comment_num"] = std::to_string(comments.size());
  return page.reply(data);
}

DevReply namedCommentReply(const std::vector<Value>& comments, const std::string& commentId) {
  Value found = Value::array();
  for (const Value& item : comments) {
    // Does not stop at the first match, so entries sharing the id would all be sent.
    if (foundation::stringValue(item, "id") == commentId) found.push_back(item);
  }
  if (found.empty()) return DevReply::failure(2, "评论不存在");
  return DevReply::success(Value{{"data", found}, {"end", "0"}});
}

}  // namespace devserver
