/*
 * Builds the plaza's themes and works purely by arithmetic on their position in the list, so the
 * same fixture data and scale give the same result on each call. works() first asks for the
 * themes, then deals users, themes, sizes and texts out in turn by remainder, and has pictures()
 * name each work's pages. Nothing is kept between calls.
 */
#include "tools/devserver/areas/PlazaFixtureWorks.h"

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/ServerContext.h"

namespace devserver {

using foundation::Value;

namespace {

struct PictureSize {
  int width;
  int height;
};
constexpr PictureSize kSizes[] = {{300, 400}, {400, 300}, {300, 300}, {300, 500}, {360, 240}};

// The empty text gives works without content, such as the one at position 1, id "5002".
const char* const kTexts[] = {
    "今天画了一张新图，大家看看怎么样", "", "第一次投稿，请多指教！", "追了好久的番终于完结了，画一张纪念一下",
    "同人图来一发", "这一话的名场面，忍不住画了下来。主角太帅了，配角也很有意思，期待下一话",
};

std::string workPath(const std::string& name, int width, int height) {
  return "work/" + std::to_string(width) + "x" + std::to_string(height) + "/" + name + ".jpg";
}

}  // namespace

// Themes carry only a relative cover path in "thumb"; the plaza replies send this base beside them
// as "cdn".
std::string PlazaFixtureWorks::themeCdn(const ServerContext& context) {
  return context.rootURL(ServerRole::image) + "cdn/2015/";
}

std::vector<Value> PlazaFixtureWorks::themes(const FixtureData& data) {
  std::vector<Value> themes;
  const auto& comics = data.comics();
  // Fewer comics than kThemeCount give fewer themes, and no comics give none.
  for (int i = 0; i < kThemeCount && i < static_cast<int>(comics.size()); ++i) {
    const FixtureBook& comic = comics[static_cast<std::size_t>(i)];
    Value theme = Value::object();
    theme["id"] = std::to_string(301 + i);
    theme["title"] = comic.title + "圈";
    theme["thumb"] = FixturePictures::coverPath(comic.id);
    theme["label_id"] = std::to_string(1 + i % 3);
    theme["labelname"] = i % 2 == 0 ? "热血" : "日常";
    theme["create_time"] = std::to_string(data.referenceTime() + i * 3600);
    theme["bookid"] = comic.id;
    // 0 paged comic, 2 vertical comic.
    theme["book_type"] = comic.viewType == 1 ? 2 : 0;
    theme["introduction"] = i % 3 == 2 ? "" : "一起来聊《" + comic.title + "》，晒出你的同人作品！";
    themes.push_back(std::move(theme));
  }
  return themes;
}

std::vector<PlazaPicture> PlazaFixtureWorks::pictures(const std::string& worksID, int pageCount, int width,
                                                     int height) {
  std::vector<PlazaPicture> list;
  for (int page = 1; page <= pageCount; ++page) {
    list.push_back({workPath(worksID + "_" + std::to_string(page), width, height), width, height});
  }
  return list;
}

// With count above 0 there must be at least one user and one theme, as positions are taken modulo
// both list sizes.
std::vector<PlazaWork> PlazaFixtureWorks::works(const FixtureData& data, int count) {
  std::vector<PlazaWork> works;
  const auto& users = data.users();
  const auto themeList = themes(data);
  const int scale = data.dataScale();
  for (int i = 0; i < count; ++i) {
    const FixtureUser& user = users[static_cast<std::size_t>(i) % users.size()];
    const Value& theme = themeList[static_cast<std::size_t>(i) % themeList.size()];
    const PictureSize size = kSizes[i % (sizeof kSizes / sizeof kSizes[0])];
    PlazaWork work;
    work.id = std::to_string(5001 + i);
    work.userid = user.id;
    work.author = user.nickname;
    work.content = kTexts[i % (sizeof kTexts / sizeof kTexts[0])];
    work.themeID = foundation::stringValue(theme, "id");
    work.serverID = i % 2 == 0 ? "2015" : "2016";
    work.time = data.referenceTime() - i * 5400;
    // Page counts cycle by five as the sizes do, so the two stay paired: each 300x400 work has one
    // page, each 360x240 work five.
    work.pictures = pictures(work.id, 1 + i % 5, size.width, size.height);
    // Counts come as numbers and as texts, as the real servers send them.
    work.countsAsText = i % 2 == 1;
    // The works past the standard set repeat its praise and floor counts:
    // counts growing with the position would grow the data with the square
    // of the scale (a hundred times the works held some 10^8 praisers).
    const int shape = i % kWorkCount;
    // Position 2 gets 62 praisers and position 5 gets 55. The test is on i, not shape, so 1500
    // occurs once: position 93 has shape 3 but gets 33.
    const int praise = i % 2 == 0 ? shape * 31 : i == 3 ? 1500 : shape * 11;
    for (int p = 0; p < praise; ++p) work.praisers.push_back(std::to_string(200 + p));
    // The scale multiplies only the bracketed counts: at scale 10 position 2 plans 140 floors,
    // while position 1 stays at 12345.
    work.plannedFloors = i == 1 ? 12345 : (i % 2 == 0 ? shape * 7 : shape * 5) * scale;
    work.sharedCount = i % 2 == 0 ? i * 3 : i * 2;
    works.push_back(std::move(work));
  }
  return works;
}

}  // namespace devserver
