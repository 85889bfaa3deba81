// The requests the app shell sends: the store's version record, the start-up
// advert, the image base, the remind and rate-prompt configuration of the
// settings store and the activation report. One replaceable shared instance,
// so tests answer them and the shell does not care how they travel.
//
// Replies are the decoded JSON documents; a failure is a transfer that did
// not get a reply. Both arrive on the main thread; a request whose owner is
// gone still delivers, so callers guard their blocks.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class AppShellRequests {
 public:
  using Reply = std::function<void(const foundation::Value& reply)>;
  using Failure = std::function<void()>;

  virtual ~AppShellRequests() = default;

  // A reply that carries "code" 0.
  static bool isSuccess(const foundation::Value& reply);

  static std::shared_ptr<AppShellRequests> shared();
  // nullptr goes back to the default, which sends through the request layer.
  static void setShared(std::shared_ptr<AppShellRequests> requests);

  // GET of the store lookup (AppShellSettings): {"resultCount", "results":
  // [{"version", ...}]}.
  virtual void lookUpStoreVersion(Reply reply, Failure failure) = 0;
  // The start-up advert ("get_main_guide").
  virtual void getMainGuide(const std::string& userid, const std::string& mid, Reply reply, Failure failure) = 0;
  // "get_src_server.php?type=0" on the comic API base.
  virtual void getSrcServer(Reply reply, Failure failure) = 0;
  // "get_remind_config" of the controller LogicCommon.
  virtual void getRemindConfig(const std::string& userid, Reply reply, Failure failure) = 0;
  // "get_ios_evaluate" of the controller MainRecommend.
  virtual void getIosEvaluate(const std::string& userid, Reply reply, Failure failure) = 0;
  // "sure_activate" of the controller GdtApi.
  virtual void sureActivate(const std::string& convType, const std::string& muid, Reply reply,
                            Failure failure) = 0;
  // Downloads url into destination (replacing it); done(false) when the
  // transfer failed.
  virtual void downloadFile(const std::string& url, const std::filesystem::path& destination,
                            std::function<void(bool ok)> done) = 0;
};
