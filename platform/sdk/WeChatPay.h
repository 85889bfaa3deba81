// A stand-in for the WeChat app's pay interface: the app registers its
// WeChat app id, hands a pay request made from the server's order to the
// WeChat app, and later gets the app's return link
// "<app id>://pay/?returnKey=&ret=<n>", which handleOpenURL turns into a pay
// response for a delegate.
//
// The user's answer in the WeChat app is chosen by setNextResult (kSuccess by
// default; the environment variable BRIMEL_WXPAY_RET, an integer, chooses it
// for a whole run). On kSuccess the WeChat pay server reports the payment to
// the request's notifyURL ("prepayid" and "result" "SUCCESS") before the
// user comes back (see PayAppTrip). Requests are recorded. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

struct WeChatPayRequest {
  std::string partnerId;
  std::string prepayId;
  std::string package;
  std::string nonceStr;
  std::uint32_t timeStamp = 0;
  std::string sign;
  std::string notifyURL;  // where the pay server reports a payment; empty for nowhere
};

struct WeChatPayResponse {
  int errCode = 0;
  std::string returnKey;
};

class WeChatPayDelegate {
 public:
  virtual ~WeChatPayDelegate() = default;
  virtual void onPayResponse(const WeChatPayResponse& response) = 0;
};

class WeChatPay {
 public:
  static constexpr int kSuccess = 0;
  static constexpr int kErrorCommon = -1;
  static constexpr int kUserCancel = -2;

  static WeChatPay& shared();
  static void resetForTesting();

  void registerApp(std::string appId) { _appId = std::move(appId); }
  const std::string& appId() const { return _appId; }

  // Hands the request to the WeChat app; the user answers there. False
  // without a registered app id.
  bool sendReq(const WeChatPayRequest& request);
  const std::vector<WeChatPayRequest>& requests() const { return _requests; }
  void setNextResult(int errCode) { _nextResult = errCode; }

  // A pay return link of the registered app goes to the delegate as a pay
  // response; false (and nothing told) for any other link.
  bool handleOpenURL(const std::string& url, WeChatPayDelegate& delegate);

  static std::string returnLink(const std::string& appId, int errCode);

 private:
  WeChatPay();

  std::string _appId;
  int _nextResult = kSuccess;
  std::vector<WeChatPayRequest> _requests;
};

}  // namespace sdk
