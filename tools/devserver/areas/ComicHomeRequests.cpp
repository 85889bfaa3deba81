// The comic home: recommendation sections and topics, recent updates, author
// books, the collect-recommend list, rank boards, personal recommendations,
// vertical comics, ad positions and the reward props.
// The home lists carry books in the form the app's comic lists read
// ("bookid", "label" as {"label_id", "labelname"}, "update_chapter_name", ...);
// vertical comics add their latest chapter, "comment_num", "thumb_rank" under
// the page's "cdn", and "class_label" (its "class_id" is the tag's id of the
// class pages' tag books, served with the rankings).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixtureJSON.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

// Shared by every list here that goes through ListPage; privateRecommendations has its own limit
// of six.
constexpr std::size_t kPageSize = 10;

// Keeps the order of the given pointers, none of which may be null. The items have the bookSummary
// shape, not the listBook one.
std::vector<Value> summaries(const std::vector<const FixtureBook*>& books, const ServerContext& context) {
  std::vector<Value> items;
  for (const FixtureBook* book : books) items.push_back(FixtureJSON::bookSummary(*book, context));
  return items;
}

// Every tag of the comics in first-seen order; a tag's id is its position from 1.
std::vector<std::string> allTags(const FixtureData& data) {
  // The order of the comics and of their tags decides the ids, so reordering or inserting fixtures
  // can renumber tags.
  std::vector<std::string> tags;
  for (const FixtureBook& book : data.comics()) {
    for (const std::string& tag : book.tags) {
      if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    }
  }
  return tags;
}

std::string tagId(const std::vector<std::string>& tags, const std::string& tag) {
  auto found = std::find(tags.begin(), tags.end(), tag);
  // The distance from the start plus one: with tags {A, B}, B gives "2". A tag missing from the
  // list would give "3" here, one past the last id, so pass the full result of allTags.
  return std::to_string(found - tags.begin() + 1);
}

// The caller builds tags once with allTags and passes it in, so each book of a list shares the
// same numbering and the comics are not scanned again per book.
Value listBook(const FixtureBook& book, const std::vector<std::string>& tags, const ServerContext& context) {
  Value item = Value::object();
  item["id"] = book.id;
  item["bookid"] = book.id;
  item["title"] = book.title;
  item["author"] = book.author;
  item["thumb"] = context.imageURL(FixturePictures::coverPath(book.id));
  item["description"] = book.description;
  item["status_bz"] = book.finished ? "3" : "1";
  item["gx_type"] = "1";
  item["updatetime"] = std::to_string(book.updateTime);
  item["view_type"] = std::to_string(book.viewType);
  item["views"] = std::to_string(book.views);
  item["label"] = Value::array();
  for (const std::string& tag : book.tags) {
    item["label"].push_back(Value{{"label_id", tagId(tags, tag)}, {"labelname", tag}});
  }
  // back() needs at least one chapter. A book without chapters is sent without "catid" and
  // "update_chapter_name" rather than with empty values.
  if (!book.chapters.empty()) {
    item["catid"] = book.chapters.back().id;
    item["update_chapter_name"] = book.chapters.back().name;
  }
  return item;
}

// Starts from the listBook item, so a field added there shows up in vertical lists too.
Value verticalBook(const FixtureBook& book, const std::vector<std::string>& tags, const ServerContext& context) {
  Value item = listBook(book, tags, context);
  if (!book.chapters.empty()) {
    item["chapterid"] = book.chapters.back().id;
    item["chapter_name"] = book.chapters.back().name;
  }
  item["comment_num"] = std::to_string(context.fixtures().commentsOf(book.id).size());
  // A bare path, unlike "thumb", which already went through imageURL; verticalComics sends the
  // matching base as "cdn".
  item["thumb_rank"] = FixturePictures::coverPath(book.id);
  // The first tag alone decides the class, so the order of a book's tags matters; an untagged book
  // has no "class_label".
  if (!book.tags.empty()) {
    item["class_label"] = Value{{"class_id", tagId(tags, book.tags.front())}, {"class_name", book.tags.front()}};
  }
  return item;
}

// Builds the items of the whole list first, then lets ListPage cut the page from start, so
// positions count over the full list and not within a page.
DevReply page(const std::vector<const FixtureBook*>& books, const std::string& start, const ServerContext& context) {
  const std::vector<std::string> tags = allTags(context.fixtures());
  std::vector<Value> items;
  for (const FixtureBook* book : books) items.push_back(listBook(*book, tags, context));
  const ListPage page = ListPage::of(items.size(), start, kPageSize, context);
  return page.reply(page.data(items));
}

// The comics turned by six books per section or topic number, so the first
// six of each list (what the home shows) differ.
std::vector<const FixtureBook*> rotatedComics(const FixtureData& data, int by) {
  std::vector<const FixtureBook*> books;
  for (const FixtureBook& book : data.comics()) books.push_back(&book);
  if (!books.empty()) {
    // Negative numbers count as 0, and the remainder wraps the shift round the list. With 24
    // comics, 3 gives 18, so the 19th comic comes first, while 4 gives 24 % 24 = 0, the unturned
    // order again. The check for an empty list above also keeps this from dividing by zero.
    const std::size_t shift = static_cast<std::size_t>(std::max(0, by) * 6) % books.size();
    std::rotate(books.begin(), books.begin() + static_cast<std::ptrdiff_t>(shift), books.end());
  }
  return books;
}

DevReply sectionList(const DevRequest& request, ServerContext& context) {
  const int type = foundation::intValue(Value(request.param("type")));
  return page(rotatedComics(context.fixtures(), type), request.param("start"), context);
}

DevReply topicList(const DevRequest& request, ServerContext& context) {
  const int type = foundation::intValue(Value(request.param("type")));
  // Offset by three from the sections: topic 1 turns the list by 4 * 6 books and so matches
  // section 4.
  return page(rotatedComics(context.fixtures(), type + 3), request.param("start"), context);
}

DevReply recentUpdates(const DevRequest& request, ServerContext& context) {
  // The position comes in "beginId" here, where the other paged lists read "start".
  return page(context.fixtures().comicsByUpdate(), request.param("beginId"), context);
}

DevReply authorBooks(const DevRequest& request, ServerContext& context) {
  const FixtureData& data = context.fixtures();
  std::vector<const FixtureBook*> books;
  // An unknown "bid" leaves the list empty and still answers with a page, not a failure. The book
  // itself stays in its author's list unless "except" names it.
  if (const FixtureBook* book = data.comic(request.param("bid"))) {
    for (const FixtureBook* other : data.comicsByAuthor(book->authorId)) {
      if (other->id != request.param("except")) books.push_back(other);
    }
  }
  return page(books, request.param("start"), context);
}

DevReply collectRecommendations(const DevRequest& request, ServerContext& context) {
  // A fixed turn, so this is the same list as section type 3.
  return page(rotatedComics(context.fixtures(), 3), request.param("start"), context);
}

DevReply verticalComics(const DevRequest& request, ServerContext& context) {
  const std::vector<std::string> tags = allTags(context.fixtures());
  std::vector<Value> items;
  for (const FixtureBook& book : context.fixtures().comics()) {
    // Filtered before paging, so start and the page's end count vertical comics only.
    if (book.viewType == 1) items.push_back(verticalBook(book, tags, context));
  }
  const ListPage page = ListPage::of(items.size(), request.param("start"), kPageSize, context);
  Value data = page.data(items);
  // Has to be set before page.reply wraps the data; "thumb_rank" of each item is relative to it.
  data["cdn"] = context.baseURL(ServerRole::image);
  return page.reply(data);
}

DevReply privateRecommendations(const DevRequest& request, ServerContext& context) {
  std::vector<const FixtureBook*> books;
  for (const FixtureBook* book : rotatedComics(context.fixtures(), 7)) {
    // The requested book is skipped before the six are counted, so the next comic takes its place.
    // Fewer than six come back only when the fixtures run out.
    if (book->id != request.param("id") && books.size() < 6) books.push_back(book);
  }
  Value list = Value::array();
  for (const Value& item : summaries(books, context)) list.push_back(item);
  // The bare array is the payload; this list has no paging and no start.
  return DevReply::success(list);
}

DevReply adPosition(const DevRequest& request, ServerContext& context) {
  // Without "type_map" the answer is for position "1", and both "id" and "type_map" repeat the
  // position used.
  const std::string position = request.param("type_map").empty() ? "1" : request.param("type_map");
  Value data = Value::object();
  data["id"] = position;
  data["type_map"] = position;
  data["bid"] = request.param("bid");
  data["title"] = "精彩推荐";
  // Picks banner 1 to 4 from the position: "1" gives 1 + 1 % 4 = 2 and "4" gives 1. abs keeps a
  // negative position from going below 1.
  data["pic"] = context.imageURL(FixturePictures::bannerPath(std::to_string(1 + std::abs(foundation::intValue(Value(position))) % 4)));
  data["url"] = "";
  // The detail pages' advert opens another comic (type "2").
  data["thumb"] = data["pic"];
  data["type"] = "2";
  // The result lies between 1001 and 1024. For "bid" 1001 it is 1001 + 1002 % 24 = 1019. For ids
  // in that range it is never the requested comic, since the remainder is always shifted by 18
  // against the id's own offset.
  data["value"] = std::to_string(1001 + (std::abs(foundation::intValue(Value(request.param("bid")))) + 1) % 24);
  return DevReply::success(data);
}

// The six props of the reward sheet: four paid in coins, two in points
// ("consume_type" "1"), each with its picture on the image server.
}  // namespace

// The handlers above are local to this source, so this table is the one way to reach them.
// Requests named by a pair of names go through action, those named by a PHP script through script.
void registerComicHomeRequests(RequestRouter& router) {
  router.action(ServerRole::comic, "MainRecommend", "get_main_recommend", sectionList).method("GET");
  router.action(ServerRole::comic, "MainRecommend", "get_topic_info", topicList).method("GET");
  router.action(ServerRole::comic, "MainRecommend", "get_tiaoman_recommend", verticalComics).method("GET");
  router.action(ServerRole::comic, "MainRecommend", "get_main_advertising_position", adPosition).method("GET");
  router.script(ServerRole::comic, "get_main_update.php", recentUpdates).method("GET");
  router.action(ServerRole::comic, "BookDetail", "get_author_books", authorBooks).method("GET");
  router.action(ServerRole::comic, "MainRank", "get_collect_recommend_list", collectRecommendations).method("GET");
  // The one POST among these requests; the others are GET.
  router.script(ServerRole::comic, "get_private_recommend.php", privateRecommendations).method("POST");
}

}  // namespace devserver
