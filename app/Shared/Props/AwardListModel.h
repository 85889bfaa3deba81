// One reward given to a book: who gave it (avatar, nickname), which prop and
// how many, and when (seconds since 1970). Every field is text, filled by key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class AwardListModel {
 public:
  static std::shared_ptr<AwardListModel> modelWithDictionary(const foundation::Value& item);
  void setValuesForKeysWithDictionary(const foundation::Value& item);
  // The shown fields of each reward, to tell whether a list changed.
  static foundation::Value shownFields(const std::vector<std::shared_ptr<AwardListModel>>& awards);

  std::string ID;  // key "id"
  std::string book_id;
  std::string userid;
  std::string head;
  std::string nickname;
  std::string goods_id;
  std::string goods_name;
  std::string goods_count;
  std::string coin;       // kept, not shown
  std::string coin_type;  // kept, not shown
  std::string createtime;
};
