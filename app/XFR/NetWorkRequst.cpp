/*
 * Sends a request through the shared handler's engine and hands the outcome to the delegate with
 * the caller's tag. The callbacks capture the weak delegate and the tag but not this object, so
 * the request may be released once started, and a delegate set later hears nothing of transfers
 * already under way.
 */
#include "app/XFR/NetWorkRequst.h"

#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/NetWorkRequstDelegate.h"
#include "platform/net/NetError.h"

std::shared_ptr<NetWorkRequst> NetWorkRequst::create() { return std::shared_ptr<NetWorkRequst>(new NetWorkRequst()); }

void NetWorkRequst::startRequstWithUrl(const std::string& url, const foundation::Value& dictionary,
                                       std::int64_t tag) {
  const std::weak_ptr<NetWorkRequstDelegate> delegate = _requstDelegate;
  auto failure = [delegate, tag](const std::shared_ptr<net::Task>&, const net::NetError& error) {
    if (auto alive = delegate.lock()) alive->getDataFromNetWorkFailed(error, tag);
  };
  const auto& engine = MHXfrNetworkHandler::sharedInstance()->httpEngine();
  if (dictionary.is_object() && !dictionary.empty()) {
    engine->POST(
        url, dictionary,
        [delegate, tag](const std::shared_ptr<net::Task>&, const std::string& data) {
          if (auto alive = delegate.lock()) alive->getDataFromNetWork(data, tag);
        },
        std::move(failure));
  } else {
    engine->GET(
        url, foundation::Value(),
        [delegate, tag](const std::shared_ptr<net::Task>&, const std::string& data) {
          auto alive = delegate.lock();
          if (!alive) return;
          // A GET reports its bytes twice, first through the method with a URL and then through
          // the plain one; a delegate that overrides both sees each reply two times.
          alive->getDataFromNetWorkAndRequestUrl(data, tag, std::string());
          alive->getDataFromNetWork(data, tag);
        },
        std::move(failure));
  }
}

std::string NetWorkRequst::_packageDictionaryToData(const foundation::Value& dictionary) {
  std::string text;
  if (!dictionary.is_object()) return text;
  // Nothing is escaped: {"a": "1", "b": "x y"} gives "a=1&b=x y".
  for (const auto& [key, value] : dictionary.items()) {
    if (!text.empty()) text += '&';
    text += key + "=" + foundation::stringValue(value);
  }
  return text;
}
