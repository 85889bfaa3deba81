// One work of a star user: the reply's "userid" fills dashenid, "id" fills
// ID; "work_pic" is kept as the reply's list. Praises and shares are kept as
// numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class PlazaModelDashen {
 public:
  static std::shared_ptr<PlazaModelDashen> create(const foundation::Value& dictionary);

  void setValueForKey(const foundation::Value& value, std::string_view key);

  std::string praiseText() const;
  std::string shareText() const;

  std::string ID;
  std::string dashenid;
  std::string author;
  std::string head;
  std::string content;
  std::string title;
  std::string thumb;
  std::string cdn;
  std::string src_server_id;
  std::string w;
  std::string h;
  std::string page_count;
  std::string comment_num;
  bool hasCommentNum = false;
  std::int64_t praise = 0;
  std::int64_t share_count = 0;
  std::string thid;
  std::string praised;
  std::string time;
  foundation::Value work_pic = foundation::Value::array();
};
