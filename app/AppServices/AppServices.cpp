/*
 * Holds the single AppServices instance; a reset assigns over it, so references stay valid.
 */
#include "app/AppServices/AppServices.h"

namespace {

AppServices& sharedAppServices() {
  static AppServices services;
  return services;
}

}  // namespace

AppServices& AppServices::shared() { return sharedAppServices(); }

void AppServices::resetForTesting() { sharedAppServices() = AppServices(); }
