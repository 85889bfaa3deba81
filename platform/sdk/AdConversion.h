// A stand-in for the ad-conversion reporter that tells an advertising
// network the app was activated, and for the device's advertising
// identifier it reports with.
//
// Reports are recorded, not sent. The identifier is an upper-case UUID text
// made once per process unless set. Main thread only; tests call
// resetForTesting().
#pragma once

#include <string>
#include <vector>

namespace sdk {

class AdConversion {
 public:
  static AdConversion& shared();
  static void resetForTesting();

  const std::string& advertisingIdentifier();
  void setAdvertisingIdentifier(std::string identifier) { _advertisingIdentifier = std::move(identifier); }
  bool isAdvertisingTrackingEnabled() const { return _trackingEnabled; }
  void setAdvertisingTrackingEnabled(bool enabled) { _trackingEnabled = enabled; }

  // Reports the activation of the app known to the network as appId.
  void reportActivation(std::string appId);
  // The app ids reported, in order.
  const std::vector<std::string>& reports() const { return _reports; }

 private:
  AdConversion() = default;

  std::string _advertisingIdentifier;
  bool _trackingEnabled = true;
  std::vector<std::string> _reports;
};

}  // namespace sdk
