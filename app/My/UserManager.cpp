/*
 * Holds one shared manager, created on first use, and answers "0" for a missing record or empty
 * id.
 */
#include "app/My/UserManager.h"

#include "app/My/UserDataModel.h"

UserManager& UserManager::sharedManager() {
  static UserManager shared;
  return shared;
}

std::string UserManager::userid() {
  const auto model = sharedManager().userModel();
  if (!model || model->userid().empty()) return "0";
  return model->userid();
}
