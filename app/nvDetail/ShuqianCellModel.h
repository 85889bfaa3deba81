// One row of the catalogue's bookmark list: the bookmark and its edit state
// (0 not editing; 1 editing, not chosen; 2 editing, chosen).
#pragma once

#include <memory>

class BookMark;

class ShuqianCellModel {
 public:
  static std::shared_ptr<ShuqianCellModel> create(std::shared_ptr<BookMark> mark) {
    auto model = std::make_shared<ShuqianCellModel>();
    model->mark = std::move(mark);
    return model;
  }

  std::shared_ptr<BookMark> mark;
  unsigned editState = 0;
};
