// The image servers of plaza works: a built-in list of two (MHXfrSettings)
// usable at once, then the list the comic API hands out. The current list is
// kept here (the application delegate's cdnArray reads it).
#pragma once

#include <functional>
#include <string>

#include "platform/foundation/Value.h"

class PlazaCDN {
 public:
  using Value = foundation::Value;
  using ListBlock = std::function<void(const Value& list)>;

  static PlazaCDN& sharedPlazaCDN();

  // Reports the built-in list at once, then asks the server and reports
  // again: its list on a reply with code 0, else the built-in list. The
  // block is called exactly twice.
  void downLoadCDNArray(ListBlock block);
  // Stores the built-in list as the current list and returns it.
  Value setDefaultCDN();
  // The current image servers: dictionaries with "cdn", "out" and "src_id".
  const Value& cdnArray() const { return _cdnArray; }
  void setCdnArray(Value cdnArray) { _cdnArray = std::move(cdnArray); }
  // "<comic base>app/?c=..&a=..&ui=..&ui_id=..&userid=..&src_server_id=..&is_all=.."
  // from the dictionary's values, unescaped.
  std::string getPlazaCDNListWithDic(const Value& dic) const;

 private:
  PlazaCDN() = default;

  Value _cdnArray = Value::array();
};
