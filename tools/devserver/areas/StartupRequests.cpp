// What the app asks while it starts: the image base, the plaza image servers,
// the splash advert, the rate-prompt and remind configurations and the
// activation report.
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

// Takes the address from the context instead of a fixed host, so it follows wherever the image
// role is served.
DevReply imageBase(const DevRequest&, ServerContext& context) {
  Value data = Value::object();
  data["url"] = context.baseURL(ServerRole::image);
  return DevReply::success(data);
}

// Replies with the bare array as the data, one entry per source id.
DevReply plazaImageServers(const DevRequest&, ServerContext& context) {
  Value list = Value::array();
  for (const char* id : {"2015", "2016"}) {
    Value entry = Value::object();
    entry["src_id"] = id;
    // Each id gets its own folder under the image server's root, ending in a slash, so "2015"
    // gives "cdn/2015/" there.
    entry["cdn"] = context.rootURL(ServerRole::image) + "cdn/" + id + "/";
    entry["out"] = "127.0.0.1";
    list.push_back(entry);
  }
  return DevReply::success(list);
}

// Echoes the caller's "mid" unchecked against anything, so whichever value is sent gets the same
// advert.
DevReply splashAdvert(const DevRequest& request, ServerContext& context) {
  Value data = Value::object();
  data["id"] = "1";
  data["mid"] = request.param("mid");
  data["title"] = "开屏广告";
  // The path is built from the same "1" as the advert's id; change both together.
  data["thumb"] = context.imageURL(FixturePictures::splashPath("1"));
  // A string of seconds, "3" unless the setting splashSeconds replaces it.
  data["time"] = context.setting("splashSeconds", "3");
  // Where a tap on the advert leads, in the push payload's terms; none.
  data["data_type"] = "";
  data["data_value"] = "";
  return DevReply::success(data);
}

// The day count can be changed through the setting ratePromptDays, which lets a test move the
// prompt; the title is fixed.
DevReply ratePromptConfiguration(const DevRequest&, ServerContext& context) {
  Value data = Value::object();
  data["day"] = context.setting("ratePromptDays", "3");
  data["title"] = "新版本求好评";
  return DevReply::success(data);
}

// Fixed values sent as strings, with no setting to vary them.
DevReply remindConfiguration(const DevRequest&, ServerContext&) {
  Value data = Value::object();
  data["read_chapter_a"] = "3";
  data["read_chapter_b"] = "10";
  data["notify_count"] = "3";
  data["notify_again"] = "7";
  return DevReply::success(data);
}

// Acknowledges the report with an empty object and stores nothing.
DevReply activation(const DevRequest&, ServerContext&) { return DevReply::success(Value::object()); }

}  // namespace

// The image base is routed by script name, the others by module and action. None is marked signed
// or given required parameters.
void registerStartupRequests(RequestRouter& router) {
  router.script(ServerRole::comic, "get_src_server.php", imageBase).method("GET");
  router.action(ServerRole::comic, "Plaza/PlazaWork", "get_plaza_src_server", plazaImageServers).method("GET");
  router.action(ServerRole::comic, "MainRecommend", "get_main_guide", splashAdvert).method("GET");
  router.action(ServerRole::comic, "MainRecommend", "get_ios_evaluate", ratePromptConfiguration).method("GET");
  router.action(ServerRole::comic, "LogicCommon", "get_remind_config", remindConfiguration).method("GET");
  router.action(ServerRole::comic, "GdtApi", "sure_activate", activation).method("GET");
}

}  // namespace devserver
