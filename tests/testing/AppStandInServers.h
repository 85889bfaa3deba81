// App tests against the stand-in servers in this process: started quietly,
// with every request base aimed at them; and a user logged in without going
// through the login screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrSettings.h"
#include "tools/devserver/DevServer.h"

namespace apptest {

// nullptr when the servers could not start listening.
inline std::unique_ptr<devserver::DevServer> startStandInServers() {
  devserver::DevServer::Options options;
  options.log = [](std::string_view) {};
  auto server = devserver::DevServer::create(options);
  if (!server->start()) return nullptr;
  MHXfrSettings::shared().useServerRoot(server->rootURL());
  return server;
}

inline void logIn(const std::string& userid) {
  auto model = UserDataModel::create();
  model->setUserid(userid);
  UserManager::sharedManager().setUserModel(model);
}

}  // namespace apptest
