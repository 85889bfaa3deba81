// A material entry or a search result of the material search, filled by key
// ("id" fills ID, "description" fills Description).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class SquareModel {
 public:
  static std::shared_ptr<SquareModel> create(const foundation::Value& dictionary);

  // One keyed set; unknown keys are ignored.
  void setValueForKey(const foundation::Value& value, std::string_view key);

  std::string cdn;
  std::string src_server_id;
  std::string ID;
  std::string label_id;
  std::string thumb;
  std::string labelname;
  std::string author;
  std::string create_time;
  std::string userid;
  std::string works_num;
  std::string bookid;
  std::string book_type;
  std::string rank_id;
  std::string nickname;
  std::string head;
  std::string attr;
  std::string title;
  std::string work_num;
  std::string Description;
  std::string concern_id;
  std::string gx_type;
  std::string concern_time;
  std::string updatetime;
  std::string views;
  std::string update_chapter_name;
};
