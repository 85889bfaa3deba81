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

const char* const kTexts[] = {
    "今天画了一张新图，大家看看怎么样", "", "第一次投稿，请多指教！", "追了好久的番终于完结了，画一张纪念一下",
    "同人图来一发", "这一话的名场面，忍不住画了下来。主角太帅了，配角也很有意思，期待下一话",
};

std::string workPath(const std::string& name, int width, int height) {
  return "work/" + std::to_string(width) + "x" + std::to_string(height) + "/" + name + ".jpg";
}

}  // namespace

std::string PlazaFixtureWorks::themeCdn(const ServerContext& context) {
  return context.rootURL(ServerRole::image) + "cdn/2015/";
}

std::vector<Value> PlazaFixtureWorks::themes(const FixtureData& data) {
  std::vector<Value> themes;
  const auto& comics = data.comics();
  for (int i = 0; i < kThemeCount && i < static_cast<int>(comics.size()); ++i) {
    const FixtureBook& comic = comics[static_cast<std::size_t>(i)];
    Value theme = Value::object();
    theme["id"] = std::to_string(301 + i);
    theme["title"] = comic.title + "圈";
    theme["thumb"] = FixturePictures::coverPath(comic.id);
    theme["label_id"] = std::to_string(1 + i % 3);
    theme["labelname"] = i % 2 == 0 ? "热血" : "日常";
    theme["create_time"] = std::to_string(1700000000 + i * 3600);
    theme["bookid"] = comic.id;
    // 0 paged comic, 2 vertical comic.
    theme["book_type"] = comic.viewType == 1 ? 2 : 0;
    theme["introduction"] = i % 3 == 2 ? "" : "一起来聊《" + comic.title + "》，晒出你的同人作品！";
    themes.push_back(std::move(theme));
  }
  return themes;
}

Value PlazaFixtureWorks::pictures(const std::string& worksID, int pageCount, int width, int height) {
  Value list = Value::array();
  for (int page = 1; page <= pageCount; ++page) {
    Value picture = Value::object();
    picture["id"] = worksID + std::to_string(page);
    picture["page"] = std::to_string(page);
    picture["thumb"] = workPath(worksID + "_" + std::to_string(page), width, height);
    picture["w"] = std::to_string(width);
    picture["h"] = std::to_string(height);
    picture["work_id"] = worksID;
    list.push_back(std::move(picture));
  }
  return list;
}

std::vector<Value> PlazaFixtureWorks::works(const FixtureData& data, const ServerContext& context) {
  std::vector<Value> works;
  const auto& users = data.users();
  const auto themeList = themes(data);
  for (int i = 0; i < kWorkCount; ++i) {
    const FixtureUser& user = users[static_cast<std::size_t>(i) % users.size()];
    const Value& theme = themeList[static_cast<std::size_t>(i) % themeList.size()];
    const PictureSize size = kSizes[i % (sizeof kSizes / sizeof kSizes[0])];
    const std::string id = std::to_string(5001 + i);
    const int pageCount = 1 + i % 5;
    Value work = Value::object();
    work["id"] = id;
    work["userid"] = user.id;
    work["author"] = user.nickname;
    work["head"] = context.imageURL(FixturePictures::avatarPath(user.id));
    work["content"] = kTexts[i % (sizeof kTexts / sizeof kTexts[0])];
    work["title"] = theme["title"];
    work["thid"] = theme["id"];
    work["thumb"] = workPath(id + "_1", size.width, size.height);
    work["src_server_id"] = i % 2 == 0 ? "2015" : "2016";
    work["w"] = std::to_string(size.width);
    work["h"] = std::to_string(size.height);
    work["page_count"] = std::to_string(pageCount);
    // Counts come as numbers and as texts, as the real servers send them.
    if (i % 2 == 0) {
      work["comment_num"] = i * 7;
      work["praise"] = std::to_string(i * 31);
      work["share_count"] = i * 3;
    } else {
      work["comment_num"] = std::to_string(i == 1 ? 12345 : i * 5);
      work["praise"] = i == 3 ? 1500 : i * 11;
      work["share_count"] = std::to_string(i * 2);
    }
    work["time"] = std::to_string(1700000000 - i * 5400);
    work["praised"] = "0";
    work["work_pic"] = pictures(id, pageCount, size.width, size.height);
    works.push_back(std::move(work));
  }
  return works;
}

}  // namespace devserver
