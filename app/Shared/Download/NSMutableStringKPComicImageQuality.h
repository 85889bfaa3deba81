// The picture-quality suffix of page image addresses.
#pragma once

#include <string>

class NSMutableStringKPComicImageQuality {
 public:
  // Inserts "_n" (quality 1) or "_l" (quality 2) in front of the last four
  // characters, in place, and returns the text; other qualities leave it.
  static std::string& urlSwicthWithQuality(std::string& url, long quality);
};
