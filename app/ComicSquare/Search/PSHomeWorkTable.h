// The works tab's home list of the older plaza search.
#pragma once

#include <memory>

#include "app/ComicSquare/Search/PSHomeTable.h"

class PSHomeWorkTable : public PSHomeTable {
 public:
  static std::shared_ptr<PSHomeWorkTable> initWithFrame(const ui::Rect& frame);

 protected:
  explicit PSHomeWorkTable(const ui::Rect& frame) : PSHomeTable(frame) {}
};
