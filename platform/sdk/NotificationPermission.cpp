/*
 * Holds one in-memory permission state, which leaves notDetermined on the first request or on a
 * direct setAllowedTypes, and posts each completion to the main queue.
 */
#include "platform/sdk/NotificationPermission.h"

#include <memory>

#include "platform/foundation/Dispatch.h"

namespace sdk {

namespace {

std::unique_ptr<NotificationPermission>& permissionSlot() {
  static std::unique_ptr<NotificationPermission> shared;
  return shared;
}

}  // namespace

NotificationPermission& NotificationPermission::shared() {
  auto& slot = permissionSlot();
  if (!slot) slot.reset(new NotificationPermission());
  return *slot;
}

void NotificationPermission::resetForTesting() { permissionSlot().reset(new NotificationPermission()); }

void NotificationPermission::requestAuthorization(unsigned types, Completion completion) {
  ++_requests;
  // A user answer of badge and sound (3) to a request for sound and alert (6) leaves sound (2).
  // With no kind in common the result is 0, which counts as denied.
  if (_status == NotificationAuthorizationStatus::notDetermined) setAllowedTypes(_userAnswer & types);
  if (!completion) return;
  // Both values are taken now, so a settings change before the queued completion runs does not
  // alter what it reports.
  bool granted = isEnabled();
  unsigned allowed = _allowedTypes;
  foundation::dispatch::main().async(
      [completion = std::move(completion), granted, allowed] { completion(granted, allowed); });
}

void NotificationPermission::setAllowedTypes(unsigned allowedTypes) {
  _allowedTypes = allowedTypes & NotificationType::kAll;
  _status = _allowedTypes == NotificationType::kNone ? NotificationAuthorizationStatus::denied
                                                     : NotificationAuthorizationStatus::authorized;
}

}  // namespace sdk
