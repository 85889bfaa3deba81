// Rank boards, class lists and search, over the fixture books:
// - the comic rank boards (their pictures, and per board the label rank or
//   the book contribution rank by period), the readers' coin-spending rank
//   of both servers (signed), the novel label and contribution ranks, which
//   answer with the period asked ("get_type"); one board at one period has
//   one order, so a short form of a board (the novel home's strip) is the
//   head of its full list;
// - the comic tags and the books of a tag (by popularity "1", update "0" or
//   finished "2"), and the novel tag books by the novel home's tag ids;
// - hot words, rankingSuggestions and searches of both servers. A search that
//   finds nothing answers code 4. The setting "search.tipsDelay"
//   (milliseconds; else the environment's BRIMEL_DEVSERVER_TIPS_DELAY, for
//   scripts/run) holds suggestion replies back, only those for the word in
//   "search.tipsDelayWord" when it is set, so a late reply can be seen.
//
// Comic lists page by ten, novel lists by six: rank lists send "end" as a
// number, tag lists as text; the last page's "end" is 0.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RankBoards.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kRankingRankPageSize = 10;
// The novel lists page by six, as the novel server's other lists do.
constexpr std::size_t kRankingNovelPageSize = 6;

enum class rankingEndForm { number, text };

// One page of items from start: {"data", "start", "end"}; "end" is where the
// next page starts, 0 on the last page.
PageData rankingPageOf(const std::vector<Value>& items, const std::string& start, const ServerContext& context,
                       rankingEndForm form, std::size_t pageSize = kRankingRankPageSize) {
  const ListPage shown = ListPage::of(items.size(), start, pageSize, context);
  Value page = Value::object();
  page["data"] = shown.rowsOf(items);
  const std::size_t end = shown.next();
  page["end"] = form == rankingEndForm::text ? Value(std::to_string(end)) : Value(static_cast<std::int64_t>(end));
  page["start"] = std::to_string(shown.from());
  return {shown, page};
}

Value rankingBookItem(const FixtureBook& book, const ServerContext& context) {
  Value item = Value::object();
  item["bookid"] = book.id;
  item["id"] = book.id;
  item["title"] = book.title;
  item["author"] = book.author;
  item["thumb"] = context.imageURL(FixturePictures::coverPath(book.id));
  item["thumb_big"] = item["thumb"];
  item["description"] = book.description;
  item["status_bz"] = book.finished ? "3" : "1";
  item["gx_type"] = std::to_string(1 + foundation::intValue(Value(book.id)) % 10);
  item["typeid"] = "1";
  item["updatetime"] = std::to_string(book.updateTime);
  item["views"] = std::to_string(book.views);
  item["view_type"] = std::to_string(book.viewType == 2 ? 0 : book.viewType);
  item["contribute"] = std::to_string(book.views / 7);
  if (!book.chapters.empty()) {
    item["catid"] = book.chapters.back().id;
    item["update_chapter_name"] = book.chapters.back().name;
  }
  return item;
}

std::vector<const FixtureBook*> rankingPointers(const std::vector<FixtureBook>& books) {
  std::vector<const FixtureBook*> list;
  for (const FixtureBook& book : books) list.push_back(&book);
  return list;
}

// A board's list at a period: the books by views, turned by the board's
// place and the period so boards and periods differ. Whether the request
// comes from a home ("home") or pages the full list, the order is the same.
std::vector<Value> rankingRankItems(const std::vector<FixtureBook>& books, std::span<const RankBoard> boards,
                                    const std::string& label, const DevRequest& request, const ServerContext& context) {
  std::vector<const FixtureBook*> list = rankingPointers(books);
  std::stable_sort(list.begin(), list.end(), [](const FixtureBook* a, const FixtureBook* b) { return a->views > b->views; });
  const std::size_t board = RankBoards::place(boards, label);
  const auto period = static_cast<std::size_t>(std::max(0, foundation::intValue(Value(request.param("get_type")))));
  if (!list.empty()) {
    std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>((board + period) % list.size()), list.end());
  }
  std::vector<Value> items;
  for (const FixtureBook* book : list) {
    Value item = rankingBookItem(*book, context);
    item["rank_id"] = boards.empty() ? std::string() : std::string(boards[board].id);
    items.push_back(item);
  }
  return items;
}

DevReply rankingRankPage(const std::vector<FixtureBook>& books, std::span<const RankBoard> boards,
                         const std::string& label, const DevRequest& request, ServerContext& context,
                         std::size_t pageSize = kRankingRankPageSize) {
  PageData page = rankingPageOf(rankingRankItems(books, boards, label, request, context), request.param("start"),
                                context, rankingEndForm::number, pageSize);
  page.data["get_type"] = static_cast<std::int64_t>(foundation::intValue(Value(request.param("get_type"))));
  return page.reply();
}

DevReply rankingComicRankBoards(const DevRequest&, ServerContext& context) {
  Value boards = Value::array();
  for (const RankBoard& board : RankBoards::comic()) {
    boards.push_back(Value{{"rank_id", std::string(board.id)},
                           {"rank_name", std::string(board.name)},
                           {"pic_url2", FixturePictures::rankPath(board.id)}});
  }
  return DevReply::success(Value{{"src_host", context.imageURL("")}, {"data", boards}});
}

DevReply rankingComicLabelRank(const DevRequest& request, ServerContext& context) {
  return rankingRankPage(context.fixtures().comics(), RankBoards::comic(), request.param("label"), request, context);
}

DevReply rankingNovelLabelRank(const DevRequest& request, ServerContext& context) {
  return rankingRankPage(context.fixtures().novels(), RankBoards::novel(), request.param("label"), request, context,
                         kRankingNovelPageSize);
}

// The book contribution ranks are the contribution board's list.
DevReply rankingComicContributionRank(const DevRequest& request, ServerContext& context) {
  return rankingRankPage(context.fixtures().comics(), RankBoards::comic(), RankBoards::kContributionBoard, request,
                         context);
}

DevReply rankingNovelContributionRank(const DevRequest& request, ServerContext& context) {
  return rankingRankPage(context.fixtures().novels(), RankBoards::novel(), RankBoards::kContributionBoard, request,
                         context, kRankingNovelPageSize);
}

// The readers by the coins they gave: the fixture users by coins.
DevReply rankingCoinRank(const DevRequest& request, ServerContext& context) {
  std::vector<FixtureUser> users = context.fixtures().users();
  std::stable_sort(users.begin(), users.end(), [](const FixtureUser& a, const FixtureUser& b) { return a.coins > b.coins; });
  std::vector<Value> items;
  for (const FixtureUser& user : users) {
    items.push_back(Value{{"id", user.id},
                          {"userid", user.id},
                          {"nickname", context.people().nickname(user.id)},
                          {"rank_num", std::to_string(user.coins)},
                          {"head", context.people().head(user.id)},
                          {"rank_id", "5"},
                          {"user_lv_title", context.people().levelTitle(user.id)}});
  }
  return rankingPageOf(items, request.param("start"), context, rankingEndForm::number).reply();
}

// Comic tags in first-seen order; a tag's id is its place from 1.
std::vector<std::string> rankingTagsOf(const std::vector<FixtureBook>& books) {
  std::vector<std::string> tags;
  for (const FixtureBook& book : books) {
    for (const std::string& tag : book.tags) {
      if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    }
  }
  return tags;
}

DevReply rankingComicTagList(const DevRequest&, ServerContext& context) {
  const std::vector<std::string> tags = rankingTagsOf(context.fixtures().comics());
  Value items = Value::array();
  for (std::size_t i = 0; i < tags.size(); ++i) {
    std::string firstBook;
    for (const FixtureBook& book : context.fixtures().comics()) {
      if (std::find(book.tags.begin(), book.tags.end(), tags[i]) != book.tags.end()) {
        firstBook = book.id;
        break;
      }
    }
    // Some pictures carry a trailing carriage return, as the real server's do.
    items.push_back(Value{{"label_id", std::to_string(i + 1)},
                          {"labelname", tags[i]},
                          {"pic_url", FixturePictures::coverPath(firstBook) + (i % 3 == 0 ? "\r" : "")}});
  }
  return DevReply::success(Value{{"src_host", context.imageURL("")}, {"data", items}});
}

// The books of a tag (its id or its name) in the order of "type".
std::vector<Value> rankingTagBooks(const std::vector<FixtureBook>& books, const DevRequest& request,
                            const ServerContext& context) {
  const std::vector<std::string> tags = rankingTagsOf(books);
  std::string tag = request.param("tag");
  const int number = std::atoi(tag.c_str());
  if (number >= 1 && static_cast<std::size_t>(number) <= tags.size()) tag = tags[static_cast<std::size_t>(number - 1)];
  std::vector<const FixtureBook*> list;
  for (const FixtureBook& book : books) {
    if (tag.empty() || std::find(book.tags.begin(), book.tags.end(), tag) != book.tags.end()) list.push_back(&book);
  }
  const std::string type = request.param("type");
  if (type == "1") {
    std::stable_sort(list.begin(), list.end(), [](const FixtureBook* a, const FixtureBook* b) { return a->views > b->views; });
  } else if (type == "2") {
    std::erase_if(list, [](const FixtureBook* book) { return !book->finished; });
  } else {
    std::stable_sort(list.begin(), list.end(),
                     [](const FixtureBook* a, const FixtureBook* b) { return a->updateTime > b->updateTime; });
  }
  std::vector<Value> items;
  for (const FixtureBook* book : list) items.push_back(rankingBookItem(*book, context));
  return items;
}

DevReply rankingComicTagBooks(const DevRequest& request, ServerContext& context) {
  return rankingPageOf(rankingTagBooks(context.fixtures().comics(), request, context), request.param("start"), context,
                       rankingEndForm::text)
      .reply();
}

DevReply rankingNovelTagBooks(const DevRequest& request, ServerContext& context) {
  return rankingPageOf(rankingTagBooks(context.fixtures().novels(), request, context), request.param("start"), context,
                       rankingEndForm::text, kRankingNovelPageSize)
      .reply();
}

// Hot words: the titles of the most read books and two authors.
DevReply rankingHotWords(const std::vector<FixtureBook>& books) {
  std::vector<const FixtureBook*> list = rankingPointers(books);
  std::stable_sort(list.begin(), list.end(), [](const FixtureBook* a, const FixtureBook* b) { return a->views > b->views; });
  Value words = Value::array();
  for (std::size_t i = 0; i < list.size() && i < 8; ++i) {
    words.push_back(Value{{"title", list[i]->title}, {"id", std::to_string(i + 1)}});
  }
  if (!list.empty()) words.push_back(Value{{"name", list.front()->author}, {"id", "9"}});
  return DevReply::success(words);
}

std::vector<const FixtureBook*> rankingMatching(const std::vector<FixtureBook>& books, const std::string& word) {
  std::vector<const FixtureBook*> found;
  if (word.empty()) return found;
  for (const FixtureBook& book : books) {
    if (book.title.find(word) != std::string::npos || book.author.find(word) != std::string::npos) found.push_back(&book);
  }
  return found;
}

DevReply rankingSuggestions(const std::vector<FixtureBook>& books, const std::string& word, const ServerContext& context) {
  const char* fromEnvironment = std::getenv("BRIMEL_DEVSERVER_TIPS_DELAY");
  const int delay = std::atoi(context.setting("search.tipsDelay", fromEnvironment ? fromEnvironment : "0").c_str());
  const std::string onlyFor = context.setting("search.tipsDelayWord");
  if (delay > 0 && (onlyFor.empty() || onlyFor == word)) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  Value tips = Value::array();
  for (const FixtureBook* book : rankingMatching(books, word)) {
    if (tips.size() < 10) tips.push_back(Value{{"title", book->title}});
  }
  return DevReply::success(tips);
}

DevReply rankingSearchResults(const std::vector<FixtureBook>& books, const std::string& word, const DevRequest& request,
                       const ServerContext& context) {
  std::vector<Value> items;
  for (const FixtureBook* book : rankingMatching(books, word)) items.push_back(rankingBookItem(*book, context));
  if (items.empty()) return DevReply::envelope(4, Value::object(), "没有找到相关作品");
  return rankingPageOf(items, request.param("start"), context, rankingEndForm::number).reply();
}

}  // namespace

void registerRankingRequests(RequestRouter& router) {
  router.action(ServerRole::comic, "MainRank", "get_label_rank_pic", rankingComicRankBoards).method("GET");
  router.action(ServerRole::comic, "MainRank", "get_label_rank", rankingComicLabelRank).method("GET");
  router.action(ServerRole::comic, "PayRank", "get_book_contribute_rank", rankingComicContributionRank).method("GET");
  router.action(ServerRole::comic, "PayRank", "get_user_coin_rank", rankingCoinRank).method("GET").signedRequest();
  router.action(ServerRole::novel, "MainRank", "get_label_rank", rankingNovelLabelRank).method("GET");
  router.action(ServerRole::novel, "PayRank", "get_book_contribute_rank", rankingNovelContributionRank).method("GET");
  router.action(ServerRole::novel, "PayRank", "get_user_coin_rank", rankingCoinRank).method("GET").signedRequest();

  router.action(ServerRole::comic, "MainCategory", "get_tag_list", rankingComicTagList).method("GET");
  router.script(ServerRole::comic, "get_tag_book.php", rankingComicTagBooks).method("GET");
  router.action(ServerRole::novel, "MainCategory", "get_tag_book", rankingNovelTagBooks).method("GET");

  router.action(ServerRole::comic, "MainRecommend", "get_search_recommend",
                [](const DevRequest&, ServerContext& context) { return rankingHotWords(context.fixtures().comics()); })
      .method("GET");
  router.action(ServerRole::novel, "MainRecommend", "get_fiction_search_recommend",
                [](const DevRequest&, ServerContext& context) { return rankingHotWords(context.fixtures().novels()); })
      .method("GET");
  router.action(ServerRole::comic, "MainRecommend", "get_filter_tips",
                [](const DevRequest& request, ServerContext& context) {
                  return rankingSuggestions(context.fixtures().comics(), request.param("str"), context);
                })
      .method("GET");
  router.action(ServerRole::novel, "MainRecommend", "search_fiction_tips",
                [](const DevRequest& request, ServerContext& context) {
                  return rankingSuggestions(context.fixtures().novels(), request.param("content"), context);
                })
      .method("GET");
  router.action(ServerRole::comic, "MainRecommend", "get_filter_list",
                [](const DevRequest& request, ServerContext& context) {
                  return rankingSearchResults(context.fixtures().comics(), request.param("str"), request, context);
                })
      .method("GET");
  router.action(ServerRole::novel, "MainRecommend", "search_fiction_list",
                [](const DevRequest& request, ServerContext& context) {
                  return rankingSearchResults(context.fixtures().novels(), request.param("content"), request, context);
                })
      .method("GET");
}

}  // namespace devserver
