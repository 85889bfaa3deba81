// The comic comment requests beyond the lists of the detail pages: one
// comment by id ("get_comment230"), a comment's replies ("get_comment_reply")
// and writing one ("write_reply"), praising ("give_comment_praise") and the
// hot comments ("get_hot_comment", "get_hot_comment_list260",
// "get_hot_comment_num").
//
// The comments, replies and hot lists are those of ComicCommentLists.
// Reply pages hold 20: type "1" from position start, type "0" the page
// before position start, type "3" the page holding the reply whose id is
// start. "end" is the position after the page, 0 when nothing follows.
// Written replies, praises and deletions live in the server's shared comic
// comment store. Writes need a known user.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/ComicCommentLists.h"
#include "tools/devserver/areas/ComicCommentStore.h"
#include "tools/devserver/areas/CommenterFields.h"

namespace devserver {

using foundation::Value;

namespace {

// For the hot comment pages; replies use the larger size below.
constexpr std::size_t kCommentPageSize = 10;
constexpr std::size_t kReplyPageSize = 20;

// The id of the account the request is made for; empty when none is.
std::string loggedInUser(const DevRequest& request, const ServerContext& context) {
  const std::string userid = request.param("userid");
  // An unknown id becomes an empty string, so callers need to test only for empty.
  return context.people().isAccount(userid) ? userid : std::string();
}

// Code 3 is kept for a missing login; the other failures here use 1 for an unknown comic and 2 for
// a missing comment or empty text.
DevReply notLoggedIn() { return DevReply::failure(3, "请先登录"); }

DevReply commentById(const DevRequest& request, ServerContext& context) {
  // Passes "userid" on unchecked by loggedInUser, since reading a comment needs no account.
  const std::optional<Value> comment = comicCommentById(request.param("commentid"), context, request.param("userid"));
  if (!comment) return DevReply::failure(2, "评论不存在");
  Value list = Value::array();
  list.push_back(*comment);
  return DevReply::success(Value{{"cdn", context.imageURL("")}, {"data", list}});
}

DevReply commentReplies(const DevRequest& request, ServerContext& context) {
  const std::vector<Value> replies = comicReplies(request.param("id"), context);
  const std::string type = request.param("type");
  const std::string start = request.param("start");
  std::size_t from = 0;
  if (type == "0") {
    // Clamped before the cast, as a negative number would turn into a huge unsigned position.
    const auto before = static_cast<std::size_t>(std::max<std::int64_t>(0, foundation::integerValue(Value(start))));
    // The page ends just before start: 45 gives replies 25 to 44, and 15 gives the shorter page 0
    // to 14.
    from = before > kReplyPageSize ? before - kReplyPageSize : 0;
    // Both ends are held to the list's size, so a start beyond it stays within the vector. With 30
    // replies and start 100, from is 80, both ends become 30 and the page is empty.
    std::vector<Value> page(replies.begin() + static_cast<std::ptrdiff_t>(std::min(from, replies.size())),
                            replies.begin() + static_cast<std::ptrdiff_t>(std::min(before, replies.size())));
    Value data{{"data", Value(page)}, {"start", std::to_string(from)}, {"end", std::to_string(before)}};
    return DevReply::success(data);
  }
  if (type == "3") {
    for (std::size_t i = 0; i < replies.size(); ++i) {
      // Rounds the reply's position down to a page boundary: position 47 gives 47 - 7 = 40, the
      // page 40 to 59. An id that is not found leaves from at 0 and so gives the first page.
      if (foundation::stringValue(replies[i], "id") == start) from = i - i % kReplyPageSize;
    }
  }
  // ListPage takes the position as text, so the computed one is converted back; for type "3" start
  // holds an id and must not be used as a position.
  const ListPage page = ListPage::of(replies.size(), type == "3" ? std::to_string(from) : start, kReplyPageSize, context);
  return page.reply(page.data(replies));
}

DevReply writeReply(const DevRequest& request, ServerContext& context) {
  const std::string user = loggedInUser(request, context);
  if (user.empty()) return notLoggedIn();
  const std::string content = request.param("content");
  // Text made only of spaces, tabs and line breaks counts as empty.
  if (content.find_first_not_of(" \t\r\n") == std::string::npos) return DevReply::failure(2, "回复内容不能为空");
  // "mid" names the comment whose thread receives the reply and "cid" the entry being answered.
  // Without "mid" the answer goes directly to "cid".
  const std::string mainId = request.param("mid").empty() ? request.param("cid") : request.param("mid");
  std::string targetName;
  std::string targetId;
  // The target is looked up first among the comments, then among the thread's replies, where a
  // match replaces the earlier one. If neither holds "cid", the target fields stay empty and the
  // reply is still stored.
  if (const std::optional<Value> comment = comicCommentById(request.param("cid"), context, "0")) {
    targetId = foundation::stringValue(*comment, "userid");
    targetName = foundation::stringValue(*comment, "username");
  }
  for (const Value& reply : comicReplies(mainId, context)) {
    if (foundation::stringValue(reply, "id") == request.param("cid")) {
      targetId = foundation::stringValue(reply, "userid");
      targetName = foundation::stringValue(reply, "username");
    }
  }
  Value reply = Value::object();
  reply["content"] = content;
  reply["target_userid"] = targetId;
  reply["target_username"] = targetName;
  reply["top_index"] = "0";
  reply["creat_at"] = std::to_string(context.clock().writeTime());
  // The answer carries what the store returns from addReply, not the value built here.
  return DevReply::success(context.comicComments().addReply(mainId, withCommenterFields(reply, user, context)),
                           "回复成功");
}

DevReply praise(const DevRequest& request, ServerContext& context) {
  const std::string user = loggedInUser(request, context);
  if (user.empty()) return notLoggedIn();
  const std::string commentid = request.param("commentid");
  if (commentid.empty()) return DevReply::failure(2, "评论不存在");
  // Type "1" gives the praise; any other value, or none, takes it back.
  context.comicComments().setPraised(commentid, user, request.param("type") == "1", context.clock().now());
  return DevReply::success(Value::object());
}

std::vector<Value> hotComments(const DevRequest& request, ServerContext& context) {
  // "bid" wins whenever it is present, even if empty; "bookid" is read only without it.
  const std::string bookId = request.hasParam("bid") ? request.param("bid") : request.param("bookid");
  const FixtureBook* book = context.fixtures().comic(bookId);
  if (!book) return {};
  const std::string chapterId = request.param("chapterid");
  return comicHotComments(*book, context, request.param("userid"), chapterId.empty() ? "0" : chapterId);
}

DevReply hotCommentPage(const DevRequest& request, ServerContext& context) {
  // Checked here because hotComments answers an unknown comic with an empty list, which would look
  // like a comic without hot comments. This check reads "bid" alone, so "bookid" serves only the
  // count.
  if (!context.fixtures().comic(request.param("bid"))) return DevReply::failure(1, "漫画不存在");
  const std::vector<Value> hot = hotComments(request, context);
  const ListPage page = ListPage::of(hot.size(), request.param("start"), kCommentPageSize, context);
  return page.reply(page.data(hot));
}

DevReply hotCommentCount(const DevRequest& request, ServerContext& context) {
  // Counts the whole list the pages are cut from; an unknown comic gives "0", not a failure.
  return DevReply::success(Value{{"hot_num", std::to_string(hotComments(request, context).size())}});
}

}  // namespace

void registerCommentRequests(RequestRouter& router) {
  router.action(ServerRole::comic, "Comment", "get_comment230", commentById).method("GET");
  router.action(ServerRole::comic, "Comment", "get_comment_reply", commentReplies).method("GET");
  router.action(ServerRole::comic, "Comment", "write_reply", writeReply).method("POST");
  router.action(ServerRole::comic, "Comment", "give_comment_praise", praise).method("POST");
  // Both names share one handler, so a change to hotCommentPage affects both.
  for (const char* action : {"get_hot_comment", "get_hot_comment_list260"}) {
    router.action(ServerRole::comic, "Comment", action, hotCommentPage).method("GET");
  }
  router.action(ServerRole::comic, "Comment", "get_hot_comment_num", hotCommentCount).method("GET");
}

}  // namespace devserver
