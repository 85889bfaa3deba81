// The image editor's materials: the comics whose pages may be used, their
// chapters, and the pages of a chapter. Pages name paths under the image
// server, as the comic readers' pages do.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

namespace {

using foundation::Value;

// Rows in one page of materials; chapters and pages of a chapter are sent whole.
constexpr std::size_t kMaterialPageSize = 10;

// Paged comics only: vertical comics and novels offer no material pages.
std::vector<const FixtureBook*> materialComics(const ServerContext& context) {
  // Holds addresses of the fixture's books, not copies, so the fixture data must stay in place
  // while the list is used.
  std::vector<const FixtureBook*> comics;
  for (const FixtureBook& comic : context.fixtures().comics()) {
    // Comics without chapters are dropped here, before paging, so they neither leave short pages
    // nor count towards the total.
    if (comic.viewType == 0 && !comic.chapters.empty()) comics.push_back(&comic);
  }
  return comics;
}

DevReply materials(const DevRequest& request, ServerContext& context) {
  const auto comics = materialComics(context);
  // "start" counts places in the filtered list, not in the fixture's full list of comics, so the
  // filter must give the same order on every request for pages to join up.
  const ListPage page =
      ListPage::of(comics.size(), request.param("start"), kMaterialPageSize, context, ListPage::EndForm::emptyPage);
  Value list = Value::array();
  for (std::size_t index = page.from(); index < page.to(); ++index) {
    const FixtureBook& comic = *comics[index];
    Value row = Value::object();
    // The comic's id is sent under both "id" and "bookid".
    row["id"] = comic.id;
    row["bookid"] = comic.id;
    row["title"] = comic.title;
    row["author"] = comic.author;
    row["thumb"] = context.imageURL(FixturePictures::coverPath(comic.id));
    row["updatetime"] = std::to_string(comic.updateTime);
    row["views"] = std::to_string(comic.views);
    list.push_back(std::move(row));
  }
  Value data = Value::object();
  // Where the next page starts, as text; "0" past the last comic.
  data["end"] = std::to_string(page.next());
  data["data"] = std::move(list);
  return page.reply(data);
}

DevReply materialChapters(const DevRequest& request, ServerContext& context) {
  Value chapters = Value::array();
  // An unknown id is no failure: the reply is a success with an empty "chapter" list. The lookup
  // doesn't apply the materialComics filter, so a comic left out of the materials list still gets
  // its chapters.
  if (const FixtureBook* comic = context.fixtures().comic(request.param("id"))) {
    for (const FixtureChapter& chapter : comic->chapters) {
      chapters.push_back(Value{{"cid", chapter.id}, {"name", chapter.name}, {"bookid", comic->id}});
    }
  }
  return DevReply::success(Value{{"chapter", chapters}});
}

// The request names only the chapter, so every comic is searched for it. A cid that matches
// nothing gives a success with an empty array.
DevReply materialPages(const DevRequest& request, ServerContext& context) {
  const std::string cid = request.param("cid");
  Value pages = Value::array();
  for (const FixtureBook& comic : context.fixtures().comics()) {
    for (const FixtureChapter& chapter : comic.chapters) {
      if (chapter.id != cid) continue;
      // Pages count from 1: a chapter "7" with 3 pages yields the ids "7-1", "7-2" and "7-3".
      for (int number = 1; number <= chapter.pageCount; ++number) {
        pages.push_back(Value{{"image", FixturePictures::pagePath(chapter.id, number)},
                              {"carid", chapter.id},
                              {"id", chapter.id + "-" + std::to_string(number)}});
      }
    }
  }
  return DevReply::success(pages);
}

}  // namespace

// Each route requires the one parameter its handler reads. The "matrial" spelling is part of the
// action names, so changing it here changes which requests the routes answer.
void registerMaterialRequests(RequestRouter& router) {
  router.action(ServerRole::comic, "Plaza/CartoonEditor", "get_matrials", materials).method("GET").required({"start"});
  router.action(ServerRole::comic, "Plaza/CartoonEditor", "get_matrial_chapter_info", materialChapters)
      .method("GET")
      .required({"id"});
  router.action(ServerRole::comic, "Plaza/CartoonEditor", "get_matrial_chapter", materialPages)
      .method("GET")
      .required({"cid"});
}

}  // namespace devserver
