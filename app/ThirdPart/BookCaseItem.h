// The comic row of every bookcase list: the server collection, the
// logged-out local collection, the reading history, the downloads and the
// collected plaza works. Filled from replies by key and from database rows.
//
// Text fields are empty until set. Setting by key stores the value's text
// form, as "%@" prints it: a number as its decimal text and a missing or
// null value as "(null)".
#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class BookCaseItem {
 public:
  std::string data;
  std::string code;
  std::string end;
  std::string error_line;
  std::string userid;
  std::string start;
  std::string coid;
  std::string progress;
  std::string info;
  std::string adddate;
  std::string bid;            // column "bookid"
  std::string cid;            // the history's last chapter
  std::string catid;
  std::string hit_time;       // server time of the user's last opening
  std::string thumb;          // column "icon"
  std::string title;
  std::string typeId;         // key "typeid"
  std::string updatetime;     // server time of the book's last update
  std::string url;
  std::string msg;
  std::string state;
  std::string bpush;          // "1" update notices on, "0" off (column "push")
  std::string view_type;      // "0" paged comic, "1" vertical comic
  std::string ID;             // keys "id" and "work_id"
  std::string time;
  std::string page;
  std::string pPage;
  std::string proportion;
  std::string chapter_title;
  std::string author_id;
  std::string author_name;
  std::string event_time;
  std::string cdn;
  std::string src_server_id;
  bool isSelect = false;
  // 0 not editing, 1 editing and not selected, 2 editing and selected.
  unsigned editState = 0;

  // The book has an update not opened yet: both times are set and the
  // update time, read as a number, is later than the hit time.
  bool updatestate() const;
  // Kept, but updatestate() does not consult it.
  void setUpdatestate(bool updatestate) { _updatestate = updatestate; }

  // Text is stored as given, a number as its text, anything else as "0".
  void setView_type(const foundation::Value& value);

  // Unknown keys: "id" and "work_id" go to ID, "typeid" to typeId; any other
  // is ignored.
  void setValueForKey(std::string_view key, const foundation::Value& value);
  void setValuesForKeysWithDictionary(const foundation::Value& dictionary);
  // The text field under key (a property name); empty for other keys.
  std::string valueForKey(std::string_view key) const;

  // "%@" of a value.
  static std::string textForm(const foundation::Value& value);

 private:
  std::string* field(std::string_view key);
  bool _updatestate = false;
};
