// Circle photo posts: the post's announcement ("prepare_plaza_works"), the
// temporary storage token ("get_oss_sts") and the object-storage service on
// the upload server ("oss/<bucket>/<key>"), which stores each picture and
// answers with what its server callback said. An announced post goes to the
// CircleStore, which lists it once every announced page is stored; the
// image server serves each stored picture back as it was uploaded.
//
// Settings: "photoPost.prepare.code" makes the announcement fail with that
// code; "photoPost.sts.code" makes the token request fail (the puts are then
// refused); "photoPost.callback.failPage" makes the callback of that page
// answer Status 500. The callback also answers Status 400 when a page's
// "x:status" is not "1" on the post's last page and "0" on the others.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/CircleModeration.h"
#include "tools/devserver/areas/CircleStore.h"
#include "tools/devserver/areas/UploadedPicture.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr const char* kPhotoPostBucket = "brimel-circle";
constexpr const char* kPhotoPostPrefix = "circle/photo/";
constexpr int kPhotoPostCircleNotFound = 2;
constexpr int kPhotoPostRefused = 3;

struct PhotoPostStorageTokens {
  std::mutex mutex;
  std::set<std::string> issued;
  long next = 1;
};

PhotoPostStorageTokens& storageTokens() {
  static auto* tokens = new PhotoPostStorageTokens();
  return *tokens;
}

int photoPostForcedCode(const ServerContext& context, const std::string& name) {
  return std::atoi(context.setting(name, "0").c_str());
}

// The upload server's host and path without the scheme: the storage end
// point the app prefixes with "https://".
std::string photoPostEndPoint(const ServerContext& context) {
  std::string base = context.baseURL(ServerRole::upload) + "oss";
  const auto scheme = base.find("://");
  return scheme == std::string::npos ? base : base.substr(scheme + 3);
}

// "arr_tag" holds tag names: an object keyed "0", "1", ..., an array, or
// nothing.
std::vector<std::string> photoPostTagNames(const std::string& arrTag) {
  const Value tags = foundation::parseJSON(arrTag).value_or(Value::object());
  std::map<int, std::string> ordered;
  int index = 0;
  for (const auto& [key, name] : tags.items()) {
    const int place = tags.is_object() ? std::atoi(key.c_str()) : index;
    ++index;
    if (name.is_string() && !name.get<std::string>().empty()) ordered[place] = name.get<std::string>();
  }
  std::vector<std::string> names;
  for (const auto& entry : ordered) names.push_back(entry.second);
  return names;
}

DevReply preparePhotoPost(CircleStore& store, const DevRequest& request, ServerContext& context) {
  if (const int code = photoPostForcedCode(context, "photoPost.prepare.code")) {
    return DevReply::failure(code, "发帖失败，请稍后再试");
  }
  const std::string userid = request.param("userid");
  if (std::atoi(userid.c_str()) < 1) return DevReply::failure(1, "请先登录");
  const int pages = std::atoi(request.param("page_count").c_str());
  if (pages < 0 || pages > 9) return DevReply::failure(1, "图片数量不对");
  const std::string circleID = request.param("thid");
  if (!store.findCircle(circleID)) return DevReply::failure(kPhotoPostCircleNotFound, "圈子不存在");
  if (auto refusal = CircleModeration::refuseBanned(store, userid, circleID, "发帖", context.clock().now())) {
    return *refusal;
  }
  CirclePost post;
  post.circleID = circleID;
  post.userid = userid;
  post.content = request.param("content");
  post.time = context.clock().writeTime();
  post.tags = store.tagsNamed(photoPostTagNames(request.param("arr_tag")));
  post.announcedPages = static_cast<std::size_t>(pages);
  const auto postID = store.addPost(std::move(post));
  if (!postID) return DevReply::failure(kPhotoPostRefused, "加入圈子后才能发帖哦");
  Value data = Value::object();
  data["works_id"] = std::atoll(postID->c_str());
  data["bucket"] = kPhotoPostBucket;
  data["object"] = kPhotoPostPrefix;
  data["endpoint"] = photoPostEndPoint(context);
  // The first posts of the day in a circle earn a ticket each.
  data["ticket_nums"] = store.dailyTasks(userid, circleID).posts <= CircleStore::kPostTask ? "1" : "0";
  return DevReply::success(data);
}

DevReply storageToken(const DevRequest& request, ServerContext& context) {
  std::map<std::string, std::string> signedParams{
      {"time", request.param("time")}, {"ui", request.param("ui")}, {"ui_id", request.param("ui_id")}};
  const std::string expected =
      RequestSignature::compute(signedParams, context.secrets().stsSignKey, context.secrets().exchangeTable);
  if (request.param("sign") != expected) return DevReply::failure(3, "签名错误");
  if (const int code = photoPostForcedCode(context, "photoPost.sts.code")) return DevReply::failure(code, "获取凭证失败");
  auto& tokens = storageTokens();
  std::lock_guard lock(tokens.mutex);
  const std::string token = "sts-token-" + std::to_string(tokens.next++);
  tokens.issued.insert(token);
  Value data = Value::object();
  data["AccessKeyId"] = "STS.stand-in";
  data["AccessKeySecret"] = "stand-in-secret";
  data["SecurityToken"] = token;
  data["Expiration"] = "2099-01-01T00:00:00Z";
  return DevReply::success(data);
}

// The stored page: the uploaded picture itself, kept for the image server in
// a folder of its own ("circle/" holds the circles' pictures). Its size is
// the picture's own when it can be read, else what the callback body says.
CirclePicture photoPostPicture(const Value& body, const std::string& postID, int page, const UploadedFile& file,
                               ServerContext& context) {
  CirclePicture picture;
  picture.page = page;
  picture.width = std::max(1, static_cast<int>(foundation::doubleValue(body, "width")));
  picture.height = std::max(1, static_cast<int>(foundation::doubleValue(body, "height")));
  const UploadedPicture uploaded = UploadedPicture::of(file);
  if (uploaded.readable()) {
    picture.width = uploaded.width;
    picture.height = uploaded.height;
  }
  picture.path = "circlephoto/" + postID + "_" + std::to_string(page) + ".jpg";
  context.pictures().keepUploaded(picture.path, uploaded.picture);
  return picture;
}

// "1" on the post's last announced page, "0" on the others.
std::string photoPostPageStatus(const CircleStore& store, const std::string& postID, int page) {
  const std::size_t pages = store.announcedPages(postID);
  return pages > 0 && static_cast<std::size_t>(page) == pages ? "1" : "0";
}

// What the callback endpoint does with one stored picture; `status` is the
// put's "x:status", which the body repeats.
Value photoPostCallback(CircleStore& store, const Value& body, const std::string& status, const UploadedFile& file,
                        ServerContext& context) {
  const std::string page = foundation::stringValue(body, "page");
  Value answer = Value::object();
  if (page == context.setting("photoPost.callback.failPage")) {
    answer["Status"] = 500;
    return answer;
  }
  const std::string postID = foundation::stringValue(body, "work_id");
  const int pageNumber = std::atoi(page.c_str());
  const std::string expected = photoPostPageStatus(store, postID, pageNumber);
  if (status != expected || foundation::stringValue(body, "status") != expected) {
    answer["Status"] = 400;
    return answer;
  }
  answer["Status"] = store.addPicture(postID, photoPostPicture(body, postID, pageNumber, file, context)) ? 200 : 404;
  return answer;
}

DevReply storagePut(CircleStore& store, const DevRequest& request, ServerContext& context) {
  {
    auto& tokens = storageTokens();
    std::lock_guard lock(tokens.mutex);
    if (!tokens.issued.count(request.param("x-oss-security-token"))) {
      return DevReply::bytes(R"({"Code":"InvalidAccessKeyId"})", "application/json", 403);
    }
  }
  if (request.files.empty()) return DevReply::bytes(R"({"Code":"MissingContent"})", "application/json", 400);
  context.keepUpload(request.files.front());
  const Value callback = foundation::parseJSON(request.param("callback")).value_or(Value::object());
  const Value body =
      foundation::parseJSON(foundation::stringValue(callback, "callbackBody")).value_or(Value::object());
  return DevReply::bytes(photoPostCallback(store, body, request.param("x:status"), request.files.front(), context).dump(),
                         "application/json");
}

}  // namespace

void registerPhotoPostRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& store) {
  const auto withStore = [store](DevReply (*handler)(CircleStore&, const DevRequest&, ServerContext&)) {
    return [store, handler](const DevRequest& request, ServerContext& context) {
      return handler(*store, request, context);
    };
  };
  router.action(ServerRole::comic, "Plaza_2_9/PlazaWorks", "prepare_plaza_works", withStore(preparePhotoPost))
      .method("POST")
      .signedRequest()
      .unsignedKeys({"arr_tag", "content"})
      .required({"userid", "page_count", "thid"});
  router.action(ServerRole::comic, "Plaza_2_9/PlazaWorks", "get_oss_sts", storageToken).method("GET");
  router.files(ServerRole::upload, "oss/", withStore(storagePut)).method("POST");
}

}  // namespace devserver
