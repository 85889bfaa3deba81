/*
 * Keeps one process-wide record of what the app asked of push, and plays incoming notifications to
 * the app's delegate. The app's calls store their arguments and add a word to the call log.
 * Binding and unbinding an alias share finishAlias, which applies the result at once but answers
 * on a later turn. Deliveries reach the delegate directly, within the call.
 */
#include "platform/sdk/PushService.h"

#include "platform/foundation/Dispatch.h"

namespace sdk {

namespace {

std::unique_ptr<PushService>& pushServiceSlot() {
  static std::unique_ptr<PushService> shared;
  return shared;
}

}  // namespace

PushService& PushService::shared() {
  auto& slot = pushServiceSlot();
  if (!slot) slot.reset(new PushService());
  return *slot;
}

void PushService::resetForTesting() { pushServiceSlot().reset(new PushService()); }

void PushService::start(std::string appKey, std::string channel, bool production) {
  _started = true;
  _appKey = std::move(appKey);
  _channel = std::move(channel);
  _production = production;
  _calls.push_back("start");
}

void PushService::setCategories(std::vector<PushNotificationCategory> categories) {
  _categories = std::move(categories);
  _calls.push_back("categories");
}

void PushService::registerDeviceToken(std::string token) {
  _deviceToken = std::move(token);
  _calls.push_back("token");
}

void PushService::setAlias(std::string alias, AliasCompletion completion) {
  _calls.push_back("alias " + alias);
  finishAlias(std::move(completion), std::move(alias));
}

void PushService::deleteAlias(AliasCompletion completion) {
  _calls.push_back("unalias");
  finishAlias(std::move(completion), std::string());
}

void PushService::finishAlias(AliasCompletion completion, std::string alias) {
  // The code is read now, so changing it before the completion runs does not alter this answer. On
  // a nonzero code the old alias stays bound, yet the completion still gets the requested one.
  int code = _aliasResultCode;
  if (code == 0) _alias = alias;
  if (!completion) return;
  foundation::dispatch::main().async(
      [completion = std::move(completion), code, alias = std::move(alias)] { completion(code, alias); });
}

unsigned PushService::deliverInForeground(const foundation::Value& payload) {
  auto listener = delegate();
  unsigned shown = listener ? listener->pushServiceWillPresent(payload) : PushPresentation::kNone;
  // An answer of 6 (sound and alert) contains the alert bit, 6 & 4 = 4, so the payload is
  // recorded; 3 (badge and sound) is not.
  if ((shown & PushPresentation::kAlert) != 0) _presentedAlerts.push_back(payload);
  return shown;
}

void PushService::deliverResponse(const foundation::Value& payload, const std::string& actionIdentifier) {
  if (auto listener = delegate()) listener->pushServiceDidReceiveResponse(payload, actionIdentifier);
}

}  // namespace sdk
