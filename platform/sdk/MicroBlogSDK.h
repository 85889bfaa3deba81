// A stand-in for the micro-blog SDK: app-key registration, single sign-on,
// posting a text with a picture, the user profile and the return links by
// which the micro-blog app answers.
//
// Nothing leaves the machine. sendRequest() records the request and opens
// the micro-blog app with a link (Application::openURL); the app's answer is
// a return link "wb<app key>://response?id=<n>" that a test (or the demo
// mode) makes with returnLinkFor(response) and hands to the app, which
// passes it to handleOpenURL(). The profile request completes on a later
// turn of the main run loop with the user set by setUserProfileResult (none:
// the request fails). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// Response status codes; 0 is success.
namespace microblog {
constexpr int kStatusSuccess = 0;
constexpr int kStatusUserCancel = -1;
constexpr int kStatusSentFail = -2;
constexpr int kStatusAuthDeny = -3;
constexpr int kStatusUnsupported = -99;
}  // namespace microblog

struct MicroBlogAuthorizeRequest {
  std::string redirectURI;
  std::string scope;
};

struct MicroBlogImageObject {
  // The picture's encoded bytes (JPEG); empty when it could not be encoded.
  std::string imageData;
};

struct MicroBlogMessage {
  std::string text;
  std::optional<MicroBlogImageObject> imageObject;
};

struct MicroBlogRequest {
  enum class Kind { authorize, sendMessage };
  Kind kind = Kind::authorize;
  // Given by sendRequest.
  std::uint64_t identifier = 0;
  MicroBlogAuthorizeRequest authorize;
  MicroBlogMessage message;  // sendMessage only
  std::string accessToken;   // sendMessage only; empty for none

  static MicroBlogRequest authorizeRequest(MicroBlogAuthorizeRequest authorize);
  static MicroBlogRequest sendMessageRequest(MicroBlogMessage message, MicroBlogAuthorizeRequest authorize,
                                             std::string accessToken);
};

struct MicroBlogResponse {
  enum class Kind { authorize, sendMessage, other };
  Kind kind = Kind::other;
  int statusCode = microblog::kStatusSuccess;
  // Authorize responses only.
  std::string userID;
  std::string accessToken;
};

struct MicroBlogUser {
  std::string userID;
  std::string screenName;
  std::string profileImageUrl;
};

class MicroBlogDelegate {
 public:
  virtual ~MicroBlogDelegate() = default;
  virtual void didReceiveWeiboRequest(const MicroBlogRequest& /*request*/) {}
  virtual void didReceiveWeiboResponse(const MicroBlogResponse& /*response*/) {}
};

class MicroBlogSDK {
 public:
  using UserCompletion = std::function<void(std::optional<MicroBlogUser> user)>;

  static MicroBlogSDK& shared();
  // Forgets the registration, records, responses and settings.
  static void resetForTesting();

  bool registerApp(const std::string& appKey);
  bool isRegistered() const { return !_appKey.empty(); }
  const std::string& appKey() const { return _appKey; }

  // Hands the request to the micro-blog app; false (nothing sent) before
  // registration. The request gets its identifier here.
  bool sendRequest(MicroBlogRequest request);
  const std::vector<MicroBlogRequest>& sentRequests() const { return _sent; }

  // The link by which the micro-blog app returns this response.
  std::string returnLinkFor(const MicroBlogResponse& response);
  // Takes a return link of this app's scheme that carries a response: the
  // delegate receives it at once and the answer is true. Any other link: false.
  bool handleOpenURL(const std::string& url, MicroBlogDelegate& delegate);

  // The profile of a user; the completion runs on a later turn of the main loop.
  void requestUserProfile(const std::string& userID, const std::string& accessToken, UserCompletion completion);
  void setUserProfileResult(std::optional<MicroBlogUser> user) { _profileResult = std::move(user); }
  struct ProfileQuery {
    std::string userID;
    std::string accessToken;
  };
  const std::vector<ProfileQuery>& profileQueries() const { return _profileQueries; }

 private:
  MicroBlogSDK() = default;

  std::string _appKey;
  std::uint64_t _nextIdentifier = 1;
  std::vector<MicroBlogRequest> _sent;
  std::map<std::uint64_t, MicroBlogResponse> _responses;
  std::optional<MicroBlogUser> _profileResult;
  std::vector<ProfileQuery> _profileQueries;
};

}  // namespace sdk
