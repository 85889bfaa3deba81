// One record of a coin ranking: the reader, their place, their coins and
// contribution, their fan titles. Filled by key ("id" goes to ID).
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class KPTuhaoRankModel {
 public:
  static std::shared_ptr<KPTuhaoRankModel> modelWithDictionary(const foundation::Value& item);
  void setValuesForKeysWithDictionary(const foundation::Value& item);

  std::string ID;
  std::string userid;
  std::string nickname;
  std::string rank_num;
  std::string head;
  std::string rank_id;
  std::string book_id;
  std::string coin;
  std::string title;
  std::string contribute;
  std::string cur_title;
  foundation::Value user_lv_title;  // dictionary
};
