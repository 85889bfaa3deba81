// The image servers of plaza works: a built-in list of two (MHXfrSettings)
// usable at once, then the list the comic API hands out. The current list is
// the application delegate's cdnArray.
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
  // Stores the built-in list as the delegate's cdnArray and returns it.
  Value setDefaultCDN();
  // "<comic base>app/?c=..&a=..&ui=..&ui_id=..&userid=..&src_server_id=..&is_all=.."
  // from the dictionary's values, unescaped.
  std::string getPlazaCDNListWithDic(const Value& dic) const;

 private:
  PlazaCDN() = default;
};
