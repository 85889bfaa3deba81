// The plaza of picture works: the home (banners, hot themes, recommended
// stars, the featured works), theme and star pages, following, the plaza
// searches and hot words, praise and share reports of works, and the upload
// of works published from the image editor (prepare, then one picture per
// request to the upload server's "plaza_work/"). Lists page by position:
// "start" is where a page begins and "end" where the next one does, 0 on a
// page past the last. What users write (follows, praises, shares, uploaded
// works) is kept for the life of the server.
//
// Settings: "plaza.prepare.code" and "plaza.upload.code" make the prepare and
// the page uploads answer with that code; "plaza.upload.stall" set to "1"
// makes the last page answer "status" 1 as if more pages were expected;
// "plaza.prepare.upRes" set to "1" answers a prepare with "up_res" 1;
// "plaza.uploadKeySuffix" replaces the upload key's suffix.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/foundation/Crypto.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/PlazaFixtureWorks.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kPageSize = 10;
constexpr int kUploadFailure = 1;
constexpr const char* kDefaultUploadKeySuffix = "brimelUpKey";

bool contains(const std::string& text, const std::string& word) {
  return word.empty() || text.find(word) != std::string::npos;
}

int forcedCode(const ServerContext& context, const std::string& name) {
  const std::string forced = context.setting(name);
  return forced.empty() ? 0 : std::atoi(forced.c_str());
}

// One page of rows from "start"; "end" is where the next page begins, 0
// past the last row.
Value page(const std::vector<Value>& rows, const std::string& startText) {
  const std::size_t start = static_cast<std::size_t>(std::max(0, std::atoi(startText.c_str())));
  Value list = Value::array();
  for (std::size_t index = start; index < rows.size() && list.size() < kPageSize; ++index) list.push_back(rows[index]);
  Value data = Value::object();
  data["end"] = list.empty() ? 0 : static_cast<int>(start + list.size());
  data["data"] = list;
  return data;
}

// A work being uploaded: what its prepare said and the pages received.
struct UploadJob {
  std::string userid;
  std::string content;
  std::string themeID;
  int pageCount = 0;
  std::vector<std::string> pictures;
};

class PlazaStore {
 public:
  void seed(const ServerContext& context) {
    std::lock_guard lock(_mutex);
    if (_seeded) return;
    _seeded = true;
    _works = PlazaFixtureWorks::works(context.fixtures(), context);
    _themes = PlazaFixtureWorks::themes(context.fixtures());
  }

  std::vector<Value> works(const std::string& userid) {
    std::lock_guard lock(_mutex);
    std::vector<Value> shown = _works;
    for (Value& work : shown) {
      if (_praised.count({userid, foundation::stringValue(work, "id")})) work["praised"] = "1";
    }
    return shown;
  }

  std::vector<Value> themes(const ServerContext& context) {
    std::lock_guard lock(_mutex);
    std::vector<Value> shown = _themes;
    for (Value& theme : shown) {
      int count = 0;
      for (const Value& work : _works) count += foundation::stringValue(work, "thid") == theme["id"] ? 1 : 0;
      theme["work_num"] = std::to_string(count);
    }
    (void)context;
    return shown;
  }

  std::vector<Value> stars(const ServerContext& context) {
    std::lock_guard lock(_mutex);
    std::vector<Value> stars;
    int index = 0;
    for (const FixtureUser& user : context.fixtures().users()) {
      int count = 0;
      for (const Value& work : _works) count += foundation::stringValue(work, "userid") == user.id ? 1 : 0;
      Value star = Value::object();
      star["id"] = std::to_string(701 + index);
      star["userid"] = user.id;
      star["nickname"] = user.nickname;
      star["head"] = context.imageURL(FixturePictures::avatarPath(user.id));
      star["work_num"] = std::to_string(count);
      const Value attributes = index % 3 == 0   ? Value{{"a", "画师"}, {"b", "人气王"}}
                               : index % 3 == 1 ? Value{{"a", "新人"}}
                                                : Value::object();
      star["attr"] = foundation::writeJSON(attributes);
      stars.push_back(std::move(star));
      ++index;
    }
    return stars;
  }

  bool follows(const std::string& userid, const std::string& type, const std::string& id) {
    std::lock_guard lock(_mutex);
    return _follows.count({userid, type, id}) > 0;
  }
  void setFollow(const std::string& userid, const std::string& type, const std::string& id, bool follow) {
    std::lock_guard lock(_mutex);
    if (follow) {
      _follows.insert({userid, type, id});
    } else {
      _follows.erase({userid, type, id});
    }
  }

  // False for an unknown work.
  bool praise(const std::string& userid, const std::string& worksID) {
    std::lock_guard lock(_mutex);
    Value* work = findWork(worksID);
    if (!work) return false;
    if (_praised.insert({userid, worksID}).second) (*work)["praise"] = foundation::integerValue(*work, "praise") + 1;
    return true;
  }
  bool share(const std::string& worksID) {
    std::lock_guard lock(_mutex);
    Value* work = findWork(worksID);
    if (!work) return false;
    (*work)["share_count"] = foundation::integerValue(*work, "share_count") + 1;
    return true;
  }

  std::string prepare(UploadJob job, const std::string& lastID) {
    std::lock_guard lock(_mutex);
    const std::string id = lastID.empty() || lastID == "0" ? std::to_string(++_lastWorkID) : lastID;
    _jobs[id] = std::move(job);
    return id;
  }

  // The job of a prepared work; nullopt when none.
  std::optional<UploadJob> job(const std::string& worksID) {
    std::lock_guard lock(_mutex);
    auto found = _jobs.find(worksID);
    if (found == _jobs.end()) return std::nullopt;
    return found->second;
  }

  // Keeps a page; returns the pages received so far.
  int receive(const std::string& worksID, int page, const std::string& picture) {
    std::lock_guard lock(_mutex);
    UploadJob& job = _jobs[worksID];
    if (static_cast<int>(job.pictures.size()) < page) job.pictures.resize(static_cast<std::size_t>(page));
    job.pictures[static_cast<std::size_t>(page - 1)] = picture;
    return static_cast<int>(std::count_if(job.pictures.begin(), job.pictures.end(),
                                          [](const std::string& p) { return !p.empty(); }));
  }

  // Publishes a finished upload as the newest work.
  void publish(const std::string& worksID, const ServerContext& context) {
    std::lock_guard lock(_mutex);
    auto found = _jobs.find(worksID);
    if (found == _jobs.end()) return;
    const UploadJob job = found->second;
    _jobs.erase(found);
    const FixtureUser* user = context.fixtures().user(job.userid);
    Value work = Value::object();
    work["id"] = worksID;
    work["userid"] = job.userid;
    work["author"] = user ? user->nickname : "读者" + job.userid;
    work["head"] = context.imageURL(FixturePictures::avatarPath(job.userid));
    work["content"] = job.content;
    work["thid"] = job.themeID;
    work["title"] = "";
    for (const Value& theme : _themes) {
      if (theme["id"] == job.themeID) work["title"] = theme["title"];
    }
    work["thumb"] = "work/300x400/" + worksID + "_1.jpg";
    work["src_server_id"] = "2015";
    work["w"] = "300";
    work["h"] = "400";
    work["page_count"] = std::to_string(job.pageCount);
    work["comment_num"] = 0;
    work["praise"] = 0;
    work["share_count"] = 0;
    work["time"] = "1700003600";
    work["praised"] = "0";
    work["work_pic"] = PlazaFixtureWorks::pictures(worksID, job.pageCount, 300, 400);
    _works.insert(_works.begin(), std::move(work));
  }

 private:
  Value* findWork(const std::string& worksID) {
    for (Value& work : _works) {
      if (foundation::stringValue(work, "id") == worksID) return &work;
    }
    return nullptr;
  }

  std::mutex _mutex;
  bool _seeded = false;
  std::vector<Value> _works;
  std::vector<Value> _themes;
  std::set<std::tuple<std::string, std::string, std::string>> _follows;
  std::set<std::pair<std::string, std::string>> _praised;
  std::map<std::string, UploadJob> _jobs;
  int _lastWorkID = 6000;
};

std::vector<Value> filtered(const std::vector<Value>& rows, const std::string& word,
                            std::initializer_list<const char*> keys) {
  std::vector<Value> found;
  for (const Value& row : rows) {
    for (const char* key : keys) {
      if (contains(foundation::stringValue(row, key), word)) {
        found.push_back(row);
        break;
      }
    }
  }
  return found;
}

}  // namespace

void registerPlazaRequests(RequestRouter& router) {
  auto store = std::make_shared<PlazaStore>();
  auto seeded = [store](ServerContext& context) -> PlazaStore& {
    store->seed(context);
    return *store;
  };

  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "get_plaza_advertise",
              [](const DevRequest&, ServerContext& context) {
                Value list = Value::array();
                const std::pair<const char*, const char*> targets[] = {{"0", "301"}, {"2", "5001"}, {"1", ""}};
                int index = 1;
                for (const auto& [type, target] : targets) {
                  Value banner = Value::object();
                  banner["id"] = std::to_string(index);
                  banner["title"] = "广场推荐 " + std::to_string(index);
                  banner["thumb"] = context.imageURL(FixturePictures::bannerPath(std::to_string(index)));
                  banner["type"] = type;
                  banner["man_id"] = target;
                  list.push_back(std::move(banner));
                  ++index;
                }
                return DevReply::success(list);
              })
      .method("GET");
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "get_plaza_theme",
              [seeded](const DevRequest& request, ServerContext& context) {
                auto themes = seeded(context).themes(context);
                // The home and the search home show the first five.
                if (request.param("home") != "0" && themes.size() > 5) themes.resize(5);
                Value data = page(themes, request.param("start"));
                data["cdn"] = PlazaFixtureWorks::themeCdn(context);
                return DevReply::success(data);
              })
      .method("GET");
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "get_plaza_user_recommend",
              [seeded](const DevRequest&, ServerContext& context) {
                auto stars = seeded(context).stars(context);
                if (stars.size() > 5) stars.resize(5);
                Value list = Value::array();
                for (auto& star : stars) list.push_back(std::move(star));
                return DevReply::success(list);
              })
      .method("GET");
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "get_plaza_hot_user_list",
              [seeded](const DevRequest& request, ServerContext& context) {
                // Star users carry no paging position: the whole list at once.
                Value list = Value::array();
                for (auto& star : filtered(seeded(context).stars(context), request.param("content"), {"nickname"})) {
                  list.push_back(std::move(star));
                }
                return DevReply::success(list);
              })
      .method("GET");
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "get_plaza_host_works",
              [seeded](const DevRequest& request, ServerContext& context) {
                return DevReply::success(page(seeded(context).works(request.param("userid")), request.param("start")));
              })
      .method("GET")
      .required({"start"});
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "search_plaza_theme_list",
              [seeded](const DevRequest& request, ServerContext& context) {
                Value data = page(filtered(seeded(context).themes(context), request.param("content"), {"title"}),
                                  request.param("start"));
                data["cdn"] = PlazaFixtureWorks::themeCdn(context);
                return DevReply::success(data);
              })
      .method("GET")
      .required({"content", "start"});
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "search_plaza_list",
              [seeded](const DevRequest& request, ServerContext& context) {
                Value data = page(filtered(seeded(context).works(request.param("userid")), request.param("content"),
                                           {"content", "author"}),
                                  request.param("start"));
                return DevReply::success(data);
              })
      .method("GET")
      .required({"content", "start"});
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "search_matrials_list",
              [](const DevRequest& request, ServerContext& context) {
                std::vector<Value> materials;
                for (const FixtureBook& comic : context.fixtures().comics()) {
                  if (!contains(comic.title, request.param("content"))) continue;
                  Value material = Value::object();
                  material["id"] = comic.id;
                  material["bookid"] = comic.id;
                  material["title"] = comic.title;
                  material["thumb"] = context.imageURL(FixturePictures::coverPath(comic.id));
                  material["author"] = comic.author;
                  materials.push_back(std::move(material));
                }
                Value data = page(materials, request.param("start"));
                data["end"] = foundation::stringValue(data["end"]);
                return DevReply::success(data);
              })
      .method("GET")
      .required({"content", "start"});
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "get_plaza_works_hit_search",
              [](const DevRequest& request, ServerContext&) {
                const bool themes = request.param("type") == "2";
                Value list = Value::array();
                for (const char* word : themes ? std::initializer_list<const char*>{"热血", "日常", "同人", "搞笑"}
                                               : std::initializer_list<const char*>{"同人图", "名场面", "新人", "投稿"}) {
                  list.push_back(Value{{"name", word}});
                }
                return DevReply::success(list);
              })
      .method("GET");

  router
      .action(ServerRole::comic, "Plaza/PlazaWork", "get_plaza_theme_works",
              [seeded](const DevRequest& request, ServerContext& context) {
                PlazaStore& plaza = seeded(context);
                const std::string themeID = request.param("id");
                std::vector<Value> inTheme;
                for (auto& work : plaza.works(request.param("userid"))) {
                  if (foundation::stringValue(work, "thid") == themeID) inTheme.push_back(std::move(work));
                }
                Value data = page(filtered(inTheme, request.param("content"), {"content", "author"}),
                                  request.param("start"));
                data["theme_title"] = "";
                for (const Value& theme : plaza.themes(context)) {
                  if (theme["id"] != themeID) continue;
                  data["theme_title"] = theme["title"];
                  data["bookid"] = theme["bookid"];
                  data["book_type"] = theme["book_type"];
                }
                return DevReply::success(data);
              })
      .method("GET")
      .required({"start"});
  router
      .action(ServerRole::comic, "Plaza/PlazaWork", "get_plaza_ds_works",
              [seeded](const DevRequest& request, ServerContext& context) {
                const std::string starID = request.param("dsid");
                std::vector<Value> byStar;
                for (auto& work : seeded(context).works(request.param("userid"))) {
                  if (starID.empty() || foundation::stringValue(work, "userid") == starID) {
                    byStar.push_back(std::move(work));
                  }
                }
                Value data = page(filtered(byStar, request.param("content"), {"content"}), request.param("start"));
                data["head"] = starID.empty() ? "" : context.imageURL(FixturePictures::avatarPath(starID));
                return DevReply::success(data);
              })
      .method("GET")
      .required({"start"});
  router
      .action(ServerRole::comic, "Plaza/PlazaWork", "get_concern_status",
              [seeded](const DevRequest& request, ServerContext& context) {
                const bool follows =
                    seeded(context).follows(request.param("userid"), request.param("type"), request.param("id"));
                return DevReply::success(Value{{"is_concern", follows ? 1 : 0}});
              })
      .method("GET");
  for (const char* action : {"add_my_plaza_concern", "delete_my_plaza_concern"}) {
    const bool follow = std::string(action) == "add_my_plaza_concern";
    router
        .action(ServerRole::comic, "Plaza/PlazaWorkCollect", action,
                [seeded, follow](const DevRequest& request, ServerContext& context) {
                  if (request.param("userid").empty() || request.param("userid") == "0") {
                    return DevReply::failure(kUploadFailure, "请先登录");
                  }
                  seeded(context).setFollow(request.param("userid"), request.param("type"), request.param("id"),
                                            follow);
                  return DevReply::success(Value::object());
                })
        .method("POST")
        .required({"userid", "id", "type"});
  }
  // Praising and sharing a work are answered by the work page's requests.

  router
      .action(ServerRole::comic, "Plaza/CartoonEditor", "prepare_upload",
              [seeded](const DevRequest& request, ServerContext& context) {
                if (const int code = forcedCode(context, "plaza.prepare.code")) {
                  return DevReply::failure(code, "作品准备失败");
                }
                UploadJob job;
                job.userid = request.param("userid");
                job.content = request.param("content");
                job.themeID = request.param("thid");
                job.pageCount = std::atoi(request.param("page_count").c_str());
                if (job.pageCount <= 0) return DevReply::failure(kUploadFailure, "作品没有图片");
                const std::string id = seeded(context).prepare(std::move(job), request.param("last_id"));
                Value data = Value::object();
                data["up_server"] = context.baseURL(ServerRole::upload) + "plaza_work/";
                data["works_id"] = id;
                data["test"] = "t" + id;
                data["src_server_id"] = "2015";
                data["up_res"] = context.setting("plaza.prepare.upRes", "0");
                return DevReply::success(data);
              })
      .method("POST")
      .required({"userid", "page_count", "thid"});
  router
      .files(ServerRole::upload, "plaza_work/",
             [seeded](const DevRequest& request, ServerContext& context) {
               if (const int code = forcedCode(context, "plaza.upload.code")) {
                 return DevReply::failure(code, "上传失败");
               }
               PlazaStore& plaza = seeded(context);
               const std::string worksID = request.param("works_id");
               const std::string pageText = request.param("page");
               const std::string suffix = context.setting("plaza.uploadKeySuffix", kDefaultUploadKeySuffix);
               const std::string key =
                   foundation::Crypto::md5Hex(request.param("userid") + worksID + pageText + suffix);
               if (request.param("key") != key) return DevReply::failure(kUploadFailure, "上传密钥错误");
               const auto job = plaza.job(worksID);
               const int pageNumber = std::atoi(pageText.c_str());
               if (!job || request.param("test") != "t" + worksID || pageNumber < 1 || pageNumber > job->pageCount ||
                   request.files.empty()) {
                 return DevReply::failure(kUploadFailure, "上传内容不完整");
               }
               for (const UploadedFile& file : request.files) context.keepUpload(file);
               const int received = plaza.receive(worksID, pageNumber, request.files.front().fileName);
               const bool stall = context.setting("plaza.upload.stall") == "1";
               const bool complete = received >= job->pageCount && !stall;
               if (complete) plaza.publish(worksID, context);
               return DevReply::success(Value{{"status", complete ? 2 : 1}, {"page", pageText}});
             })
      .method("POST");
}

}  // namespace devserver
