// What the vertical-comic detail page tells the vertical reader that opened
// it as a chapter picker.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class TMBookDetailViewControllerDelegate {
 public:
  virtual ~TMBookDetailViewControllerDelegate() = default;
  // The chosen chapter id.
  virtual void detailVCHasSelectedChapter(const std::string& chapterID) = 0;
  // The page's chapter records.
  virtual void refreshDataArray(const std::vector<foundation::Value>& chapters) = 0;
};
