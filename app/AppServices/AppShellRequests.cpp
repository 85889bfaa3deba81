/*
 * Carries the shell's requests over three transports and reduces their different callbacks to one
 * reply and one failure block. The API calls wrap the caller's blocks with success() and
 * failure(), while the store lookup, the image base and the downloads adapt them in place. Callers
 * reach all of this through shared(), which builds the default sender on demand unless setShared
 * has installed another.
 */
#include "app/AppServices/AppShellRequests.h"

#include "app/AppServices/AppShellSettings.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/net/DownloadTask.h"
#include "platform/net/HttpSession.h"
#include "platform/net/Reply.h"
#include "platform/net/Request.h"

namespace {

using foundation::Value;

// The facade's blocks for a request of the shell.
MHXfrSuccessBlock success(AppShellRequests::Reply reply) {
  // The facade passes a mutable envelope, but the caller's block sees it as const. The block is
  // moved into the closure so it lives until the answer comes, and an empty one is skipped.
  return [reply = std::move(reply)](Value& envelope) {
    if (reply) reply(envelope);
  };
}

MHXfrFailureBlock failure(AppShellRequests::Failure failure) {
  // The error's details are dropped here: the shell's failure blocks take no argument, so callers
  // learn only that the request failed.
  return [failure = std::move(failure)](const net::NetError&) {
    if (failure) failure();
  };
}

// Sends through the request layer: the facade for the API requests, the
// request handler's engine for the image base and pictures, and a plain
// session for the store, which is not one of the app's servers.
class XfrAppShellRequests final : public AppShellRequests {
 public:
  void lookUpStoreVersion(Reply reply, Failure onFailure) override {
    // The session is created at the first lookup and kept as a member, so later lookups share it
    // and an instance that never asks the store never makes one.
    if (!_storeSession) _storeSession = net::HttpSession::create();
    _storeSession->get(AppShellSettings::shared().storeLookupURL(), Value::object(),
                       [reply = std::move(reply), onFailure = std::move(onFailure)](const net::Reply& answer) {
                         // The return keeps the two outcomes apart, so one answer runs either the
                         // failure block or the reply block, not both.
                         if (!answer.ok()) {
                           if (onFailure) onFailure();
                           return;
                         }
                         // A body that does not parse still counts as a reply and arrives as an
                         // empty dictionary. Callers must therefore check that the keys they want
                         // are present.
                         if (reply) reply(foundation::parseJSON(answer.data).value_or(Value::object()));
                       });
  }

  void getMainGuide(const std::string& userid, const std::string& mid, Reply reply, Failure onFailure) override {
    MHXfrNetworkAPI::getMainGuideByUserid(userid, mid, "0", "0", std::string(), success(std::move(reply)),
                                          failure(std::move(onFailure)), false);
  }

  void getSrcServer(Reply reply, Failure onFailure) override {
    // This request bypasses the facade, so the caller gets the parsed body itself. The address is
    // joined without a separator, which means the comic base has to end in a slash.
    engine()->GET(
        MHXfrSettings::shared().comicBase() + "get_src_server.php?type=0", Value(),
        [reply = std::move(reply)](const std::shared_ptr<net::Task>&, const std::string& data) {
          // A reply that is not JSON reads as an empty dictionary.
          if (reply) reply(foundation::parseJSON(data).value_or(Value::object()));
        },
        [onFailure = std::move(onFailure)](const std::shared_ptr<net::Task>&, const net::NetError&) {
          if (onFailure) onFailure();
        });
  }

  void getRemindConfig(const std::string& userid, Reply reply, Failure onFailure) override {
    MHXfrNetworkAPI::getRemindConfigByUserid(userid, "0", "0", std::string(), success(std::move(reply)),
                                             failure(std::move(onFailure)), false);
  }

  void getIosEvaluate(const std::string& userid, Reply reply, Failure onFailure) override {
    MHXfrNetworkAPI::getIosEvaluateByUserid(userid, "0", "0", std::string(), success(std::move(reply)),
                                            failure(std::move(onFailure)), false);
  }

  void sureActivate(const std::string& convType, const std::string& muid, Reply reply, Failure onFailure) override {
    MHXfrNetworkAPI::gdtApiByConv_type(convType, muid, "0", "0", std::string(), success(std::move(reply)),
                                       failure(std::move(onFailure)), false);
  }

  void downloadFile(const std::string& url, const std::filesystem::path& destination,
                    std::function<void(bool ok)> done) override {
    engine()->downloadTaskWithRequest(
        net::Request(url), nullptr,
        [destination](const std::filesystem::path&, const net::Response&) { return destination; },
        [done = std::move(done)](const net::Response&, const std::filesystem::path&,
                                 const std::optional<net::NetError>& error) {
          // Nothing goes on from a partial file.
          if (error) net::DownloadTask::discardResumeData(error->resumeData);
          // Success means only that no transfer error was reported; the content of the file is not
          // examined here.
          if (done) done(!error.has_value());
        });
  }

 private:
  static const std::shared_ptr<KPHTTPEngine>& engine() { return MHXfrNetworkHandler::sharedInstance()->httpEngine(); }

  std::shared_ptr<net::HttpSession> _storeSession;
};

// Wrapping the static in a function delays its construction until first use and gives shared() and
// setShared() the same slot to work on.
std::shared_ptr<AppShellRequests>& sharedSlot() {
  static std::shared_ptr<AppShellRequests> shared;
  return shared;
}

}  // namespace

// Being static, this test applies the same rule to replies whichever instance is installed.
bool AppShellRequests::isSuccess(const Value& reply) {
  return MHXfrReply::isCodeZero(reply);
}

std::shared_ptr<AppShellRequests> AppShellRequests::shared() {
  auto& slot = sharedSlot();
  // An empty slot is filled on demand, so after setShared(nullptr) the next call builds a new
  // default sender with no store session yet.
  if (!slot) slot = std::make_shared<XfrAppShellRequests>();
  return slot;
}

void AppShellRequests::setShared(std::shared_ptr<AppShellRequests> requests) { sharedSlot() = std::move(requests); }
