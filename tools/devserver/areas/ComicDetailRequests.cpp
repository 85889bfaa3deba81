// The comic detail pages: a book's information, its chapter list, similar
// works, the book's comments (the list, one comment, the summary and the
// chapter count, deleting and reporting), the author zone, the reward list,
// the fans' coin ranking, the share report.
//
// Everything is made from the fixture comics, the same way every time. For
// comic 1001 + i:
// - rewards are taken unless i % 6 == 5 ("get_coin" "0");
// - the reward list is empty when i % 4 == 2, else it holds 2 + i % 3 records;
// - the fans ranking is empty when i % 7 == 6, else it holds the six fixture
//   users and 4 * (i % 4) members ("301"...), paged by 10, with the coins of
//   the reward records added to their givers';
// - the book's comments, paged by 10, and the author zone are those of
//   ComicCommentLists;
// - the introduction is long when i % 8 == 1.
// Comments written through "write_comment" join the lists (newest of all),
// praises add to the counts, and comments deleted through "del_comment" leave
// every list: all kept in the server's shared comic comment store. A chapter's
// list ("type" 2) holds that chapter's comments.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixtureJSON.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/RewardProps.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/TaskRewards.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/WalletRequests.h"
#include "tools/devserver/areas/ComicCommentLists.h"
#include "tools/devserver/areas/ComicCommentStore.h"
#include "tools/devserver/areas/CommentListReplies.h"
#include "tools/devserver/areas/NovelDetailRequests.h"
#include "tools/devserver/areas/VerticalComicChapters.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kDetailPageSize = 10;
constexpr int kExtraFanIdBase = 301;

const char* const kFanTitles[] = {"盟主", "舵主", "堂主", "护法", "长老", "弟子"};
int comicIndex(const FixtureBook& book) { return std::max(0, std::atoi(book.id.c_str()) - 1001); }

bool takesRewards(const FixtureBook& book) { return comicIndex(book) % 6 != 5; }

// The fixture users by position, cycling.
const FixtureUser& userAt(const FixtureData& data, std::size_t position) {
  return data.users()[position % data.users().size()];
}

Value bookTagList(const FixtureBook& book, const ServerContext& context) {
  // Tag ids follow the order in which the comics first name their tags.
  std::vector<std::string> tags;
  for (const FixtureBook& comic : context.fixtures().comics()) {
    for (const std::string& tag : comic.tags) {
      if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    }
  }
  Value list = Value::array();
  for (const std::string& tag : book.tags) {
    const auto position = std::find(tags.begin(), tags.end(), tag) - tags.begin();
    list.push_back(Value{{"label_id", std::to_string(position + 1)}, {"labelname", tag}});
  }
  return list;
}

Value bookInformation(const FixtureBook& book, ServerContext& context) {
  Value data = FixtureJSON::bookSummary(book, context);
  data["comment_num"] = std::to_string(comicCommentItems(book, context, "0").size());
  const int index = comicIndex(book);
  data["thumb_2"] = data["thumb"];
  data["hit_num"] = std::to_string(book.views * 3 + 12345);
  data["status_bz"] = book.finished ? "3" : (index % 8 == 6 ? "2" : "1");
  data["gx_type"] = std::to_string(1 + index % 10);
  data["get_coin"] = takesRewards(book) ? "1" : "0";
  data["theme_id"] = std::to_string(1 + index % 4);
  data["label"] = bookTagList(book, context);
  data["labeltwo"] = data["label"];
  if (index % 8 == 1) {
    // A long introduction, shown collapsed until tapped.
    data["description"] = book.description +
                          "列车每晚零点从城市最东边的站台出发，载着做梦的人穿过星河、雨林和被遗忘的小镇。"
                          "少年在车上遇见了一位不记得自己名字的乘务员，两人决定一起找到终点站的秘密。"
                          "每一节车厢都是一个梦，每一个梦里都藏着一把钥匙，而列车的时刻表只在月圆时更新。";
  }
  return data;
}

// A user's list of chapters as the chapter request sends them, oldest first:
// bought chapters show unlocked, a locked chapter that turns free on its own
// shows how far its unlock has come, and each names the bytes of its pages
// at the three qualities.
Value chapterList(const FixtureBook& book, const std::string& userId, ServerContext& context) {
  Value chapters = Value::array();
  for (const FixtureChapter& chapter : book.chapters) {
    Value item = FixtureJSON::chapter(chapter);
    const int lockType = context.chapterShop().lockTypeFor(userId, chapter);
    item["lock_type"] = std::to_string(lockType);
    item["unlock_schedule"] = lockType == 1 && chapter.freeAfter > 0 ? "60" : "0";
    // The bytes its pages are served with, as the download pickers count them.
    item["size"] = std::to_string(FixturePictures::chapterByteCount(chapter, PageQuality::high));
    item["n_size"] = std::to_string(FixturePictures::chapterByteCount(chapter, PageQuality::normal));
    item["l_size"] = std::to_string(FixturePictures::chapterByteCount(chapter, PageQuality::smooth));
    chapters.push_back(item);
  }
  return chapters;
}

struct FanRecord {
  std::string userId;
  long coins = 0;
};

// The coins a reward record stands for: its "coin", else its prop's price
// times its count.
long coinsOf(const Value& record) {
  if (foundation::hasKey(record, "coin")) return static_cast<long>(foundation::integerValue(record, "coin"));
  const std::string name = foundation::stringValue(record, "goods_name");
  for (const RewardProp& prop : RewardProps::all().first(RewardProps::kCoinPropCount)) {
    if (name == prop.name) return prop.price * static_cast<long>(foundation::integerValue(record, "goods_count"));
  }
  return 0;
}

Value rewardRecords(const FixtureBook& book, ServerContext& context) {
  const int index = comicIndex(book);
  Value records = Value::array();
  if (index % 4 == 2 || !takesRewards(book)) return records;
  const FixtureData& data = context.fixtures();
  const int count = 2 + index % 3;
  for (int i = 0; i < count; ++i) {
    const FixtureUser& user = userAt(data, static_cast<std::size_t>(index + i));
    const RewardProp& prop = RewardProps::all()[static_cast<std::size_t>(index + i) % RewardProps::kCoinPropCount];
    const int goodsCount = 1 + (index + i) % 5;
    Value record = Value::object();
    record["id"] = std::to_string(7000 + index * 10 + i);
    record["userid"] = user.id;
    record["nickname"] = context.people().nickname(user.id);
    record["head"] = context.people().head(user.id);
    record["goods_name"] = std::string(prop.name);
    record["goods_count"] = std::to_string(goodsCount);
    record["coin"] = std::to_string(prop.price * goodsCount);
    record["createtime"] = std::to_string(data.referenceTime() - (i * 5 + 1) * 3600);
    records.push_back(record);
  }
  return records;
}

// Every reward record of the book, those given while the server runs first.
std::vector<Value> allRewardRecords(const FixtureBook& book, ServerContext& context) {
  std::vector<Value> records = givenRewardRecords(book.id, "0", context);
  for (const Value& record : rewardRecords(book, context)) records.push_back(record);
  return records;
}

// The fans ranking: the coins given before the records kept (the six fixture
// users and 4 * (i % 4) members from 301 for comic 1001 + i, none when
// i % 7 == 6), with every reward record's coins added to its giver's.
std::vector<FanRecord> fansOf(const FixtureBook& book, ServerContext& context) {
  const int index = comicIndex(book);
  std::vector<FanRecord> fans;
  const FixtureData& data = context.fixtures();
  const std::size_t count = index % 7 == 6 || !takesRewards(book) ? 0 : data.users().size() + static_cast<std::size_t>(4 * (index % 4));
  for (std::size_t i = 0; i < count; ++i) {
    FanRecord fan;
    fan.userId = i < data.users().size() ? userAt(data, i).id : std::to_string(kExtraFanIdBase + static_cast<int>(i));
    fan.coins = static_cast<long>((static_cast<int>(i) * 37 + index * 11) % 97 + 3) * 10;
    fans.push_back(std::move(fan));
  }
  for (const Value& record : allRewardRecords(book, context)) {
    const std::string giver = foundation::stringValue(record, "userid");
    auto found = std::find_if(fans.begin(), fans.end(), [&](const FanRecord& fan) { return fan.userId == giver; });
    if (found == fans.end()) found = fans.insert(fans.end(), FanRecord{giver, 0});
    found->coins += coinsOf(record);
  }
  std::stable_sort(fans.begin(), fans.end(), [](const FanRecord& a, const FanRecord& b) { return a.coins > b.coins; });
  return fans;
}

Value fanItem(const FanRecord& fan, std::size_t rank, const FixtureBook& book, const ServerContext& context) {
  Value item = Value::object();
  item["id"] = std::to_string(rank + 1);
  item["userid"] = fan.userId;
  item["nickname"] = context.people().nickname(fan.userId);
  item["head"] = context.people().head(fan.userId);
  item["rank_id"] = std::to_string(rank + 1);
  item["rank_num"] = std::to_string(rank + 1);
  item["book_id"] = book.id;
  item["coin"] = std::to_string(fan.coins);
  item["contribute"] = std::to_string(fan.coins * 10);
  item["cur_title"] = kFanTitles[std::min<std::size_t>(rank, std::size(kFanTitles) - 1)];
  item["title"] = item["cur_title"];
  item["user_lv_title"] = context.people().levelTitle(fan.userId);
  return item;
}

long totalContribution(const std::vector<FanRecord>& fans) {
  long total = 0;
  for (const FanRecord& fan : fans) total += fan.coins * 10;
  return total;
}

const FixtureBook* requestedComic(const DevRequest& request, const ServerContext& context, const char* key) {
  return context.fixtures().comic(request.param(key));
}

DevReply unknownBook() { return DevReply::failure(1, "漫画不存在"); }

DevReply bookInfo(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = requestedComic(request, context, "id");
  return book ? DevReply::success(bookInformation(*book, context)) : unknownBook();
}

DevReply chapterListReply(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = requestedComic(request, context, "id");
  if (!book) return unknownBook();
  Value data = Value::object();
  data["data"] = chapterList(*book, request.param("userid"), context);
  data["lock_type"] = "0";
  if (book->viewType == 1) addVerticalChapterFields(data, *book, context);
  return DevReply::success(data);
}

DevReply sameBooks(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = requestedComic(request, context, "bid");
  if (!book) return unknownBook();
  Value list = Value::array();
  for (const FixtureBook* other : context.fixtures().comicsWithTag(book->tags.front())) {
    if (other->id != book->id && list.size() < 6) list.push_back(FixtureJSON::bookSummary(*other, context));
  }
  return DevReply::success(Value{{"data", list}});
}

DevReply commentList(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = requestedComic(request, context, "bid");
  if (!book) return unknownBook();
  const std::string type = request.param("type");
  if (type == "1" && request.hasParam("commentid")) {
    // Any comment of the book, its chapters' too.
    const std::optional<Value> named = comicCommentById(request.param("commentid"), context, request.param("userid"));
    const bool ofBook = named && foundation::stringValue(*named, "bookid") == book->id;
    return namedCommentReply(ofBook ? std::vector<Value>{*named} : std::vector<Value>{}, request.param("commentid"));
  }
  const std::vector<Value> comments =
      comicCommentItems(*book, context, request.param("userid"), type == "2" ? request.param("chapterid") : "0");
  return commentPageReply(comments, request.param("start"), kDetailPageSize, context);
}

DevReply authorCommentList(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = requestedComic(request, context, "bid");
  if (!book) return unknownBook();
  const std::vector<Value> entries = comicAuthorEntries(*book, context, request.param("userid"));
  const ListPage page = ListPage::of(entries.size(), request.param("start"), kDetailPageSize, context);
  return page.reply(page.data(entries));
}

DevReply commentSummary(const DevRequest& request, ServerContext& context) {
  const std::string bookId = request.hasParam("bid") ? request.param("bid") : request.param("bookid");
  const FixtureBook* book = context.fixtures().comic(bookId);
  if (!book) return unknownBook();
  const std::vector<Value> comments = comicCommentItems(*book, context, request.param("userid"));
  const std::vector<Value> authors = comicAuthorEntries(*book, context, request.param("userid"));
  Value data = Value::object();
  data["comment_num"] = std::to_string(comments.size());
  data["author_comment_num"] = std::to_string(authors.size());
  data["comment_data"] = Value::array();
  for (std::size_t i = 0; i < comments.size() && i < 3; ++i) data["comment_data"].push_back(comments[i]);
  data["author_data"] = Value::array();
  if (!authors.empty()) data["author_data"].push_back(authors.front());
  return DevReply::success(data);
}

DevReply deleteComment(const DevRequest& request, ServerContext& context) {
  if (foundation::intValue(Value(request.param("userid"))) < 1) return DevReply::failure(3, "请先登录");
  const std::string commentId = request.param("commentid");
  // "reply" 0: a comment went, 1: a reply.
  const bool mainComment = comicCommentById(commentId, context, "0").has_value();
  context.comicComments().remove(commentId);
  return DevReply::success(Value{{"reply", mainComment ? 0 : 1}}, "删除成功");
}

DevReply reportComment(const DevRequest& request) {
  if (request.param("commentid").empty()) return DevReply::failure(2, "评论不存在");
  return DevReply::success(Value::object(), "举报成功");
}

DevReply rewardList(const DevRequest& request, ServerContext& context) {
  if (request.param("book_type") == "1") return novelRewardList(request, context);
  const FixtureBook* book = requestedComic(request, context, "bookid");
  if (!book) return unknownBook();
  const std::vector<Value> records = allRewardRecords(*book, context);
  const ListPage page = ListPage::of(records.size(), request.param("start"), kDetailPageSize, context);
  Value data = page.data(records);
  data["contribute"] = std::to_string(totalContribution(fansOf(*book, context)));
  return page.reply(data);
}

DevReply coinRank(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = requestedComic(request, context, "book_id");
  if (!book) return unknownBook();
  const std::vector<FanRecord> fans = fansOf(*book, context);
  std::vector<Value> items;
  Value self = Value::object();
  for (std::size_t i = 0; i < fans.size(); ++i) {
    items.push_back(fanItem(fans[i], i, *book, context));
    if (fans[i].userId == request.param("userid")) self = items.back();
  }
  const ListPage page = ListPage::of(items.size(), request.param("start"), kDetailPageSize, context);
  Value data = Value::object();
  data["rank"] = page.rowsOf(items);
  data["end"] = std::to_string(page.next());
  data["self"] = self;
  return page.reply(data, "rank");
}

DevReply shareSuccess(const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  if (!context.people().isAccount(userid)) return DevReply::failure(3, "请先登录");
  return DevReply::success(Value{{"get_score", context.taskRewards().score(userid, TaskRewards::kShare, "完成任务 分享漫画",
                                                                           context.today(), context.chapterShop())}});
}


}  // namespace

void registerComicDetailRequests(RequestRouter& router) {
  router.action(ServerRole::comic, "BookDetail", "get_book_info", bookInfo).method("GET").required({"id"});
  router.action(ServerRole::comic, "BookDetail", "get_chapter_list240", chapterListReply)
      .method("GET")
      .required({"id"})
      .signedRequest("get_chapter_list240");
  router.action(ServerRole::comic, "BookDetail", "get_same_books", sameBooks).method("GET");
  router.action(ServerRole::comic, "BookDetail", "get_book_coin_rank", coinRank).method("GET");
  router.action(ServerRole::comic, "BookDetail", "share_success", shareSuccess).method("POST").signedRequest();
  router.action(ServerRole::comic, "Pay", "get_pay_user_cartoon_give", rewardList).method("GET");
  for (const char* action : {"get_comment_list270", "get_comment_list230", "get_comment"}) {
    router.action(ServerRole::comic, "Comment", action, commentList).method("GET");
  }
  router.action(ServerRole::comic, "Comment", "get_author_comment", authorCommentList).method("GET");
  router.action(ServerRole::comic, "Comment", "get_comment_simple", commentSummary).method("GET");
  router.action(ServerRole::comic, "Comment", "del_comment", deleteComment).method("POST");
  router
      .action(ServerRole::comic, "Comment", "report_comment",
              [](const DevRequest& request, ServerContext&) { return reportComment(request); })
      .method("POST");
}

}  // namespace devserver
