// The app settings store (Documents/APPSet.plist).
#pragma once

class APPSetManager {
 public:
  static APPSetManager& sharedAPPSetManager();

  // The user's switch for a reminder when reading on mobile data.
  bool appMobileNetworkRemind() const { return _appMobileNetworkRemind; }
  void setAppMobileNetworkRemind(bool remind) { _appMobileNetworkRemind = remind; }

 private:
  bool _appMobileNetworkRemind = true;
};
