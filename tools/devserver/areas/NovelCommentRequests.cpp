// The novel comments ("BookComment"): a book's comment list, its hot list
// and hot count, the author zone, one comment's replies, and the writes:
// comments, replies, praises, deletions and reports.
//
// Fixture comments are made from the fixture novels the same way every
// time. For novel 5001 + i: 3 + i % 4 comments, newest first, the one at
// position n with (n * 11) % 40 praises and n % 3 replies; the author zone
// holds one entry answering the newest comment and one notice. Comments with
// 10 or more praises are hot.
//
// Writes need a fixture user's id as "userid" and are kept per book for the
// life of the registration: new comments go on top of the list, replies at
// the end of their thread; a user may delete only what they wrote.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/CommentListReplies.h"
#include "tools/devserver/areas/CommentPraises.h"
#include "tools/devserver/areas/CommenterFields.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kNovelCommentPageSize = 10;
constexpr std::size_t kNovelReplyPageSize = 10;
constexpr int kNovelHotPraises = 10;

const char* const kNovelCommentTexts[] = {"文笔很好，期待更新", "这一章看哭了", "男主好帅",
                                          "伏笔埋得真深",       "求加更！",     "追到最新了"};
const char* const kNovelReplyTexts[] = {"同感！", "+1，蹲更新", "楼主说得对"};

// Everything written through the requests, per registration.
struct NovelCommentStore {
  std::mutex mutex;
  std::set<std::string> deleted;
  std::map<std::string, std::vector<Value>> writtenComments;  // book id -> newest first
  std::map<std::string, std::vector<Value>> writtenReplies;   // main comment id -> oldest first
  CommentPraises praises;
  int nextId = 1;
};

int novelCommentBookIndex(const FixtureBook& book) { return std::max(0, std::atoi(book.id.c_str()) - 5001); }

Value novelCommentRecord(const std::string& userId, const ServerContext& context) {
  Value item = withCommenterFields(Value::object(), userId, context);
  item["user_type"] = "0";
  return item;
}

std::vector<Value> fixtureNovelComments(const FixtureBook& book, const ServerContext& context) {
  const FixtureData& data = context.fixtures();
  std::vector<Value> items;
  const int count = 3 + novelCommentBookIndex(book) % 4;
  for (int i = 0; i < count; ++i) {
    const FixtureUser& user =
        data.users()[static_cast<std::size_t>(i + novelCommentBookIndex(book)) % data.users().size()];
    Value item = novelCommentRecord(user.id, context);
    item["id"] = "7" + book.id + std::to_string(i);
    item["content"] = kNovelCommentTexts[static_cast<std::size_t>(i) % std::size(kNovelCommentTexts)];
    item["creat_at"] = std::to_string(book.updateTime - (i + 1) * 4 * 3600);
    item["support"] = std::to_string((i * 11) % 40);
    item["reply_count"] = std::to_string(i % 3);
    items.push_back(item);
  }
  return items;
}

// The fixture replies of a fixture comment ("reply_count" of them).
std::vector<Value> fixtureNovelReplies(const Value& comment, const ServerContext& context) {
  std::vector<Value> replies;
  const auto& users = context.fixtures().users();
  const int count = static_cast<int>(foundation::integerValue(comment, "reply_count"));
  const std::string id = foundation::stringValue(comment, "id");
  for (int i = 0; i < count; ++i) {
    Value reply = novelCommentRecord(users[static_cast<std::size_t>(i + 2) % users.size()].id, context);
    reply["id"] = "8" + id + std::to_string(i);
    reply["cid"] = id;
    reply["target_userid"] = foundation::stringValue(comment, "userid");
    reply["target_username"] = foundation::stringValue(comment, "username");
    reply["content"] = kNovelReplyTexts[static_cast<std::size_t>(i) % std::size(kNovelReplyTexts)];
    reply["creat_at"] = std::to_string(foundation::integerValue(comment, "creat_at") + (i + 1) * 600);
    replies.push_back(reply);
  }
  return replies;
}

class NovelCommentRequests {
 public:
  explicit NovelCommentRequests(std::shared_ptr<NovelCommentStore> store) : _store(std::move(store)) {}

  DevReply list(const DevRequest& request, ServerContext& context) const {
    const FixtureBook* book = context.fixtures().novel(request.param("bid"));
    if (!book) return unknownNovel();
    std::lock_guard lock(_store->mutex);
    const std::vector<Value> comments = commentsOf(*book, context, request.param("userid"));
    if (request.param("type") == "1") return namedCommentReply(comments, request.param("commentid"));
    return commentPageReply(comments, request.param("start"), kNovelCommentPageSize, context);
  }

  DevReply hotList(const DevRequest& request, ServerContext& context) const {
    const FixtureBook* book = context.fixtures().novel(request.param("bid"));
    if (!book) return unknownNovel();
    std::lock_guard lock(_store->mutex);
    const std::vector<Value> hot = hotOf(*book, context, request.param("userid"));
    const ListPage page = ListPage::of(hot.size(), request.param("start"), kNovelCommentPageSize, context);
    return page.reply(page.data(hot));
  }

  DevReply hotCount(const DevRequest& request, ServerContext& context) const {
    const FixtureBook* book = context.fixtures().novel(request.param("bookid"));
    if (!book) return unknownNovel();
    std::lock_guard lock(_store->mutex);
    return DevReply::success(Value{{"hot_num", std::to_string(hotOf(*book, context, "0").size())}});
  }

  DevReply authorZone(const DevRequest& request, ServerContext& context) const {
    const FixtureBook* book = context.fixtures().novel(request.param("bid"));
    if (!book) return unknownNovel();
    std::lock_guard lock(_store->mutex);
    const std::vector<Value> entries = authorEntriesOf(*book, context);
    const ListPage page = ListPage::of(entries.size(), request.param("start"), kNovelCommentPageSize, context);
    return page.reply(page.data(entries));
  }

  DevReply write(const DevRequest& request, ServerContext& context) const {
    const std::string userId = request.param("userid");
    if (!context.people().isAccount(userId)) return notLoggedIn();
    const FixtureBook* book = context.fixtures().novel(request.param("bid"));
    if (!book) return unknownNovel();
    if (request.param("content").empty()) return DevReply::failure(4, "评论内容不能为空");
    std::lock_guard lock(_store->mutex);
    Value item = novelCommentRecord(userId, context);
    item["id"] = "9" + book->id + std::to_string(_store->nextId++);
    item["content"] = request.param("content");
    item["creat_at"] = std::to_string(context.clock().writeTime());
    item["support"] = "0";
    item["reply_count"] = "0";
    _store->writtenComments[book->id].insert(_store->writtenComments[book->id].begin(), item);
    return DevReply::success(item, "评论成功");
  }

  DevReply praise(const DevRequest& request, ServerContext& context) const {
    if (!context.people().isAccount(request.param("userid"))) return notLoggedIn();
    std::lock_guard lock(_store->mutex);
    const std::string commentId = request.param("commentid");
    if (request.param("type") == "1") {
      if (!_store->praises.add(commentId, request.param("userid"))) return DevReply::failure(5, "已经赞过了");
    } else if (!_store->praises.remove(commentId, request.param("userid"))) {
      return DevReply::failure(5, "还没有赞过");
    }
    return DevReply::success(Value::object());
  }

  DevReply replies(const DevRequest& request, ServerContext& context) const {
    std::lock_guard lock(_store->mutex);
    const Value* comment = findComment(request.param("id"), context);
    if (!comment) return DevReply::failure(2, "评论不存在");
    const std::vector<Value> all = repliesOf(*comment, context);
    const std::string type = request.param("type");
    const auto position =
        static_cast<std::size_t>(std::max<std::int64_t>(0, foundation::integerValue(Value(request.param("start")))));
    if (type == "0") {
      // An earlier page: "end" is how many came, "0" at the top.
      const std::size_t to = std::min(position, all.size());
      const std::size_t from = to > kNovelReplyPageSize ? to - kNovelReplyPageSize : 0;
      Value data = Value::object();
      data["data"] = Value::array();
      for (std::size_t i = from; i < to; ++i) data["data"].push_back(all[i]);
      data["start"] = std::to_string(from);
      data["end"] = std::to_string(to - from);
      return DevReply::success(data);
    }
    std::size_t from = position;
    if (type == "3") {
      // Opens at the named entry, a few replies before it.
      std::size_t at = 0;
      for (std::size_t i = 0; i < all.size(); ++i) {
        if (foundation::stringValue(all[i], "id") == request.param("start")) at = i;
      }
      from = at > 2 ? at - 2 : 0;
    }
    // Later pages: where the next one starts, "0" at the end.
    const ListPage page = ListPage::of(all.size(), static_cast<std::int64_t>(from), kNovelReplyPageSize, context);
    return page.reply(page.data(all));
  }

  DevReply writeReply(const DevRequest& request, ServerContext& context) const {
    const std::string userId = request.param("userid");
    if (!context.people().isAccount(userId)) return notLoggedIn();
    if (request.param("content").empty()) return DevReply::failure(4, "回复内容不能为空");
    std::lock_guard lock(_store->mutex);
    const Value* main = findComment(request.param("mid"), context);
    if (!main) return DevReply::failure(2, "评论不存在");
    Value reply = novelCommentRecord(userId, context);
    reply["id"] = "9" + std::to_string(_store->nextId++);
    reply["cid"] = request.param("cid");
    reply["content"] = request.param("content");
    reply["creat_at"] = std::to_string(context.clock().writeTime());
    // The answered one: the main comment, or the reply named by "cid".
    reply["target_userid"] = foundation::stringValue(*main, "userid");
    reply["target_username"] = foundation::stringValue(*main, "username");
    if (request.param("cid") != request.param("mid")) {
      for (const Value& other : repliesOf(*main, context)) {
        if (foundation::stringValue(other, "id") == request.param("cid")) {
          reply["target_userid"] = foundation::stringValue(other, "userid");
          reply["target_username"] = foundation::stringValue(other, "username");
        }
      }
    }
    _store->writtenReplies[request.param("mid")].push_back(reply);
    return DevReply::success(reply, "回复成功");
  }

  DevReply remove(const DevRequest& request, ServerContext& context) const {
    if (!context.people().isAccount(request.param("userid"))) return notLoggedIn();
    std::lock_guard lock(_store->mutex);
    const std::string id = request.param("commentid");
    if (const Value* comment = findComment(id, context)) {
      if (foundation::stringValue(*comment, "userid") != request.param("userid")) return notOwner();
      _store->deleted.insert(id);
      return DevReply::success(Value{{"reply", "0"}}, "删除成功");
    }
    if (const Value* reply = findReply(id, context)) {
      if (foundation::stringValue(*reply, "userid") != request.param("userid")) return notOwner();
      _store->deleted.insert(id);
      return DevReply::success(Value{{"reply", "1"}}, "删除成功");
    }
    return DevReply::failure(2, "评论不存在");
  }

  DevReply report(const DevRequest& request, ServerContext& context) const {
    if (!context.people().isAccount(request.param("userid"))) return notLoggedIn();
    if (request.param("commentid").empty()) return DevReply::failure(2, "评论不存在");
    return DevReply::success(Value::object(), "举报成功");
  }

 private:
  static DevReply unknownNovel() { return DevReply::failure(1, "小说不存在"); }
  static DevReply notLoggedIn() { return DevReply::failure(3, "请先登录"); }
  static DevReply notOwner() { return DevReply::failure(6, "只能删除自己的评论"); }

  bool isDeleted(const Value& item) const { return _store->deleted.count(foundation::stringValue(item, "id")) > 0; }

  // The book's comments, newest first, with the praises and replies kept so
  // far; "is_praise" is the given user's.
  std::vector<Value> commentsOf(const FixtureBook& book, const ServerContext& context,
                                const std::string& userid) const {
    std::vector<Value> all;
    if (auto written = _store->writtenComments.find(book.id); written != _store->writtenComments.end()) {
      all = written->second;
    }
    for (const Value& item : fixtureNovelComments(book, context)) all.push_back(item);
    std::vector<Value> shown;
    for (Value item : all) {
      if (isDeleted(item)) continue;
      refreshPersonFields(item, context);
      const std::string id = foundation::stringValue(item, "id");
      item["support"] = std::to_string(foundation::integerValue(item, "support") + _store->praises.count(id));
      item["is_praise"] = _store->praises.has(id, userid) ? "1" : "0";
      item["reply_count"] = std::to_string(repliesOf(item, context).size());
      item["bid"] = book.id;
      item["bookid"] = book.id;
      item["top_index"] = "0";
      shown.push_back(item);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i]["floor_id"] = std::to_string(shown.size() - i);
    return shown;
  }

  std::vector<Value> hotOf(const FixtureBook& book, const ServerContext& context, const std::string& userid) const {
    std::vector<Value> hot;
    for (const Value& item : commentsOf(book, context, userid)) {
      if (foundation::integerValue(item, "support") >= kNovelHotPraises) hot.push_back(item);
    }
    std::stable_sort(hot.begin(), hot.end(), [](const Value& a, const Value& b) {
      return foundation::integerValue(a, "support") > foundation::integerValue(b, "support");
    });
    return hot;
  }

  std::vector<Value> repliesOf(const Value& comment, const ServerContext& context) const {
    std::vector<Value> replies;
    const std::string id = foundation::stringValue(comment, "id");
    if (id.starts_with("7")) replies = fixtureNovelReplies(comment, context);
    if (auto written = _store->writtenReplies.find(id); written != _store->writtenReplies.end()) {
      replies.insert(replies.end(), written->second.begin(), written->second.end());
    }
    std::erase_if(replies, [&](const Value& item) { return isDeleted(item); });
    for (Value& reply : replies) refreshPersonFields(reply, context);
    return replies;
  }

  std::vector<Value> authorEntriesOf(const FixtureBook& book, const ServerContext& context) const {
    const std::vector<Value> comments = commentsOf(book, context, "0");
    auto entry = [&](const std::string& id, const std::string& content, std::int64_t time) {
      Value item = Value::object();
      item["id"] = id;
      item["bookid"] = book.id;
      item["userid"] = book.authorId;
      item["username"] = context.people().nickname(book.authorId);
      item["head"] = context.people().head(book.authorId);
      item["content"] = content;
      item["creat_at"] = std::to_string(time);
      item["user_type"] = "1";
      item["mes_id"] = "0";
      item["reply"] = "0";
      item["reply_count"] = "0";
      return item;
    };
    std::vector<Value> entries;
    if (!comments.empty()) {
      Value answer = entry("6" + book.id + "1", "谢谢喜欢，下一章周末就来！", book.updateTime - 3600);
      answer["mes_id"] = "1";
      answer["reply"] = comments.front()["id"];
      answer["reply_data"] = comments.front();
      answer["reply_count"] = comments.front()["reply_count"];
      entries.push_back(answer);
    }
    entries.push_back(entry("6" + book.id + "2", "《" + book.title + "》每周更新，欢迎留言。", book.updateTime - 86400));
    std::erase_if(entries, [&](const Value& item) { return isDeleted(item); });
    return entries;
  }

  // A live comment of any novel by its id; the pointer lives as long as the
  // cache entry, which is the lock's scope.
  const Value* findComment(const std::string& id, const ServerContext& context) const {
    if (id.empty()) return nullptr;
    for (const auto& [bookId, written] : _store->writtenComments) {
      if (const Value* found = findLive(written, id)) return found;
    }
    // Fixture ids are "7" + book id + position.
    if (id.size() < 6 || id[0] != '7') return nullptr;
    const FixtureBook* book = context.fixtures().novel(id.substr(1, 4));
    if (!book) return nullptr;
    return findLive(fixtureNovelComments(*book, context), id);
  }

  const Value* findReply(const std::string& id, const ServerContext& context) const {
    for (const auto& [mainId, written] : _store->writtenReplies) {
      if (const Value* found = findLive(written, id)) return found;
    }
    // Fixture reply ids are "8" + comment id + position.
    if (id.size() < 2 || id[0] != '8') return nullptr;
    const Value* main = findComment(id.substr(1, id.size() - 2), context);
    if (!main) return nullptr;
    return findLive(fixtureNovelReplies(*main, context), id);
  }

  // The item of items with the id unless it is deleted, cached.
  const Value* findLive(const std::vector<Value>& items, const std::string& id) const {
    for (const Value& item : items) {
      if (foundation::stringValue(item, "id") == id && !isDeleted(item)) return cache(item);
    }
    return nullptr;
  }

  const Value* cache(const Value& item) const {
    _found = item;
    return &_found;
  }

  std::shared_ptr<NovelCommentStore> _store;
  mutable Value _found;
};

}  // namespace

void registerNovelCommentRequests(RequestRouter& router) {
  auto requests = std::make_shared<NovelCommentRequests>(std::make_shared<NovelCommentStore>());
  using CommentHandler = DevReply (NovelCommentRequests::*)(const DevRequest&, ServerContext&) const;
  const auto route = [&router, requests](const char* action, const char* method, CommentHandler handler) {
    router
        .action(ServerRole::novel, "BookComment", action,
                [requests, handler](const DevRequest& request, ServerContext& context) {
                  return ((*requests).*handler)(request, context);
                })
        .method(method);
  };
  route("get_comment", "GET", &NovelCommentRequests::list);
  route("get_hot_comment", "GET", &NovelCommentRequests::hotList);
  route("get_hot_comment_num", "GET", &NovelCommentRequests::hotCount);
  route("get_author_comment", "GET", &NovelCommentRequests::authorZone);
  route("get_comment_reply", "GET", &NovelCommentRequests::replies);
  route("write_comment", "POST", &NovelCommentRequests::write);
  route("write_reply", "POST", &NovelCommentRequests::writeReply);
  route("give_comment_praise", "POST", &NovelCommentRequests::praise);
  route("del_comment", "POST", &NovelCommentRequests::remove);
  route("report_comment", "POST", &NovelCommentRequests::report);
}

}  // namespace devserver
