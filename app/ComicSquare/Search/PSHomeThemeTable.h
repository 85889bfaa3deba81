// The themes tab's home list of the older plaza search.
#pragma once

#include <memory>

#include "app/ComicSquare/Search/PSHomeTable.h"

class PSHomeThemeTable : public PSHomeTable {
 public:
  static std::shared_ptr<PSHomeThemeTable> initWithFrame(const ui::Rect& frame);

 protected:
  explicit PSHomeThemeTable(const ui::Rect& frame) : PSHomeTable(frame) {}
};
