/*
 * Creates the delegate, finds it again through the running application, and copies a lasting
 * device id from the keychain into the user defaults.
 */
#include "app/AppDelegate.h"

#include "platform/foundation/Keychain.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"

namespace {

constexpr const char* kDeviceIdService = "Account Number";
constexpr const char* kDeviceIdAccount = "Account Number";

}  // namespace

std::shared_ptr<AppDelegate> AppDelegate::create() { return std::shared_ptr<AppDelegate>(new AppDelegate()); }

std::shared_ptr<AppDelegate> AppDelegate::delegate() {
  return std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared()->delegate());
}

void AppDelegate::saveUUID() {
  std::string deviceId = foundation::Keychain::passwordForService(kDeviceIdService, kDeviceIdAccount).value_or("");
  // A missing keychain item and an empty one both arrive here as "", so either gets a new UUID. An
  // id already stored is kept and only copied to the defaults again.
  if (deviceId.empty()) {
    deviceId = foundation::Random::uuidString();
    foundation::Keychain::setPassword(deviceId, kDeviceIdService, kDeviceIdAccount);
  }
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  defaults.setString("key_My_UUID", deviceId);
  defaults.synchronize();
}
