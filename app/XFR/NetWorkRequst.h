// The older request object that reports raw reply bytes to a delegate with
// a tag of the caller's choosing. A request with parameters is a multipart
// POST, one without is a GET; both go through the request handler's engine
// and show no HUD. A failed transfer is reported as a failure, never as
// reply bytes. The delegate is held weakly: a gone delegate hears nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class NetWorkRequstDelegate;

class NetWorkRequst : public std::enable_shared_from_this<NetWorkRequst> {
 public:
  static std::shared_ptr<NetWorkRequst> create();

  void startRequstWithUrl(const std::string& url, const foundation::Value& dictionary, std::int64_t tag);

  std::shared_ptr<NetWorkRequstDelegate> requstDelegate() const { return _requstDelegate.lock(); }
  void setRequstDelegate(std::weak_ptr<NetWorkRequstDelegate> delegate) { _requstDelegate = std::move(delegate); }
  // Kept for callers; the request itself never reads it.
  const std::string& userAgent() const { return _userAgent; }
  void setUserAgent(std::string userAgent) { _userAgent = std::move(userAgent); }

  // "key=value" pairs joined with "&", in the dictionary's order.
  static std::string _packageDictionaryToData(const foundation::Value& dictionary);

 private:
  NetWorkRequst() = default;

  std::weak_ptr<NetWorkRequstDelegate> _requstDelegate;
  std::string _userAgent;
};
