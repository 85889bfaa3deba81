// Whether a test's requests have all been answered and handled. Transfers
// that earlier tests of the process left running stay with main loops that
// are gone and never end, so only those beyond the count when the test
// began are its own.
#pragma once

#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/net/TransfersInFlight.h"

namespace apptest {

class RepliesInFlight {
 public:
  RepliesInFlight() : _leftBefore(net::transfersInFlight()) {}

  bool none() const {
    return MHXfrNetworkHandler::sharedInstance()->networkItems().empty() && net::transfersInFlight() <= _leftBefore;
  }

 private:
  int _leftBefore;
};

}  // namespace apptest
