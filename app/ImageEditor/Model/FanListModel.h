// One chapter of the material page picker's column.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class FanListModel {
 public:
  static std::shared_ptr<FanListModel> create(const foundation::Value& dictionary);

  std::string chapterTitle;  // "name"
  std::string carid;         // "cid" (or "carid")
  std::string bookid;
  std::int64_t count = 0;  // pages of this chapter marked
  bool isSelect = false;   // the current chapter
};
