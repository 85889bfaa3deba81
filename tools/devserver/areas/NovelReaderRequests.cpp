// What the novel reader asks of the novel server: a book's chapter list
// (volumes of five chapters, each chapter's archive under "chapterzip/"),
// the daily reading task (paid once a day, whichever comic or novel is read)
// and the read counter.
#include <string>

#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevRequest.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/TaskRewards.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

// Volumes are cut by chapter number alone: 1 to 5 make the first, 6 to 10 the second.
constexpr int kChaptersPerVolume = 5;

// Ten numerals, picked by volume modulo ten, so the eleventh volume is named like the first; its
// "sid" and "spage" still count on.
const char* const kVolumeNumbers[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Derives the volume from the chapter's number, which counts from 1. Chapter 7 gives (7 - 1) / 5 =
// 1, so its "sid" is the book id times 100 plus 2, its "spage" is "2" and its name 第二卷. The book
// id must start with a number, or std::stol throws.
Value novelChapterRecord(const FixtureBook& book, const FixtureChapter& chapter) {
  const int volume = (chapter.number - 1) / kChaptersPerVolume;
  Value record = Value::object();
  record["bookid"] = book.id;
  record["sid"] = std::to_string(std::stol(book.id) * 100 + volume + 1);
  record["sname"] = std::string("第") + kVolumeNumbers[volume % 10] + "卷";
  record["spage"] = std::to_string(volume + 1);
  record["cid"] = chapter.id;
  record["name"] = chapter.name;
  record["page"] = std::to_string(chapter.number);
  // The remainder is taken before the sum: chapter 25 gives 925 % 900 = 25, so 4025. Sizes stay
  // within 4000 to 4899 and are the same on every request.
  record["size"] = std::to_string(4000 + chapter.number * 37 % 900);
  // Relative to the list's "cdn", which already ends in a slash.
  record["urlzip"] = book.id + "/" + chapter.id + ".zip";
  return record;
}

DevReply novelChapterList(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = context.fixtures().novel(request.param("id"));
  if (!book) return DevReply::failure(2, "作品不存在");
  // A book without chapters still succeeds, with an empty array.
  Value chapters = Value::array();
  for (const FixtureChapter& chapter : book->chapters) chapters.push_back(novelChapterRecord(*book, chapter));
  Value data = Value::object();
  data["bookid"] = book->id;
  data["title"] = book->title;
  data["author"] = book->author;
  data["thumb"] = context.imageURL(FixturePictures::coverPath(book->id));
  data["cdn"] = context.baseURL(ServerRole::novel) + "chapterzip/";
  data["get_coin"] = "1";
  data["data"] = chapters;
  return DevReply::success(data);
}

// Both checks come before the score call, so a refused request earns nothing. The book id is only
// checked, not passed on: the task does not depend on which novel was read.
DevReply novelReadingPoints(const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  if (!context.people().isAccount(userid)) return DevReply::failure(13, "您未登录");
  const std::string bookID = request.param("bid");
  if (!context.fixtures().novel(bookID)) return DevReply::failure(2, "作品不存在");
  return DevReply::success(Value{{"get_score", context.taskRewards().score(userid, TaskRewards::kReading, "完成任务 阅读小说",
                                                                           context.today(), context.chapterShop())}});
}

}  // namespace

void registerNovelReaderRequests(RequestRouter& router) {
  router.action(ServerRole::novel, "BookDetail", "get_chapter_list", novelChapterList).method("GET").required({"id"});
  router.action(ServerRole::novel, "BookDetail", "view_book", novelReadingPoints).method("POST").signedRequest();
  // Answers every call with an empty object and counts nothing.
  router.script(ServerRole::novel, "api.php", [](const DevRequest&, ServerContext&) {
    return DevReply::success(Value::object());
  });
}

}  // namespace devserver
