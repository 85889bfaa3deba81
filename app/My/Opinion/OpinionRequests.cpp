/*
 * Forwards the feedback calls to the network API, adding the current user's id and the script's
 * address under the comic base. Both callbacks are moved on, so each call hands them over exactly
 * once.
 */
#include "app/My/Opinion/OpinionRequests.h"

#include <utility>

#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/UserDefaults.h"

using foundation::Value;

// The start, target and type are passed through unchecked, so the caller must give a matching
// target and type.
void OpinionRequests::getReplies(const std::string& start, const std::string& targetid, const std::string& type,
                                 MHXfrSuccessBlock success, MHXfrFailureBlock failure) {
  MHXfrNetworkAPI::getAdviceReplyNewByUserId(Value(UserManager::userid()), Value(start), Value(targetid), Value(type),
                                             MHXfrSettings::shared().comicBase() + "get_advice_reply_new.php",
                                             std::move(success), std::move(failure), false);
}

void OpinionRequests::write(const std::string& content, const std::string& targetid, MHXfrSuccessBlock success,
                            MHXfrFailureBlock failure) {
  // With no device id stored, the request carries an empty Value instead of an empty string.
  const std::string device = foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID");
  MHXfrNetworkAPI::writeAdviceByUserId(Value(UserManager::userid()), Value(content), Value(targetid),
                                       device.empty() ? Value() : Value(device),
                                       MHXfrSettings::shared().comicBase() + "write_advice.php", std::move(success),
                                       std::move(failure), false);
}
