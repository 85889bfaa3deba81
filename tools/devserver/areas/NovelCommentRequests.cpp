// The novel comments ("BookComment"): a book's comment list, its hot list
// and hot count, the author zone, one comment's replies, and the writes:
// comments, replies, praises, deletions and reports. What they serve and
// keep is the one store of NovelComments.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/CommentListReplies.h"
#include "tools/devserver/areas/NovelComments.h"

namespace devserver {

using foundation::Value;

namespace {

// Shared by the comment list, the hot list and the author zone, so a change here resizes all
// three.
constexpr std::size_t kNovelCommentPageSize = 10;
constexpr std::size_t kNovelReplyPageSize = 10;

// Handlers for the routes registered at the end. The reads ask for no login; the five writes check
// the account before anything else, so a request wrong in several ways gets code 3 first. Failure
// codes: 1 unknown novel, 2 unknown comment, 3 not logged in, 4 empty content, 5 praise state
// unchanged, 6 not the owner. The handlers can be const because they change only what the shared
// pointer points to.
class NovelCommentRequests {
 public:
  explicit NovelCommentRequests(std::shared_ptr<NovelComments> store) : _store(std::move(store)) {}

  // The whole list is built first and then cut, because both forms of the answer need it: type "1"
  // looks for the comment named by "commentid", while other types return the page at "start". The
  // user id only decides which comments are marked as praised by the viewer.
  DevReply list(const DevRequest& request, ServerContext& context) const {
    const FixtureBook* book = context.fixtures().novel(request.param("bid"));
    if (!book) return unknownNovel();
    const std::vector<Value> comments = _store->comments(*book, context, request.param("userid"));
    if (request.param("type") == "1") return namedCommentReply(comments, request.param("commentid"));
    return commentPageReply(comments, request.param("start"), kNovelCommentPageSize, context);
  }

  DevReply hotList(const DevRequest& request, ServerContext& context) const {
    const FixtureBook* book = context.fixtures().novel(request.param("bid"));
    if (!book) return unknownNovel();
    const std::vector<Value> hot = _store->hot(*book, context, request.param("userid"));
    const ListPage page = ListPage::of(hot.size(), request.param("start"), kNovelCommentPageSize, context);
    return page.reply(page.data(hot));
  }

  // Reads the book from "bookid", where the list requests use "bid". The count does not depend on
  // the viewer, so the user id is a plain "0".
  DevReply hotCount(const DevRequest& request, ServerContext& context) const {
    const FixtureBook* book = context.fixtures().novel(request.param("bookid"));
    if (!book) return unknownNovel();
    return DevReply::success(Value{{"hot_num", std::to_string(_store->hot(*book, context, "0").size())}});
  }

  DevReply authorZone(const DevRequest& request, ServerContext& context) const {
    const FixtureBook* book = context.fixtures().novel(request.param("bid"));
    if (!book) return unknownNovel();
    const std::vector<Value> entries = _store->authorEntries(*book, context);
    const ListPage page = ListPage::of(entries.size(), request.param("start"), kNovelCommentPageSize, context);
    return page.reply(page.data(entries));
  }

  // The checks run in the order login, novel, content, and nothing is stored unless all three
  // pass.
  DevReply write(const DevRequest& request, ServerContext& context) const {
    const std::string userId = request.param("userid");
    if (!context.people().isAccount(userId)) return notLoggedIn();
    const FixtureBook* book = context.fixtures().novel(request.param("bid"));
    if (!book) return unknownNovel();
    if (request.param("content").empty()) return DevReply::failure(4, "评论内容不能为空");
    return DevReply::success(_store->write(*book, userId, request.param("content"), context), "评论成功");
  }

  // Type "1" adds a praise and other values take one back. The store's false means that the state
  // did not change, and the message is picked by the direction that was asked for.
  DevReply praise(const DevRequest& request, ServerContext& context) const {
    if (!context.people().isAccount(request.param("userid"))) return notLoggedIn();
    const bool praised = request.param("type") == "1";
    if (!_store->praise(request.param("commentid"), request.param("userid"), praised, context.clock().now())) {
      return DevReply::failure(5, praised ? "已经赞过了" : "还没有赞过");
    }
    return DevReply::success(Value::object());
  }

  // "start" has three meanings, chosen by "type": for "0" it is the position just after the wanted
  // page, for "3" it is the id of an entry, and otherwise it is the position of the page's first
  // reply. A missing or deleted main comment fails with code 2, while a comment without replies
  // gives an empty page.
  DevReply replies(const DevRequest& request, ServerContext& context) const {
    const std::optional<std::vector<Value>> thread = _store->replies(request.param("id"), context);
    if (!thread) return DevReply::failure(2, "评论不存在");
    const std::vector<Value>& all = *thread;
    const std::string type = request.param("type");
    // Negative numbers are raised to 0 before the cast, since they would otherwise wrap to huge
    // unsigned positions. For type "3" the parsed number is not used.
    const auto position =
        static_cast<std::size_t>(std::max<std::int64_t>(0, foundation::integerValue(Value(request.param("start")))));
    if (type == "0") {
      // An earlier page: "end" is how many came, "0" at the top.
      const std::size_t to = std::min(position, all.size());
      // The page ends just before "start". With 30 replies and start 25 it holds positions 15 to
      // 24; with start 4 it holds 0 to 3, and "end" is then "4". The comparison comes before the
      // subtraction because the values are unsigned.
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
      // An id that is not in the thread leaves the place at 0, so the page opens at the top.
      for (std::size_t i = 0; i < all.size(); ++i) {
        if (foundation::stringValue(all[i], "id") == request.param("start")) at = i;
      }
      // An entry at position 7 opens the page at 5; entries at 0 to 2 open it at 0, which also
      // keeps the unsigned subtraction from wrapping.
      from = at > 2 ? at - 2 : 0;
    }
    // Later pages: where the next one starts, "0" at the end.
    const ListPage page = ListPage::of(all.size(), static_cast<std::int64_t>(from), kNovelReplyPageSize, context);
    return page.reply(page.data(all));
  }

  // "mid" names the main comment and "cid" the entry being answered, which may be that comment or
  // one of its replies. No book is passed, as the store finds it from the main comment.
  DevReply writeReply(const DevRequest& request, ServerContext& context) const {
    const std::string userId = request.param("userid");
    if (!context.people().isAccount(userId)) return notLoggedIn();
    if (request.param("content").empty()) return DevReply::failure(4, "回复内容不能为空");
    std::optional<Value> reply =
        _store->writeReply(request.param("mid"), request.param("cid"), userId, request.param("content"), context);
    if (!reply) return DevReply::failure(2, "评论不存在");
    return DevReply::success(std::move(*reply), "回复成功");
  }

  // The store decides whether the id is a comment or a reply and whether the user owns it. The
  // "reply" field tells the client which kind went: "0" for a comment, "1" for a reply.
  DevReply remove(const DevRequest& request, ServerContext& context) const {
    if (!context.people().isAccount(request.param("userid"))) return notLoggedIn();
    switch (_store->remove(request.param("commentid"), request.param("userid"), context)) {
      case NovelComments::Removal::comment:
        return DevReply::success(Value{{"reply", "0"}}, "删除成功");
      case NovelComments::Removal::reply:
        return DevReply::success(Value{{"reply", "1"}}, "删除成功");
      case NovelComments::Removal::notOwner:
        return notOwner();
      // Leaves the switch for the same failure that the other requests give for a missing comment.
      case NovelComments::Removal::unknown:
        break;
    }
    return DevReply::failure(2, "评论不存在");
  }

  // The answer rests on the login and a non-empty id alone; the store is neither asked nor
  // changed.
  DevReply report(const DevRequest& request, ServerContext& context) const {
    if (!context.people().isAccount(request.param("userid"))) return notLoggedIn();
    if (request.param("commentid").empty()) return DevReply::failure(2, "评论不存在");
    return DevReply::success(Value::object(), "举报成功");
  }

 private:
  static DevReply unknownNovel() { return DevReply::failure(1, "小说不存在"); }
  static DevReply notLoggedIn() { return DevReply::failure(3, "请先登录"); }
  static DevReply notOwner() { return DevReply::failure(6, "只能删除自己的评论"); }

  std::shared_ptr<NovelComments> _store;
};

}  // namespace

// One handler object serves all ten routes. The registered callbacks hold shared ownership of it,
// and through it of the store, so both outlive this call.
void registerNovelCommentRequests(RequestRouter& router, const std::shared_ptr<NovelComments>& comments) {
  auto requests = std::make_shared<NovelCommentRequests>(comments);
  using CommentHandler = DevReply (NovelCommentRequests::*)(const DevRequest&, ServerContext&) const;
  // Wraps a member function as a router callback. The router is captured by reference because this
  // helper runs only during registration, but the inner callback is kept and therefore copies the
  // pointer and the handler.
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
