/*
 * Plays a payment from request to answer. sendReq records the request and hands PayAppTrip a
 * return link carrying the preset result; when that link is opened, handleOpenURL parses it and
 * tells the delegate. The app id must be set before either step, because it is the link's scheme
 * and both refuse without it.
 */
#include "platform/sdk/WeChatPay.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/sdk/PayAppTrip.h"

namespace sdk {

namespace {

std::unique_ptr<WeChatPay>& weChatPaySlot() {
  // The slot is allocated once and not deleted, so it stays usable while other static objects are
  // destroyed at exit.
  static auto* slot = new std::unique_ptr<WeChatPay>();
  return *slot;
}

std::optional<int> integerText(std::string_view text) {
  // Nine characters at most keep the value within a 32-bit int, so atoi cannot overflow. "-2"
  // gives -2; "-", "+5" and "1a" give nothing.
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::size_t start = text.front() == '-' ? 1 : 0;
  if (start == text.size()) return std::nullopt;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  return std::atoi(std::string(text).c_str());
}

// The value of key in the query of url ("" when absent).
std::string queryValue(std::string_view url, std::string_view key) {
  const std::size_t question = url.find('?');
  if (question == std::string_view::npos) return {};
  std::string_view query = url.substr(question + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    const std::size_t equals = item.find('=');
    // The first item with the key wins, and its value is returned as written, without
    // percent-decoding.
    if (item.substr(0, equals) == key) return equals == std::string_view::npos ? "" : std::string(item.substr(equals + 1));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return {};
}

}  // namespace

WeChatPay& WeChatPay::shared() {
  auto& slot = weChatPaySlot();
  if (!slot) slot.reset(new WeChatPay());
  return *slot;
}

void WeChatPay::resetForTesting() { weChatPaySlot().reset(); }

WeChatPay::WeChatPay() {
  // Read whenever an instance is made, so again after a reset; text that is not an integer leaves
  // the initial result in place.
  if (const char* result = std::getenv("BRIMEL_WXPAY_RET")) {
    if (auto parsed = integerText(result)) _nextResult = *parsed;
  }
}

bool WeChatPay::sendReq(const WeChatPayRequest& request) {
  if (_appId.empty()) return false;
  _requests.push_back(request);
  foundation::Value report;
  std::string reportURL;
  // Only a successful payment with a notify URL carries a report; otherwise both URL and report
  // stay empty.
  if (_nextResult == kSuccess && !request.notifyURL.empty()) {
    reportURL = request.notifyURL;
    report = foundation::Value{{"prepayid", request.prepayId}, {"result", "SUCCESS"}};
  }
  PayAppTrip::start(reportURL, report, returnLink(_appId, _nextResult));
  return true;
}

std::string WeChatPay::returnLink(const std::string& appId, int errCode) {
  return appId + "://pay/?returnKey=&ret=" + std::to_string(errCode);
}

bool WeChatPay::handleOpenURL(const std::string& url, WeChatPayDelegate& delegate) {
  const std::string prefix = _appId + "://pay/";
  // rfind from position 0 tests only whether the link starts with the prefix.
  if (_appId.empty() || url.rfind(prefix, 0) != 0) return false;
  WeChatPayResponse response;
  // "ret=-2" yields -2; a missing or malformed ret becomes kErrorCommon, so it is not taken for a
  // success.
  response.errCode = integerText(queryValue(url, "ret")).value_or(kErrorCommon);
  response.returnKey = queryValue(url, "returnKey");
  delegate.onPayResponse(response);
  return true;
}

}  // namespace sdk
