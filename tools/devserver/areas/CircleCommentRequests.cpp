// Circle post comments: a post's comments by page or around one comment,
// one comment with the viewer's role, a comment's replies the same two
// ways, writing comments and replies, deleting them (their writer or a
// moderator of its circle), a moderator's delete-and-ban, and what reports
// need of them: finding, deleting and restoring one; and the user's circle
// messages, the comments and replies others wrote to him. Comments are made
// for a post the first time it is asked about; what users write or delete
// is kept for the life of the server.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/CircleModeration.h"
#include "tools/devserver/areas/CircleStore.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kCommentPageSize = 10;
// Ids of generated replies count from here; written comments and replies
// from kWrittenIDBase.
constexpr long long kReplyIDBase = CircleStore::kFixtureReplyIDBase;
// Comments, generated replies and written entries have separate id ranges. The lookups rely on
// this to work out a post from a generated id. Nothing can be worked out from a written id, so it
// is found only by searching the lists already made.
constexpr long long kWrittenIDBase = 2'000'000'000;

// Replies are kept in one flat list per comment. An answer to another reply stands in the same
// list and is told apart only by replyID and targetUserid.
struct CircleReplyEntry {
  std::string id;
  std::string userid;
  std::string replyID;  // the comment or reply it answers
  std::string targetUserid;
  std::string content;
  long long time = 0;
};

// The replies live inside their comment, so deleting or keeping a comment takes its whole thread
// along. A post's comments stay in rising floor order, and new floors and restores depend on that.
struct CircleCommentEntry {
  std::string id;
  std::string workID;
  std::string userid;
  std::string content;
  long long floor = 0;
  long long time = 0;
  std::vector<CircleReplyEntry> replies;
};

// Text that is empty or not a number converts to 0 and counts as not logged in.
bool circleLoggedIn(const std::string& userid) { return std::atoll(userid.c_str()) >= 1; }

// Holds the comment lists per post, and aside from them what reports have deleted. No method here
// takes the lock; the caller holds mutex() for the whole operation. The returned pointers and
// references lead into vectors, so appending to or erasing from the same list makes them invalid.
// Generating another post's list does not.
class CircleCommentStore {
 public:
  explicit CircleCommentStore(std::shared_ptr<CircleStore> posts) : _circlePosts(std::move(posts)) {}
  // The posts whose comment counts follow the comments written and deleted.
  CircleStore& posts() { return *_circlePosts; }
  // Handed out so that a handler can hold it over several calls, for example finding a comment and
  // then changing its list. It is not recursive: code that holds it must not take it again.
  std::mutex& mutex() { return _mutex; }

  // A post whose comments have all been deleted keeps its empty list in the map, so the generated
  // comments do not come back.
  std::vector<CircleCommentEntry>& comments(const std::string& workID) {
    auto it = _posts.find(workID);
    if (it != _posts.end()) return it->second;
    return _posts.emplace(workID, generate(workID)).first->second;
  }

  // The comment with this id (a generated post is made first), or nullptr.
  CircleCommentEntry* comment(const std::string& id) {
    // A generated comment's id divided by 1000 is its post: "57003" leads to post 57. Making that
    // list first lets a comment be found before anyone has opened its post. The search below still
    // decides whether it exists.
    const long long number = std::atoll(id.c_str());
    if (number >= 1000 && number < kReplyIDBase) comments(std::to_string(number / 1000));
    for (auto& [workID, list] : _posts) {
      for (auto& entry : list) {
        if (entry.id == id) return &entry;
      }
    }
    return nullptr;
  }

  // The comment holding the reply with this id, or nullptr.
  CircleCommentEntry* threadOfReply(const std::string& id) {
    const long long number = std::atoll(id.c_str());
    // A generated reply's id, less the base, is its comment's id times 100 plus its number. An
    // offset of 5700302 gives comment 57003, and looking that up generates post 57 together with
    // its replies.
    if (number >= kReplyIDBase && number < kWrittenIDBase) comment(std::to_string((number - kReplyIDBase) / 100));
    for (auto& [workID, list] : _posts) {
      for (auto& entry : list) {
        for (const auto& reply : entry.replies) {
          if (reply.id == id) return &entry;
        }
      }
    }
    return nullptr;
  }

  // Comments and replies draw from the same counter, so an id never names both. The first written
  // id is 2000000001.
  std::string nextID() { return std::to_string(kWrittenIDBase + _written++); }

  // The post of a comment or reply; "" when there is none.
  std::string workOf(const std::string& id) {
    if (CircleCommentEntry* entry = comment(id)) return entry->workID;
    if (CircleCommentEntry* main = threadOfReply(id)) return main->workID;
    return {};
  }

  // A comment or reply as a report shows it.
  std::optional<CircleReportTarget> reportTarget(const std::string& id) {
    // The last field is the comment that heads the thread: a comment's own id, or for a reply the
    // id of the comment it stands under.
    if (CircleCommentEntry* entry = comment(id)) {
      return CircleReportTarget{entry->workID, "", entry->userid, entry->content, entry->time, entry->id};
    }
    CircleCommentEntry* main = threadOfReply(id);
    if (!main) return std::nullopt;
    for (const auto& reply : main->replies) {
      if (reply.id == id) return CircleReportTarget{main->workID, "", reply.userid, reply.content, reply.time, main->id};
    }
    return std::nullopt;
  }

  // Deletes a comment or reply through a report, keeping it for a restore.
  bool removeKept(const std::string& id) {
    // Comments are tried before replies, and the entry is moved aside before its row is erased.
    // Unlike circleDeleteCommentOrReply(), this checks no permissions; that is left to the caller.
    if (CircleCommentEntry* entry = comment(id)) {
      auto& rows = comments(entry->workID);
      const auto place = std::find_if(rows.begin(), rows.end(), [&](const CircleCommentEntry& row) { return row.id == id; });
      _removedComments[id] = std::move(*place);
      rows.erase(place);
      // The post is read from the kept copy, because after the erase entry no longer points at the
      // deleted comment.
      _circlePosts->changeCommentCount(_removedComments[id].workID, -1);
      return true;
    }
    CircleCommentEntry* main = threadOfReply(id);
    if (!main) return false;
    const auto place = std::find_if(main->replies.begin(), main->replies.end(),
                                    [&](const CircleReplyEntry& reply) { return reply.id == id; });
    // The comment's id is kept beside the reply, since the reply itself knows only what it
    // answers, which may be another reply. The post's comment count stays as it is: replies are
    // not part of it.
    _removedReplies[id] = {main->id, std::move(*place)};
    main->replies.erase(place);
    return true;
  }

  // Puts a comment back in floor order, or a reply back in its thread in
  // time order; false when it was not kept or its thread is gone.
  bool restoreKept(const std::string& id) {
    if (auto kept = _removedComments.find(id); kept != _removedComments.end()) {
      // Copied out because the insert below moves the kept entry away, while the count still needs
      // the post.
      const std::string workID = kept->second.workID;
      auto& rows = comments(workID);
      // Looks for the first higher floor: with floors 2, 3 and 5 in the list, floor 4 goes in
      // before 5. If there is none, the comment goes to the end.
      const auto place = std::find_if(rows.begin(), rows.end(),
                                      [&](const CircleCommentEntry& row) { return row.floor > kept->second.floor; });
      rows.insert(place, std::move(kept->second));
      _circlePosts->changeCommentCount(workID, 1);
      _removedComments.erase(kept);
      return true;
    }
    auto kept = _removedReplies.find(id);
    if (kept == _removedReplies.end()) return false;
    CircleCommentEntry* main = comment(kept->second.first);
    // The reply stays among the kept ones, so it can still be restored once its comment has been
    // put back.
    if (!main) return false;
    // The comparison is strict, so a reply goes behind those written in the same second.
    const auto place = std::find_if(main->replies.begin(), main->replies.end(),
                                    [&](const CircleReplyEntry& reply) { return reply.time > kept->second.second.time; });
    main->replies.insert(place, std::move(kept->second.second));
    _removedReplies.erase(kept);
    return true;
  }

 private:
  // The content follows from the post's id, the fixture count and the reference time, so each run
  // makes the same list. For post 57, 57 % 7 is 1 and the post's time is one day before the
  // reference time. Its first comment comes from user 100 + (57 * 31 + 1) % 50 = 118, ten minutes
  // later, on floor 2.
  std::vector<CircleCommentEntry> generate(const std::string& workID) const {
    std::vector<CircleCommentEntry> list;
    const long long w = std::atoll(workID.c_str());
    const long long count = _circlePosts->fixtureCommentCount(workID);
    const long long postTime = _circlePosts->referenceTime() - 86400 * (w % 7);
    for (long long i = 1; i <= count; ++i) {
      CircleCommentEntry entry;
      entry.id = CircleStore::fixtureCommentID(workID, i);
      entry.workID = workID;
      entry.userid = std::to_string(100 + (w * 31 + i) % 50);
      entry.content = "第" + std::to_string(i) + "条评论：画得真好，期待下一张！";
      entry.floor = i + 1;
      entry.time = postTime + i * 600;
      // The first comment gets 14 replies, more than one page of 10, so its thread has a second
      // page. The ones after it get 2, 3, 0, 1 and so on.
      const long long replyCount = i == 1 ? 14 : i % 4;
      for (long long j = 1; j <= replyCount; ++j) {
        CircleReplyEntry reply;
        reply.id = CircleStore::fixtureReplyID(entry.id, j);
        reply.userid = std::to_string(100 + (w * 17 + i + j) % 50);
        // Every third reply answers the reply before it.
        const bool toReply = j % 3 == 0;
        // Reply 3 answers reply 2, and reply 6 answers reply 5. Since j is at least 3 here, the
        // list already has a last entry.
        reply.replyID = toReply ? entry.replies.back().id : entry.id;
        reply.targetUserid = toReply ? entry.replies.back().userid : entry.userid;
        reply.content = "第" + std::to_string(j) + "条回复：同意楼上";
        reply.time = entry.time + j * 60;
        entry.replies.push_back(reply);
      }
      list.push_back(std::move(entry));
    }
    return list;
  }

  std::mutex _mutex;
  std::shared_ptr<CircleStore> _circlePosts;
  std::map<std::string, std::vector<CircleCommentEntry>> _posts;
  // Keyed by the comment's own id, while _posts is keyed by the post's id.
  std::map<std::string, CircleCommentEntry> _removedComments;
  std::map<std::string, std::pair<std::string, CircleReplyEntry>> _removedReplies;  // main comment, reply
  long long _written = 1;
};

using CommentStoreHandle = std::shared_ptr<CircleCommentStore>;
using CommentLock = std::lock_guard<std::mutex>;

// Whether the user masters or assists the circle of the comment's post.
bool circleModerates(CircleCommentStore& store, const std::string& userid, const std::string& workID) {
  const auto post = store.posts().findPost(workID);
  return post && store.posts().roleOf(userid, post->circleID) != CircleRole::kNone;
}

// Name, picture and level are looked up for each answer rather than stored with the comment.
// Numbers go out as text.
Value circleCommentObject(const CircleCommentEntry& entry, ServerContext& context) {
  return Value{{"id", entry.id},
               {"userid", entry.userid},
               {"username", context.people().nickname(entry.userid)},
               {"head", context.people().head(entry.userid)},
               {"user_lv_title", context.people().levelTitle(entry.userid)},
               {"creat_at", std::to_string(entry.time)},
               {"content", entry.content},
               {"support", "0"},
               {"work_id", entry.workID},
               {"reply_count", std::to_string(entry.replies.size())},
               {"floor_id", std::to_string(entry.floor)}};
}

// "reply_id" is what the reply answers directly, "reply_main_id" the comment heading the thread.
// They differ when a reply answers another reply.
Value circleReplyObject(const CircleCommentEntry& main, const CircleReplyEntry& reply, ServerContext& context) {
  return Value{{"id", reply.id},
               {"userid", reply.userid},
               {"username", context.people().nickname(reply.userid)},
               {"head", context.people().head(reply.userid)},
               {"user_lv_title", context.people().levelTitle(reply.userid)},
               {"creat_at", std::to_string(reply.time)},
               {"content", reply.content},
               {"reply_id", reply.replyID},
               {"reply_main_id", main.id},
               {"work_id", main.workID},
               {"target_userid", reply.targetUserid},
               {"target_username", context.people().nickname(reply.targetUserid)}};
}

// The rows from start: an offset for type "1", the page around an id for
// type "3" (seven rows before it). "end" is the next offset, 0 at the end.
template <class Row>
DevReply circlePageOf(const std::vector<Row>& rows, const DevRequest& request, const ServerContext& context,
                      const std::function<Value(const Row&)>& object) {
  // For type "3", an anchor at index 12 starts the page at row 5, and one at index 4 starts it at
  // row 0. An anchor that is not in the list leaves the start at 0.
  std::int64_t begin = 0;
  if (request.param("type") == "3") {
    const std::string anchor = request.param("start");
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.id == anchor; });
    if (it != rows.end()) begin = std::max<std::int64_t>(0, (it - rows.begin()) - 7);
  } else {
    // A missing, unreadable or negative offset starts at the first row.
    begin = std::max(0LL, std::atoll(request.param("start").c_str()));
  }
  const ListPage page = ListPage::of(rows.size(), begin, kCommentPageSize, context);
  Value list = Value::array();
  for (std::size_t i = page.from(); i < page.to(); ++i) list.push_back(object(rows[i]));
  // The servers send the cursor as a number.
  return page.reply(Value{{"data", list}, {"end", static_cast<long long>(page.next())}});
}

// One message of the user's circle messages: a comment on the user's post
// (from type "1") or a reply to the user's comment or reply (type "2"),
// with what it answers.
struct CircleMessage {
  std::string id;
  long long time = 0;
  Value row;
};

// Without a reply the message is about the comment itself, written on the post; with one it is
// about that reply. This choice sets the sender, the person answered and the quoted text.
CircleMessage circleMessage(const CirclePost& post, const CircleCommentEntry& main, const CircleReplyEntry* reply,
                            ServerContext& context) {
  const std::string& sender = reply ? reply->userid : main.userid;
  const std::string& id = reply ? reply->id : main.id;
  const std::string& answeredUser = reply ? reply->targetUserid : post.userid;
  std::string answered = reply ? main.content : post.content;
  // The quote starts as the main comment's text and is replaced when the reply answers another
  // reply in the thread. If that other reply has been deleted, the main comment's text stays.
  for (const CircleReplyEntry& other : main.replies) {
    if (reply && other.id == reply->replyID) answered = other.content;
  }
  // "0" marks a message that is a comment and so has no thread above it.
  const std::string mainID = reply ? main.id : "0";
  Value row{{"id", id},
            {"userid", sender},
            {"username", context.people().nickname(sender)},
            {"head", context.people().head(sender)},
            {"content", reply ? reply->content : main.content},
            {"from", "圈子"},
            {"user_lv_title", context.people().levelTitle(sender)},
            {"creat_at", std::to_string(reply ? reply->time : main.time)},
            {"thid", post.circleID},
            {"reply_main_id", mainID},
            {"is_reply_del", "0"},
            {"reply_data", Value{{"userid", answeredUser}, {"reply_main_id", mainID}, {"content", answered}}},
            {"target_username", context.people().nickname(answeredUser)},
            {"reply_from_type", reply ? "2" : "1"},
            {"work_id", post.id}};
  return {id, reply ? reply->time : main.time, std::move(row)};
}

// What others wrote to the user in the circles: comments on the user's
// posts and replies to the user's comments and replies, newest first.
DevReply circleMessages(const CommentStoreHandle& store, const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  std::vector<CircleMessage> messages;
  CommentLock lock(store->mutex());
  // Walks through all posts, so the first call generates the comments of each post not asked about
  // before. The lock is held from here until the page is built.
  for (const CirclePost& post : store->posts().posts([](const CirclePost&) { return true; })) {
    for (const CircleCommentEntry& main : store->comments(post.id)) {
      // What users write to themselves is left out, here and for the replies below.
      if (post.userid == userid && main.userid != userid) messages.push_back(circleMessage(post, main, nullptr, context));
      for (const CircleReplyEntry& reply : main.replies) {
        if (reply.targetUserid == userid && reply.userid != userid) {
          messages.push_back(circleMessage(post, main, &reply, context));
        }
      }
    }
  }
  // The stable sort keeps messages of the same second in the order of the walk, so that pages
  // asked for one after another agree.
  std::stable_sort(messages.begin(), messages.end(),
                   [](const CircleMessage& a, const CircleMessage& b) { return a.time > b.time; });
  return circlePageOf<CircleMessage>(messages, request, context,
                                     [](const CircleMessage& message) { return message.row; });
}

DevReply circleCommentList(const CommentStoreHandle& store, const DevRequest& request, ServerContext& context) {
  CommentLock lock(store->mutex());
  const auto& rows = store->comments(request.param("work_id"));
  return circlePageOf<CircleCommentEntry>(
      rows, request, context, [&](const CircleCommentEntry& entry) { return circleCommentObject(entry, context); });
}

DevReply circleOneComment(const CommentStoreHandle& store, const DevRequest& request, ServerContext& context) {
  CommentLock lock(store->mutex());
  CircleCommentEntry* entry = store->comment(request.param("cid"));
  if (!entry) return DevReply::failure(15, "该评论已被删除");
  Value data = circleCommentObject(*entry, context);
  const auto post = store->posts().findPost(entry->workID);
  // The role of the user who asks, not of the comment's writer. It is kNone when the post can't be
  // found.
  data["master_type"] = post ? store->posts().roleOf(request.param("userid"), post->circleID) : CircleRole::kNone;
  return DevReply::success(data);
}

DevReply circleCommentReplies(const CommentStoreHandle& store, const DevRequest& request, ServerContext& context) {
  CommentLock lock(store->mutex());
  CircleCommentEntry* entry = store->comment(request.param("id"));
  // A missing comment gives an empty last page here, not the failure that circleOneComment()
  // answers with.
  if (!entry) return DevReply::success(Value{{"data", Value::array()}, {"end", 0}});
  return circlePageOf<CircleReplyEntry>(entry->replies, request, context, [&](const CircleReplyEntry& reply) {
    return circleReplyObject(*entry, reply, context);
  });
}

// A comment or reply counts for its writer's daily comment task in the
// post's circle; the first ones of the day earn a ticket.
std::string circleTicketFor(CircleStore& posts, const std::string& userid, const std::string& workID) {
  // Without a post nothing is recorded and the answer is "0".
  const auto post = posts.findPost(workID);
  return post && posts.recordComment(userid, post->circleID) ? "1" : "0";
}

DevReply circleWriteComment(const CommentStoreHandle& store, const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  if (!circleLoggedIn(userid)) return DevReply::failure(2, "请先登录");
  // Only spaces, tabs and line breaks count as blank; a full-width space passes as content.
  if (request.param("content").find_first_not_of(" \t\r\n") == std::string::npos)
    return DevReply::failure(3, "评论内容不能为空");
  if (const auto post = store->posts().findPost(request.param("work_id"))) {
    // The ban is checked before the comment lock is taken, since the post is named in the request
    // and the check needs only the posts' store. circleWriteReply() has to find the comment first
    // and therefore checks under the lock.
    if (auto refusal =
            CircleModeration::refuseBanned(store->posts(), userid, post->circleID, "评论", context.clock().now())) {
      return *refusal;
    }
  }
  CommentLock lock(store->mutex());
  auto& rows = store->comments(request.param("work_id"));
  CircleCommentEntry entry;
  entry.id = store->nextID();
  entry.workID = request.param("work_id");
  entry.userid = userid;
  entry.content = request.param("content");
  // The list is in floor order, so its last row has the highest floor. An empty list starts at 2,
  // the floor of the first generated comment.
  entry.floor = rows.empty() ? 2 : rows.back().floor + 1;
  entry.time = context.clock().writeTime();
  rows.push_back(entry);
  store->posts().changeCommentCount(entry.workID, 1);
  return DevReply::success(Value{{"id", entry.id},
                                 {"userid", userid},
                                 {"username", context.people().nickname(userid)},
                                 {"head", context.people().head(userid)},
                                 {"time", std::to_string(entry.time)},
                                 {"ticket", circleTicketFor(store->posts(), userid, entry.workID)}});
}

DevReply circleWriteReply(const CommentStoreHandle& store, const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  if (!circleLoggedIn(userid)) return DevReply::failure(2, "请先登录");
  if (request.param("content").find_first_not_of(" \t\r\n") == std::string::npos)
    return DevReply::failure(3, "回复内容不能为空");
  CommentLock lock(store->mutex());
  const std::string target = request.param("cid");
  CircleCommentEntry* main = store->comment(target);
  std::string targetUserid;
  // The target may be a comment or a reply. Either way main ends up as the comment heading the
  // thread, where the new reply is stored, and targetUserid as the writer of the target.
  if (main) {
    targetUserid = main->userid;
  } else if ((main = store->threadOfReply(target))) {
    for (const auto& reply : main->replies) {
      if (reply.id == target) targetUserid = reply.userid;
    }
  } else {
    return DevReply::failure(15, "该评论已被删除");
  }
  if (const auto post = store->posts().findPost(main->workID)) {
    if (auto refusal =
            CircleModeration::refuseBanned(store->posts(), userid, post->circleID, "评论", context.clock().now())) {
      return *refusal;
    }
  }
  CircleReplyEntry reply;
  reply.id = store->nextID();
  reply.userid = userid;
  // The target itself, not main, so that an answer to a reply keeps pointing at that reply.
  reply.replyID = target;
  reply.targetUserid = targetUserid;
  reply.content = request.param("content");
  reply.time = context.clock().writeTime();
  main->replies.push_back(reply);
  return DevReply::success(Value{{"id", reply.id},
                                 {"userid", userid},
                                 {"username", context.people().nickname(userid)},
                                 {"head", context.people().head(userid)},
                                 {"time", std::to_string(reply.time)},
                                 {"target_userid", targetUserid},
                                 {"target_username", context.people().nickname(targetUserid)},
                                 {"ticket", circleTicketFor(store->posts(), userid, main->workID)},
                                 {"reply_count", static_cast<long long>(main->replies.size())},
                                 {"mid", main->id}});
}

// Deletes a comment (with its replies) or a reply; only its writer or a
// moderator of its circle may. Empty when it was deleted, else the refusal's
// message.
std::string circleDeleteCommentOrReply(CircleCommentStore& store, const std::string& id, const std::string& userid,
                                 std::string& workID) {
  // Works under the caller's lock. workID is an output that is set only when something is deleted.
  // Nothing is kept aside here, so restoreKept() can't bring the entry back.
  if (CircleCommentEntry* entry = store.comment(id)) {
    if (entry->userid != userid && !circleModerates(store, userid, entry->workID)) return "只能删除自己的评论";
    // Copied before the erase, which makes entry invalid.
    workID = entry->workID;
    auto& rows = store.comments(workID);
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const CircleCommentEntry& row) { return row.id == id; }),
               rows.end());
    store.posts().changeCommentCount(workID, -1);
    return {};
  }
  if (CircleCommentEntry* main = store.threadOfReply(id)) {
    // The search always finds the reply, because threadOfReply() returned the very comment that
    // holds it.
    auto it = std::find_if(main->replies.begin(), main->replies.end(),
                           [&](const CircleReplyEntry& reply) { return reply.id == id; });
    if (it->userid != userid && !circleModerates(store, userid, main->workID)) return "只能删除自己的回复";
    workID = main->workID;
    main->replies.erase(it);
    return {};
  }
  return "该评论已被删除";
}

DevReply circleDeleteComment(const CommentStoreHandle& store, const DevRequest& request, ServerContext&) {
  const std::string userid = request.param("userid");
  if (!circleLoggedIn(userid)) return DevReply::failure(2, "请先登录");
  CommentLock lock(store->mutex());
  std::string workID;
  const std::string refusal = circleDeleteCommentOrReply(*store, request.param("cid"), userid, workID);
  if (!refusal.empty()) return DevReply::failure(16, refusal);
  return DevReply::success(Value{{"work_id", workID}});
}

// A moderator of the post's circle deletes a post, or a comment or reply,
// banning its writer there for "day" days (0: only the delete).
DevReply circleAddProhibit(const CommentStoreHandle& store, const DevRequest& request, ServerContext& context) {
  // A post is handled entirely by the moderation code and needs no comment lock.
  if (request.param("target_type") == "0") {
    return CircleModeration::prohibitPost(store->posts(), request, context.clock().now());
  }
  // Days that can't be read are refused before anything is looked up or deleted.
  const auto days = CircleModeration::banDays(request.param("day"));
  if (request.param("target_type") != "1" || !days) return DevReply::failure(CircleModeration::kBadDay, "参数错误");
  const std::string userid = request.param("userid");
  const std::string id = request.param("target_id");
  CommentLock lock(store->mutex());
  std::string writer;
  std::string workID;
  // The writer is noted before the delete, since afterwards the entry is gone and the ban still
  // needs him.
  if (const CircleCommentEntry* entry = store->comment(id)) {
    writer = entry->userid;
    workID = entry->workID;
  } else if (const CircleCommentEntry* main = store->threadOfReply(id)) {
    workID = main->workID;
    for (const auto& reply : main->replies) {
      if (reply.id == id) writer = reply.userid;
    }
  } else {
    return DevReply::failure(CircleModeration::kGone, "该评论已被删除");
  }
  const auto post = store->posts().findPost(workID);
  if (!post) return DevReply::failure(CircleModeration::kGone, "该帖子已被删除");
  // This check must come before the delete. The delete below is made in the writer's name and
  // would pass its own permission check for any caller.
  if (auto refusal = CircleModeration::refuseNonModerator(store->posts(), userid, post->circleID)) return *refusal;
  // Deleted as its writer may delete it, once the moderator is known.
  std::string deletedFrom;
  const std::string refusal = circleDeleteCommentOrReply(*store, id, writer, deletedFrom);
  if (!refusal.empty()) return DevReply::failure(CircleModeration::kGone, refusal);
  // A moderator who deletes his own comment is not banned from his circle by it. With day "0"
  // nobody is banned.
  if (*days > 0 && writer != userid) store->posts().ban(writer, post->circleID, *days, context.clock().now());
  return DevReply::success(Value{{"work_id", deletedFrom}});
}

}  // namespace

void registerCircleCommentRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& posts) {
  auto store = std::make_shared<CircleCommentStore>(posts);
  // Held weakly: the comment store holds the posts' store, and a strong
  // hold back would keep both alive.
  const std::weak_ptr<CircleCommentStore> weak = store;
  // Wraps an action as a callback that takes the comment lock itself. The posts' store must
  // therefore not call these back from within a call made by a handler here, because the handler
  // may already hold that lock.
  const auto locked = [weak](auto action) {
    return [weak, action](const std::string& id) {
      auto comments = weak.lock();
      // When the comment store is gone, the caller gets the result type's empty value: no target,
      // or false. That is the same answer as for an unknown id.
      if (!comments) return decltype(action(*comments, id)){};
      CommentLock lock(comments->mutex());
      return action(*comments, id);
    };
  };
  posts->setCommentTargets(
      {locked([](CircleCommentStore& comments, const std::string& id) { return comments.reportTarget(id); }),
       locked([](CircleCommentStore& comments, const std::string& id) { return comments.removeKept(id); }),
       locked([](CircleCommentStore& comments, const std::string& id) { return comments.restoreKept(id); })});
  // Each handler holds the store strongly, so the comments live as long as the routes do, and the
  // weak callbacks work for that time.
  auto bind = [store](DevReply (*handler)(const CommentStoreHandle&, const DevRequest&, ServerContext&)) {
    return [store, handler](const DevRequest& request, ServerContext& context) {
      return handler(store, request, context);
    };
  };
  const char* comments = "Plaza_2_9/PlazaComment";
  router.action(ServerRole::comic, comments, "get_comment_list", bind(circleCommentList)).method("GET").required({"work_id"});
  router.action(ServerRole::comic, comments, "get_comment", bind(circleOneComment)).method("GET").required({"cid"});
  router.action(ServerRole::comic, comments, "get_comment_reply", bind(circleCommentReplies)).method("GET").required({"id"});
  router.action(ServerRole::comic, comments, "write_comment", bind(circleWriteComment))
      .method("POST")
      .signedRequest()
      .required({"work_id", "content"});
  router.action(ServerRole::comic, comments, "write_reply", bind(circleWriteReply))
      .method("POST")
      .signedRequest()
      .required({"cid", "content"});
  router.action(ServerRole::comic, comments, "del_comment", bind(circleDeleteComment))
      .method("POST")
      .signedRequest()
      .required({"cid"});
  router.action(ServerRole::comic, comments, "get_comment_reply_user", bind(circleMessages)).method("GET");
  // Registered here although it is a report action, because banning a comment's writer needs the
  // comment store.
  router.action(ServerRole::comic, "Plaza_2_9/PlazaReport", "add_prohibit", bind(circleAddProhibit))
      .method("POST")
      .signedRequest()
      .required({"target_type", "target_id", "day"});
}

}  // namespace devserver
