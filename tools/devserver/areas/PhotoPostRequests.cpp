// Circle photo posts: the post's announcement ("prepare_plaza_works"), the
// temporary storage token ("get_oss_sts") and the object-storage service on
// the upload server ("oss/<bucket>/<key>"), which stores each picture and
// answers with what its server callback said.
//
// Settings: "photoPost.prepare.code" makes the announcement fail with that
// code; "photoPost.sts.code" makes the token request fail (the puts are then
// refused); "photoPost.callback.failPage" makes the callback of that page
// answer Status 500.
#include "tools/devserver/areas/PhotoPostRequests.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <set>
#include <string>

#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr const char* kPhotoPostBucket = "brimel-circle";
constexpr const char* kPhotoPostPrefix = "circle/photo/";

struct PhotoPostBook {
  std::mutex mutex;
  std::vector<Value> posts;
  std::set<std::string> tokens;
  long nextWorkID = 90001;
  long nextToken = 1;
};

PhotoPostBook& photoPostBook() {
  static auto* book = new PhotoPostBook();
  return *book;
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

DevReply preparePhotoPost(const DevRequest& request, ServerContext& context) {
  if (const int code = photoPostForcedCode(context, "photoPost.prepare.code")) {
    return DevReply::failure(code, "发帖失败，请稍后再试");
  }
  if (std::atoi(request.param("userid").c_str()) < 1) return DevReply::failure(1, "请先登录");
  const int pages = std::atoi(request.param("page_count").c_str());
  if (pages < 0 || pages > 9) return DevReply::failure(1, "图片数量不对");
  auto& book = photoPostBook();
  std::lock_guard lock(book.mutex);
  const long workID = book.nextWorkID++;
  Value post = Value::object();
  post["works_id"] = std::to_string(workID);
  post["userid"] = request.param("userid");
  post["thid"] = request.param("thid");
  post["content"] = request.param("content");
  post["arr_tag"] = request.param("arr_tag");
  post["page_count"] = std::to_string(pages);
  post["pages"] = Value::array();
  post["complete"] = pages == 0 ? "1" : "0";
  post["time"] = std::to_string(std::time(nullptr));
  book.posts.push_back(post);
  Value data = Value::object();
  data["works_id"] = workID;
  data["bucket"] = kPhotoPostBucket;
  data["object"] = kPhotoPostPrefix;
  data["endpoint"] = photoPostEndPoint(context);
  data["ticket_nums"] = "1";
  return DevReply::success(data);
}

DevReply storageToken(const DevRequest& request, ServerContext& context) {
  std::map<std::string, std::string> signedParams{
      {"time", request.param("time")}, {"ui", request.param("ui")}, {"ui_id", request.param("ui_id")}};
  const std::string expected =
      RequestSignature::compute(signedParams, context.secrets().stsSignKey, context.secrets().exchangeTable);
  if (request.param("sign") != expected) return DevReply::failure(3, "签名错误");
  if (const int code = photoPostForcedCode(context, "photoPost.sts.code")) return DevReply::failure(code, "获取凭证失败");
  auto& book = photoPostBook();
  std::lock_guard lock(book.mutex);
  const std::string token = "sts-token-" + std::to_string(book.nextToken++);
  book.tokens.insert(token);
  Value data = Value::object();
  data["AccessKeyId"] = "STS.stand-in";
  data["AccessKeySecret"] = "stand-in-secret";
  data["SecurityToken"] = token;
  data["Expiration"] = "2099-01-01T00:00:00Z";
  return DevReply::success(data);
}

// What the callback endpoint does with one stored picture.
Value photoPostCallback(const Value& body, const ServerContext& context) {
  const std::string page = foundation::stringValue(body, "page");
  Value answer = Value::object();
  if (page == context.setting("photoPost.callback.failPage")) {
    answer["Status"] = 500;
    return answer;
  }
  const std::string workID = foundation::stringValue(body, "work_id");
  auto& book = photoPostBook();
  std::lock_guard lock(book.mutex);
  for (Value& post : book.posts) {
    if (foundation::stringValue(post, "works_id") != workID) continue;
    post["pages"].push_back(foundation::stringValue(body, "object"));
    if (foundation::stringValue(body, "status") == "1") post["complete"] = "1";
    answer["Status"] = 200;
    return answer;
  }
  answer["Status"] = 404;
  return answer;
}

DevReply storagePut(const DevRequest& request, ServerContext& context) {
  {
    auto& book = photoPostBook();
    std::lock_guard lock(book.mutex);
    if (!book.tokens.count(request.param("x-oss-security-token"))) {
      return DevReply::bytes(R"({"Code":"InvalidAccessKeyId"})", "application/json", 403);
    }
  }
  if (request.files.empty()) return DevReply::bytes(R"({"Code":"MissingContent"})", "application/json", 400);
  context.keepUpload(request.files.front());
  const Value callback = foundation::parseJSON(request.param("callback")).value_or(Value::object());
  const Value body =
      foundation::parseJSON(foundation::stringValue(callback, "callbackBody")).value_or(Value::object());
  return DevReply::bytes(photoPostCallback(body, context).dump(), "application/json");
}

}  // namespace

std::vector<Value> postedPhotoPosts() {
  auto& book = photoPostBook();
  std::lock_guard lock(book.mutex);
  return book.posts;
}

void clearPostedPhotoPosts() {
  auto& book = photoPostBook();
  std::lock_guard lock(book.mutex);
  book.posts.clear();
}

void registerPhotoPostRequests(RequestRouter& router) {
  router.action(ServerRole::comic, "Plaza_2_9/PlazaWorks", "prepare_plaza_works", preparePhotoPost)
      .method("POST")
      .signedRequest()
      .unsignedKeys({"arr_tag", "content"})
      .required({"userid", "page_count", "thid"});
  router.action(ServerRole::comic, "Plaza_2_9/PlazaWorks", "get_oss_sts", storageToken).method("GET");
  router.files(ServerRole::upload, "oss/", storagePut).method("POST");
}

}  // namespace devserver
