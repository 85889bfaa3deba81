/*
 * Keeps one AppServices object, built on first use and reset in place.
 */
#include "app/AppServices.h"

namespace {

AppServices& instance() {
  static AppServices services;
  return services;
}

}  // namespace

AppServices& AppServices::shared() { return instance(); }

void AppServices::resetForTesting() { instance() = AppServices(); }
