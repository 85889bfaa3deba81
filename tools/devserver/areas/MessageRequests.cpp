// The message centre: the unread counts ("..._new_state"), the system notices,
// the replies to a user's comments and the user's own comments ("Comment" on
// the comic server, "BookComment" on the novel server), the praises of the
// user's comments and the plaza comment messages.
//
// Comment messages come from the comment stores (the comic comment store and
// the novel comments), so a reply or a praise that another user gives one of
// the user's comments while the server runs becomes a new message and raises
// the count. For the user 10n (101 to 106), on either server:
// - the replies are the replies of other users in the threads of the user's
//   comments, as the threads list them (their floors, their times), newest
//   first; the user's comments are the fixture ones and those written
//   through the servers, newest first; the praises, newest first, those
//   given through the servers at the time given, and one fixture praise per
//   50 (a novel comment: per 10) of a comment's own count, by the readers
//   after its writer, none of whom praised it twice;
// - 12 system notices (an account opened since the start gets the notices
//   and the messages of what it did on the servers);
// - at a data scale of N, N times as many notices, novel comments and plaza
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
#include <functional>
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
#include "tools/devserver/areas/NovelComments.h"
#include "tools/devserver/areas/PlazaWorkStore.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kMessagePageSize = 10;
// A fixture praiser per so many of a comment's own praises.
constexpr int kComicPraisesPerStep = 50;
constexpr int kNovelPraisesPerStep = 10;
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

// The reader step places after the writer (the readers in a ring).
const FixtureUser& readerAfter(const FixtureData& data, const std::string& writer, int step) {
  const auto& users = data.users();
  const auto found = std::find_if(users.begin(), users.end(), [&](const FixtureUser& user) { return user.id == writer; });
  const auto writerIndex = static_cast<std::size_t>(found == users.end() ? 0 : found - users.begin());
  return users[(writerIndex + static_cast<std::size_t>(step)) % users.size()];
}

std::string bookTitle(const ServerContext& context, const std::string& bookId) {
  const FixtureBook* book = context.fixtures().book(bookId);
  return book ? book->title : std::string();
}

void newestFirst(MessageItems& messages, const char* timeKey) {
  std::vector<std::size_t> order(messages.items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return foundation::integerValue(messages.items[a], timeKey) > foundation::integerValue(messages.items[b], timeKey);
  });
  MessageItems sorted;
  for (std::size_t i : order) {
    sorted.items.push_back(std::move(messages.items[i]));
    sorted.ids.push_back(std::move(messages.ids[i]));
  }
  messages = std::move(sorted);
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

// The user's novel comments as the comment lists send them, newest first.
std::vector<Value> userNovelComments(const std::string& user, const ServerContext& context,
                                     const NovelComments& novelComments) {
  std::vector<Value> comments = novelComments.commentsBy(user, context);
  std::stable_sort(comments.begin(), comments.end(), [](const Value& a, const Value& b) {
    return foundation::integerValue(a, "creat_at") > foundation::integerValue(b, "creat_at");
  });
  return comments;
}

Value answeredComment(const Value& comment) {
  Value answered = Value::object();
  for (const char* key : {"id", "content", "creat_at", "floor_id", "head", "username", "userid", "user_type",
                          "reply_count"}) {
    if (const Value* value = foundation::find(comment, key)) answered[key] = *value;
  }
  return answered;
}

// The replies of others in the threads of the user's comments, as the
// threads list them, newest first.
MessageItems replyMessages(const std::string& user, const ServerContext& context, const std::vector<Value>& comments,
                           const std::function<std::vector<Value>(const std::string& commentId)>& threadOf) {
  MessageItems result;
  for (const Value& comment : comments) {
    const std::string commentId = foundation::stringValue(comment, "id");
    const std::string bookId = foundation::stringValue(comment, "bookid");
    for (const Value& reply : threadOf(commentId)) {
      if (foundation::stringValue(reply, "userid") == user) continue;
      Value item = reply;
      item["bookid"] = bookId;
      item["reply"] = commentId;
      item["title"] = bookTitle(context, bookId);
      item["mes_id"] = "0";
      item["is_reply_del"] = "0";
      if (!foundation::hasKey(item, "user_type")) item["user_type"] = "0";
      item["reply_count"] = "0";
      item["reply_data"] = answeredComment(comment);
      result.ids.push_back(foundation::stringValue(reply, "id"));
      result.items.push_back(std::move(item));
    }
  }
  newestFirst(result, "creat_at");
  return result;
}

// The user's own comments with the lengths of their threads.
MessageItems commentMessages(const std::vector<Value>& comments) {
  MessageItems result;
  for (Value comment : comments) {
    const std::string commentId = foundation::stringValue(comment, "id");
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

// Who praised the user's comments, each praiser once a comment, newest
// first: those who did through the servers (praisersOf, praisedAt), then
// one reader after the writer per step of the comment's own count
// (ownPraises), an hour apart after the comment.
MessageItems praiseMessages(const std::string& user, const ServerContext& context, const std::vector<Value>& comments,
                            const std::function<std::vector<std::string>(const std::string&)>& praisersOf,
                            const std::function<std::int64_t(const std::string&, const std::string&)>& praisedAt,
                            const std::function<int(const std::string&)>& ownPraises, int praisesPerStep) {
  MessageItems result;
  const FixtureData& data = context.fixtures();
  for (const Value& comment : comments) {
    const std::string commentId = foundation::stringValue(comment, "id");
    std::set<std::string> praised;
    for (const std::string& praiserId : praisersOf(commentId)) {
      if (!context.people().knows(praiserId) || praiserId == user) continue;
      praised.insert(praiserId);
      result.ids.push_back(commentId + "/" + praiserId);
      result.items.push_back(praiseItem(comment, praiserId, user, context, praisedAt(commentId, praiserId)));
    }
    const int fixturePraises = std::min(ownPraises(commentId) / praisesPerStep, static_cast<int>(data.users().size()) - 1);
    const std::int64_t written = foundation::integerValue(comment, "creat_at");
    for (int i = 0; i < fixturePraises; ++i) {
      const std::string& praiser = readerAfter(data, user, 1 + i).id;
      if (!praised.insert(praiser).second) continue;
      result.ids.push_back(commentId + "/f" + std::to_string(i));
      result.items.push_back(praiseItem(comment, praiser, user, context, written + 3600 * (i + 1)));
    }
  }
  newestFirst(result, "event_time");
  return result;
}

int fixtureComicPraises(const ServerContext& context, const std::string& commentId) {
  for (const FixtureComment& each : context.fixtures().comments()) {
    if (each.id == commentId) return each.praiseCount;
  }
  return 0;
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
    notice["time"] = std::to_string(data.referenceTime() - n * 7200);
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
  item["floor_id"] = std::to_string(floor);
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
  MessageArea(std::shared_ptr<PlazaWorkStore> plazaStore, std::shared_ptr<NovelComments> novelComments)
      : _plazaStore(std::move(plazaStore)), _novelComments(std::move(novelComments)) {}

  MessageItems items(const std::string& user, ServerContext& context, MessageList list) const {
    const NovelComments& novel = *_novelComments;
    switch (list) {
      case MessageList::notices:
        return systemNotices(user, context);
      case MessageList::comicReplies:
        return replyMessages(user, context, userComicComments(user, context),
                             [&](const std::string& id) { return comicReplies(id, context); });
      case MessageList::comicComments:
        return commentMessages(userComicComments(user, context));
      case MessageList::comicPraises:
        return praiseMessages(
            user, context, userComicComments(user, context),
            [&](const std::string& id) { return context.comicComments().praisersOf(id); },
            [&](const std::string& id, const std::string& praiser) {
              return context.comicComments().praisedAt(id, praiser);
            },
            [&](const std::string& id) { return fixtureComicPraises(context, id); }, kComicPraisesPerStep);
      case MessageList::novelReplies:
        return replyMessages(user, context, userNovelComments(user, context, novel), [&](const std::string& id) {
          return novel.replies(id, context).value_or(std::vector<Value>());
        });
      case MessageList::novelComments:
        return commentMessages(userNovelComments(user, context, novel));
      case MessageList::novelPraises:
        return praiseMessages(
            user, context, userNovelComments(user, context, novel),
            [&](const std::string& id) { return novel.praisers(id); },
            [&](const std::string& id, const std::string& praiser) { return novel.praisedAt(id, praiser); },
            [&](const std::string& id) {
              // The comment's own count: what the list shows less the praises given here.
              const std::optional<Value> comment = novel.comment(id, context);
              const auto shown = comment ? foundation::integerValue(*comment, "support") : 0;
              return static_cast<int>(shown) - static_cast<int>(novel.praisers(id).size());
            },
            kNovelPraisesPerStep);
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
  std::shared_ptr<NovelComments> _novelComments;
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

void registerMessageRequests(RequestRouter& router, const std::shared_ptr<PlazaWorkStore>& plazaStore,
                             const std::shared_ptr<NovelComments>& novelComments) {
  auto area = std::make_shared<MessageArea>(plazaStore, novelComments);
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
