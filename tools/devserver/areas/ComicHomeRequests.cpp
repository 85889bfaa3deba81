// The comic home: recommendation sections and topics, recent updates, author
// books, the collect-recommend list, rank boards, tag books, personal
// recommendations, vertical comics, ad positions and the reward props.
#include <algorithm>
#include <cstdlib>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixtureJSON.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kPageSize = 10;

std::vector<Value> summaries(const std::vector<const FixtureBook*>& books, const ServerContext& context) {
  std::vector<Value> items;
  for (const FixtureBook* book : books) items.push_back(FixtureJSON::bookSummary(*book, context));
  return items;
}

// The comics in an order that depends on a section or topic number, so each
// section shows its own selection.
std::vector<const FixtureBook*> rotatedComics(const FixtureData& data, int by) {
  std::vector<const FixtureBook*> books;
  for (const FixtureBook& book : data.comics()) books.push_back(&book);
  if (!books.empty()) {
    const std::size_t shift = static_cast<std::size_t>(std::max(0, by) * 5) % books.size();
    std::rotate(books.begin(), books.begin() + static_cast<std::ptrdiff_t>(shift), books.end());
  }
  return books;
}

DevReply sectionList(const DevRequest& request, ServerContext& context) {
  const int type = foundation::intValue(Value(request.param("type")));
  return DevReply::success(
      FixtureJSON::page(summaries(rotatedComics(context.fixtures(), type), context), request.param("start"), kPageSize));
}

DevReply recentUpdates(const DevRequest& request, ServerContext& context) {
  return DevReply::success(FixtureJSON::page(summaries(context.fixtures().comicsByUpdate(), context),
                                             request.param("beginId"), kPageSize));
}

DevReply authorBooks(const DevRequest& request, ServerContext& context) {
  const FixtureData& data = context.fixtures();
  const FixtureBook* book = data.comic(request.param("bid"));
  std::vector<const FixtureBook*> books;
  if (book) {
    for (const FixtureBook* other : data.comicsByAuthor(book->authorId)) {
      if (other->id != request.param("except")) books.push_back(other);
    }
  }
  return DevReply::success(FixtureJSON::page(summaries(books, context), request.param("start"), kPageSize));
}

DevReply collectRecommendations(const DevRequest& request, ServerContext& context) {
  return DevReply::success(
      FixtureJSON::page(summaries(rotatedComics(context.fixtures(), 3), context), request.param("start"), kPageSize));
}

DevReply rankPictures(const DevRequest& request, ServerContext& context) {
  static const char* const kBoards[] = {"人气榜", "新作榜", "完结榜", "收藏榜"};
  Value list = Value::array();
  for (int i = 0; i < 4; ++i) {
    Value board = Value::object();
    board["type"] = std::to_string(i + 1);
    board["title"] = kBoards[i];
    board["pic"] = context.imageURL(FixturePictures::rankPath(std::to_string(i + 1)));
    board["label_type"] = request.param("type");
    list.push_back(board);
  }
  return DevReply::success(list);
}

DevReply tagBooks(const DevRequest& request, ServerContext& context) {
  return DevReply::success(FixtureJSON::page(summaries(context.fixtures().comicsWithTag(request.param("tag")), context),
                                             request.param("start"), kPageSize));
}

DevReply privateRecommendations(const DevRequest& request, ServerContext& context) {
  std::vector<const FixtureBook*> books;
  for (const FixtureBook* book : rotatedComics(context.fixtures(), 7)) {
    if (book->id != request.param("id") && books.size() < 6) books.push_back(book);
  }
  Value list = Value::array();
  for (const Value& item : summaries(books, context)) list.push_back(item);
  return DevReply::success(list);
}

DevReply verticalComics(const DevRequest& request, ServerContext& context) {
  std::vector<const FixtureBook*> books;
  for (const FixtureBook& book : context.fixtures().comics()) {
    if (book.viewType == 1) books.push_back(&book);
  }
  return DevReply::success(FixtureJSON::page(summaries(books, context), request.param("start"), kPageSize));
}

DevReply adPosition(const DevRequest& request, ServerContext& context) {
  const std::string position = request.param("type_map").empty() ? "1" : request.param("type_map");
  Value data = Value::object();
  data["id"] = position;
  data["type_map"] = position;
  data["bid"] = request.param("bid");
  data["title"] = "精彩推荐";
  data["pic"] = context.imageURL(FixturePictures::bannerPath(std::to_string(1 + std::abs(foundation::intValue(Value(position))) % 4)));
  data["url"] = "";
  return DevReply::success(data);
}

DevReply rewardProps(const DevRequest&, ServerContext&) {
  static const struct {
    const char* name;
    int price;
  } kProps[] = {{"鲜花", 10}, {"咖啡", 50}, {"蛋糕", 100}, {"火箭", 500}};
  Value list = Value::array();
  int id = 1;
  for (const auto& prop : kProps) {
    Value item = Value::object();
    item["id"] = std::to_string(id++);
    item["name"] = prop.name;
    item["price"] = std::to_string(prop.price);
    list.push_back(item);
  }
  return DevReply::success(list);
}

}  // namespace

void registerComicHomeRequests(RequestRouter& router) {
  router.action(ServerRole::comic, "MainRecommend", "get_main_recommend", sectionList).method("GET");
  router.action(ServerRole::comic, "MainRecommend", "get_topic_info", sectionList).method("GET");
  router.action(ServerRole::comic, "MainRecommend", "get_tiaoman_recommend", verticalComics).method("GET");
  router.action(ServerRole::comic, "MainRecommend", "get_main_advertising_position", adPosition).method("GET");
  router.script(ServerRole::comic, "get_main_update.php", recentUpdates).method("GET");
  router.action(ServerRole::comic, "BookDetail", "get_author_books", authorBooks).method("GET");
  router.action(ServerRole::comic, "MainRank", "get_collect_recommend_list", collectRecommendations).method("GET");
  router.action(ServerRole::comic, "MainRank", "get_label_rank_pic", rankPictures).method("GET");
  router.script(ServerRole::comic, "get_tag_book.php", tagBooks).method("GET");
  router.script(ServerRole::comic, "get_private_recommend.php", privateRecommendations).method("POST");
  router.action(ServerRole::comic, "Pay", "get_items_pos_list", rewardProps).method("GET");
}

}  // namespace devserver
