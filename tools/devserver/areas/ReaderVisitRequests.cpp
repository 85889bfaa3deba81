// What the comic readers send as a user reads: the read counter, reading
// points (once per user and book for the life of the server) and a chapter's
// comment count, the length of that chapter's comment list. Update notices are the collection requests'.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevRequest.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/TaskRewards.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/ComicCommentLists.h"

namespace devserver {

using foundation::Value;

namespace {

struct ReaderVisitState {
  std::mutex mutex;
  // (user, book) pairs that already earned their reading points.
  std::set<std::pair<std::string, std::string>> pointsGiven;
};

DevReply readingPoints(const DevRequest& request, ServerContext& context, ReaderVisitState& state) {
  const std::string userid = request.param("userid");
  if (!context.fixtures().user(userid)) return DevReply::failure(13, "您未登录");
  const std::string bookID = request.param("bid");
  if (!context.fixtures().book(bookID)) return DevReply::failure(2, "作品不存在");
  std::lock_guard lock(state.mutex);
  if (!state.pointsGiven.insert({userid, bookID}).second) return DevReply::success(Value{{"get_score", Value::array()}});
  return DevReply::success(Value{
      {"get_score", context.taskRewards().complete(userid, TaskRewards::kReading, "完成任务 阅读漫画", context.chapterShop())}});
}

DevReply chapterCommentCount(const DevRequest& request, ServerContext& context) {
  const std::string chapterID = request.param("chapterid");
  const FixtureChapter* chapter = context.fixtures().chapter(chapterID);
  if (!chapter) return DevReply::failure(2, "章节不存在");
  const std::size_t count = comicChapterCommentCount(*chapter, context);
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
  router.action(ServerRole::comic, "Comment", "get_chapter_comment_num", chapterCommentCount).method("GET");
  router.script(ServerRole::comic, "api.php", [](const DevRequest&, ServerContext&) {
    return DevReply::success(Value::object());
  });
}

}  // namespace devserver
