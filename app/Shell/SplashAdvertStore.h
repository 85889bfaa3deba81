// The start-up advert kept for the next launch: the record of the last
// advert reply in Library/Caches/SplashAdvert.plist and its picture beside
// it in Library/Caches. A launch shows the advert whose picture is already
// there; the reply of this launch prepares the next one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/Routes/AppRoute.h"
#include "platform/foundation/Value.h"

class SplashAdvertStore {
 public:
  static constexpr double kDefaultDisplaySeconds = 3;

  struct Advert {
    std::string thumb;          // the picture's address
    double displaySeconds = kDefaultDisplaySeconds;
    AppRoute route;             // what a tap on the picture opens
    std::filesystem::path picture;
  };

  static std::filesystem::path recordPath();
  // Library/Caches/splash_<md5 of the address>.<extension>.
  static std::filesystem::path picturePathFor(const std::string& thumb);

  // The stored advert whose picture is on disk.
  static std::optional<Advert> cachedAdvert();

  // A reply of "get_main_guide": "code" 0 with a "data" dictionary holding an
  // http(s) "thumb" (and "time" in seconds, "data_type" and "data_value")
  // becomes the stored advert and its picture is downloaded when missing;
  // "code" 0 without an advert removes the stored one; any other code
  // changes nothing.
  static void applyGuideReply(const foundation::Value& reply);
};
