// One entry of the plaza's search lists, filled by key: "id" fills ID; the
// hot-word lists read only name. Other keys are ignored.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class PlazaSearchModel {
 public:
  static std::shared_ptr<PlazaSearchModel> create(const foundation::Value& dictionary);

  std::string ID;
  std::string name;
  std::string userid;
  std::string nickname;
  std::string head;
  std::string title;
  std::string thumb;
  std::string labelname;
  std::string works_num;
  std::string bookid;
  std::string book_type;
};
