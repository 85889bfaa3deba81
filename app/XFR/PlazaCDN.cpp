/*
 * Keeps the current image server list in one shared object and refreshes it from the comic API. A
 * download first stores and reports the built-in list, then sends a GET whose outcome replaces the
 * stored list before the block hears of it, so cdnArray and the reported list agree at each call.
 */
#include "app/XFR/PlazaCDN.h"

#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/net/NetError.h"

namespace {

void storeServerList(foundation::Value list) { PlazaCDN::sharedPlazaCDN().setCdnArray(std::move(list)); }

}  // namespace

PlazaCDN& PlazaCDN::sharedPlazaCDN() {
  static PlazaCDN shared;
  return shared;
}

PlazaCDN::Value PlazaCDN::setDefaultCDN() {
  Value list = MHXfrSettings::shared().builtInImageServers();
  storeServerList(list);
  return list;
}

std::string PlazaCDN::getPlazaCDNListWithDic(const Value& dic) const {
  auto value = [&](const char* key) { return foundation::stringValue(dic, key); };
  return MHXfrSettings::shared().comicBase() + "app/" + "?c=" + value("c") + "&a=" + value("a") + "&ui=" +
         value("ui") + "&ui_id=" + value("ui_id") + "&userid=" + value("userid") +
         "&src_server_id=" + value("src_server_id") + "&is_all=" + value("is_all");
}

void PlazaCDN::downLoadCDNArray(ListBlock block) {
  const Value dic = {{"c", "Plaza/PlazaWork"}, {"a", "get_plaza_src_server"}, {"ui", "0"}, {"ui_id", "0"},
                     {"userid", "0"}, {"src_server_id", "0"}, {"is_all", "1"}};
  const Value builtIn = setDefaultCDN();
  if (block) block(builtIn);
  // Capturing the raw this is enough, since the shared instance is a function-local static that
  // lives until the program ends.
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      getPlazaCDNListWithDic(dic), Value(),
      [this, block](const std::shared_ptr<net::Task>&, const std::string& data) {
        std::optional<Value> reply = foundation::parseJSON(data);
        const Value* list = reply ? foundation::find(*reply, "data") : nullptr;
        // Code 0 alone does not do: without an array under "data" the reply falls through to the
        // built-in list, which also replaces any downloaded list kept from before.
        if (reply && MHXfrReply::isCodeZero(*reply) && list && list->is_array()) {
          storeServerList(*list);
          if (block) block(*list);
          return;
        }
        const Value fallback = setDefaultCDN();
        if (block) block(fallback);
      },
      [this, block](const std::shared_ptr<net::Task>&, const net::NetError&) {
        const Value fallback = setDefaultCDN();
        if (block) block(fallback);
      });
}
