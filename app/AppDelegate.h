// The application delegate: owns the app's one window and the image-server
// list, and keeps the device id.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Forward.h"

class AppDelegate : public ui::ApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
 public:
  static std::shared_ptr<AppDelegate> create();
  // The running application's delegate; null when no AppDelegate is installed.
  static std::shared_ptr<AppDelegate> delegate();

  std::shared_ptr<ui::Window> window() const { return _window; }
  void setWindow(std::shared_ptr<ui::Window> window) { _window = std::move(window); }

  // The current image servers: dictionaries with "cdn", "out" and "src_id".
  const foundation::Value& cdnArray() const { return _cdnArray; }
  void setCdnArray(foundation::Value cdnArray) { _cdnArray = std::move(cdnArray); }

  // Reads the device id from the keychain item "Account Number" (making and
  // storing one when it is empty) and writes it to the defaults under
  // "key_My_UUID".
  void saveUUID();

 protected:
  AppDelegate() = default;

 private:
  std::shared_ptr<ui::Window> _window;
  foundation::Value _cdnArray = foundation::Value::array();
};
