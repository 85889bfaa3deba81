// A rank board of the novel tab: its id ("5" the coin-spending board), name
// and picture, the picture's host copied from the reply by the parser.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class NVHomeRankModel {
 public:
  static constexpr const char* kCoinRankId = "5";

  static std::shared_ptr<NVHomeRankModel> initWithHomeRankDic(const foundation::Value& dic);

  // src_host followed by pic_url.
  std::string pictureURL() const { return src_host + pic_url; }

  std::string rank_id;
  std::string pic_url;
  std::string rank_name;
  std::string src_host;
};
