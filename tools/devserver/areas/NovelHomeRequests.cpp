// The novel tab's own requests on the novel server: the banners (advertise
// type "0") and topic pictures ("3"), the zone titles, the novel classes of
// the class grid, the rank boards and the collect-recommend list of an empty
// novel bookcase. The home's sections and its rank strip come from the list
// requests (NovelListRequests.cpp).
//
// Classes are the novels' tags, their ids counted from 1 in first-seen order
// and their pictures the cover of the first novel with the tag; the boards
// are those of RankBoards.
#include <algorithm>
#include <array>
#include <string>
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

// Answers the novel tab's GET requests with lists made from constant tables, the rank boards and
// the fixture novels, without changing any state. The zones and topics are sent in table order,
// while banners, classes and recommendations are worked out from the novels on each request. The
// class grid and the recommendations both take their label ids from novelHomeTags, so a class has
// the same id in both. Only the recommendations are paged.
constexpr std::size_t kCollectRecommendPageSize = 10;

// Holds string literals only, which lets the table below be a compile-time constant.
struct NovelZone {
  const char* posid;
  const char* name;
};

// The length is written out, so it must change with the rows: one row too many does not compile,
// and one too few leaves a last zone with null pointers. The position ids have gaps and are sent
// as they stand.
constexpr std::array<NovelZone, 7> kNovelZones{{
    {"1", "精品推荐"},
    {"18", "最近更新"},
    {"20", "人气新作"},
    {"21", "后宫向"},
    {"22", "乙女向"},
    {"23", "同人作品"},
    {"27", "合作向"},
}};

// The topic pictures: advertise type, type (0 a topic list, 1 a web page)
// and caption.
struct NovelTopic {
  const char* advertiseType;
  const char* type;
  const char* typeStr;
  const char* title;
};

// All six are sent for a request of type "3"; that value does not select the row whose own type is
// "3". The length must match the rows here too.
constexpr std::array<NovelTopic, 6> kNovelTopics{{
    {"2", "0", "专题", "长假书单"},
    {"3", "0", "专题", "冬夜暖心"},
    {"4", "0", "专题", "悬疑推理"},
    {"5", "1", "活动", "征文大赛"},
    {"6", "0", "专题", "校园青春"},
    {"7", "0", "专题", "奇幻冒险"},
}};

// Gives each tag once, in the order of its first use: novels tagged A, B and then B, C give A, B,
// C. A tag's position plus 1 is its label id, so sorting this list or reordering the novels would
// renumber the classes.
std::vector<std::string> novelHomeTags(const FixtureData& data) {
  std::vector<std::string> tags;
  for (const FixtureBook& book : data.novels()) {
    for (const std::string& tag : book.tags) {
      if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    }
  }
  return tags;
}

// The number picks only the banner picture; the title and the target come from the novel, whose id
// goes out as "man_id".
Value novelHomeBanner(const FixtureBook& book, int number, const ServerContext& context) {
  return Value{{"advertise_type", "0"},
               {"cover", context.imageURL(FixturePictures::bannerPath(std::to_string(number)))},
               {"man_id", book.id},
               {"title", book.title},
               {"type", "2"},
               {"type_str", "小说"}};
}

DevReply novelHomeAdvertise(const DevRequest& request, ServerContext& context) {
  const FixtureData& data = context.fixtures();
  Value items = Value::array();
  // Any type other than "3", a missing one included, falls through to the novel banners.
  if (request.param("type") == "3") {
    int number = 1;
    for (const NovelTopic& topic : kNovelTopics) {
      // Made a std::string so that the text is compared; comparing the two char pointers would
      // compare addresses. "man_id" then holds a page address for a web page and is empty for a
      // topic list.
      const bool webPage = std::string(topic.type) == "1";
      items.push_back(Value{{"advertise_type", topic.advertiseType},
                            {"cover", context.imageURL(FixturePictures::bannerPath(std::to_string(number)))},
                            {"man_id", webPage ? context.rootURL(ServerRole::comic) + "activity/topic.html" : std::string()},
                            {"title", topic.title},
                            {"type", topic.type},
                            {"type_str", topic.typeStr}});
      // Goes 1, 2, 3, 4 and back to 1, so the six topics share four banner pictures and the fifth
      // reuses the first.
      number = number % 4 + 1;
    }
  } else {
    const auto& novels = data.novels();
    // Takes every third novel, wrapping round: ten novels give positions 0, 3, 6 and 9. Fewer than
    // four novels give fewer banners, and with none the loop ends before the modulo could divide
    // by zero.
    for (int i = 0; i < 4 && static_cast<std::size_t>(i) < novels.size(); ++i) {
      items.push_back(novelHomeBanner(novels[static_cast<std::size_t>(i) * 3 % novels.size()], i + 1, context));
    }
  }
  return DevReply::success(items);
}

DevReply novelHomeZoneTitles(const DevRequest& /*request*/, ServerContext& /*context*/) {
  Value items = Value::array();
  for (const NovelZone& zone : kNovelZones) items.push_back(Value{{"name", zone.name}, {"posid", zone.posid}, {"thumb", ""}});
  return DevReply::success(items);
}

DevReply novelHomeTagList(const DevRequest& /*request*/, ServerContext& context) {
  const FixtureData& data = context.fixtures();
  Value items = Value::array();
  const std::vector<std::string> tags = novelHomeTags(data);
  for (std::size_t i = 0; i < tags.size(); ++i) {
    // Always filled by the search below, since each tag was collected from one of these same
    // novels. The break keeps the first novel, so the class picture does not depend on later ones.
    std::string firstBook;
    for (const FixtureBook& book : data.novels()) {
      if (std::find(book.tags.begin(), book.tags.end(), tags[i]) != book.tags.end()) {
        firstBook = book.id;
        break;
      }
    }
    items.push_back(Value{{"label_id", std::to_string(i + 1)},
                          {"labelname", tags[i]},
                          {"pic_url", FixturePictures::coverPath(firstBook)}});
  }
  Value page = Value::object();
  // The picture fields in these rows are paths, unlike the full URLs in the banners, so the image
  // host is sent once beside them.
  page["src_host"] = context.imageURL("");
  page["data"] = std::move(items);
  return DevReply::success(page);
}

DevReply novelHomeRankBoards(const DevRequest& /*request*/, ServerContext& context) {
  Value items = Value::array();
  for (const RankBoard& board : RankBoards::novel()) {
    // The board's id serves twice, as the id sent and as the key to its picture path.
    items.push_back(Value{{"rank_id", std::string(board.id)},
                          {"rank_name", std::string(board.name)},
                          {"pic_url", FixturePictures::novelRankPath(board.id)}});
  }
  Value page = Value::object();
  page["src_host"] = context.imageURL("");
  page["data"] = std::move(items);
  return DevReply::success(page);
}

// The novels last updated, a page of ten from start.
DevReply novelCollectRecommendations(const DevRequest& request, ServerContext& context) {
  const FixtureData& data = context.fixtures();
  std::vector<const FixtureBook*> books;
  // The loop variable must stay a reference: the pointers have to lead to the fixtures' own books
  // and not to a copy that ends with each turn.
  for (const FixtureBook& book : data.novels()) books.push_back(&book);
  // Sorts the pointers and leaves the fixtures in their order. Novels updated at the same time
  // keep that order, so pages asked for one after another neither repeat nor skip a novel.
  std::stable_sort(books.begin(), books.end(),
                   [](const FixtureBook* a, const FixtureBook* b) { return a->updateTime > b->updateTime; });
  // Collected from all novels and not just the shown page, as the label ids below are positions in
  // the full list.
  const std::vector<std::string> tags = novelHomeTags(data);
  const ListPage shown = ListPage::of(books.size(), request.param("start"), kCollectRecommendPageSize, context);
  Value items = Value::array();
  for (std::size_t i = shown.from(); i < shown.to(); ++i) {
    const FixtureBook& book = *books[i];
    Value item = Value::object();
    item["bookid"] = book.id;
    item["title"] = book.title;
    item["author"] = book.author;
    item["thumb"] = context.imageURL(FixturePictures::coverPath(book.id));
    item["thumb_big"] = item["thumb"];
    item["description"] = book.description;
    item["status_bz"] = book.finished ? "3" : "1";
    item["gx_type"] = "1";
    item["typeid"] = "1";
    item["updatetime"] = std::to_string(book.updateTime);
    item["views"] = std::to_string(book.views);
    item["label"] = Value::array();
    for (const std::string& tag : book.tags) {
      // The search always succeeds, because the list was built from these same novels; the third
      // tag in it gets label id "3", as in the class grid.
      const auto found = std::find(tags.begin(), tags.end(), tag);
      item["label"].push_back(Value{{"label_id", std::to_string(found - tags.begin() + 1)}, {"labelname", tag}});
    }
    // back() may not be called on an empty list, so a novel without chapters goes out without
    // these two keys. The last chapter counts as the latest.
    if (!book.chapters.empty()) {
      item["catid"] = book.chapters.back().id;
      item["update_chapter_name"] = book.chapters.back().name;
    }
    items.push_back(std::move(item));
  }
  Value page = Value::object();
  page["data"] = std::move(items);
  // Tells the client where the next page starts, to be sent back as "start".
  page["end"] = std::to_string(shown.next());
  return shown.reply(page);
}

}  // namespace

// None of these routes lists required parameters, so a request without "type" or "start" still
// reaches its handler.
void registerNovelHomeRequests(RequestRouter& router) {
  router.action(ServerRole::novel, "MainRecommend", "get_main_advertise", novelHomeAdvertise).method("GET");
  router.action(ServerRole::novel, "LogicCommon", "get_main_recommend_title", novelHomeZoneTitles).method("GET");
  router.action(ServerRole::novel, "MainCategory", "get_tag_list", novelHomeTagList).method("GET");
  router.action(ServerRole::novel, "MainRank", "get_label_rank_pic", novelHomeRankBoards).method("GET");
  router.action(ServerRole::novel, "BookShelf", "get_collect_recommend_list", novelCollectRecommendations).method("GET");
}

}  // namespace devserver
