// Turning a page of plaza works from a reply's "data" into records: each
// work filled by key and given its picture base by the image-server rule.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

class PlazaModelDashen;
class PlazaModelTheme;

class PlazaWorkPages {
 public:
  // The works of "data"."data"; with themeTitle, each work's title becomes
  // "data"."theme_title".
  static std::vector<std::shared_ptr<PlazaModelTheme>> themeWorks(const foundation::Value& data,
                                                                  const foundation::Value& servers,
                                                                  bool themeTitle);
  // A star's works of "data"."data", each with the star's avatar "data"."head".
  static std::vector<std::shared_ptr<PlazaModelDashen>> starWorks(const foundation::Value& data,
                                                                  const foundation::Value& servers);
};
