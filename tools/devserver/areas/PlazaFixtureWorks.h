// The plaza's generated fixtures, the same for every server: themes (one per
// early comic), star users (the fixture users) and works with pictures of
// varied sizes ("work/<w>x<h>/..." of FixturePictures), for the plaza work
// store. Picture paths are under the plaza image servers' "cdn/<server>/".
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/devserver/areas/PlazaWorkStore.h"

namespace devserver {

class FixtureData;
class ServerContext;

class PlazaFixtureWorks {
 public:
  static constexpr int kWorkCount = 45;
  static constexpr int kThemeCount = 8;

  // count works "5001" onwards, newest first.
  static std::vector<PlazaWork> works(const FixtureData& data, int count = kWorkCount);
  // Themes "301" onwards, each with its comic ("bookid", "book_type").
  static std::vector<foundation::Value> themes(const FixtureData& data);
  // A work's pictures for a work of that size and count.
  static std::vector<PlazaPicture> pictures(const std::string& worksID, int pageCount, int width, int height);
  // The picture base of the plaza servers, where the theme covers hang.
  static std::string themeCdn(const ServerContext& context);
};

}  // namespace devserver
