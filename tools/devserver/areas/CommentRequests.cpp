// The comic comment requests beyond the lists of the detail pages: one
// comment by id ("get_comment230"), a comment's replies ("get_comment_reply")
// and writing one ("write_reply"), praising ("give_comment_praise") and the
// hot comments ("get_hot_comment", "get_hot_comment_list260",
// "get_hot_comment_num").
//
// Replies: a fixture comment whose id ends in digit d has (d * 7) % 26
// fixture replies, oldest first, followed by the replies written to it. Pages hold 20:
// type "1" from position start, type "0" the page before position start, type
// "3" the page holding the reply whose id is start. "end" is the position after
// the page, 0 when nothing follows.
// Hot comments: a book's fixture comments with 10 praises or more, most
// praised first. Replies are kept per comment for the life of the
// registration; comments written elsewhere, praises and deletions live in the
// server's shared comic comment store. Writes need a known user.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixtureJSON.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/ComicCommentStore.h"
#include "tools/devserver/areas/CommenterFields.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kCommentPageSize = 10;
constexpr std::size_t kReplyPageSize = 20;
constexpr int kHotPraiseCount = 10;
const char* const kReplyTexts[] = {"同意楼上", "哈哈哈[喵-偷笑]", "说得好", "我也这么觉得", "期待下一话", "+1"};

struct CommentState {
  std::mutex mutex;
  std::map<std::string, std::vector<Value>> writtenReplies;  // main comment id -> replies
  int nextReplyId = 1;
};

const FixtureUser* loggedInUser(const DevRequest& request, const ServerContext& context) {
  return context.fixtures().user(request.param("userid"));
}

DevReply notLoggedIn() { return DevReply::failure(3, "请先登录"); }

// Written comments start without replies.
int fixtureReplyCount(const std::string& commentId, ServerContext& context) {
  if (commentId.empty() || context.comicComments().isWritten(commentId)) return 0;
  return ((commentId.back() - '0') * 7) % 26;
}

// A fixture or written comment as the second-generation lists send it.
Value commentItem(const FixtureComment& comment, ServerContext& context, CommentState& state,
                  const std::string& userid) {
  Value item = Value::object();
  item["id"] = comment.id;
  item["bookid"] = comment.bookId;
  item["chapterid"] = comment.chapterId.empty() ? "0" : comment.chapterId;
  item["content"] = comment.content;
  item["creat_at"] = std::to_string(comment.time);
  item["top_index"] = "0";
  item["user_type"] = "0";
  item["mes_id"] = "0";
  item["is_reply_del"] = "0";
  item["from"] = "杭州";
  const ComicCommentStore& store = context.comicComments();
  item["support"] = std::to_string(comment.praiseCount + store.praiseCount(comment.id));
  item["is_praise"] = store.hasPraised(comment.id, userid) ? "1" : "0";
  const int fixtureReplies = fixtureReplyCount(comment.id, context);
  std::lock_guard lock(state.mutex);
  item["reply_count"] = std::to_string(fixtureReplies + static_cast<int>(state.writtenReplies[comment.id].size()));
  if (const FixtureUser* user = context.fixtures().user(comment.userId)) {
    return withCommenterFields(item, *user, context);
  }
  return item;
}

// A comment not deleted, from the fixtures or written.
std::optional<FixtureComment> findComment(ServerContext& context, const std::string& id) {
  if (context.comicComments().isDeleted(id)) return std::nullopt;
  for (const FixtureBook& book : context.fixtures().comics()) {
    for (const FixtureComment* comment : context.fixtures().commentsOf(book.id)) {
      if (comment->id == id) return *comment;
    }
  }
  return context.comicComments().written(id);
}

std::vector<Value> repliesOf(const std::string& mainId, ServerContext& context, CommentState& state) {
  std::vector<Value> replies;
  const FixtureData& data = context.fixtures();
  const int count = fixtureReplyCount(mainId, context);
  for (int i = 0; i < count; ++i) {
    const FixtureUser& user = data.users()[static_cast<std::size_t>(i + 1) % data.users().size()];
    const FixtureUser& target = data.users()[static_cast<std::size_t>(i) % data.users().size()];
    Value reply = Value::object();
    reply["id"] = "9" + mainId + (i < 10 ? "0" : "") + std::to_string(i);
    reply["content"] = kReplyTexts[static_cast<std::size_t>(i) % std::size(kReplyTexts)];
    reply["creat_at"] = std::to_string(FixtureData::kReferenceTime - (count - i) * 1800);
    reply["target_userid"] = target.id;
    reply["target_username"] = target.nickname;
    reply["top_index"] = "0";
    reply["floor_id"] = std::to_string(i + 1);
    replies.push_back(withCommenterFields(reply, user, context));
  }
  std::lock_guard lock(state.mutex);
  for (const Value& written : state.writtenReplies[mainId]) replies.push_back(written);
  return replies;
}

DevReply commentById(const DevRequest& request, ServerContext& context, CommentState& state) {
  const std::optional<FixtureComment> comment = findComment(context, request.param("commentid"));
  if (!comment) return DevReply::failure(2, "评论不存在");
  Value list = Value::array();
  list.push_back(commentItem(*comment, context, state, request.param("userid")));
  return DevReply::success(Value{{"cdn", context.imageURL("")}, {"data", list}});
}

DevReply commentReplies(const DevRequest& request, ServerContext& context, CommentState& state) {
  const std::vector<Value> replies = repliesOf(request.param("id"), context, state);
  const std::string type = request.param("type");
  const std::string start = request.param("start");
  std::size_t from = 0;
  if (type == "0") {
    const auto before = static_cast<std::size_t>(std::max<std::int64_t>(0, foundation::integerValue(Value(start))));
    from = before > kReplyPageSize ? before - kReplyPageSize : 0;
    std::vector<Value> page(replies.begin() + static_cast<std::ptrdiff_t>(std::min(from, replies.size())),
                            replies.begin() + static_cast<std::ptrdiff_t>(std::min(before, replies.size())));
    Value data{{"data", Value(page)}, {"start", std::to_string(from)}, {"end", std::to_string(before)}};
    return DevReply::success(data);
  }
  if (type == "3") {
    for (std::size_t i = 0; i < replies.size(); ++i) {
      if (foundation::stringValue(replies[i], "id") == start) from = i - i % kReplyPageSize;
    }
    return DevReply::success(FixtureJSON::page(replies, std::to_string(from), kReplyPageSize));
  }
  return DevReply::success(FixtureJSON::page(replies, start, kReplyPageSize));
}

DevReply writeReply(const DevRequest& request, ServerContext& context, CommentState& state) {
  const FixtureUser* user = loggedInUser(request, context);
  if (!user) return notLoggedIn();
  const std::string content = request.param("content");
  if (content.find_first_not_of(" \t\r\n") == std::string::npos) return DevReply::failure(2, "回复内容不能为空");
  const std::string mainId = request.param("mid").empty() ? request.param("cid") : request.param("mid");
  std::string targetName;
  std::string targetId;
  if (const std::optional<FixtureComment> comment = findComment(context, request.param("cid"))) {
    targetId = comment->userId;
    if (const FixtureUser* target = context.fixtures().user(comment->userId)) targetName = target->nickname;
  }
  for (const Value& reply : repliesOf(mainId, context, state)) {
    if (foundation::stringValue(reply, "id") == request.param("cid")) {
      targetId = foundation::stringValue(reply, "userid");
      targetName = foundation::stringValue(reply, "username");
    }
  }
  Value reply = Value::object();
  reply["content"] = content;
  reply["creat_at"] = std::to_string(FixtureData::kReferenceTime);
  reply["target_userid"] = targetId;
  reply["target_username"] = targetName;
  reply["top_index"] = "0";
  reply = withCommenterFields(reply, *user, context);
  std::lock_guard lock(state.mutex);
  reply["id"] = "95" + std::to_string(state.nextReplyId++);
  state.writtenReplies[mainId].push_back(reply);
  return DevReply::success(reply, "回复成功");
}

DevReply praise(const DevRequest& request, ServerContext& context, CommentState&) {
  const FixtureUser* user = loggedInUser(request, context);
  if (!user) return notLoggedIn();
  const std::string commentid = request.param("commentid");
  if (commentid.empty()) return DevReply::failure(2, "评论不存在");
  context.comicComments().setPraised(commentid, user->id, request.param("type") == "1");
  return DevReply::success(Value::object());
}

std::vector<Value> hotComments(const DevRequest& request, ServerContext& context, CommentState& state) {
  const std::string bookId = request.hasParam("bid") ? request.param("bid") : request.param("bookid");
  const std::string chapterId = request.param("chapterid");
  std::vector<const FixtureComment*> hot;
  for (const FixtureComment* comment : context.fixtures().commentsOf(bookId)) {
    const bool inChapter = chapterId.empty() || chapterId == "0" || comment->chapterId == chapterId;
    const bool deleted = context.comicComments().isDeleted(comment->id);
    if (inChapter && !deleted && comment->praiseCount >= kHotPraiseCount) hot.push_back(comment);
  }
  std::stable_sort(hot.begin(), hot.end(),
                   [](const FixtureComment* a, const FixtureComment* b) { return a->praiseCount > b->praiseCount; });
  std::vector<Value> items;
  for (const FixtureComment* comment : hot) items.push_back(commentItem(*comment, context, state, request.param("userid")));
  return items;
}

DevReply hotCommentPage(const DevRequest& request, ServerContext& context, CommentState& state) {
  if (!context.fixtures().comic(request.param("bid"))) return DevReply::failure(1, "漫画不存在");
  return DevReply::success(FixtureJSON::page(hotComments(request, context, state), request.param("start"),
                                             kCommentPageSize));
}

DevReply hotCommentCount(const DevRequest& request, ServerContext& context, CommentState& state) {
  return DevReply::success(Value{{"hot_num", std::to_string(hotComments(request, context, state).size())}});
}

}  // namespace

void registerCommentRequests(RequestRouter& router) {
  auto state = std::make_shared<CommentState>();
  const auto bind = [state](DevReply (*handler)(const DevRequest&, ServerContext&, CommentState&)) {
    return [state, handler](const DevRequest& request, ServerContext& context) {
      return handler(request, context, *state);
    };
  };
  router.action(ServerRole::comic, "Comment", "get_comment230", bind(commentById)).method("GET");
  router.action(ServerRole::comic, "Comment", "get_comment_reply", bind(commentReplies)).method("GET");
  router.action(ServerRole::comic, "Comment", "write_reply", bind(writeReply)).method("POST");
  router.action(ServerRole::comic, "Comment", "give_comment_praise", bind(praise)).method("POST");
  for (const char* action : {"get_hot_comment", "get_hot_comment_list260"}) {
    router.action(ServerRole::comic, "Comment", action, bind(hotCommentPage)).method("GET");
  }
  router.action(ServerRole::comic, "Comment", "get_hot_comment_num", bind(hotCommentCount)).method("GET");
}

}  // namespace devserver
