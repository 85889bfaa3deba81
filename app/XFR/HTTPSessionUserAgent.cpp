/*
 * Builds session configurations that name the app, its version and the device in the User-Agent
 * header. The manager method only wraps the configuration method, which starts from the platform's
 * defaults and overrides the time-out, one header and the reply size limit. Settings and device id
 * are read at build time, so a configuration made earlier keeps its old values.
 */
#include "app/XFR/HTTPSessionUserAgent.h"

#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpSession.h"

std::shared_ptr<net::HttpSession> HTTPSessionUserAgent::KP_useragent_managerWithTimeoutInterval(double timeout) {
  return net::HttpSession::create(KP_useragent_configurationWithTimeoutInterval(timeout));
}

net::SessionConfiguration HTTPSessionUserAgent::KP_useragent_configurationWithTimeoutInterval(double timeout) {
  net::SessionConfiguration configuration = net::SessionConfiguration::defaultConfiguration();
  configuration.timeoutIntervalForRequest = timeout;
  configuration.additionalHeaders.set("User-Agent", KP_defualtUserAgent());
  configuration.maximumDataLength = MHXfrSettings::shared().maximumReplyLength();
  return configuration;
}

std::string HTTPSessionUserAgent::KP_defualtUserAgent() {
  const foundation::Device& device = foundation::Device::current();
  std::string version = device.bundleShortVersion();
  // The bundle version stands in, so the field is empty only when both are.
  if (version.empty()) version = device.bundleVersion();
  const foundation::Value deviceId = foundation::UserDefaults::standardUserDefaults().objectForKey("key_My_UUID");
  const std::string deviceIdText = deviceId.is_null() ? "(null)" : foundation::stringValue(deviceId);
  const std::string model = device.model();
  return MHXfrSettings::shared().productToken() + "/" + version + "/10/" + model + "/iOS " +
         device.systemVersion() + "/" + model + "/" + deviceIdText + "/varnex";
}
