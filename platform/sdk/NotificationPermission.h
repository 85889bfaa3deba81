// A stand-in for the system's notification permission: whether the user has
// been asked, and which kinds of notification (badge, sound, alert) the user
// allows.
//
// The first request asks the user, who answers with the kinds set by
// setUserAnswer (all by default); later requests answer with what is allowed
// then, without asking again. Completions run on a later turn of the main run
// loop. The user may change the allowed kinds later in the system settings
// (setAllowedTypes). Main thread only; tests call resetForTesting().
#pragma once

#include <functional>

namespace sdk {

enum class NotificationAuthorizationStatus { notDetermined, denied, authorized };

// The kinds of notification (a bit set).
struct NotificationType {
  static constexpr unsigned kNone = 0;
  static constexpr unsigned kBadge = 1;
  static constexpr unsigned kSound = 2;
  static constexpr unsigned kAlert = 4;
  static constexpr unsigned kAll = 7;
};

class NotificationPermission {
 public:
  using Completion = std::function<void(bool granted, unsigned allowedTypes)>;

  static NotificationPermission& shared();
  static void resetForTesting();

  // Asks for types (the first time only); granted when the user allows any.
  void requestAuthorization(unsigned types, Completion completion = nullptr);
  NotificationAuthorizationStatus status() const { return _status; }
  // The kinds allowed now (none before the user was asked).
  unsigned allowedTypes() const { return _allowedTypes; }
  // Whether notifications reach the user at all (the settings switch).
  bool isEnabled() const { return _status == NotificationAuthorizationStatus::authorized; }
  int requestCount() const { return _requests; }

  // What the user answers when asked.
  void setUserAnswer(unsigned allowedTypes) { _userAnswer = allowedTypes; }
  // The user changes the allowed kinds in the system settings.
  void setAllowedTypes(unsigned allowedTypes);

 private:
  NotificationPermission() = default;

  NotificationAuthorizationStatus _status = NotificationAuthorizationStatus::notDetermined;
  unsigned _allowedTypes = NotificationType::kNone;
  unsigned _userAnswer = NotificationType::kAll;
  int _requests = 0;
};

}  // namespace sdk
