// One novel of a list reply: what a list row shows and what the detail page
// is opened with. A field is the reply's value under its key as text (a
// number becomes its text); an absent or null key leaves it unset.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class NVListModel {
 public:
  using Text = std::optional<std::string>;

  static std::shared_ptr<NVListModel> initWithDic(const foundation::Value& dictionary);

  Text thumb;
  Text thumb_big;
  Text title;
  Text author;
  Text content;  // key "description"
  Text bookid;
  Text gx_type;
  Text status_bz;
  Text update_chapter_name;
  Text updatetime;

  // Sets the field of a known reply key; other keys are ignored.
  void setValueForKey(std::string_view key, const foundation::Value& value);

  // The dictionary a detail page is opened with: "thumb_big", "title",
  // "author", "description", "bookid", "gx_type", "status_bz",
  // "update_chapter_name" and "updatetime", leaving out unset fields.
  foundation::Value basicInfoDic() const;
};
