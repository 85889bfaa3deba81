// The novel lists of the novel API: the paged more lists (main recommend by
// type, recent updates), topics with their picture and description, an
// author's other novels and the similar novels of the end-of-book page. The
// label rank and the tag books are the rankings' (RankingRequests.cpp).
//
// A home zone and its "更多" list are one list: the home asks the zone's
// type and shows the head of the list its "更多" pages through (the more
// type of the zone, or the recent updates for zone 18).
//
// A page carries {"data": items, "start", "end"}: "end" is where the next
// page starts while the page has items and 0 once a page comes back empty.
// As on the real servers, some lists send "end" as a number and others as
// text ("6", "0"): the main recommend lists and topics send text, the
// recent updates and the author's and similar novels a
// number. A topic's "start" is where the next page starts too, so a
// page that equals the one asked for means the topic has no more novels.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kNovelListPageSize = 6;

// A novel as every novel list carries it.
Value novelListItem(const FixtureBook& book, const ServerContext& context) {
  Value item = Value::object();
  item["bookid"] = book.id;
  item["id"] = book.id;
  item["title"] = book.title;
  item["author"] = book.author;
  item["thumb"] = context.imageURL(FixturePictures::coverPath(book.id));
  item["thumb_big"] = item["thumb"];
  item["description"] = book.description;
  item["recommend_des"] = book.description;
  item["status_bz"] = book.finished ? "3" : "1";
  const int bookNumber = foundation::intValue(Value(book.id));
  item["gx_type"] = std::to_string(1 + bookNumber % 10);
  item["typeid"] = "1";
  item["updatetime"] = std::to_string(book.updateTime);
  item["views"] = std::to_string(book.views);
  item["show_label"] = Value::array({Value::array({"1", book.tags.empty() ? "" : book.tags.front()})});
  item["show_str"] = bookNumber % 2 == 0 ? "新书" : "";
  if (!book.chapters.empty()) {
    item["catid"] = book.chapters.back().id;
    item["update_chapter_name"] = book.chapters.back().name;
  }
  return item;
}

// The novels turned by `by` places, so lists of different types differ.
std::vector<const FixtureBook*> rotatedNovels(const FixtureData& data, int by) {
  std::vector<const FixtureBook*> books;
  for (const FixtureBook& book : data.novels()) books.push_back(&book);
  if (!books.empty()) {
    const std::size_t shift = static_cast<std::size_t>(std::max(0, by)) % books.size();
    std::rotate(books.begin(), books.begin() + static_cast<std::ptrdiff_t>(shift), books.end());
  }
  return books;
}

// The home's zones and the type their "更多" list asks for.
struct NovelZoneList {
  int zone;
  int more;
};
constexpr NovelZoneList kNovelZoneLists[] = {{1, 19}, {21, 24}, {22, 25}, {23, 26}, {27, 29}};
constexpr int kRecentUpdatesZone = 18;

std::vector<const FixtureBook*> novelsByUpdate(const FixtureData& data) {
  std::vector<const FixtureBook*> books = rotatedNovels(data, 0);
  std::stable_sort(books.begin(), books.end(),
                   [](const FixtureBook* a, const FixtureBook* b) { return a->updateTime > b->updateTime; });
  return books;
}

// The list of a main recommend type: a more list is its zone's list.
std::vector<const FixtureBook*> zoneNovels(const FixtureData& data, int type) {
  for (const NovelZoneList& list : kNovelZoneLists) {
    if (type == list.more) type = list.zone;
  }
  if (type == kRecentUpdatesZone) return novelsByUpdate(data);
  return rotatedNovels(data, type);
}

enum class EndForm { number, text };

PageData novelPage(const std::vector<const FixtureBook*>& books, const std::string& start, const ServerContext& context,
                    bool startIsNext, EndForm endForm = EndForm::number) {
  // The novel lists end on the empty page after their last rows.
  const ListPage shown = ListPage::of(books.size(), start, kNovelListPageSize, context, ListPage::EndForm::emptyPage);
  Value page = Value::object();
  page["data"] = Value::array();
  for (std::size_t i = shown.from(); i < shown.to(); ++i) page["data"].push_back(novelListItem(*books[i], context));
  const std::size_t end = shown.next();
  page["end"] = endForm == EndForm::text ? Value(std::to_string(end)) : Value(static_cast<std::int64_t>(end));
  page["start"] = std::to_string(startIsNext ? shown.to() : shown.from());
  return {shown, page};
}

DevReply novelMainRecommend(const DevRequest& request, ServerContext& context) {
  const int type = foundation::intValue(Value(request.param("type")));
  return novelPage(zoneNovels(context.fixtures(), type), request.param("start"), context, false, EndForm::text).reply();
}

DevReply novelMainUpdate(const DevRequest& request, ServerContext& context) {
  return novelPage(novelsByUpdate(context.fixtures()), request.param("start"), context, false).reply();
}

DevReply novelTopicInfo(const DevRequest& request, ServerContext& context) {
  const std::string type = request.param("type");
  const int number = foundation::intValue(Value(type));
  PageData page =
      novelPage(rotatedNovels(context.fixtures(), number + 2), request.param("start"), context, true, EndForm::text);
  page.data["thumb"] = context.imageURL(FixturePictures::bannerPath(std::to_string(1 + std::max(0, number) % 4)));
  page.data["description"] = "专题" + type + "：编辑精选的一组小说，长假里一口气读完。";
  page.data["title"] = "小说专题" + type;
  return page.reply();
}

DevReply novelAuthorBooks(const DevRequest& request, ServerContext& context) {
  const FixtureData& data = context.fixtures();
  std::vector<const FixtureBook*> books;
  if (const FixtureBook* book = data.novel(request.param("bid"))) {
    for (const FixtureBook& other : data.novels()) {
      const bool excluded = request.param("except") == "1" && other.id == book->id;
      if (other.authorId == book->authorId && !excluded) books.push_back(&other);
    }
  }
  return novelPage(books, request.param("start"), context, false).reply();
}

DevReply novelSameBooks(const DevRequest& request, ServerContext& context) {
  // Three other novels, the ones after the finished novel.
  const std::string bookId = request.param("bid");
  std::vector<const FixtureBook*> others;
  for (const FixtureBook* book : rotatedNovels(context.fixtures(), foundation::intValue(Value(bookId)) + 1)) {
    if (book->id != bookId && others.size() < 3) others.push_back(book);
  }
  Value data = Value::object();
  data["data"] = Value::array();
  for (const FixtureBook* book : others) data["data"].push_back(novelListItem(*book, context));
  return DevReply::success(data);
}

}  // namespace

void registerNovelListRequests(RequestRouter& router) {
  router.action(ServerRole::novel, "MainRecommend", "get_main_recommend", novelMainRecommend).method("GET");
  router.action(ServerRole::novel, "MainRecommend", "get_main_update", novelMainUpdate).method("GET");
  router.action(ServerRole::novel, "MainRecommend", "get_topic_info", novelTopicInfo).method("GET");
  router.action(ServerRole::novel, "BookDetail", "get_author_books", novelAuthorBooks).method("GET");
  router.action(ServerRole::novel, "BookDetail", "get_same_books", novelSameBooks).method("GET");
}

}  // namespace devserver
