// One system notice as the notice list gets it; every field a text (a
// number in the reply as its text), missing keys empty.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class NotificationWholeUserModel {
 public:
  static std::shared_ptr<NotificationWholeUserModel> modelWithDic(const foundation::Value& item);

  std::string id;
  std::string title;
  std::string content;
  std::string time;  // seconds since 1970
  std::string thumb;  // appended to the page's "cdn"
  std::string read_state;  // integer value 0 unread, other read
  std::string data_type;  // 1 comic, 2 web page, 3 novel, 4 vertical comic
  std::string data_value;  // the book id or the address
  std::string data_id;
  std::string event;
  std::string type;

  bool isRead() const;
};
