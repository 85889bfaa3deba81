// One entry row of the My page: icon, title, new badge and the number,
// picture and word at its right. A row may carry a list of books.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class BookCaseItem;
class NVCaseModel;

class MineModel {
 public:
  // Fills the fields from the dictionary's keys; other keys are ignored.
  static std::shared_ptr<MineModel> initWithDic(const foundation::Value& dic);
  // A collected comic or novel as a row's book.
  static foundation::Value bookOf(const BookCaseItem& comic);
  static foundation::Value bookOf(const NVCaseModel& novel);

  std::string logo;
  std::string title;
  std::string is_new = "0";
  std::string detail;
  std::string detailImage;
  std::string detailNumber;
  // Books a row may show: dictionaries with "bid", "title", "thumb", "view_type".
  std::vector<foundation::Value> dataArray;
};

using MineRows = std::vector<std::shared_ptr<MineModel>>;
