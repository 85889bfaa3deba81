// A book of a tag list, filled by key from a reply item: every known key
// sets its field as text, "description" sets descriptionStr and "typeid"
// typeidStr; other keys are ignored. A field the item lacks stays empty
// (nullopt), so a detail page's dictionary can leave its key out.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class ClassficationRecord {
 public:
  using Text = std::optional<std::string>;

  virtual ~ClassficationRecord() = default;
  void setValuesForKeysWithDictionary(const foundation::Value& dic);

  static std::string text(const Text& value) { return value.value_or(""); }

  Text author;
  Text bookid;
  Text catid;
  Text descriptionStr;
  Text gx_type;
  Text help;
  Text rank_id;
  Text status_bz;
  Text thumb;
  Text thumb_big;
  Text title;
  Text typeidStr;
  Text update_chapter_name;
  Text updatetime;
  Text view_type;
  Text views;
};
