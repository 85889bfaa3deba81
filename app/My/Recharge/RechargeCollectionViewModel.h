// One coin pack of the recharge screen, filled by key from the goods reply;
// isSelect is the user's choice.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class RechargeCollectionViewModel {
 public:
  static std::shared_ptr<RechargeCollectionViewModel> modelWithDictionary(const foundation::Value& goods);

  std::string coin;                   // coins of the pack
  std::string price;                  // what the server counts, compared with "buy_count"
  std::string goods_id;
  std::string goods_name;
  std::string product;
  std::string type;
  std::string descriptionStr;         // key "description"
  std::string second_descriptionStr;  // key "new_description": the price line
  bool isSelect = false;
};
