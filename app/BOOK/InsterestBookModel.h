// One recommended book of the footer's interest row, filled by key from an
// element of the interest-book reply; "description" and "typeid" go to
// descriptionStr and typeId, other unknown keys are ignored.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class InsterestBookModel {
 public:
  static std::shared_ptr<InsterestBookModel> create() { return std::make_shared<InsterestBookModel>(); }
  // Every key of the dictionary set on a fresh model.
  static std::shared_ptr<InsterestBookModel> modelWithDict(const foundation::Value& dict);

  void setValuesForKeysWithDictionary(const foundation::Value& dict);
  // Text forms of numbers are kept; a key without a property is ignored.
  void setValue(const foundation::Value& value, const std::string& key);

  std::string author;
  std::string bookid;
  std::string catid;
  std::string descriptionStr;
  std::string gx_type;
  std::string help;
  std::string status_bz;
  std::string thumb;
  std::string title;
  std::string typeId;
  std::string update_chapter_name;
  std::string updatetime;
  std::string views;
  std::string view_type;
};
