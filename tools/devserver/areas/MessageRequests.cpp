// The message centre: the unread counts ("..._new_state"), the system notices,
// the replies to a user's comments and the user's own comments ("Comment" on
// the comic server, "BookComment" on the novel server), the praises of the
// user's comments and the plaza comment messages.
//
// Comic messages come from the comic comment store, so a reply or a praise
// that another user gives one of the user's comments while the server runs
// becomes a new message and raises the count. For the user 10n (101 to 106):
// - the comic replies are the replies of other users in the threads of the
//   user's comments; the user's comments are the fixture ones and those
//   written through the servers; the praises those given through the
//   servers plus one fixture praise per 50 of a comment's own count, by the
//   next fixture users;
// - 12 system notices, 4 novel replies, 5 novel comments and 3 novel
//   praises, the same for every run (an account opened since the start
//   gets the notices and the messages of what it did on the servers);
// - at a data scale of N, N times as many notices, novel messages and plaza
//   messages; the setting "notices.count" sets the notices alone;
// - the plaza messages come from the plaza's work store, the user's works
//   newest first and each work's latest floors first: 6 comments of others
//   on the user's works and 3 replies of others to the user's comments
//   there, so each opens a comment the work pages hold; comments written
//   through the servers count too.
// Serving a page marks its items read; an item's "read_state" says whether
// it was read before. A count is the number of unread items of its list (the
// circle count both plaza lists).
//
// Pages hold 10 from "start"; "end" is the number where the next page
// starts, and a page after the last one is empty with "end" 0. Unknown users
// have no messages.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/ComicCommentLists.h"
#include "tools/devserver/areas/ComicCommentStore.h"
#include "tools/devserver/areas/CommenterFields.h"
#include "tools/devserver/areas/PlazaWorkStore.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kMessagePageSize = 10;
constexpr int kFixturePraiseStep = 50;
constexpr std::size_t kPlazaCommentMessages = 6;
constexpr std::size_t kPlazaReplyMessages = 3;
constexpr int kSystemNotices = 12;

enum class MessageList {
  notices,
  comicReplies,
  comicComments,
  comicPraises,
  novelReplies,
  novelComments,
  novelPraises,
  plazaWorks,
  plazaReplies,
};

// Which items each user has read.
class MessageReadMarks {
 public:
  bool isRead(const std::string& user, MessageList list, const std::string& id) const {
    std::lock_guard lock(_mutex);
    const auto found = _read.find({user, list});
    return found != _read.end() && found->second.count(id) > 0;
  }
  void markRead(const std::string& user, MessageList list, const std::vector<std::string>& ids) {
    std::lock_guard lock(_mutex);
    auto& read = _read[{user, list}];
    read.insert(ids.begin(), ids.end());
  }

 private:
  mutable std::mutex _mutex;
  std::map<std::pair<std::string, MessageList>, std::set<std::string>> _read;
};

struct MessageItems {
  std::vector<Value> items;
  std::vector<std::string> ids;
};

// The account whose messages a request asks for: any account, fixture
// readers and those opened since the start alike.
std::optional<std::string> messageUser(const DevRequest& request, const ServerContext& context) {
  const std::string userid = request.param("userid");
  if (!context.people().isAccount(userid)) return std::nullopt;
  return userid;
}

int messageUserIndex(const std::string& user) { return std::atoi(user.c_str()) - 101; }

const FixtureUser& otherUser(const FixtureData& data, const std::string& user, int step) {
  const auto& users = data.users();
  const auto index = static_cast<std::size_t>(messageUserIndex(user) + step) % users.size();
  return users[index];
}

// The user's comic comments as the comment lists send them, newest first.
std::vector<Value> userComicComments(const std::string& user, ServerContext& context) {
  std::vector<std::string> ids;
  const FixtureData& data = context.fixtures();
  for (const FixtureBook& book : data.comics()) {
    for (const FixtureComment& written : context.comicComments().writtenOf(book.id)) {
      if (written.userId == user) ids.push_back(written.id);
    }
    for (const FixtureComment* comment : data.commentsOf(book.id)) {
      if (comment->userId == user) ids.push_back(comment->id);
    }
  }
  std::vector<Value> comments = comicCommentsById(ids, context, user);
  std::stable_sort(comments.begin(), comments.end(), [](const Value& a, const Value& b) {
    return foundation::integerValue(a, "creat_at") > foundation::integerValue(b, "creat_at");
  });
  return comments;
}

std::string bookTitle(const ServerContext& context, const std::string& bookId) {
  const FixtureBook* book = context.fixtures().book(bookId);
  return book ? book->title : std::string();
}

Value answeredComment(const Value& comment) {
  Value answered = Value::object();
  for (const char* key : {"id", "content", "creat_at", "floor_id", "head", "username", "userid", "user_type"}) {
    if (const Value* value = foundation::find(comment, key)) answered[key] = *value;
  }
  answered["reply_count"] = "0";
  return answered;
}

MessageItems comicReplyMessages(const std::string& user, ServerContext& context) {
  MessageItems result;
  for (const Value& comment : userComicComments(user, context)) {
    const std::string commentId = foundation::stringValue(comment, "id");
    const std::string bookId = foundation::stringValue(comment, "bookid");
    for (const Value& reply : comicReplies(commentId, context)) {
      if (foundation::stringValue(reply, "userid") == user) continue;
      Value item = reply;
      item["bookid"] = bookId;
      item["reply"] = commentId;
      item["title"] = bookTitle(context, bookId);
      item["floor_id"] = "0";
      item["mes_id"] = "0";
      item["is_reply_del"] = "0";
      item["user_type"] = "0";
      item["reply_count"] = "0";
      item["reply_data"] = answeredComment(comment);
      result.ids.push_back(foundation::stringValue(reply, "id"));
      result.items.push_back(std::move(item));
    }
  }
  return result;
}

MessageItems comicCommentMessages(const std::string& user, ServerContext& context) {
  MessageItems result;
  for (Value comment : userComicComments(user, context)) {
    const std::string commentId = foundation::stringValue(comment, "id");
    comment["reply_count"] = std::to_string(comicReplyCount(commentId, context));
    comment["reply"] = "0";
    comment["reply_time"] = comment["creat_at"];
    result.ids.push_back(commentId);
    result.items.push_back(std::move(comment));
  }
  return result;
}

Value praiseItem(const Value& comment, const std::string& praiser, const std::string& author,
                 const ServerContext& context, std::int64_t time) {
  Value item = Value::object();
  item["id"] = comment.value("id", Value(""));
  item["bookid"] = comment.value("bookid", Value(""));
  item["userid"] = praiser;
  item["nickname"] = context.people().nickname(praiser);
  item["head"] = context.people().head(praiser);
  item["user_lv_title"] = context.people().levelTitle(praiser);
  item["user_title"] = context.people().title(praiser);
  item["target_userid"] = author;
  item["target_nickname"] = context.people().nickname(author);
  item["content"] = comment.value("content", Value(""));
  item["title"] = bookTitle(context, foundation::stringValue(comment, "bookid"));
  item["event_time"] = time;
  return item;
}

MessageItems comicPraiseMessages(const std::string& user, ServerContext& context) {
  MessageItems result;
  const FixtureData& data = context.fixtures();
  for (const Value& comment : userComicComments(user, context)) {
    const std::string commentId = foundation::stringValue(comment, "id");
    for (const std::string& praiserId : context.comicComments().praisersOf(commentId)) {
      if (!context.people().knows(praiserId) || praiserId == user) continue;
      result.ids.push_back(commentId + "/" + praiserId);
      result.items.push_back(praiseItem(comment, praiserId, user, context, FixtureData::kReferenceTime + 60));
    }
    const FixtureComment* fixture = nullptr;
    for (const FixtureComment& each : data.comments()) {
      if (each.id == commentId) fixture = &each;
    }
    const int fixturePraises = fixture ? fixture->praiseCount / kFixturePraiseStep : 0;
    for (int i = 0; i < fixturePraises; ++i) {
      const std::string& praiser = otherUser(data, user, 1 + i % 5).id;
      result.ids.push_back(commentId + "/f" + std::to_string(i));
      result.items.push_back(praiseItem(comment, praiser, user, context, fixture->time + 600 * (i + 1)));
    }
  }
  return result;
}

int noticeCount(const ServerContext& context) {
  const std::string set = context.setting("notices.count");
  return set.empty() ? kSystemNotices * context.fixtures().dataScale() : std::max(0, std::atoi(set.c_str()));
}

MessageItems systemNotices(const std::string& user, const ServerContext& context) {
  MessageItems result;
  const FixtureData& data = context.fixtures();
  const int count = noticeCount(context);
  for (int n = 0; n < count; ++n) {
    const int kind = 1 + n % 4;
    const FixtureBook& book = kind == 3 ? data.novels()[static_cast<std::size_t>(n) % data.novels().size()]
                                        : data.comics()[static_cast<std::size_t>(n) % data.comics().size()];
    Value notice = Value::object();
    notice["id"] = "91" + user + std::to_string(10 + n);
    notice["title"] = kind == 2 ? "活动公告" : "新作推荐：" + book.title;
    notice["content"] = kind == 2 ? "本周阅读活动开始啦，完成任务即可领取奖励。"
                                  : "《" + book.title + "》已更新，快来看看吧！";
    notice["time"] = std::to_string(FixtureData::kReferenceTime - n * 7200);
    notice["thumb"] = FixturePictures::coverPath(book.id);
    notice["data_type"] = std::to_string(kind);
    notice["data_value"] = kind == 2 ? context.rootURL(ServerRole::comic) + "activity/" + std::to_string(n) : book.id;
    notice["data_id"] = "0";
    notice["event"] = "0";
    notice["type"] = "1";
    result.ids.push_back(notice["id"].get<std::string>());
    result.items.push_back(std::move(notice));
  }
  return result;
}

Value fixtureMessage(const std::string& writer, const ServerContext& context, const std::string& id,
                     const std::string& bookId, const std::string& content, std::int64_t time) {
  Value item = Value::object();
  item["id"] = id;
  item["bookid"] = bookId;
  item["content"] = content;
  item["creat_at"] = std::to_string(time);
  item["floor_id"] = "0";
  item["mes_id"] = "0";
  item["user_type"] = "0";
  item["title"] = bookTitle(context, bookId);
  return withCommenterFields(item, writer, context);
}

MessageItems novelMessages(const std::string& user, const ServerContext& context, MessageList list) {
  MessageItems result;
  const FixtureData& data = context.fixtures();
  // The novel threads are the fixture readers' history; an account opened
  // since the start has none.
  if (!data.user(user)) return result;
  const auto& novels = data.novels();
  const int count = (list == MessageList::novelReplies ? 4 : list == MessageList::novelComments ? 5 : 3) *
                    data.dataScale();
  for (int n = 0; n < count; ++n) {
    const FixtureBook& novel = novels[static_cast<std::size_t>(messageUserIndex(user) + n) % novels.size()];
    const std::int64_t time = FixtureData::kReferenceTime - n * 5400;
    const std::string mineId = "83" + user + std::to_string(10 + n);
    Value mine = fixtureMessage(user, context, mineId, novel.id, "这本小说越看越上头[喵-大笑]", time - 3600);
    if (list == MessageList::novelComments) {
      mine["reply_count"] = std::to_string(n % 3);
      mine["reply"] = "0";
      result.ids.push_back(mineId);
      result.items.push_back(std::move(mine));
      continue;
    }
    const FixtureUser& other = otherUser(data, user, 1 + n);
    if (list == MessageList::novelPraises) {
      result.ids.push_back(mineId + "/" + other.id);
      result.items.push_back(praiseItem(mine, other.id, user, context, time));
      continue;
    }
    const std::string replyId = "84" + user + std::to_string(10 + n);
    Value reply = fixtureMessage(other.id, context, replyId, novel.id, "同感！作者快更新吧", time);
    reply["reply"] = mineId;
    reply["reply_data"] = answeredComment(mine);
    result.ids.push_back(replyId);
    result.items.push_back(std::move(reply));
  }
  return result;
}

// A plaza comment or reply as the plaza message lists send it; floor is
// the number of the floor it is on.
Value plazaMessage(const std::string& id, const std::string& workID, const std::string& userid,
                   const std::string& username, const std::string& content, long long time, int floor,
                   const ServerContext& context) {
  Value item = Value::object();
  item["id"] = id;
  item["bookid"] = workID;
  item["content"] = content;
  item["creat_at"] = std::to_string(time);
  item["floor_id"] = "0";
  item["mes_id"] = "0";
  item["user_type"] = "0";
  item["userid"] = userid;
  item["username"] = context.people().knows(userid) ? context.people().nickname(userid) : username;
  item["head"] = context.people().head(userid);
  // Shown as this number plus 1.
  item["m_floor_id"] = std::to_string(std::max(0, floor - 1));
  return item;
}

// From the plaza's work store, the user's works newest first and each
// work's latest floors first: the comments others wrote on the user's works,
// or the replies others wrote to the user's comments.
MessageItems plazaMessages(const std::string& user, const ServerContext& context, MessageList list,
                           PlazaWorkStore& store) {
  const bool works = list == MessageList::plazaWorks;
  const std::size_t limit = (works ? kPlazaCommentMessages : kPlazaReplyMessages) *
                            static_cast<std::size_t>(context.fixtures().dataScale());
  MessageItems result;
  auto lock = store.lock(context.fixtures());
  for (const PlazaWork* work : store.works()) {
    if (work->userid != user) continue;
    const std::vector<PlazaFloor>& floors = store.floors(work->id);
    for (auto floor = floors.rbegin(); floor != floors.rend() && result.ids.size() < limit; ++floor) {
      if (works) {
        if (floor->userid == user) continue;
        result.ids.push_back(floor->id);
        result.items.push_back(plazaMessage(floor->id, work->id, floor->userid, floor->username, floor->content,
                                            floor->time, floor->number, context));
        continue;
      }
      if (floor->userid != user) continue;
      for (auto reply = floor->replies.rbegin(); reply != floor->replies.rend() && result.ids.size() < limit;
           ++reply) {
        if (reply->userid == user) continue;
        Value item = plazaMessage(reply->id, work->id, reply->userid, reply->username, reply->content, reply->time,
                                  floor->number, context);
        item["reply"] = floor->id;
        result.ids.push_back(reply->id);
        result.items.push_back(std::move(item));
      }
    }
    if (result.ids.size() >= limit) break;
  }
  return result;
}

class MessageArea {
 public:
  explicit MessageArea(std::shared_ptr<PlazaWorkStore> plazaStore) : _plazaStore(std::move(plazaStore)) {}

  MessageItems items(const std::string& user, ServerContext& context, MessageList list) const {
    switch (list) {
      case MessageList::notices:
        return systemNotices(user, context);
      case MessageList::comicReplies:
        return comicReplyMessages(user, context);
      case MessageList::comicComments:
        return comicCommentMessages(user, context);
      case MessageList::comicPraises:
        return comicPraiseMessages(user, context);
      case MessageList::novelReplies:
      case MessageList::novelComments:
      case MessageList::novelPraises:
        return novelMessages(user, context, list);
      case MessageList::plazaWorks:
      case MessageList::plazaReplies:
        return plazaMessages(user, context, list, *_plazaStore);
    }
    return {};
  }

  std::int64_t unread(const std::string& user, ServerContext& context, MessageList list) const {
    const MessageItems all = items(user, context, list);
    return std::count_if(all.ids.begin(), all.ids.end(),
                         [&](const std::string& id) { return !_marks.isRead(user, list, id); });
  }

  DevReply count(const DevRequest& request, ServerContext& context, std::vector<MessageList> lists) const {
    std::int64_t total = 0;
    if (const std::optional<std::string> user = messageUser(request, context)) {
      for (MessageList list : lists) total += unread(*user, context, list);
    }
    return DevReply::success(Value{{"new_num", total}});
  }

  DevReply page(const DevRequest& request, ServerContext& context, MessageList list) {
    MessageItems all;
    const std::optional<std::string> user = messageUser(request, context);
    if (user) all = items(*user, context, list);
    // The lists end on the empty page after their last rows.
    const ListPage page = ListPage::of(all.items.size(), request.param("start"), kMessagePageSize, context,
                                       ListPage::EndForm::emptyPage);
    const std::size_t from = page.from();
    const std::size_t to = page.to();
    Value data = Value::object();
    data["data"] = Value::array();
    data["start"] = std::to_string(from);
    data["cdn"] = context.imageURL("");
    for (std::size_t i = from; i < to; ++i) {
      Value item = all.items[i];
      refreshPersonFields(item, context);
      if (foundation::hasKey(item, "reply_data")) refreshPersonFields(item["reply_data"], context);
      item["read_state"] = _marks.isRead(*user, list, all.ids[i]) ? "1" : "0";
      data["data"].push_back(std::move(item));
    }
    // The works list ends where "end" meets "start"; the others at "end" 0.
    if (list == MessageList::plazaWorks) {
      data["end"] = std::to_string(page.ends() ? from : page.next());
    } else {
      data["end"] = static_cast<std::int64_t>(page.next());
    }
    if (user && to > from) {
      _marks.markRead(*user, list, std::vector<std::string>(all.ids.begin() + static_cast<std::ptrdiff_t>(from),
                                                               all.ids.begin() + static_cast<std::ptrdiff_t>(to)));
    }
    return page.reply(data);
  }

 private:
  std::shared_ptr<PlazaWorkStore> _plazaStore;
  MessageReadMarks _marks;
};

void routeCount(RequestRouter& router, const std::shared_ptr<MessageArea>& area, ServerRole role,
                const char* controller, const char* action, std::vector<MessageList> lists) {
  router.action(role, controller, action, [area, lists](const DevRequest& request, ServerContext& context) {
    return area->count(request, context, lists);
  }).method("GET");
}

void routePage(RequestRouter& router, const std::shared_ptr<MessageArea>& area, ServerRole role,
               const char* controller, const char* action, MessageList list) {
  router.action(role, controller, action, [area, list](const DevRequest& request, ServerContext& context) {
    return area->page(request, context, list);
  }).method("GET");
}

DevReply reportComicComment(const DevRequest& request, ServerContext&) {
  if (request.param("commentid").empty()) return DevReply::failure(2, "评论不存在");
  return DevReply::success(Value::object(), "举报成功");
}

}  // namespace

void registerMessageRequests(RequestRouter& router, const std::shared_ptr<PlazaWorkStore>& plazaStore) {
  auto area = std::make_shared<MessageArea>(plazaStore);
  const ServerRole comic = ServerRole::comic;
  const ServerRole novel = ServerRole::novel;
  routeCount(router, area, comic, "SystemNotice", "get_system_notice_new_state", {MessageList::notices});
  routeCount(router, area, comic, "Comment", "get_comment_new_state", {MessageList::comicReplies});
  routeCount(router, area, comic, "Comment", "get_comment_prais_new_state", {MessageList::comicPraises});
  routeCount(router, area, novel, "BookComment", "get_comment_new_state", {MessageList::novelReplies});
  routeCount(router, area, novel, "BookComment", "get_comment_prais_new_state", {MessageList::novelPraises});
  routeCount(router, area, comic, "Plaza_2_9/PlazaComment", "get_comment_new_state",
             {MessageList::plazaWorks, MessageList::plazaReplies});
  routeCount(router, area, comic, "Plaza/PlazaComment", "plaza_get_comment_new_state",
             {MessageList::plazaWorks, MessageList::plazaReplies});
  routePage(router, area, comic, "SystemNotice", "get_system_notice", MessageList::notices);
  routePage(router, area, comic, "Comment", "get_comment_reply_user", MessageList::comicReplies);
  routePage(router, area, comic, "Comment", "get_comment_user", MessageList::comicComments);
  routePage(router, area, comic, "Comment", "get_comment_praise_list", MessageList::comicPraises);
  routePage(router, area, novel, "BookComment", "get_comment_reply_user", MessageList::novelReplies);
  routePage(router, area, novel, "BookComment", "get_comment_user", MessageList::novelComments);
  routePage(router, area, novel, "BookComment", "get_comment_praise_list", MessageList::novelPraises);
  routePage(router, area, comic, "Plaza/PlazaComment", "plaza_get_comment_user", MessageList::plazaWorks);
  routePage(router, area, comic, "Plaza/PlazaComment", "plaza_get_comment_reply_user", MessageList::plazaReplies);
  router.action(comic, "Comment", "report_comment", reportComicComment).method("POST");
}

}  // namespace devserver
