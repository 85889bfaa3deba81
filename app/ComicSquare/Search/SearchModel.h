// One stored or suggested search word: "id" fills ID, "content" or "match"
// the word, "type" its history type; other keys are ignored.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class SearchModel {
 public:
  static std::shared_ptr<SearchModel> create(const foundation::Value& dictionary);

  std::string ID;
  std::string content;
  std::string type;
};
