// The novel detail page: a novel's information, illustrations (and their
// pictures under "chatu/"), the fans' coin ranking, the reward list and the
// share report. The comments and the author zone are the novel comments'
// (NovelCommentRequests.cpp). The chapter list is the novel reader's
// (NovelReaderRequests.cpp) and the similar novels the novel lists'
// (NovelListRequests.cpp).
//
// Everything is made from the fixture novels, the same way every time. For
// novel 5001 + i:
// - rewards are taken unless i % 4 == 3 ("get_coin" "0");
// - illustrations: 12 for i == 0, none when i % 4 == 1, else 2 + i;
// - tags: the novel's tag in the first row; a second row of two tags when i
//   is even;
// - the fans ranking holds the six fixture users (none when i == 5), the
//   reward list 1 + i % 3 records;
#include "tools/devserver/areas/NovelDetailRequests.h"
#include "tools/devserver/areas/WalletRequests.h"

#include <algorithm>
#include <memory>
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

namespace devserver {

using foundation::Value;

namespace {

// Answers the novel server's detail page requests from fixture data. Each handler looks up its
// novel by a request parameter and derives the answer from the novel's index, so equal requests
// get equal rows until something is given through the running server. Reward records are the
// shared base: novelRewardRecords builds them, novelFans adds their coins to the starting ones,
// and the coin ranking and the reward list's total both come from novelFans. Lists are built whole
// and then cut to a page by ListPage.
constexpr std::size_t kNovelPageSize = 10;

// novelRecord reads these by index, two per novel, and numbers them 40 and 41, so the loop bound
// there must follow the length of this table.
const char* const kNovelSecondTags[] = {"治愈", "热血"};
// Novel "5004" gives 3. An id below 5001, or one that is not a number, is held at 0 and so gets
// the figures of the first novel; the index is never negative, which the modulo and unsigned
// arithmetic below depend on.
int novelIndex(const FixtureBook& book) { return std::max(0, std::atoi(book.id.c_str()) - 5001); }
bool novelTakesRewards(const FixtureBook& book) { return novelIndex(book) % 4 != 3; }

// The order of the tests matters only for index 0, which would otherwise get 2. Index 4 gives 6
// pictures, index 5 gives none. The picture list and the picture route both use this count, so
// every listed picture passes the range check of the route.
int illustrationCount(const FixtureBook& book) {
  const int index = novelIndex(book);
  if (index == 0) return 12;
  if (index % 4 == 1) return 0;
  return 2 + index;
}

// The routes name the novel differently ("id", "book_id", "bookid"), hence the key. The result is
// null for an unknown novel and each caller must test it before use; the book itself stays owned
// by the fixtures.
const FixtureBook* requestedNovel(const DevRequest& request, const ServerContext& context, const char* key) {
  return context.fixtures().novel(request.param(key));
}

DevReply unknownNovel() { return DevReply::failure(1, "小说不存在"); }

// The label id comes from the book's id and not from the tag: "5004" gives "34". substr(3) throws
// for an id shorter than three characters.
Value novelTags(const FixtureBook& book) {
  Value tags = Value::array();
  for (const std::string& tag : book.tags) tags.push_back(Value{{"label_id", "3" + book.id.substr(3)}, {"labelname", tag}});
  return tags;
}

// Starts from the shared book summary and adds or overwrites the fields of the detail page. The
// summary must already hold "thumb", since both larger sizes are copies of it.
Value novelRecord(const FixtureBook& book, const ServerContext& context) {
  Value record = FixtureJSON::bookSummary(book, context);
  const int index = novelIndex(book);
  record["thumb_big"] = record["thumb"];
  record["thumb_large"] = record["thumb"];
  // A finished novel is "3" whatever its index; among the unfinished, only index 4 is "2".
  record["status_bz"] = book.finished ? "3" : (index == 4 ? "2" : "1");
  // Runs from 1 to 10 and then starts again: index 9 gives "10", index 10 gives "1".
  record["gx_type"] = std::to_string(1 + index % 10);
  record["get_coin"] = novelTakesRewards(book) ? "1" : "0";
  record["inset_author_name"] = index % 2 == 0 ? "画师" + std::to_string(index + 1) : "";
  record["description"] = book.description + "少女在旧书店的阁楼里找到一本会自己续写的小说，"
                                             "每翻一页，城里就有一件事悄悄改变。她决定顺着书里的线索，"
                                             "找出写下这本书的人。";
  record["label"] = novelTags(book);
  // Stays an empty array for odd indexes, so "labeltwo" is present in every record.
  Value second = Value::array();
  if (index % 2 == 0) {
    for (int i = 0; i < 2; ++i) {
      second.push_back(Value{{"label_id", std::to_string(40 + i)}, {"labelname", kNovelSecondTags[i]}});
    }
  }
  record["labeltwo"] = second;
  return record;
}

DevReply novelBookInfo(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = requestedNovel(request, context, "id");
  return book ? DevReply::success(Value{{"data", novelRecord(*book, context)}}) : unknownNovel();
}

DevReply novelBookPictures(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = requestedNovel(request, context, "id");
  if (!book) return unknownNovel();
  std::vector<Value> pictures;
  for (int n = 1; n <= illustrationCount(*book); ++n) {
    // Adding 100 keeps the picture part of the id at three digits, so picture 1 of novel 5001 is
    // "5001101".
    pictures.push_back(Value{{"id", book->id + std::to_string(100 + n)},
                             {"url", "chatu/" + book->id + "/" + std::to_string(n) + ".jpg"},
                             {"page", std::to_string(n)},
                             {"width", "720"},
                             {"height", "1000"}});
  }
  // A novel without illustrations is still answered as a list, with no rows, and not as an unknown
  // novel.
  const ListPage page = ListPage::of(pictures.size(), request.param("start"), 100, context);
  Value data = page.data(pictures);
  // The picture URLs above are relative. They are served by novelIllustrationPicture on the novel
  // server, so the host sent here must be that server's and not the image host.
  data["src_host"] = context.baseURL(ServerRole::novel);
  return page.reply(data);
}

// "chatu/<book>/<n>.jpg" and its small form "<n>_s.jpg": a page picture of
// the book's first chapter, or its cover.
DevReply novelIllustrationPicture(const DevRequest& request, ServerContext& context) {
  // Drops the route's own prefix, leaving "<book>/<n>.jpg"; a rest without a slash names no
  // picture and is not found.
  std::string rest = request.path.substr(std::string("chatu/").size());
  const auto slash = rest.find('/');
  if (slash == std::string::npos) return DevReply::notFound("no illustration at " + request.path);
  const FixtureBook* book = context.fixtures().novel(rest.substr(0, slash));
  if (!book) return DevReply::notFound("no illustration at " + request.path);
  std::string name = rest.substr(slash + 1);
  // Both forms lead to the same number, so "3_s.jpg" and "3.jpg" send the same bytes.
  if (name.ends_with("_s.jpg")) name = name.substr(0, name.size() - 6);
  if (name.ends_with(".jpg")) name = name.substr(0, name.size() - 4);
  // atoi gives 0 for a name that does not start with a number, and the check below then turns it
  // away along with numbers past the novel's count.
  const int number = std::atoi(name.c_str());
  if (number < 1 || number > illustrationCount(*book)) return DevReply::notFound("no illustration at " + request.path);
  // The pictures go round the first three pages of the chapter: number 3 shows page 3, number 4
  // page 1 and number 5 page 2. front() needs the novel to have at least one chapter. The cover
  // stands in when the page has no picture.
  auto picture = context.pictures().picture(FixturePictures::pagePath(book->chapters.front().id, 1 + (number - 1) % 3));
  if (!picture) picture = context.pictures().picture(FixturePictures::coverPath(book->id));
  if (!picture) return DevReply::notFound("no illustration at " + request.path);
  return DevReply::bytes(picture->bytes, picture->contentType);
}

// The book's reward records, those given while the server runs first.
std::vector<Value> novelRewardRecords(const FixtureBook& book, ServerContext& context) {
  // Read before the test below, so rewards given through the server are listed even for a novel
  // whose fixtures take none.
  std::vector<Value> records = givenRewardRecords(book.id, "1", context);
  if (!novelTakesRewards(book)) return records;
  const auto& users = context.fixtures().users();
  const int index = novelIndex(book);
  // Index 4 makes two records, 7540 and 7541, from the users and props at positions 4 and 5, each
  // wrapped round its own list. There are at most three records a novel, so the ids of
  // neighbouring novels, ten apart, never meet. The times lie 1, 8 and 15 hours before the
  // reference time, newest first.
  for (int i = 0; i < 1 + index % 3; ++i) {
    const FixtureUser& user = users[static_cast<std::size_t>(index + i) % users.size()];
    const std::size_t goods = static_cast<std::size_t>(index + i) % RewardProps::kCoinPropCount;
    records.push_back(Value{{"id", std::to_string(7500 + index * 10 + i)},
                            {"book_id", book.id},
                            {"userid", user.id},
                            {"nickname", context.people().nickname(user.id)},
                            {"head", context.people().head(user.id)},
                            {"goods_id", std::to_string(goods + 1)},
                            {"goods_name", std::string(RewardProps::all()[goods].name)},
                            {"goods_count", std::to_string(1 + (index + i) % 5)},
                            {"coin", "100"},
                            {"coin_type", "1"},
                            {"createtime", std::to_string(context.fixtures().referenceTime() - (i * 7 + 1) * 3600)}});
  }
  return records;
}

// The fans ranking: the coins the fixture users gave before the records
// kept, with every reward record's coins added to its giver's.
std::vector<Value> novelFans(const FixtureBook& book, ServerContext& context) {
  std::vector<std::pair<std::string, long>> coins;  // userid, coins
  // A novel left out here starts with an empty ranking, which then holds only the givers of its
  // reward records.
  if (novelTakesRewards(book) && novelIndex(book) != 5) {
    const auto& users = context.fixtures().users();
    for (std::size_t i = 0; i < users.size(); ++i) {
      // For index 4 the first user starts with 628 coins, the next with 538, and so on down by 90.
      // With six users the last still has 150 or more, so no amount falls below zero.
      coins.emplace_back(users[i].id, static_cast<long>(600 - i * 90 + novelIndex(book) * 7));
    }
  }
  for (const Value& record : novelRewardRecords(book, context)) {
    const std::string giver = foundation::stringValue(record, "userid");
    auto found = std::find_if(coins.begin(), coins.end(), [&](const auto& fan) { return fan.first == giver; });
    // A giver without starting coins joins at the end with 0. insert may move the vector's
    // storage, so the iterator it returns replaces the old one before the coins are added.
    if (found == coins.end()) found = coins.insert(coins.end(), {giver, 0L});
    found->second += static_cast<long>(foundation::integerValue(record, "coin"));
  }
  // The records can change the order: with six users and nothing given at run time, index 4 lifts
  // the fifth user from 268 to 368, past the fourth at 358. Being stable, the sort leaves equal
  // fans in the order they were added.
  std::stable_sort(coins.begin(), coins.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<Value> fans;
  for (std::size_t i = 0; i < coins.size(); ++i) {
    const auto& [userid, given] = coins[i];
    // The rank is the place in the whole ranking, counted from 1 before paging, so a later page
    // carries on the numbers. The contribution is ten times the coins.
    fans.push_back(Value{{"id", std::to_string(i + 1)},
                         {"userid", userid},
                         {"nickname", context.people().nickname(userid)},
                         {"head", context.people().head(userid)},
                         {"rank_id", std::to_string(i + 1)},
                         {"rank_num", std::to_string(i + 1)},
                         {"book_id", book.id},
                         {"coin", std::to_string(given)},
                         {"contribute", std::to_string(given * 10)}});
  }
  return fans;
}

DevReply novelCoinRank(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = requestedNovel(request, context, "book_id");
  if (!book) return unknownNovel();
  const std::vector<Value> fans = novelFans(*book, context);
  const ListPage page = ListPage::of(fans.size(), request.param("start"), kNovelPageSize, context);
  // The rows go under "rank" here, so the page body is put together by hand and the key is passed
  // on to reply.
  return page.reply(
      Value{{"rank", page.rowsOf(fans)}, {"end", std::to_string(page.next())}, {"self", Value::object()}}, "rank");
}

DevReply novelShareSuccess(const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  // Checked first, so that no task is scored for a user without an account. The code is 3 here,
  // while an unknown novel gets 1. The novel that was shared is not looked at.
  if (!context.people().isAccount(userid)) return DevReply::failure(3, "请先登录");
  return DevReply::success(Value{{"get_score", context.taskRewards().score(userid, TaskRewards::kShare, "完成任务 分享小说",
                                                                           context.today(), context.chapterShop())}});
}

}  // namespace

// Declared in the header and so kept outside the unnamed namespace; it is not among the routes
// registered below.
DevReply novelRewardList(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = requestedNovel(request, context, "bookid");
  if (!book) return unknownNovel();
  long total = 0;
  // Sums all fans and not just the shown page, so the total is the same on each page. For index 4
  // with six users and nothing given at run time, 2618 coins make "26180".
  for (const Value& fan : novelFans(*book, context)) total += foundation::integerValue(fan, "contribute");
  const std::vector<Value> records = novelRewardRecords(*book, context);
  const ListPage page = ListPage::of(records.size(), request.param("start"), kNovelPageSize, context);
  Value data = page.data(records);
  data["contribute"] = std::to_string(total);
  return page.reply(data);
}

// Only the share report changes state, and it is the one route here that is a POST and signed. The
// ranking does not list its "book_id" as required, so that check is left to the handler.
void registerNovelDetailRequests(RequestRouter& router) {
  router.action(ServerRole::novel, "BookDetail", "get_book_info", novelBookInfo).method("GET").required({"id"});
  router.action(ServerRole::novel, "BookDetail", "get_book_pic", novelBookPictures).method("GET").required({"id"});
  router.action(ServerRole::novel, "BookDetail", "get_book_coin_rank", novelCoinRank).method("GET");
  router.action(ServerRole::novel, "BookDetail", "share_success", novelShareSuccess).method("POST").signedRequest();
  router.files(ServerRole::novel, "chatu/", novelIllustrationPicture).method("GET");
}

}  // namespace devserver
