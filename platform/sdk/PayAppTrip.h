// The user's trip to a pay app and back, as the pay-app stand-ins play it:
// the app resigns and goes to the background at once; on a later turn of the
// main run loop the pay app reports a payment to the pay server (when the
// user paid and the order names where to report), then the app comes back
// to the foreground, opens the pay app's return link and becomes active.
// The report is a multipart POST on loopback; the return waits for its
// answer (or its failure). Main thread only.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

namespace sdk {

class PayAppTrip {
 public:
  // reportURL empty: nothing is reported.
  static void start(const std::string& reportURL, const foundation::Value& report, const std::string& returnLink);
  // Whether a trip has not come back yet.
  static bool isAway();
};

}  // namespace sdk
