// The plaza of picture works: the home (banners, hot themes, recommended
// stars, the featured works), theme and star pages, following, the plaza
// searches and hot words, and the upload of works published from the image
// editor (prepare, then one picture per request to the upload server's
// "plaza_work/"). The works, with their counts, come from the work store
// the work pages share; a star's page and work count are the person's
// works (PersonWorks), circle posts among them. Lists page by position:
// "start" is where a page begins and "end" where the next one does, 0 on a
// page past the last. What users write (follows, uploaded works) is kept for
// the life of the server.
//
// Settings: "plaza.prepare.code" and "plaza.upload.code" make the prepare and
// the page uploads answer with that code; "plaza.upload.stall" set to "1"
// makes the last page answer "status" 1 as if more pages were expected;
// "plaza.prepare.upRes" set to "1" answers a prepare with "up_res" 1, as does
// a prepare whose "last_id" is a work of the user published already. A page
// is one picture in the part "userhead", keyed with the shared upload-key
// suffix (ServerSecrets).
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
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/PersonWorks.h"
#include "tools/devserver/areas/PlazaFixtureWorks.h"
#include "tools/devserver/areas/PlazaWorkStore.h"
#include "tools/devserver/areas/UploadedPicture.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kPageSize = 10;
constexpr int kUploadFailure = 1;
// The part the request layer puts every uploaded picture in.
constexpr const char* kPicturePart = "userhead";

bool contains(const std::string& text, const std::string& word) {
  return word.empty() || text.find(word) != std::string::npos;
}

int forcedCode(const ServerContext& context, const std::string& name) {
  const std::string forced = context.setting(name);
  return forced.empty() ? 0 : std::atoi(forced.c_str());
}

// One page of rows from "start": its reply's data holds the rows, and
// "end" where the next page begins, 0 past the last row.
PageData pageData(const ListPage& shown, Value list) {
  Value data = Value::object();
  data["end"] = static_cast<int>(shown.next());
  data["data"] = std::move(list);
  return {shown, std::move(data)};
}

ListPage plazaPage(std::size_t size, const std::string& startText, const ServerContext& context) {
  return ListPage::of(size, startText, kPageSize, context, ListPage::EndForm::emptyPage);
}

PageData page(const std::vector<Value>& rows, const std::string& startText, const ServerContext& context) {
  const ListPage shown = plazaPage(rows.size(), startText, context);
  return pageData(shown, shown.rowsOf(rows));
}

// A work being uploaded: what its prepare said and the pages received.
struct UploadJob {
  std::string userid;
  std::string content;
  std::string themeID;
  int pageCount = 0;
  // By page, from page 1.
  std::vector<std::optional<UploadedPicture>> pages;
};

// Works being uploaded by their id; the finished ones go to the work store.
class PlazaUploads {
 public:
  void prepare(const std::string& id, UploadJob job) {
    std::lock_guard lock(_mutex);
    _jobs[id] = std::move(job);
  }

  // The job of a prepared work; nullopt when none.
  std::optional<UploadJob> job(const std::string& worksID) {
    std::lock_guard lock(_mutex);
    auto found = _jobs.find(worksID);
    if (found == _jobs.end()) return std::nullopt;
    return found->second;
  }

  // Keeps a page; returns the pages received so far.
  int receive(const std::string& worksID, int page, UploadedPicture picture) {
    std::lock_guard lock(_mutex);
    UploadJob& job = _jobs[worksID];
    if (static_cast<int>(job.pages.size()) < page) job.pages.resize(static_cast<std::size_t>(page));
    job.pages[static_cast<std::size_t>(page - 1)] = std::move(picture);
    return static_cast<int>(std::count_if(job.pages.begin(), job.pages.end(),
                                          [](const std::optional<UploadedPicture>& p) { return p.has_value(); }));
  }

  // Takes a finished job out of the queue.
  std::optional<UploadJob> finish(const std::string& worksID) {
    std::lock_guard lock(_mutex);
    auto found = _jobs.find(worksID);
    if (found == _jobs.end()) return std::nullopt;
    UploadJob job = std::move(found->second);
    _jobs.erase(found);
    return job;
  }

 private:
  std::mutex _mutex;
  std::map<std::string, UploadJob> _jobs;
};

using StoreHandle = std::shared_ptr<PlazaWorkStore>;

// Who made a work, as the plaza lists name them.
Value authorFields(const PlazaWork& work, const ServerContext& context) {
  return Value{{"userid", work.userid},
               {"author", context.people().nickname(work.userid)},
               {"head", context.people().head(work.userid)}};
}

// A work as the plaza lists send it, its counts from the store. The store
// is locked by the caller.
Value listedWork(PlazaWorkStore& store, const PlazaWork& work, const std::string& viewer,
                 const ServerContext& context) {
  const auto count = [&work](long long number) {
    return work.countsAsText ? Value(std::to_string(number)) : Value(number);
  };
  Value pictures = Value::array();
  for (std::size_t index = 0; index < work.pictures.size(); ++index) {
    const PlazaPicture& picture = work.pictures[index];
    const std::string page = std::to_string(index + 1);
    pictures.push_back(Value{{"id", work.id + page},
                             {"page", page},
                             {"thumb", picture.path},
                             {"w", std::to_string(picture.width)},
                             {"h", std::to_string(picture.height)},
                             {"work_id", work.id}});
  }
  const PlazaPicture first = work.pictures.empty() ? PlazaPicture{} : work.pictures.front();
  const bool praised = std::find(work.praisers.begin(), work.praisers.end(), viewer) != work.praisers.end();
  Value row{{"id", work.id},
            {"content", work.content},
            {"title", work.theme},
            {"thid", work.themeID},
            {"thumb", first.path},
            {"src_server_id", work.serverID},
            {"w", std::to_string(first.width)},
            {"h", std::to_string(first.height)},
            {"page_count", std::to_string(work.pictures.size())},
            {"comment_num", count(store.floorCount(work.id))},
            {"praise", count(static_cast<long long>(work.praisers.size()))},
            {"share_count", count(work.sharedCount)},
            {"time", std::to_string(work.time)},
            {"praised", praised ? "1" : "0"},
            {"work_pic", pictures}};
  row.update(authorFields(work, context));
  return row;
}

// The works whose text holds word, or whose author's name does when
// byAuthor; all of them for no word.
std::vector<PlazaWork*> worksMatching(std::vector<PlazaWork*> works, const std::string& word, bool byAuthor,
                                      const ServerContext& context) {
  if (word.empty()) return works;
  std::erase_if(works, [&](const PlazaWork* work) {
    if (contains(work->content, word)) return false;
    return !byAuthor || !contains(foundation::stringValue(authorFields(*work, context), "author"), word);
  });
  return works;
}

// One page of works from "start", only its works built as the lists send
// them. The store is locked by the caller.
PageData pageOfWorks(PlazaWorkStore& store, const std::vector<PlazaWork*>& works, const std::string& startText,
                     const std::string& viewer, const ServerContext& context) {
  const ListPage shown = plazaPage(works.size(), startText, context);
  Value list = Value::array();
  for (std::size_t index = shown.from(); index < shown.to(); ++index) {
    list.push_back(listedWork(store, *works[index], viewer, context));
  }
  return pageData(shown, std::move(list));
}

std::vector<Value> themesWithCounts(const StoreHandle& store, const ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  std::vector<Value> shown = store->themes();
  for (Value& theme : shown) {
    theme["work_num"] = std::to_string(store->worksOfTheme(foundation::stringValue(theme, "id")).size());
  }
  return shown;
}

// The plaza's star users: the readers, then members 601 to 618.
std::vector<FixtureUser> starUsers(const FixtureData& data) {
  constexpr int kFirstStarMember = 601;
  constexpr int kStarMemberCount = 18;
  std::vector<FixtureUser> users = data.users();
  for (int id = kFirstStarMember; id < kFirstStarMember + kStarMemberCount; ++id) {
    if (auto member = data.person(std::to_string(id))) users.push_back(std::move(*member));
  }
  return users;
}

// The stars, each with the count of the works the star's page lists.
std::vector<Value> stars(const PersonWorks& works, const ServerContext& context) {
  auto lock = works.lock(context.fixtures());
  std::vector<Value> stars;
  int index = 0;
  for (const FixtureUser& user : starUsers(context.fixtures())) {
    const auto count = works.ofLocked(user.id).size();
    Value star = Value::object();
    star["id"] = std::to_string(701 + index);
    star["userid"] = user.id;
    star["nickname"] = context.people().nickname(user.id);
    star["head"] = context.people().head(user.id);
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

bool loggedOut(const std::string& userid) { return userid.empty() || userid == "0"; }

// A published page, kept for the image server as it was uploaded, in both
// the forms the app asks for (the small one with "_s"). Its size is the
// picture's own; bytes that read as no picture are served back all the same.
PlazaPicture publishedPage(const std::string& worksID, int page, const UploadedPicture& uploaded,
                           ServerContext& context) {
  constexpr int kUnreadableWidth = 300;
  constexpr int kUnreadableHeight = 400;
  const std::string path = PlazaWorkStore::uploadedPagePath(worksID, page);
  context.pictures().keepUploaded(path, uploaded.picture);
  context.pictures().keepUploaded(PlazaWorkStore::uploadedPagePath(worksID, page, true), uploaded.picture);
  return uploaded.readable() ? PlazaPicture{path, uploaded.width, uploaded.height}
                             : PlazaPicture{path, kUnreadableWidth, kUnreadableHeight};
}

// Publishes a finished upload, with its pages, as the newest work of the store.
void publishUpload(PlazaWorkStore& store, PlazaUploads& uploads, const std::string& worksID, ServerContext& context) {
  const auto job = uploads.finish(worksID);
  if (!job) return;
  PlazaWork work;
  work.id = worksID;
  work.userid = job->userid;
  work.author = context.people().nickname(job->userid);
  work.content = job->content;
  work.themeID = job->themeID;
  for (std::size_t index = 0; index < job->pages.size(); ++index) {
    work.pictures.push_back(publishedPage(worksID, static_cast<int>(index + 1), *job->pages[index], context));
  }
  auto lock = store.lock(context.fixtures());
  store.publish(std::move(work), context.clock().writeTime());
}

// Following themes (type "0") and stars (type "1"). A star is a user: when
// the server keeps user follows (the profile area, registered before the
// plaza), a star follow is one of them, so the star page, the user's home
// page and the following list agree; theme follows stay with the plaza.
void registerPlazaFollows(RequestRouter& router, const StoreHandle& store) {
  const Handler userFollow = router.actionHandler(ServerRole::comic, "Plaza/PlazaWorkCollect", "add_my_plaza_concern");
  const Handler userUnfollow =
      router.actionHandler(ServerRole::comic, "Plaza/PlazaWorkCollect", "delete_my_plaza_concern");
  const Handler homePage = router.actionHandler(ServerRole::comic, "BookDetail", "getTaHomepage");

  router
      .action(ServerRole::comic, "Plaza/PlazaWork", "get_concern_status",
              [store, homePage](const DevRequest& request, ServerContext& context) {
                const std::string userid = request.param("userid");
                const std::string type = request.param("type");
                const std::string id = request.param("id");
                if (type == "1" && homePage && !loggedOut(userid)) {
                  DevRequest asked;
                  asked.method = "GET";
                  asked.role = ServerRole::comic;
                  asked.path = "app/";
                  asked.controller = "BookDetail";
                  asked.action = "getTaHomepage";
                  asked.queryItems = {{"userid", userid}, {"target_id", id}};
                  const DevReply page = homePage(asked, context);
                  const auto body = foundation::parseJSON(page.body);
                  const bool follows = body && foundation::intValue(foundation::dictValue(*body, "data"), "is_concern") != 0;
                  return DevReply::success(Value{{"is_concern", follows ? 1 : 0}});
                }
                auto lock = store->lock(context.fixtures());
                return DevReply::success(Value{{"is_concern", store->follows(userid, type, id) ? 1 : 0}});
              })
      .method("GET");
  for (const bool follow : {true, false}) {
    const Handler userHandler = follow ? userFollow : userUnfollow;
    router
        .action(ServerRole::comic, "Plaza/PlazaWorkCollect", follow ? "add_my_plaza_concern" : "delete_my_plaza_concern",
                [store, follow, userHandler](const DevRequest& request, ServerContext& context) {
                  const std::string type = request.param("type");
                  if (type != "0" && userHandler) return userHandler(request, context);
                  const std::string userid = request.param("userid");
                  if (loggedOut(userid)) return DevReply::failure(kUploadFailure, "请先登录");
                  auto lock = store->lock(context.fixtures());
                  const std::string id = request.param("id");
                  if (type == "0" && store->themeTitle(id).empty()) return DevReply::failure(kUploadFailure, "主题不存在");
                  store->setFollow(userid, type, id, follow);
                  return DevReply::success(Value::object(), follow ? "关注成功" : "取消关注成功");
                })
        .method("POST")
        .required({"userid", "id"});
  }
}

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

void registerPlazaRequests(RequestRouter& router, const std::shared_ptr<PersonWorks>& personWorks) {
  const StoreHandle store(personWorks, &personWorks->plaza());
  auto uploads = std::make_shared<PlazaUploads>();
  registerWorkDetailRequests(router, personWorks);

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
              [store](const DevRequest& request, ServerContext& context) {
                auto themes = themesWithCounts(store, context);
                // The home and the search home show the first five.
                if (request.param("home") != "0" && themes.size() > 5) themes.resize(5);
                PageData shown = page(themes, request.param("start"), context);
                shown.data["cdn"] = PlazaFixtureWorks::themeCdn(context);
                return shown.reply();
              })
      .method("GET");
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "get_plaza_user_recommend",
              [personWorks](const DevRequest&, ServerContext& context) {
                auto stars = devserver::stars(*personWorks, context);
                if (stars.size() > 5) stars.resize(5);
                Value list = Value::array();
                for (auto& star : stars) list.push_back(std::move(star));
                return DevReply::success(list);
              })
      .method("GET");
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "get_plaza_hot_user_list",
              [personWorks](const DevRequest& request, ServerContext& context) {
                // The all-stars list (no word) gets every star at once; a
                // search pages its results from "start", a row count, with
                // no paging position in the reply.
                const std::string word = request.param("content");
                const auto found = filtered(devserver::stars(*personWorks, context), word, {"nickname"});
                if (word.empty()) return DevReply::success(Value(found));
                const PageData shown = page(found, request.param("start"), context);
                DevReply reply = DevReply::success(shown.data["data"]);
                reply.servedPage = shown.page.served(shown.data["data"]);
                return reply;
              })
      .method("GET");
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "get_plaza_host_works",
              [store](const DevRequest& request, ServerContext& context) {
                auto lock = store->lock(context.fixtures());
                return pageOfWorks(*store, store->works(), request.param("start"), request.param("userid"), context)
                    .reply();
              })
      .method("GET")
      .required({"start"});
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "search_plaza_theme_list",
              [store](const DevRequest& request, ServerContext& context) {
                PageData shown = page(filtered(themesWithCounts(store, context), request.param("content"), {"title"}),
                                      request.param("start"), context);
                shown.data["cdn"] = PlazaFixtureWorks::themeCdn(context);
                return shown.reply();
              })
      .method("GET")
      .required({"content", "start"});
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "search_plaza_list",
              [store](const DevRequest& request, ServerContext& context) {
                auto lock = store->lock(context.fixtures());
                const auto found = worksMatching(store->works(), request.param("content"), true, context);
                return pageOfWorks(*store, found, request.param("start"), request.param("userid"), context).reply();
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
                PageData shown = page(materials, request.param("start"), context);
                shown.data["end"] = foundation::stringValue(shown.data["end"]);
                return shown.reply();
              })
      .method("GET")
      .required({"content", "start"});
  router
      .action(ServerRole::comic, "Plaza/EditorPlaza", "get_plaza_works_hit_search",
              [](const DevRequest& request, ServerContext&) {
                static const std::vector<std::string> kThemeWords{"热血", "日常", "同人", "搞笑"};
                static const std::vector<std::string> kWorkWords{"同人图", "名场面", "新人", "投稿"};
                Value list = Value::array();
                for (const std::string& word : request.param("type") == "2" ? kThemeWords : kWorkWords) {
                  list.push_back(Value{{"name", word}});
                }
                return DevReply::success(list);
              })
      .method("GET");

  router
      .action(ServerRole::comic, "Plaza/PlazaWork", "get_plaza_theme_works",
              [store](const DevRequest& request, ServerContext& context) {
                const std::string themeID = request.param("id");
                auto lock = store->lock(context.fixtures());
                const auto found = worksMatching(store->worksOfTheme(themeID), request.param("content"), true, context);
                PageData shown = pageOfWorks(*store, found, request.param("start"), request.param("userid"), context);
                Value& data = shown.data;
                data["theme_title"] = "";
                for (const Value& theme : store->themes()) {
                  if (theme["id"] != themeID) continue;
                  data["theme_title"] = theme["title"];
                  data["bookid"] = theme["bookid"];
                  data["book_type"] = theme["book_type"];
                }
                return shown.reply();
              })
      .method("GET")
      .required({"start"});
  router
      .action(ServerRole::comic, "Plaza/PlazaWork", "get_plaza_ds_works",
              [store, personWorks](const DevRequest& request, ServerContext& context) {
                const std::string starID = request.param("dsid");
                const std::string viewer = request.param("userid");
                auto lock = store->lock(context.fixtures());
                if (starID.empty()) {
                  // All stars: the plaza's works.
                  const auto found = worksMatching(store->works(), request.param("content"), false, context);
                  PageData shown = pageOfWorks(*store, found, request.param("start"), viewer, context);
                  shown.data["head"] = "";
                  return shown.reply();
                }
                // One person's page: every work of the person, circle posts
                // among them, as the counts count them.
                const std::string word = request.param("content");
                std::vector<PersonWork> found = personWorks->ofLocked(starID);
                std::erase_if(found, [&](const PersonWork& work) {
                  return !contains(work.post ? work.post->content : work.plaza->content, word);
                });
                const ListPage range = plazaPage(found.size(), request.param("start"), context);
                Value rows = Value::array();
                for (std::size_t index = range.from(); index < range.to(); ++index) {
                  const PersonWork& work = found[index];
                  rows.push_back(work.post ? PersonWorks::plazaRow(personWorks->circles(), *work.post, viewer, context)
                                           : listedWork(*store, *work.plaza, viewer, context));
                }
                PageData shown = pageData(range, std::move(rows));
                shown.data["head"] = context.people().head(starID);
                return shown.reply();
              })
      .method("GET")
      .required({"start"});
  registerPlazaFollows(router, store);

  router
      .action(ServerRole::comic, "Plaza/CartoonEditor", "prepare_upload",
              [store, uploads](const DevRequest& request, ServerContext& context) {
                if (const int code = forcedCode(context, "plaza.prepare.code")) {
                  return DevReply::failure(code, "作品准备失败");
                }
                UploadJob job;
                job.userid = request.param("userid");
                job.content = request.param("content");
                job.themeID = request.param("thid");
                job.pageCount = std::atoi(request.param("page_count").c_str());
                if (job.pageCount <= 0) return DevReply::failure(kUploadFailure, "作品没有图片");
                const std::string lastID = request.param("last_id");
                if (!lastID.empty() && lastID != "0") {
                  auto lock = store->lock(context.fixtures());
                  // Sent again although it came whole (the app missed the last
                  // page's reply): the work is not taken a second time.
                  if (const PlazaWork* published = store->work(lastID);
                      published && !published->deleted && published->userid == job.userid) {
                    Value data = Value::object();
                    data["up_server"] = context.baseURL(ServerRole::upload) + "plaza_work/";
                    data["works_id"] = lastID;
                    data["test"] = "t" + lastID;
                    data["src_server_id"] = "2015";
                    data["up_res"] = "1";
                    return DevReply::success(data);
                  }
                }
                std::string id = lastID;
                if (lastID.empty() || lastID == "0") {
                  auto lock = store->lock(context.fixtures());
                  id = store->nextWorkID();
                }
                uploads->prepare(id, std::move(job));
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
             [store, uploads](const DevRequest& request, ServerContext& context) {
               if (const int code = forcedCode(context, "plaza.upload.code")) {
                 return DevReply::failure(code, "上传失败");
               }
               const std::string worksID = request.param("works_id");
               const std::string pageText = request.param("page");
               const std::string key = foundation::Crypto::md5Hex(request.param("userid") + worksID + pageText +
                                                                  context.secrets().uploadKeySuffix);
               if (request.param("key") != key) return DevReply::failure(kUploadFailure, "上传密钥错误");
               const auto job = uploads->job(worksID);
               const int pageNumber = std::atoi(pageText.c_str());
               if (!job || request.param("test") != "t" + worksID || pageNumber < 1 || pageNumber > job->pageCount ||
                   !request.onlyFile(kPicturePart)) {
                 return DevReply::failure(kUploadFailure, "上传内容不完整");
               }
               for (const UploadedFile& file : request.files) context.keepUpload(file);
               const int received = uploads->receive(worksID, pageNumber, UploadedPicture::of(request.files.front()));
               const bool stall = context.setting("plaza.upload.stall") == "1";
               const bool complete = received >= job->pageCount && !stall;
               if (complete) publishUpload(*store, *uploads, worksID, context);
               return DevReply::success(Value{{"status", complete ? 2 : 1}, {"page", pageText}});
             })
      .method("POST");
}

}  // namespace devserver
