// What the application tells the app about its life: launch, moving between
// the foreground and the background, links opened from outside, remote
// notifications and memory pressure. Every method has an empty default.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace ui {

class Application;
class Window;

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;

  // The app's window; none by default.
  virtual std::shared_ptr<Window> window() const { return nullptr; }

  virtual bool applicationDidFinishLaunching(Application& /*application*/, const foundation::Value& /*options*/) {
    return true;
  }
  virtual void applicationDidBecomeActive(Application& /*application*/) {}
  virtual void applicationWillResignActive(Application& /*application*/) {}
  virtual void applicationDidEnterBackground(Application& /*application*/) {}
  virtual void applicationWillEnterForeground(Application& /*application*/) {}
  virtual void applicationWillTerminate(Application& /*application*/) {}
  virtual void applicationDidReceiveMemoryWarning(Application& /*application*/) {}

  // A link opened from another app; true when the app handled it.
  virtual bool applicationOpenURL(Application& /*application*/, const std::string& /*url*/,
                                  const foundation::Value& /*options*/) {
    return false;
  }

  // The device token is raw bytes.
  virtual void applicationDidRegisterForRemoteNotifications(Application& /*application*/,
                                                            const std::string& /*deviceToken*/) {}
  virtual void applicationDidFailToRegisterForRemoteNotifications(Application& /*application*/,
                                                                  const std::string& /*error*/) {}
  // The notification types the user allowed.
  virtual void applicationDidRegisterUserNotificationSettings(Application& /*application*/, unsigned /*types*/) {}
  virtual void applicationDidReceiveRemoteNotification(Application& /*application*/,
                                                       const foundation::Value& /*userInfo*/) {}
};

}  // namespace ui
