/*
 * Holds one suffix for the whole process and hashes it behind the user id, work id and page, so
 * keys made after setSuffix differ from those made before it.
 */
#include "app/ComicSquare/PlazaUploadKey.h"

#include "app/FatherViewController.h"

namespace {

std::string& storedSuffix() {
  static std::string suffix = PlazaUploadKey::kDefaultSuffix;
  return suffix;
}

}  // namespace

const std::string& PlazaUploadKey::suffix() { return storedSuffix(); }

void PlazaUploadKey::setSuffix(std::string suffix) { storedSuffix() = std::move(suffix); }

void PlazaUploadKey::resetToDefault() { storedSuffix() = kDefaultSuffix; }

std::string PlazaUploadKey::keyFor(const std::string& userid, const std::string& worksID, const std::string& page) {
  // An absent hash becomes an empty key.
  return FatherViewController::md5(userid + worksID + page + suffix()).value_or("");
}
