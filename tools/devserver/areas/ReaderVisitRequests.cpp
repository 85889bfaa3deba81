// What the comic readers send as a user reads: the read counter, the daily
// reading task (paid once a day, whichever comic or novel is read) and a
// chapter's comment count, the length of that chapter's comment list. Update
// notices are the collection requests'.
#include <string>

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

DevReply readingPoints(const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  if (!context.people().isAccount(userid)) return DevReply::failure(13, "您未登录");
  const std::string bookID = request.param("bid");
  if (!context.fixtures().book(bookID)) return DevReply::failure(2, "作品不存在");
  return DevReply::success(Value{{"get_score", context.taskRewards().score(userid, TaskRewards::kReading, "完成任务 阅读漫画",
                                                                           context.today(), context.chapterShop())}});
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
  router.action(ServerRole::comic, "BookDetail", "view_book", readingPoints).method("POST").signedRequest();
  router.action(ServerRole::comic, "Comment", "get_chapter_comment_num", chapterCommentCount).method("GET");
  router.script(ServerRole::comic, "api.php", [](const DevRequest&, ServerContext&) {
    return DevReply::success(Value::object());
  });
}

}  // namespace devserver
