/*
 * Sends requests to the microblog app as URLs and turns links that come back into delegate calls.
 * A link carries only a number: returnLinkFor() stores the response under it and handleOpenURL()
 * takes it out again, so a link works once and only with the instance that issued it. Requests and
 * responses draw their numbers from one counter. Profile queries are separate and are answered
 * from a preset result.
 */
#include "platform/sdk/MicroBlogSDK.h"

#include <charconv>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"

namespace sdk {

namespace {

std::unique_ptr<MicroBlogSDK>& instance() {
  static std::unique_ptr<MicroBlogSDK> sdk;
  return sdk;
}

constexpr std::string_view kResponsePath = "://response?id=";

}  // namespace

MicroBlogRequest MicroBlogRequest::authorizeRequest(MicroBlogAuthorizeRequest authorize) {
  MicroBlogRequest request;
  request.kind = Kind::authorize;
  request.authorize = std::move(authorize);
  return request;
}

MicroBlogRequest MicroBlogRequest::sendMessageRequest(MicroBlogMessage message, MicroBlogAuthorizeRequest authorize,
                                                      std::string accessToken) {
  MicroBlogRequest request;
  request.kind = Kind::sendMessage;
  request.message = std::move(message);
  request.authorize = std::move(authorize);
  request.accessToken = std::move(accessToken);
  return request;
}

MicroBlogSDK& MicroBlogSDK::shared() {
  auto& sdk = instance();
  if (!sdk) sdk.reset(new MicroBlogSDK());
  return *sdk;
}

void MicroBlogSDK::resetForTesting() { instance().reset(); }

bool MicroBlogSDK::registerApp(const std::string& appKey) {
  if (appKey.empty()) return false;
  _appKey = appKey;
  return true;
}

bool MicroBlogSDK::sendRequest(MicroBlogRequest request) {
  if (!isRegistered()) return false;
  request.identifier = _nextIdentifier++;
  // Built before the request is moved into _sent, while its identifier can still be read here.
  ui::Application::shared()->openURL("weibosdk://request?id=" + std::to_string(request.identifier));
  _sent.push_back(std::move(request));
  return true;
}

std::string MicroBlogSDK::returnLinkFor(const MicroBlogResponse& response) {
  std::uint64_t identifier = _nextIdentifier++;
  _responses[identifier] = response;
  return "wb" + _appKey + std::string(kResponsePath) + std::to_string(identifier);
}

bool MicroBlogSDK::handleOpenURL(const std::string& url, MicroBlogDelegate& delegate) {
  if (!isRegistered()) return false;
  std::string prefix = "wb" + _appKey + std::string(kResponsePath);
  if (url.rfind(prefix, 0) != 0) return false;
  std::string_view number = std::string_view(url).substr(prefix.size());
  std::uint64_t identifier = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), identifier);
  // The number must fill the rest of the link: "7x" stops at the x and is refused, and so is an
  // empty number.
  if (error != std::errc() || end != number.data() + number.size()) return false;
  auto found = _responses.find(identifier);
  if (found == _responses.end()) return false;
  // Copied and erased before the delegate runs, so opening the same link again returns false, even
  // from inside the callback.
  MicroBlogResponse response = found->second;
  _responses.erase(found);
  delegate.didReceiveWeiboResponse(response);
  return true;
}

void MicroBlogSDK::requestUserProfile(const std::string& userID, const std::string& accessToken,
                                      UserCompletion completion) {
  _profileQueries.push_back({userID, accessToken});
  if (!completion) return;
  std::optional<MicroBlogUser> result = _profileResult;
  // A preset profile without an ID takes the one asked for, so one result can serve different
  // users.
  if (result && result->userID.empty()) result->userID = userID;
  foundation::dispatch::main().async([completion = std::move(completion), result] { completion(result); });
}

}  // namespace sdk
