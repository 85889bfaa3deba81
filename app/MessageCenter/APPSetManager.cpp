/*
 * Holds the process's one settings object, constructed on the first call.
 */
#include "app/MessageCenter/APPSetManager.h"

APPSetManager& APPSetManager::sharedAPPSetManager() {
  static APPSetManager shared;
  return shared;
}
