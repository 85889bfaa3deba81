// The record of one novel in the user's lists: the novel collection, the
// rows of the novel database, the novels kept on the phone, the reading
// history and the novel bookcase grids.
//
// A field holds exactly what it was given: text, a number, or the null value
// (also its state before anything is set). Readers compare updatetime,
// hit_time and bpush by integer value.
#pragma once

#include <memory>
#include <string_view>

#include "platform/foundation/Value.h"

class NVCaseModel {
 public:
  using Value = foundation::Value;

  // A new record with every key of the dictionary set by key.
  static std::shared_ptr<NVCaseModel> modelWithDict(const Value& dictionary);
  // Sets every key of the dictionary on this record (initWithDict:).
  NVCaseModel& initWithDict(const Value& dictionary);

  Value userid;
  Value bid;                  // keys "bid", "bookid", "id"
  Value catid;
  Value typeID;               // key "typeid"
  Value title;
  Value thumb;
  Value thumbPath;
  Value url;
  Value updatetime;
  Value adddate;              // key "time"
  Value hit_time;
  Value coid;
  Value bpush;
  Value descripTion;          // key "description"
  Value gx_type;
  Value update_chapter_name;
  Value status_bz;
  Value author;
  Value plistDic;             // the info dictionary of a book kept on the phone
  Value sid;
  Value cid;
  Value originalParagraphIdx;
  Value chapterNumber;
  Value chapter_title;
  // 0 not in edit mode; 1 in edit mode, not selected; 2 selected. Never
  // filled from a dictionary.
  unsigned editeState = 0;

  // Field names and the mapped keys above set their field; any other key is
  // ignored.
  void setValueForKey(std::string_view key, const Value& value);
  void setValuesForKeysWithDictionary(const Value& dictionary);

 private:
  Value* field(std::string_view key);
};
