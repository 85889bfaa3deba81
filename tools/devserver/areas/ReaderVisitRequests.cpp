// What the comic readers send as a user reads: the read counter, reading
// points (once per user and book for the life of the server), update
// notices that collect a book, and a chapter's comment count.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevRequest.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

struct ReaderVisitState {
  std::mutex mutex;
  // (user, book) pairs that already earned their reading points.
  std::set<std::pair<std::string, std::string>> pointsGiven;
  // (user, book) pairs collected through update notices.
  std::set<std::pair<std::string, std::string>> collected;
};

DevReply readingPoints(const DevRequest& request, ServerContext& context, ReaderVisitState& state) {
  const std::string userid = request.param("userid");
  if (!context.fixtures().user(userid)) return DevReply::failure(13, "您未登录");
  const std::string bookID = request.param("bid");
  if (!context.fixtures().book(bookID)) return DevReply::failure(2, "作品不存在");
  std::lock_guard lock(state.mutex);
  if (!state.pointsGiven.insert({userid, bookID}).second) return DevReply::success(Value{{"get_score", Value::array()}});
  Value score = Value::object();
  score["record"] = "完成任务 阅读漫画";
  score["add_score"] = "2";
  score["add_exp"] = "5";
  score["reward"] = Value::array();
  return DevReply::success(Value{{"get_score", score}});
}

// push "1" collects a book not yet collected ("insert") or turns its notices
// on ("push" 1); push "0" turns them off ("push" 0), which the app follows
// with del_collect.php.
DevReply changeBookPush(const DevRequest& request, ServerContext& context, ReaderVisitState& state) {
  const std::string userid = request.param("userid");
  if (!context.fixtures().user(userid)) return DevReply::failure(3, "请先登录");
  const std::optional<Value> list = foundation::parseJSON(request.param("list"));
  if (!list || !list->is_array() || list->empty()) return DevReply::failure(2, "参数错误");
  const std::string bookID = foundation::stringValue((*list)[0]);
  const FixtureBook* book = context.fixtures().book(bookID);
  if (!book) return DevReply::failure(2, "作品不存在");
  std::lock_guard lock(state.mutex);
  if (request.param("push") != "1") {
    state.collected.erase({userid, bookID});
    return DevReply::success(Value{{"push", 0}});
  }
  if (!state.collected.insert({userid, bookID}).second) return DevReply::success(Value{{"push", 1}});
  return DevReply::success(Value{{"insert", 1},
                                 {"bid", book->id},
                                 {"userid", userid},
                                 {"title", book->title},
                                 {"thumb", context.baseURL(ServerRole::image) + FixturePictures::coverPath(book->id)},
                                 {"updatetime", std::to_string(book->updateTime)},
                                 {"view_type", std::to_string(book->viewType)}});
}

DevReply chapterCommentCount(const DevRequest& request, ServerContext& context) {
  const std::string chapterID = request.param("chapterid");
  const FixtureChapter* chapter = context.fixtures().chapter(chapterID);
  if (!chapter) return DevReply::failure(2, "章节不存在");
  long count = 0;
  for (const FixtureComment* comment : context.fixtures().commentsOf(chapter->bookId)) {
    if (comment->chapterId == chapterID) ++count;
  }
  // Every chapter has a few besides the fixture's own.
  count += (chapter->number * 7) % 13;
  return DevReply::success(Value{{"comment_num", std::to_string(count)}, {"chapterid", chapterID}});
}

}  // namespace

void registerReaderVisitRequests(RequestRouter& router) {
  auto state = std::make_shared<ReaderVisitState>();
  router
      .action(ServerRole::comic, "BookDetail", "view_book",
              [state](const DevRequest& request, ServerContext& context) {
                return readingPoints(request, context, *state);
              })
      .method("POST")
      .signedRequest();
  router
      .script(ServerRole::comic, "change_book_push.php",
              [state](const DevRequest& request, ServerContext& context) {
                return changeBookPush(request, context, *state);
              })
      .method("POST");
  router.action(ServerRole::comic, "Comment", "get_chapter_comment_num", chapterCommentCount).method("GET");
  router.script(ServerRole::comic, "api.php", [](const DevRequest&, ServerContext&) {
    return DevReply::success(Value::object());
  });
}

}  // namespace devserver
