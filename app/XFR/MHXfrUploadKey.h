// The key of a picture upload to the upload server (a queued work's pages
// and a work comment's pictures alike): the lower-case hexadecimal MD5 of
// the user id, the work id, the page and the suffix the upload server shares
// (MHXfrSettings::uploadKeySuffix).
#pragma once

#include <string>

class MHXfrUploadKey {
 public:
  static std::string keyFor(const std::string& userid, const std::string& worksID, const std::string& page);
};
