// The key of a picture upload of a queued work: the lower-case hexadecimal
// MD5 of the user id, the work id, the page and a suffix the upload server
// shares. The suffix is a setting; it is never logged.
#pragma once

#include <string>

class PlazaUploadKey {
 public:
  static constexpr const char* kDefaultSuffix = "brimelUpKey";

  static const std::string& suffix();
  static void setSuffix(std::string suffix);
  static void resetToDefault();

  static std::string keyFor(const std::string& userid, const std::string& worksID, const std::string& page);
};
