// What a message centre row can be given besides its kind: a text, an icon
// address and whether the messages behind it were read.
#pragma once

#include <string>

struct MessageCenterModel {
  std::string content;
  std::string imageUrl;
  bool isRead = false;
};
