// A stand-in for the remote push service: the app starts it with its key,
// hands it the device token, binds the logged-in user as an alias, and hears
// through its delegate about notifications that arrive in the foreground and
// about the ones the user opens (or answers with one of a category's
// actions).
//
// There is no push server here: a test, or the app's command line, delivers
// a payload with deliverInForeground() or deliverResponse(). Every call the
// app makes is recorded (calls()). Alias results come on a later turn of the
// main run loop with the code set by setAliasResultCode (0: bound). Main
// thread only; tests call resetForTesting() between cases.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace sdk {

struct PushNotificationAction {
  std::string identifier;
  std::string title;
  // Opens the app when picked.
  bool foreground = false;
};

struct PushNotificationCategory {
  std::string identifier;
  std::vector<PushNotificationAction> actions;
};

// What a notification shows while the app is in the foreground (a bit set).
struct PushPresentation {
  static constexpr unsigned kNone = 0;
  static constexpr unsigned kBadge = 1;
  static constexpr unsigned kSound = 2;
  static constexpr unsigned kAlert = 4;
};

class PushServiceDelegate {
 public:
  virtual ~PushServiceDelegate() = default;
  // A notification arrived while the app is in the foreground; the answer
  // says what to show of it.
  virtual unsigned pushServiceWillPresent(const foundation::Value& /*payload*/) { return PushPresentation::kNone; }
  // The user opened a notification (the default action) or picked an action.
  virtual void pushServiceDidReceiveResponse(const foundation::Value& /*payload*/,
                                             const std::string& /*actionIdentifier*/) {}
};

class PushService {
 public:
  static constexpr const char* kDefaultActionIdentifier = "default";
  using AliasCompletion = std::function<void(int code, const std::string& alias)>;

  static PushService& shared();
  static void resetForTesting();

  void start(std::string appKey, std::string channel, bool production);
  bool isStarted() const { return _started; }
  const std::string& appKey() const { return _appKey; }

  void setCategories(std::vector<PushNotificationCategory> categories);
  const std::vector<PushNotificationCategory>& categories() const { return _categories; }

  // The token the system gave the app (raw bytes).
  void registerDeviceToken(std::string token);
  const std::string& deviceToken() const { return _deviceToken; }

  // Binds (or unbinds) this device to an alias; the completion runs on a
  // later turn with the result code.
  void setAlias(std::string alias, AliasCompletion completion = nullptr);
  void deleteAlias(AliasCompletion completion = nullptr);
  // The alias bound now; empty when none.
  const std::string& alias() const { return _alias; }
  void setAliasResultCode(int code) { _aliasResultCode = code; }

  std::shared_ptr<PushServiceDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<PushServiceDelegate> delegate) { _delegate = std::move(delegate); }

  // --- Delivering, as the push server and the user would ---
  // A notification while the app is in the foreground: asks the delegate what
  // to show and records an alert when it shows one. Returns the answer.
  unsigned deliverInForeground(const foundation::Value& payload);
  // The user opens the notification or picks an action of its category.
  void deliverResponse(const foundation::Value& payload,
                       const std::string& actionIdentifier = kDefaultActionIdentifier);
  // Foreground alerts shown so far.
  const std::vector<foundation::Value>& presentedAlerts() const { return _presentedAlerts; }

  // "start", "categories", "token", "alias <name>", "unalias", in call order.
  const std::vector<std::string>& calls() const { return _calls; }

 private:
  PushService() = default;
  void finishAlias(AliasCompletion completion, std::string alias);

  bool _started = false;
  std::string _appKey;
  std::string _channel;
  bool _production = false;
  std::vector<PushNotificationCategory> _categories;
  std::string _deviceToken;
  std::string _alias;
  int _aliasResultCode = 0;
  std::weak_ptr<PushServiceDelegate> _delegate;
  std::vector<foundation::Value> _presentedAlerts;
  std::vector<std::string> _calls;
};

}  // namespace sdk
