// Pushes the novel detail page of a book from a novel list, animated.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"

class NVDetailOpening {
 public:
  // basicInfo is what the opener already knows of the book; nothing happens
  // when from has no navigation controller.
  static void pushDetail(const std::string& bookid, const foundation::Value& basicInfo,
                         const std::shared_ptr<ui::ViewController>& from);
};
