/*
 * Computes the key from the parts joined without separators, so their order matters.
 */
#include "app/XFR/MHXfrUploadKey.h"

#include "app/XFR/MHXfrDigest.h"
#include "app/XFR/MHXfrSettings.h"

std::string MHXfrUploadKey::keyFor(const std::string& userid, const std::string& worksID, const std::string& page) {
  return mhxfr::textMD5(userid + worksID + page + MHXfrSettings::shared().uploadKeySuffix());
}
